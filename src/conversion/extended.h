#pragma once

#include "conversion/text.h"

namespace lumo {

// Forms that other readers and tools print for EM41xx numbers, beside the sixteen fields of
// the window. Decimal parts are padded with zeros to their fixed width.
struct ExtendedForms {
    Text mirrored; // the UID with each byte's bit order reversed, ten hex digits
    Text dez8;     // lower 24 bits, 8 digits
    Text dez10;    // lower 32 bits, 10 digits
    Text dez5_5;   // upper and lower 16 bits of the lower 32, 5 digits each, joined by "."
    Text dez3_5a;  // byte 1, 3 digits, ".", lower 16 bits, 5 digits
    Text dez3_5b;  // byte 2, the same way
    Text dez3_5c;  // byte 3, the same way: the Wiegand-26 facility code and card number
};

// The extended forms of a UID. The text is cleaned first; it must then be ten hex digits.
ExtendedForms ExtendedFormsOfUid(TextView uid);

} // namespace lumo
