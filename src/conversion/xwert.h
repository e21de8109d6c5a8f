#pragma once

#include "conversion/text.h"

#include <cstdint>

namespace lumo {

// 16 to the power n, for n from 0 to 15; throws std::out_of_range above.
std::int64_t PowerOf16(std::uint8_t n);

// Telenot X-Wert: the value of the last eight hex digits of the UID field's text, in decimal
// without leading zeros; empty when the cleaned text has not ten characters. The field
// shows it fitted to nine digits.
Text XWertText(TextView uidField);

} // namespace lumo
