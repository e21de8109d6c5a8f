#pragma once

#include <QFont>
#include <vector>

class QAbstractItemModel;
class QTableView;

// Added to every column width above 0, so the text does not touch the column's edge.
inline constexpr int ColumnMargin = 4;

// Fits every column of the grid to its widest text in the grid's font, header row
// included: the first 255 characters of each cell, trailing blanks left out, plus
// ColumnMargin; a column with nothing but blank cells gets width 0. For the entry table
// the widths are kept up to date as cells change, so the call costs the same at any size.
void AutoSizeGridColumns(QTableView& grid);

// The same widths by measuring every cell of a model and its horizontal header again.
std::vector<int> measureGridColumns(const QAbstractItemModel& model, const QFont& font);
