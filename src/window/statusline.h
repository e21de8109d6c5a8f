#pragma once

#include <QString>

class QLabel;
class QStatusBar;

namespace lumo {

// The text of the status bar, as the last action set it: a take-over, a deletion, an export or a
// list going in. It is a label of the status bar, so that a screen reader finds and reads it
// like any other text of the window, and hears it change.
class StatusLine {
public:
    explicit StatusLine(QStatusBar& bar);

    void show(const QString& text);

private:
    QLabel* label_;
};

// The notice that the number just taken over is already in the table, in these rows (numbered
// from 1, as the entries are).
QString repeatNotice(const QList<int>& rows);

} // namespace lumo
