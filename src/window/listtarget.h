#pragma once

#include "conversion/input.h"

#include <QList>
#include <QString>

class QMenu;

namespace lumo {

struct TableChange;

// What the list take-over needs of the window whose table it fills: the lines go in one by one
// as typed numbers, and the window decides what that does to its controls and its table.
class ListTarget {
public:
    virtual ~ListTarget() = default;

    // The form in which the lines are read: that of the current input mode.
    virtual InputForm listInputForm() const = 0;
    // Whether a list may go in now: not while an entry would wait for "Übernehmen".
    virtual bool mayTakeOverList() const = 0;
    // While a list goes in the window takes no input, and the number half typed makes room for
    // the list; afterwards the cursor is back in the input field.
    virtual void setListRunning(bool running) = 0;
    // Types one line's number into the input field of the current mode, as a card reader types it,
    // which takes the entry over; the other rows, numbered from 1, that held its UID already.
    virtual QList<int> typeListLine(const QString& typed) = 0;
    // Brings one change of a recovery file back into the table, which had `first` entries before
    // the file's.
    virtual void restoreChange(const TableChange& change, int first) = 0;
    // Fits the columns and shows the newest row, once for each slice of lines that took entries over.
    virtual void showLastEntry() = 0;
    // How far the list has come, in the status bar.
    virtual void showListProgress(const QString& text) = 0;
    // Once the list is in: the card reads kept while it went in are taken over now, after its last
    // line, in order; how many entries they made.
    virtual int takeOverKeptReads() = 0;
    // The window's own items of an input field's context menu, beside the field's own.
    virtual void addContextMenuItems(QMenu& menu) const = 0;
};

} // namespace lumo
