#pragma once

#include "conversion/fields.h"

#include <QRect>
#include <QSize>

#include <array>
#include <cstddef>

namespace lumo {

// The converter window's panel as designed, in pixels: one row per field, the buttons below the
// rows, and the two radio groups and the picture below the buttons.
namespace panel {

// The window's client area as designed, panel and table.
inline constexpr QSize DesignWindowSize{558, 735};
inline constexpr int StatusBarHeight = 17;

// The field rows: an edit each, the rows RowGap apart from RowsTop on; a caption and its box sit
// LabelInset below the top of their edit, centred on it.
inline constexpr int RowsTop = 4;
inline constexpr int EditHeight = 22;
inline constexpr int RowGap = 2;
inline constexpr int LabelInset = 3;
// Below the last row, after a gap, the buttons.
inline constexpr int LowerGap = 4;
inline constexpr int LowerTop = RowsTop + FieldCount * (EditHeight + RowGap) + LowerGap;

// The buttons from the left edge, each Gap to the right of the one before: "Übernehmen", "Als Datei
// sichern", "letzten Eintrag löschen", "Hilfe", "Spenden".
inline constexpr int Gap = 5;
inline constexpr int ButtonHeight = 25;
inline constexpr std::array<int, 5> ButtonWidths{90, 112, 140, 82, 82};
// Button `i` on the panel (at the design's rows).
constexpr QRect buttonRect(std::size_t i)
{
    int left = Gap;
    for (std::size_t before = 0; before < i; ++before)
        left += ButtonWidths[before] + Gap;
    return {left, LowerTop, ButtonWidths[i], ButtonHeight};
}
// Below the buttons the radio groups and the picture, as high as each other.
inline constexpr int GroupTop = LowerTop + ButtonHeight + Gap;
inline constexpr int GroupHeight = 127;
inline constexpr int GroupWidth = 165;
// The picture right of the radio groups, as high as they are.
inline constexpr int PictureLeft = 352;
inline constexpr int PictureWidth = 169;
inline constexpr int Height = GroupTop + GroupHeight + LowerGap;
inline constexpr int Width = 553;

// The rows' columns: the labels from the left edge, then the edits right of the widest label, then
// the "in Datei" boxes, each ColumnGap after the one before.
inline constexpr int LabelLeft = 5;
inline constexpr int ColumnGap = 5;

// Closer, on a screen lower than the design: each row two pixels less, the radio groups with
// the gap above them and the margins inside them smaller.
inline constexpr int CloseEditHeight = 20;
inline constexpr int CloseGroupGap = 3;
// A radio group's items inside its frame, in the design and closer.
inline constexpr int RadioSideMargin = 8;
inline constexpr int RadioMargin = 4;
inline constexpr int CloseRadioMargin = 2;
inline constexpr int RadioSpacing = 2;

} // namespace panel

} // namespace lumo
