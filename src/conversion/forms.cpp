#include "conversion/forms.h"

#include "conversion/digits.h"
#include "conversion/fields.h"

#include <cstring>
#include <stdexcept>
#include <utility>

namespace lumo {

namespace {
using digits::bitsReversed;
using digits::DigitWords;
using digits::eightDigitsTwice;
using digits::putDecimal;
using digits::putHex;

// ZK pair of each nibble (its four bits reversed, as two decimal digits), the four digits of
// each byte: the low nibble's pair first.
constexpr auto zkOfByte = [] {
    struct Table {
        char text[256][4];
    } table{};
    for (unsigned b = 0; b < 256; ++b) {
        const unsigned low = bitsReversed(static_cast<std::uint8_t>(b & 0xF)) >> 4;
        const unsigned high = bitsReversed(static_cast<std::uint8_t>(b >> 4)) >> 4;
        table.text[b][0] = static_cast<char>('0' + low / 10);
        table.text[b][1] = static_cast<char>('0' + low % 10);
        table.text[b][2] = static_cast<char>('0' + high / 10);
        table.text[b][3] = static_cast<char>('0' + high % 10);
    }
    return table;
}();

static_assert(sizeof FieldSlices / sizeof FieldSlices[0] == FieldUz - FieldUid + 1);
constexpr bool slicesHaveFieldWidths()
{
    for (int field = FieldUid; field <= FieldUz; ++field)
        if (FieldSlices[field - FieldUid].width != FieldWidth(field)) return false;
    return true;
}
static_assert(slicesHaveFieldWidths(), "each form is stored with its field's width");
} // namespace

FormSlice FieldSlice(int field)
{
    if (field < FieldUid || field > FieldUz) throw std::out_of_range("no transponder form in this field");
    return FieldSlices[field - FieldUid];
}

std::string_view TransponderForms::operator[](int field) const
{
    const FormSlice slice = FieldSlice(field);
    return {reinterpret_cast<const char*>(this) + slice.offset, slice.width};
}

TransponderForms FormsOfUid(UidValue uid)
{
    uid &= MaxUidValue;
    TransponderForms f;
    std::uint64_t mirrored = 0;
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        ((std::memcpy(f.zk20 + 4 * I, zkOfByte.text[(uid >> (32 - 8 * I)) & 0xFF], 4),
          mirrored = (mirrored << 8) | digits::reversedBytes.byte[(uid >> (32 - 8 * I)) & 0xFF]),
         ...);
    }
    (std::make_index_sequence<5>());
    putHex<5>(f.uid, uid);
    putHex<5>(f.mirrored, mirrored);
    // Dorma: bytes 5, 4, 3, 2 with each nibble's bits reversed in place, which is the mirrored
    // byte with its two nibbles swapped back: the lower four mirrored bytes, their nibbles
    // swapped, in the opposite order.
    const auto low = static_cast<std::uint32_t>(mirrored);
    const std::uint32_t swapped = ((low & 0x0F0F0F0F) << 4) | ((low >> 4) & 0x0F0F0F0F);
    const std::uint32_t dorma =
        (swapped >> 24) | ((swapped >> 8) & 0xFF00) | ((swapped << 8) & 0xFF0000) | (swapped << 24);
    const auto dez10 = static_cast<std::uint32_t>(uid);

    // The decimal forms in eight-digit pieces, two at a time: IK2-13 and IK3-13 are five digits
    // and eight, DEZ 10 and Dorma a pair of digits and eight.
    constexpr std::uint64_t eight = 100000000;
    const DigitWords front =
        eightDigitsTwice(static_cast<std::uint32_t>(uid / eight), static_cast<std::uint32_t>(mirrored / eight));
    const DigitWords back =
        eightDigitsTwice(static_cast<std::uint32_t>(uid % eight), static_cast<std::uint32_t>(mirrored % eight));
    const DigitWords lower = eightDigitsTwice(dez10 % eight, dorma % eight);
    // Each front as a whole word, shifted to its start: the eight digits after it, written next,
    // cover what the word wrote beyond it.
    const std::uint64_t ik213Front = front.first >> 24;
    const std::uint64_t ik313Front = front.second >> 24;
    std::memcpy(f.ik213, &ik213Front, 8);
    std::memcpy(f.ik213 + 5, &back.first, 8);
    std::memcpy(f.ik313, &ik313Front, 8);
    std::memcpy(f.ik313 + 5, &back.second, 8);
    std::memcpy(f.dez10, digits::decimalPairs + 2 * (dez10 / eight), 2);
    std::memcpy(f.dez10 + 2, &lower.first, 8);
    std::memcpy(f.dorma, digits::decimalPairs + 2 * (dorma / eight), 2);
    std::memcpy(f.dorma + 2, &lower.second, 8);
    putDecimal<7>(f.elv, static_cast<std::uint32_t>(uid & 0x3FFFFFF));
    return f;
}

} // namespace lumo
