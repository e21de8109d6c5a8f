#pragma once

#include "conversion/text.h"

#include <cstdint>

namespace lumo {

// The sixteen fields of one entry, numbered 1 to 16: running number, personnel number,
// name, the UID and its twelve other forms. Column in the entry table = field number - 1.
inline constexpr int FieldCount = 16;

// Field numbers with a role of their own.
enum Field : int {
    FieldLfdnr = 1,
    FieldPersonalnummer = 2,
    FieldName = 3,
    FieldUid = 4,
    FieldComLock = 5,
    FieldZk20 = 6,
    FieldZk16 = 7,
    FieldIk213 = 8,
    FieldIk210 = 9,
    FieldIk313 = 10,
    FieldIs13 = 11,
    FieldXWert = 12,
    FieldDorma = 13,
    FieldActicon = 14,
    FieldElv = 15,
    FieldUz = 16,
};

// Exact width of the field's value in the table and the list file, and the most characters
// its edit accepts; 0 means free length. Throws std::out_of_range outside 1 to 16.
std::int32_t FieldWidth(int field);

// Caption of the field's label and of its column header. Throws std::out_of_range outside 1 to 16.
TextView ColumnCaption(int field);

} // namespace lumo
