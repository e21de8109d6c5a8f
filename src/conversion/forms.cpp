#include "conversion/forms.h"

#include "conversion/digits.h"
#include "conversion/fields.h"

#include <cstring>
#include <stdexcept>
#include <utility>

namespace lumo {

namespace {
using digits::bitsReversed;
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
    putDecimal<13>(f.ik213, uid);
    putDecimal<13>(f.ik313, mirrored);
    putDecimal<10>(f.dez10, static_cast<std::uint32_t>(uid));
    // Dorma: bytes 5, 4, 3, 2 with each nibble's bits reversed in place, which is the mirrored
    // byte with its two nibbles swapped back.
    // The lower four mirrored bytes, their nibbles swapped, in the opposite order.
    const auto low = static_cast<std::uint32_t>(mirrored);
    const std::uint32_t swapped = ((low & 0x0F0F0F0F) << 4) | ((low >> 4) & 0x0F0F0F0F);
    const std::uint32_t dorma =
        (swapped >> 24) | ((swapped >> 8) & 0xFF00) | ((swapped << 8) & 0xFF0000) | (swapped << 24);
    putDecimal<10>(f.dorma, dorma);
    putDecimal<7>(f.elv, static_cast<std::uint32_t>(uid & 0x3FFFFFF));
    return f;
}

} // namespace lumo
