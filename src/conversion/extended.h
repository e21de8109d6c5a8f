#pragma once

#include "conversion/forms.h"

namespace lumo {

// Forms that other readers and tools print for EM41xx numbers, beside the sixteen fields of the
// window, fixed-size ASCII like TransponderForms. The mirrored UID and DEZ 10 are there already
// (TransponderForms::mirrored and dez10).
struct ExtendedForms {
    char dez8[8];    // lower 24 bits
    char dez5_5[11]; // upper and lower 16 bits of the lower 32, five digits each, joined by "."
    char dez3_5a[9]; // byte 1, three digits, ".", lower 16 bits, five digits
    char dez3_5b[9]; // byte 2, the same way
    char dez3_5c[9]; // byte 3, the same way: the Wiegand-26 facility code and card number
};

ExtendedForms ExtendedFormsOfUid(UidValue uid);

} // namespace lumo
