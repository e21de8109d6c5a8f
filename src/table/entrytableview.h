#pragma once

#include <QTableView>

class EntryTableModel;

// The entry table as the operator sees it: a header row of captions, the running number
// column drawn like a header, every other cell edited in place, rows 24 pixels high, and
// column widths that only AutoSizeGridColumns sets.
class EntryTableView : public QTableView {
    Q_OBJECT
public:
    static constexpr int RowHeight = 24;
    // Where a cell's text starts inside its column; the column margin leaves room for it.
    static constexpr int TextInset = 2;

    explicit EntryTableView(QWidget* parent = nullptr);

    EntryTableModel* entryModel() const { return model_; }

private:
    EntryTableModel* model_;
};
