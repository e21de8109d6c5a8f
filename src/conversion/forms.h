#pragma once

#include "conversion/fields.h"
#include "conversion/text.h"

#include <array>

namespace lumo {

// The values of fields 4 to 16 for one transponder, as the window shows them after a UID
// has been typed: the one place where the conversions are put together outside the window.
struct TransponderForms {
    std::array<Text, FieldCount + 1> byField; // index = field number; 1 to 3 stay empty

    const Text& operator[](int field) const { return byField.at(static_cast<std::size_t>(field)); }
};

// All forms of a UID. The text is cleaned first; it must then be ten hex digits.
TransponderForms FormsOfUid(TextView uid);

} // namespace lumo
