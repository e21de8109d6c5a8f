#pragma once

#include "conversion/text.h"

#include <optional>

namespace lumo {

// The forms that regroup the bits of the UID's five bytes.
struct BitForms {
    Text ik313;   // field 10: the mirrored UID (each byte's bit order reversed) in decimal
    Text uz;      // field 16: the last eight hex digits of the IK3 number
    Text is13;    // field 11: the same number as IK3-13
    Text dorma;   // field 13: bytes 5 to 2, each hex digit's bits reversed, in decimal
    Text acticon; // field 14: the COM Lock text read as hex, in decimal
    Text elv;     // field 15: the lower 26 bits of the UID in decimal
};

// What the window's zeige_bytes writes, from the texts of the UID and COM Lock fields,
// each fitted to its field's width. The UID text is upper-cased, blanks are not removed.
BitForms RegroupBits(TextView uidField, TextView comLockField);

// The UID with each byte's bit order reversed, ten hex digits.
Text MirroredUid(TextView uidField);

// An IK3 number back to its UID (ten upper-case hex digits): every byte of its ten-digit hex
// form bit-reversed. A text that is not a decimal integer shows the conversion error and
// gives ten zeros. No UID for a value outside 0 to 1099511627775.
std::optional<Text> Ik3ToUid(TextView ik3);

// A decimal text in upper-case hex with at least ten digits. A text that is not a decimal
// integer shows the conversion error and gives eight zeros.
Text DecimalToHex(TextView decimal);

// "Fehler bei Umrechnung von TEXT in ganze Zahl"
Text ConversionErrorMessage(TextView text);

} // namespace lumo
