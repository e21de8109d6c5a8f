#include "table/autosizegridcolumns.h"

#include "table/entrytablemodel.h"
#include "table/entrytableview.h"

namespace lumo {

void AutoSizeGridColumns(EntryTableView& grid)
{
    // The model keeps the widest text of each column up to date as its cells change.
    EntryTableModel* entries = grid.entryModel();
    for (int c = 0; c < entries->columnCount(); ++c) {
        const int widest = entries->widestText(c, grid.font());
        grid.setColumnWidth(c, widest > 0 ? widest + ColumnMargin : 0);
    }
}

} // namespace lumo
