#include "conversion/primitives.h"

#include "conversion/messages.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

namespace lumo {

namespace {
TextView shortText(TextView text)
{
    return text.substr(0, ShortTextLength);
}

// Value of each ASCII character as an upper-case hex digit, -1 for every other character.
constexpr std::array<signed char, 128> hexValues = [] {
    std::array<signed char, 128> table{};
    for (int c = 0; c < 128; ++c)
        table[static_cast<std::size_t>(c)] = static_cast<signed char>(
            isHexDigit(static_cast<char16_t>(c)) ? hexDigitValue(static_cast<char16_t>(c)) : -1);
    return table;
}();

constexpr bool isLowerAscii(char16_t c)
{
    return c >= u'a' && c <= u'z';
}

constexpr char16_t upperAscii(char16_t c)
{
    return isLowerAscii(c) ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
}

bool checkInput(TextView text, bool (*valid)(char16_t), const CheckResultSink& takeOverEnabled)
{
    bool result = true;
    for (char16_t c : text)
        if (!valid(c)) result = false;
    if (!result) ShowInfo(MessageInvalidCharacters);
    if (takeOverEnabled) takeOverEnabled(result);
    return result;
}
} // namespace

Text ByteToHex(std::uint8_t value)
{
    return Text{hexDigit(value >> 4), hexDigit(value)};
}

std::uint8_t HexPairToByte(TextView text)
{
    if (text.size() < 2) throw std::out_of_range("HexPairToByte: needs two characters");
    unsigned value = 0;
    for (char16_t c : text.substr(0, 2))
        if (isHexDigit(c)) value = value * 16 + hexDigitValue(c);
    return static_cast<std::uint8_t>(value);
}

std::int64_t HexToInt64(TextView text)
{
    if (text.size() > ShortTextLength) throw std::out_of_range("HexToInt64: text longer than 255 characters");
    std::uint64_t value = 0; // wraps modulo 2^64 by design
    for (char16_t c : text) {
        const int digit = c < 128 ? hexValues[c] : -1;
        if (digit >= 0) value = (value << 4) | static_cast<unsigned>(digit);
    }
    return static_cast<std::int64_t>(value);
}

Text HexPairToBits(TextView text)
{
    return ByteToBits(static_cast<std::uint8_t>(HexToInt64(text.substr(0, 2))));
}

Text ByteToBits(std::uint8_t value)
{
    Text bits(8, u'0');
    for (int i = 0; i < 8; ++i)
        if (value & (0x80 >> i)) bits[i] = u'1';
    return bits;
}

std::uint8_t BitsToByte(TextView text)
{
    if (text.size() < 8) throw std::out_of_range("BitsToByte: needs eight characters");
    unsigned value = 0;
    for (char16_t c : text.substr(0, 8))
        value = value * 2 + (isDecimalDigit(c) ? static_cast<unsigned>(c - u'0') : 0u);
    if (value > 255) throw std::out_of_range("BitsToByte: value above 255");
    return static_cast<std::uint8_t>(value);
}

Text FitToWidth(TextView text, std::int32_t width)
{
    if (width <= 0) return Text(text);
    const auto w = static_cast<std::size_t>(width);
    if (text.size() >= w) return Text(text.substr(text.size() - w));
    Text out;
    out.reserve(w);
    out.append(w - text.size(), u'0');
    out.append(text);
    return out;
}

Text RemoveSpaces(TextView text)
{
    text = shortText(text);
    Text out;
    out.reserve(text.size());
    for (char16_t c : text)
        if (c != u' ') out.push_back(c);
    return out;
}

Text TrimTrailingSpaces(TextView text)
{
    text = shortText(text);
    while (!text.empty() && text.back() == u' ')
        text.remove_suffix(1);
    return Text(text);
}

Text ZeroPadInt64(std::uint8_t width, std::int64_t value)
{
    Text out = Int64ToDecimal(value);
    const std::size_t at = (!out.empty() && out.front() == u'-') ? 1 : 0;
    if (out.size() < width) out.insert(at, width - out.size(), u'0');
    return out;
}

Text UpperCaseAscii(TextView text)
{
    Text out(text);
    for (char16_t& c : out)
        c = upperAscii(c);
    return out;
}

Text CleanInput(TextView text)
{
    // RemoveSpaces and UpperCaseAscii in one pass, into one text.
    text = shortText(text);
    Text out;
    out.reserve(text.size());
    for (char16_t c : text)
        if (c != u' ') out.push_back(upperAscii(c));
    return out;
}

TextView CleanInputView(TextView text, Text& storage)
{
    const bool clean = text.size() <= ShortTextLength &&
                       std::none_of(text.begin(), text.end(), [](char16_t c) { return c == u' ' || isLowerAscii(c); });
    if (clean) return text;
    storage = CleanInput(text);
    return storage;
}

TextView UpperCaseAsciiView(TextView text, Text& storage)
{
    if (std::none_of(text.begin(), text.end(), isLowerAscii)) return text;
    storage = UpperCaseAscii(text);
    return storage;
}

namespace {
constexpr char digitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                              "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                              "8081828384858687888990919293949596979899";

char16_t* putPair(std::uint32_t pairValue, char16_t* p)
{
    const auto pair = static_cast<std::size_t>(pairValue) * 2;
    *--p = static_cast<char16_t>(digitPairs[pair + 1]);
    *--p = static_cast<char16_t>(digitPairs[pair]);
    return p;
}

// Writes the decimal digits of a value below 10^8 backwards, ending before `end`, two digits per
// division; exactly eight digits (leading zeros included) when `full`. Returns the first digit.
char16_t* decimalDigits32(std::uint32_t value, char16_t* end, bool full)
{
    char16_t* p = end;
    if (full) {
        for (int i = 0; i < 4; ++i) {
            p = putPair(value % 100, p);
            value /= 100;
        }
        return p;
    }
    while (value >= 100) {
        p = putPair(value % 100, p);
        value /= 100;
    }
    if (value >= 10) return putPair(value, p);
    *--p = static_cast<char16_t>(u'0' + value);
    return p;
}

// Writes the decimal digits of a magnitude backwards, ending before `end`; returns the first digit.
// Eight digits at a time in 32-bit arithmetic, which is cheaper than dividing 64-bit values.
char16_t* decimalDigits(std::uint64_t magnitude, char16_t* end)
{
    constexpr std::uint64_t chunk = 100000000;
    char16_t* p = end;
    while (magnitude >= chunk) {
        p = decimalDigits32(static_cast<std::uint32_t>(magnitude % chunk), p, true);
        magnitude /= chunk;
    }
    return decimalDigits32(static_cast<std::uint32_t>(magnitude), p, false);
}
constexpr std::size_t maxDecimalDigits = 20; // 2^64 - 1 has twenty
} // namespace

Text Int64ToDecimal(std::int64_t value)
{
    char16_t buffer[maxDecimalDigits + 1];
    char16_t* end = buffer + sizeof buffer / sizeof buffer[0];
    // Through unsigned so that the smallest value has a magnitude too.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char16_t* p = decimalDigits(magnitude, end);
    if (value < 0) *--p = u'-';
    return Text(p, end);
}

Text DecimalFitted(std::uint64_t value, std::int32_t width)
{
    char16_t buffer[maxDecimalDigits];
    char16_t* end = buffer + maxDecimalDigits;
    const char16_t* p = decimalDigits(value, end);
    return FitToWidth(TextView(p, static_cast<std::size_t>(end - p)), width);
}

Text Int64ToHex(std::int64_t value, int minDigits)
{
    char16_t buffer[16];
    char16_t* end = buffer + 16;
    char16_t* p = end;
    auto pattern = static_cast<std::uint64_t>(value);
    do {
        *--p = hexDigit(static_cast<unsigned>(pattern & 0xF));
        pattern >>= 4;
    } while (pattern != 0);
    const auto digits = static_cast<std::size_t>(end - p);
    const std::size_t zeros = minDigits > 0 && digits < static_cast<std::size_t>(minDigits)
                                  ? static_cast<std::size_t>(minDigits) - digits
                                  : 0;
    Text out;
    out.reserve(zeros + digits);
    out.append(zeros, u'0');
    out.append(p, end);
    return out;
}

bool DecimalToInt64(TextView text, std::int64_t& value)
{
    bool negative = false;
    if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    const std::uint64_t limit =
        negative ? std::uint64_t{1} << 63 : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    std::uint64_t magnitude = 0;
    for (char16_t c : text) {
        if (!isDecimalDigit(c)) return false;
        const unsigned digit = c - u'0';
        if (magnitude > (limit - digit) / 10) return false;
        magnitude = magnitude * 10 + digit;
    }
    value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

bool CheckHexInput(TextView text, const CheckResultSink& takeOverEnabled)
{
    return checkInput(
        text, [](char16_t c) { return isHexDigit(c); }, takeOverEnabled);
}

bool CheckDecimalInput(TextView text, const CheckResultSink& takeOverEnabled)
{
    return checkInput(
        text, [](char16_t c) { return isDecimalDigit(c); }, takeOverEnabled);
}

} // namespace lumo
