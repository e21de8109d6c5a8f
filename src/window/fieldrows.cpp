#include "window/fieldrows.h"

#include <stdexcept>

namespace {
constexpr int NameEditWidth = 321;
constexpr int NumberEditWidth = 161;
constexpr int SpinEditWidth = 81;

const std::array<FieldRow, 16> rows{{
    {1, "L1", "SpinEdit1", "CheckBoxLfdnr", true, true, SpinEditWidth},
    {2, "L2", "MaskEditPersonalnummer", "CheckBoxPersnr", false, true, NumberEditWidth},
    {3, "L3", "MaskEditName", "CheckBoxName", false, true, NameEditWidth},
    {4, "L4", "MaskEditHex", "CheckBoxHex10", true, true, NumberEditWidth},
    {5, "L5", "MaskEditComLok", "CheckBoxComLok", false, false, NumberEditWidth},
    {6, "L6", "MaskEditZK20", "CheckBoxZK20", false, false, NumberEditWidth},
    {7, "L7", "MaskEditZK16", "CheckBoxZK16", false, false, NumberEditWidth},
    {8, "L8", "MaskEditIK213", "CheckBoxIK213", false, false, NumberEditWidth},
    {9, "L9", "MaskEditIK2", "CheckBoxIK2", false, false, NumberEditWidth},
    {10, "L10", "MaskEditIK3", "CheckBoxIK3", false, false, NumberEditWidth},
    {11, "L11", "MaskEditIS", "CheckBoxIS", false, false, NumberEditWidth},
    {12, "L12", "MaskEditXWert", "CheckBoxXWert", false, false, NumberEditWidth},
    {13, "L13", "MaskEditDorma", "CheckBoxDorma", false, false, NumberEditWidth},
    {14, "L14", "MaskEditActiocon", "CheckBoxActiocon", false, false, NumberEditWidth},
    {15, "L15", "MaskEditELVMaster", "CheckBoxELVMaster", false, false, NumberEditWidth},
    {16, "L16", "MaskEditUZWert", "CheckBoxUZWert", false, false, NumberEditWidth},
}};
} // namespace

const std::array<FieldRow, 16>& fieldRows()
{
    return rows;
}

const FieldRow& fieldRow(int field)
{
    if (field < 1 || field > 16) throw std::out_of_range("field number outside 1 to 16");
    return rows[static_cast<std::size_t>(field - 1)];
}
