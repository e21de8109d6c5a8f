#pragma once

#include "conversion/fields.h"

#include <QString>

#include <array>

class QLabel;

namespace lumo {

// The controls of one field row: the names of its objects, by which the operator's tools and the
// tests find them, and the width of its edit. What the field is (caption, width, input mode, the
// box's design state) is Fields'; the names are the window's alone, so they stay here.
struct FieldRow {
    int field;            // field number 1 to 16
    const char* label;    // L1 .. L16
    const char* edit;     // the edit showing the field's value
    const char* checkBox; // its "in Datei" box
    int editWidth;        // pixels
};

// Fields 1 to 16 in order; index = field number - 1.
const std::array<FieldRow, FieldCount>& fieldRows();
// Throws std::out_of_range outside 1 to 16.
const FieldRow& fieldRow(int field);

// Whether the field's edit takes typing when the window opens: the personnel number, the name and
// the input field of the first input mode; the input fields of the other modes and the derived
// fields are disabled.
constexpr bool enabledAtStart(int field)
{
    const std::optional<InputForm> typedIn = InputFormOfField(field);
    return field < FieldUid || typedIn == InputForm::Uid;
}

// Caption of the field's label and column header.
inline QString fieldCaption(int field)
{
    return QString::fromStdU16String(Text(ColumnCaption(field)));
}

// Sizes a caption label to its text, as QLabel's own size hint does for one line of plain text
// without frame, margin or indent, but with one text layout where the hint takes three.
void fitLabelToText(QLabel& label);

inline QString nameOf(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace lumo
