#pragma once

#include "conversion/fields.h"

#include <QString>

#include <array>

// The names of the controls of one field row and how the row starts out.
struct FieldRow {
    int field;            // field number 1 to 16
    const char* label;    // L1 .. L16
    const char* edit;     // the edit showing the field's value
    const char* checkBox; // its "in Datei" box
    bool tickedAtStart;   // goes into the list file unless the settings say otherwise
    bool enabledAtStart;  // input fields of other modes and derived fields are disabled
    int editWidth;        // pixels
};

// Fields 1 to 16 in order; index = field number - 1.
const std::array<FieldRow, 16>& fieldRows();
const FieldRow& fieldRow(int field);

// Caption of the field's label and column header.
inline QString fieldCaption(int field)
{
    return QString::fromStdU16String(lumo::Text(lumo::ColumnCaption(field)));
}

inline QString nameOf(const char* name)
{
    return QString::fromLatin1(name);
}
