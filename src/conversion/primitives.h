#pragma once

#include "conversion/text.h"

#include <cstdint>
#include <functional>

namespace lumo {

// Digit and text primitives. Characters outside a digit set are never errors here:
// the hex readers skip them, BitsToByte counts them as 0. A violated precondition
// (a text too short, too long, a value out of range) throws std::out_of_range;
// no input of the program reaches one.

inline constexpr std::size_t ShortTextLength = 255;

inline constexpr bool isHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
}
inline constexpr bool isDecimalDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}
// Value of an upper-case hex digit; the caller has checked it with isHexDigit.
inline constexpr int hexDigitValue(char16_t c)
{
    return c <= u'9' ? c - u'0' : c - u'A' + 10;
}
inline constexpr char16_t hexDigit(unsigned value)
{
    return u"0123456789ABCDEF"[value & 0xF];
}

Text ByteToHex(std::uint8_t value);
std::uint8_t HexPairToByte(TextView text);
std::int64_t HexToInt64(TextView text);
Text HexPairToBits(TextView text);
Text ByteToBits(std::uint8_t value);
std::uint8_t BitsToByte(TextView text);

Text FitToWidth(TextView text, std::int32_t width);
Text RemoveSpaces(TextView text);
Text TrimTrailingSpaces(TextView text);
Text ZeroPadInt64(std::uint8_t width, std::int64_t value);

// The letters a to z upper-cased; every other character unchanged.
Text UpperCaseAscii(TextView text);
// RemoveSpaces, then UpperCaseAscii: the form every typed number is read in.
Text CleanInput(TextView text);
// The same results without a copy where the text has that form already: `storage` receives
// the changed text only when there is a change. The view lives as long as text and storage.
TextView CleanInputView(TextView text, Text& storage);
TextView UpperCaseAsciiView(TextView text, Text& storage);

// Decimal text of a signed 64-bit value: a minus sign for negatives, no leading zeros.
Text Int64ToDecimal(std::int64_t value);
// FitToWidth(Int64ToDecimal(value), width) for a value of 0 or more, in one step.
Text DecimalFitted(std::uint64_t value, std::int32_t width);
// Upper-case hex of the value's 64-bit pattern with at least minDigits digits.
Text Int64ToHex(std::int64_t value, int minDigits);
// A signed 64-bit decimal integer: an optional sign, then at least one digit, nothing else.
// Returns false for anything else, the empty text and values out of range included.
bool DecimalToInt64(TextView text, std::int64_t& value);

// Receives the result of an input check: the take-over button's enabled state follows it.
using CheckResultSink = std::function<void(bool valid)>;

// True when every character is a hex digit (upper case). On failure shows
// "Eingabe enthält ungültige Zeichen" once. Reports the result to the sink in any case.
bool CheckHexInput(TextView text, const CheckResultSink& takeOverEnabled = {});
// The same with the decimal digits 0 to 9.
bool CheckDecimalInput(TextView text, const CheckResultSink& takeOverEnabled = {});

} // namespace lumo
