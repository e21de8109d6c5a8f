#pragma once

namespace lumo {

class EntryTableView;

// Added to every column width above 0, so the text does not touch the column's edge.
inline constexpr int ColumnMargin = 4;

// Fits every column of the entry table to its widest text in the grid's font, header row
// included: the first 255 characters of each cell, trailing blanks left out, plus
// ColumnMargin; a column with nothing but blank cells gets width 0. For the entry table
// the widths are kept up to date as cells change, so the call costs the same at any size.
void AutoSizeGridColumns(EntryTableView& grid);

} // namespace lumo
