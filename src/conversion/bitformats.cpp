#include "conversion/bitformats.h"

#include "conversion/fields.h"
#include "conversion/ik2.h"
#include "conversion/messages.h"
#include "conversion/primitives.h"

#include <array>
#include <cstdint>

namespace lumo {

namespace {
using Bytes = std::array<std::uint64_t, 6>; // bytes 1 to 5; index 0 unused

// Byte i is written by characters 2i-1 and 2i; characters that are not hex digits are
// skipped, as the byte's bit text skips them.
Bytes uidBytes(TextView upperUid)
{
    Bytes bytes{};
    for (std::size_t i = 1; i <= 5; ++i) {
        const std::size_t from = 2 * i - 2;
        const TextView pair = from < upperUid.size() ? upperUid.substr(from, 2) : TextView{};
        bytes[i] = static_cast<std::uint64_t>(HexToInt64(pair)) & 0xFF;
    }
    return bytes;
}

std::uint64_t reverseBits8(std::uint64_t b)
{
    b = ((b & 0xF0) >> 4) | ((b & 0x0F) << 4);
    b = ((b & 0xCC) >> 2) | ((b & 0x33) << 2);
    return ((b & 0xAA) >> 1) | ((b & 0x55) << 1);
}

// Each half of the byte reversed in place, the halves kept where they are.
std::uint64_t reverseNibbles(std::uint64_t b)
{
    return reverseBits8(((b & 0x0F) << 4) | (b >> 4));
}

std::uint64_t mirroredValue(const Bytes& bytes)
{
    std::uint64_t v = 0;
    for (std::size_t i = 1; i <= 5; ++i)
        v = (v << 8) | reverseBits8(bytes[i]);
    return v;
}

Text decimalFitted(std::uint64_t value, int field)
{
    return DecimalFitted(value, FieldWidth(field));
}
} // namespace

BitForms RegroupBits(TextView uidField, TextView comLockField)
{
    Text upper;
    const Bytes b = uidBytes(UpperCaseAsciiView(uidField, upper));
    const std::uint64_t ik3 = mirroredValue(b);

    BitForms forms;
    forms.ik313 = decimalFitted(ik3, FieldIk313);
    // The IK3 number is below 2^40 and so fits its thirteen digits: reading the field back
    // and converting it to hex gives this value's hex form, of which the field keeps the last
    // digits: its lower bits, four to a digit.
    const std::int32_t uzWidth = FieldWidth(FieldUz);
    forms.uz = Int64ToHex(static_cast<std::int64_t>(ik3 & ((std::uint64_t{1} << (4 * uzWidth)) - 1)), uzWidth);
    forms.is13 = decimalFitted(ik3, FieldIs13);

    std::uint64_t dorma = 0;
    for (std::size_t i = 5; i >= 2; --i)
        dorma = (dorma << 8) | reverseNibbles(b[i]);
    forms.dorma = decimalFitted(dorma, FieldDorma);

    forms.acticon = decimalFitted(static_cast<std::uint64_t>(HexToInt64(comLockField)), FieldActicon);

    const std::uint64_t elv = ((b[2] & 3) << 24) | (b[3] << 16) | (b[4] << 8) | b[5];
    forms.elv = decimalFitted(elv, FieldElv);
    return forms;
}

Text MirroredUid(TextView uidField)
{
    Text upper;
    return Int64ToHex(static_cast<std::int64_t>(mirroredValue(uidBytes(UpperCaseAsciiView(uidField, upper)))), 10);
}

std::optional<Text> Ik3ToUid(TextView ik3)
{
    std::int64_t value = 0;
    if (!DecimalToInt64(ik3, value)) {
        ShowError(ConversionErrorMessage(ik3));
        return ZeroPadInt64(static_cast<std::uint8_t>(FieldWidth(FieldUid)), 0);
    }
    if (value < 0 || value > static_cast<std::int64_t>(MaxUidValue)) return std::nullopt;
    Bytes bytes{};
    for (std::size_t i = 1; i <= 5; ++i)
        bytes[i] = (static_cast<std::uint64_t>(value) >> (8 * (5 - i))) & 0xFF;
    return Int64ToHex(static_cast<std::int64_t>(mirroredValue(bytes)), 10);
}

Text DecimalToHex(TextView decimal)
{
    std::int64_t value = 0;
    if (!DecimalToInt64(decimal, value)) {
        ShowError(ConversionErrorMessage(decimal));
        return ZeroPadInt64(static_cast<std::uint8_t>(FieldWidth(FieldUz)), 0);
    }
    return Int64ToHex(value, 10);
}

Text ConversionErrorMessage(TextView text)
{
    Text message = u"Fehler bei Umrechnung von ";
    message += text;
    message += u" in ganze Zahl";
    return message;
}

} // namespace lumo
