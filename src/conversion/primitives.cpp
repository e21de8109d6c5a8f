#include "conversion/primitives.h"

#include "conversion/messages.h"

#include <limits>
#include <stdexcept>

namespace lumo {

namespace {
TextView shortText(TextView text)
{
    return text.substr(0, ShortTextLength);
}

bool checkInput(TextView text, bool (*valid)(char16_t), const CheckResultSink& takeOverEnabled)
{
    bool result = true;
    for (char16_t c : text)
        if (!valid(c))
            result = false;
    if (!result)
        ShowInfo(MessageInvalidCharacters);
    if (takeOverEnabled)
        takeOverEnabled(result);
    return result;
}
} // namespace

Text ByteToHex(std::uint8_t value)
{
    return Text{hexDigit(value >> 4), hexDigit(value)};
}

std::uint8_t HexPairToByte(TextView text)
{
    if (text.size() < 2)
        throw std::out_of_range("HexPairToByte: needs two characters");
    unsigned value = 0;
    for (char16_t c : text.substr(0, 2))
        if (isHexDigit(c))
            value = value * 16 + hexDigitValue(c);
    return static_cast<std::uint8_t>(value);
}

std::int64_t HexToInt64(TextView text)
{
    if (text.size() > ShortTextLength)
        throw std::out_of_range("HexToInt64: text longer than 255 characters");
    std::uint64_t value = 0; // wraps modulo 2^64 by design
    for (char16_t c : text)
        if (isHexDigit(c))
            value = value * 16 + static_cast<unsigned>(hexDigitValue(c));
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
        if (value & (0x80 >> i))
            bits[i] = u'1';
    return bits;
}

std::uint8_t BitsToByte(TextView text)
{
    if (text.size() < 8)
        throw std::out_of_range("BitsToByte: needs eight characters");
    unsigned value = 0;
    for (char16_t c : text.substr(0, 8))
        value = value * 2 + (isDecimalDigit(c) ? static_cast<unsigned>(c - u'0') : 0u);
    if (value > 255)
        throw std::out_of_range("BitsToByte: value above 255");
    return static_cast<std::uint8_t>(value);
}

Text FitToWidth(TextView text, std::int32_t width)
{
    if (width <= 0)
        return Text(text);
    const auto w = static_cast<std::size_t>(width);
    if (text.size() >= w)
        return Text(text.substr(text.size() - w));
    Text out(w - text.size(), u'0');
    out.append(text);
    return out;
}

Text RemoveSpaces(TextView text)
{
    Text out;
    for (char16_t c : shortText(text))
        if (c != u' ')
            out.push_back(c);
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
    if (out.size() < width)
        out.insert(at, width - out.size(), u'0');
    return out;
}

Text UpperCaseAscii(TextView text)
{
    Text out(text);
    for (char16_t& c : out)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - (u'a' - u'A'));
    return out;
}

Text CleanInput(TextView text)
{
    return UpperCaseAscii(RemoveSpaces(text));
}

Text Int64ToDecimal(std::int64_t value)
{
    char16_t buffer[24];
    char16_t* end = buffer + sizeof buffer / sizeof buffer[0];
    char16_t* p = end;
    // Through unsigned so that the smallest value has a magnitude too.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    do {
        *--p = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--p = u'-';
    return Text(p, end);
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
    Text out(p, end);
    if (out.size() < static_cast<std::size_t>(minDigits))
        out.insert(0, static_cast<std::size_t>(minDigits) - out.size(), u'0');
    return out;
}

bool DecimalToInt64(TextView text, std::int64_t& value)
{
    bool negative = false;
    if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return false;
    const std::uint64_t limit =
        negative ? std::uint64_t{1} << 63 : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    std::uint64_t magnitude = 0;
    for (char16_t c : text) {
        if (!isDecimalDigit(c))
            return false;
        const unsigned digit = c - u'0';
        if (magnitude > (limit - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

bool CheckHexInput(TextView text, const CheckResultSink& takeOverEnabled)
{
    return checkInput(text, [](char16_t c) { return isHexDigit(c); }, takeOverEnabled);
}

bool CheckDecimalInput(TextView text, const CheckResultSink& takeOverEnabled)
{
    return checkInput(text, [](char16_t c) { return isDecimalDigit(c); }, takeOverEnabled);
}

} // namespace lumo
