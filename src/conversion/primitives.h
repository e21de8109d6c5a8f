#pragma once

#include "conversion/text.h"

#include <cstdint>

namespace lumo {

// Field text as the entry table and the list file keep it: whatever the operator typed or the
// conversions wrote, in UTF-16. The conversions themselves work on the number (forms.h).

inline constexpr std::size_t ShortTextLength = 255;

// Puts "0" in front of a shorter text, or drops characters from the front of a longer one, so
// that the last `width` characters remain; a width of 0 or less leaves the text unchanged.
Text FitToWidth(TextView text, std::int32_t width);
// The text (at most its first 255 characters) without blanks at its end.
Text TrimTrailingSpaces(TextView text);
// The letters a to z upper-cased; every other character unchanged.
Text UpperCaseAscii(TextView text);

} // namespace lumo
