#include "table/autosizegridcolumns.h"

#include "table/columnwidthindex.h"
#include "table/entrytablemodel.h"

#include <QFontMetrics>
#include <QTableView>

#include <algorithm>

namespace {
int withMargin(int widest)
{
    return widest > 0 ? widest + ColumnMargin : 0;
}
} // namespace

std::vector<int> measureGridColumns(const QAbstractItemModel& model, const QFont& font)
{
    const QFontMetrics metrics(font);
    std::vector<int> widths(static_cast<std::size_t>(model.columnCount()), 0);
    for (int c = 0; c < model.columnCount(); ++c) {
        int widest = ColumnWidthIndex::measure(metrics, model.headerData(c, Qt::Horizontal).toString());
        for (int r = 0; r < model.rowCount(); ++r)
            widest = std::max(widest, ColumnWidthIndex::measure(metrics, model.index(r, c).data().toString()));
        widths[static_cast<std::size_t>(c)] = withMargin(widest);
    }
    return widths;
}

void AutoSizeGridColumns(QTableView& grid)
{
    if (auto* entries = qobject_cast<EntryTableModel*>(grid.model())) {
        for (int c = 0; c < entries->columnCount(); ++c)
            grid.setColumnWidth(c, withMargin(entries->widestText(c, grid.font())));
        return;
    }
    if (grid.model() == nullptr) return;
    const std::vector<int> widths = measureGridColumns(*grid.model(), grid.font());
    for (std::size_t c = 0; c < widths.size(); ++c)
        grid.setColumnWidth(static_cast<int>(c), widths[c]);
}
