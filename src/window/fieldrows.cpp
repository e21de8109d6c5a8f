#include "window/fieldrows.h"

#include <QLabel>
#include <QStyle>

namespace lumo {

namespace {
constexpr int NameEditWidth = 321;
constexpr int NumberEditWidth = 161;
constexpr int SpinEditWidth = 81;

constexpr std::array<FieldRow, FieldCount> rows{{
    {FieldLfdnr, "L1", "SpinEdit1", "CheckBoxLfdnr", SpinEditWidth},
    {FieldPersonalnummer, "L2", "MaskEditPersonalnummer", "CheckBoxPersnr", NumberEditWidth},
    {FieldName, "L3", "MaskEditName", "CheckBoxName", NameEditWidth},
    {FieldUid, "L4", "MaskEditHex", "CheckBoxHex10", NumberEditWidth},
    {FieldComLock, "L5", "MaskEditComLok", "CheckBoxComLok", NumberEditWidth},
    {FieldZk20, "L6", "MaskEditZK20", "CheckBoxZK20", NumberEditWidth},
    {FieldZk16, "L7", "MaskEditZK16", "CheckBoxZK16", NumberEditWidth},
    {FieldIk213, "L8", "MaskEditIK213", "CheckBoxIK213", NumberEditWidth},
    {FieldIk210, "L9", "MaskEditIK2", "CheckBoxIK2", NumberEditWidth},
    {FieldIk313, "L10", "MaskEditIK3", "CheckBoxIK3", NumberEditWidth},
    {FieldIs13, "L11", "MaskEditIS", "CheckBoxIS", NumberEditWidth},
    {FieldXWert, "L12", "MaskEditXWert", "CheckBoxXWert", NumberEditWidth},
    {FieldDorma, "L13", "MaskEditDorma", "CheckBoxDorma", NumberEditWidth},
    {FieldActicon, "L14", "MaskEditActiocon", "CheckBoxActiocon", NumberEditWidth},
    {FieldElv, "L15", "MaskEditELVMaster", "CheckBoxELVMaster", NumberEditWidth},
    {FieldUz, "L16", "MaskEditUZWert", "CheckBoxUZWert", NumberEditWidth},
}};

constexpr bool rowsInFieldOrder()
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].field != Fields[i].number) return false;
    return true;
}
static_assert(rowsInFieldOrder(), "rows is indexed by field number - 1");
} // namespace

const std::array<FieldRow, FieldCount>& fieldRows()
{
    return rows;
}

const FieldRow& fieldRow(int field)
{
    return rows[static_cast<std::size_t>(FieldOf(field).number - 1)];
}

// Measures the current text, font and alignment once, so call it again after changing one of them;
// the label's position stays.
void fitLabelToText(QLabel& label)
{
    // Aligned by the text's own direction and without centring, as the label measures, so that no
    // half pixel is rounded.
    const Qt::LayoutDirection direction = label.text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    // visualAlignment turns a leading or trailing alignment into plain left or right for this
    // direction.
    const auto flags = static_cast<int>(QStyle::visualAlignment(direction, label.alignment()) &
                                        ~(Qt::AlignVCenter | Qt::AlignHCenter));
    // Room for any caption on one line; only the size of the text is read.
    constexpr int room = 2000;
    label.resize(label.fontMetrics().boundingRect(QRect(0, 0, room, room), flags, label.text()).size());
}

} // namespace lumo
