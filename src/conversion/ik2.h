#pragma once

#include "conversion/forms.h"
#include "conversion/text.h"

#include <cstdint>
#include <optional>

namespace lumo {

// Honeywell IK2: the UID's 40-bit value in decimal, thirteen digits (IK2-13) or the last ten (IK2-10).

// Decimal text of the UID's value, without leading zeros.
Text UidToIk2(TextView uid);

struct Ik2Forms {
    Text ik213; // field 8
    Text ik210; // field 9
};
Ik2Forms UidToIk2Forms(TextView uid);

// A decimal text back to its UID (ten upper-case hex digits). No UID when the text is not a
// decimal number or its value lies outside 0 to 1099511627775: such a number belongs to no
// transponder, and reducing it would name another one.
std::optional<Text> Ik2ToUid(TextView decimal);

} // namespace lumo
