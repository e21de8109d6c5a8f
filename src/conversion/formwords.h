#pragma once

// The digits of every form of one transponder as machine words, worked out once and stored
// wherever a form is wanted: FormsOfUid keeps them in TransponderForms, lumo-convert's csv rows
// take them straight, so that no form is written twice on its way out.
#include "conversion/digits.h"
#include "conversion/forms.h"
#include "conversion/inlining.h"

#include <cstdint>
#include <cstring>

namespace lumo {

// Each word holds ASCII digits, the first digit in its lowest byte. Where a form is longer than
// a word, it is two words that overlap or follow each other; a front word holds its digits in
// its lowest bytes and is stored first, as the word after it covers the rest.
struct FormWords {
    std::uint64_t uidFront;      // UID digits 1 to 8
    std::uint64_t uidBack;       // UID digits 3 to 10: COM Lock
    std::uint64_t mirroredFront; // the mirrored UID's digits 1 to 8
    std::uint64_t mirroredBack;  // its digits 3 to 10: the U+Z Wert
    std::uint32_t zkFront;       // ZK-20 digits 1 to 4
    std::uint64_t zkMiddle;      // ZK-20 digits 5 to 12, ZK-16 digits 1 to 8
    std::uint64_t zkBack;        // ZK-20 digits 13 to 20
    std::uint64_t ik213Front;    // IK2-13 digits 1 to 5
    std::uint64_t ik213Back;     // IK2-13 digits 6 to 13
    std::uint64_t ik313Front;
    std::uint64_t ik313Back;
    std::uint16_t dez10Front; // DEZ 10 digits 1 and 2
    std::uint64_t dez10Back;  // DEZ 10 digits 3 to 10
    std::uint16_t dormaFront;
    std::uint64_t dormaBack;
    std::uint64_t elv; // the seven digits
};

namespace formwords {
// ZK pair of each nibble (its four bits reversed, as two decimal digits), the four digits of
// each byte: the low nibble's pair first.
inline constexpr auto zkOfByte = [] {
    struct Table {
        std::uint32_t digits[256];
    } table{};
    for (unsigned b = 0; b < 256; ++b) {
        const unsigned low = digits::bitsReversed(static_cast<std::uint8_t>(b & 0xF)) >> 4;
        const unsigned high = digits::bitsReversed(static_cast<std::uint8_t>(b >> 4)) >> 4;
        const unsigned text[4] = {'0' + low / 10, '0' + low % 10, '0' + high / 10, '0' + high % 10};
        table.digits[b] = text[0] | text[1] << 8 | text[2] << 16 | text[3] << 24;
    }
    return table;
}();

inline void store(char* out, std::uint64_t word)
{
    std::memcpy(out, &word, 8);
}
inline void store(char* out, std::uint32_t word)
{
    std::memcpy(out, &word, 4);
}
inline void store(char* out, std::uint16_t word)
{
    std::memcpy(out, &word, 2);
}
} // namespace formwords

// Every form of a UID value of 0 to MaxUidValue (higher bits are ignored), as words.
LUMO_ALWAYS_INLINE FormWords FormWordsOfUid(UidValue uid)
{
    uid &= MaxUidValue;
    // Byte 1 is the UID's top byte. The ZK pairs, the mirrored UID and Dorma all take the UID's
    // nibbles with their bits reversed in place: the mirrored UID is each such byte with its two
    // nibbles swapped, Dorma bytes 5 to 2 of it in the opposite order.
    const auto byte = [uid](int n) { return static_cast<unsigned>(uid >> (8 * (5 - n))) & 0xFF; };
    const std::uint64_t reversedNibbles = digits::bitsReversedInNibbles(uid);
    const std::uint64_t mirrored = digits::nibblesSwapped(reversedNibbles);
    const auto dorma = static_cast<std::uint32_t>(digits::byteSwapped(reversedNibbles << 32));

    FormWords w;
    const digits::TenHexDigitsTwice hex = digits::tenHexDigitsTwice(uid, mirrored);
    w.uidFront = hex.first.front;
    w.uidBack = hex.first.back;
    w.mirroredFront = hex.second.front;
    w.mirroredBack = hex.second.back;
    const auto& zk = formwords::zkOfByte.digits;
    w.zkFront = zk[byte(1)];
    w.zkMiddle = zk[byte(2)] | std::uint64_t{zk[byte(3)]} << 32;
    w.zkBack = zk[byte(4)] | std::uint64_t{zk[byte(5)]} << 32;

    const auto dez10 = static_cast<std::uint32_t>(uid);

    // The decimal forms in pieces of eight digits: IK2-13 and IK3-13 are five digits and eight,
    // DEZ 10 and Dorma a pair of digits and eight, ELV the last seven of eight.
    using digits::eightDigits;
    constexpr std::uint64_t eight = 100000000;
    w.ik213Front = eightDigits(static_cast<std::uint32_t>(uid / eight)) >> 24;
    w.ik213Back = eightDigits(static_cast<std::uint32_t>(uid % eight));
    w.ik313Front = eightDigits(static_cast<std::uint32_t>(mirrored / eight)) >> 24;
    w.ik313Back = eightDigits(static_cast<std::uint32_t>(mirrored % eight));
    std::memcpy(&w.dez10Front, digits::decimalPairs + 2 * (dez10 / eight), 2);
    w.dez10Back = eightDigits(dez10 % eight);
    std::memcpy(&w.dormaFront, digits::decimalPairs + 2 * (dorma / eight), 2);
    w.dormaBack = eightDigits(dorma % eight);
    w.elv = eightDigits(static_cast<std::uint32_t>(uid & 0x3FFFFFF) % 10000000) >> 8;
    return w;
}

// The slice of TransponderForms (FieldSlices, or a whole member) written from the words at
// `out`: exactly its width, in a few stores.
template <FormSlice Slice> inline void PutFormSlice(char* out, const FormWords& w)
{
    using formwords::store;
    constexpr auto at = [](std::size_t offset, std::size_t width) {
        return Slice.offset == offset && Slice.width == width;
    };
    if constexpr (at(offsetof(TransponderForms, uid), 10)) {
        store(out, w.uidFront);
        store(out + 2, w.uidBack);
    } else if constexpr (at(offsetof(TransponderForms, uid) + 2, 8)) {
        store(out, w.uidBack);
    } else if constexpr (at(offsetof(TransponderForms, mirrored), 10)) {
        store(out, w.mirroredFront);
        store(out + 2, w.mirroredBack);
    } else if constexpr (at(offsetof(TransponderForms, mirrored) + 2, 8)) {
        store(out, w.mirroredBack);
    } else if constexpr (at(offsetof(TransponderForms, zk20), 20)) {
        store(out, w.zkFront);
        store(out + 4, w.zkMiddle);
        store(out + 12, w.zkBack);
    } else if constexpr (at(offsetof(TransponderForms, zk20) + 4, 16)) {
        store(out, w.zkMiddle);
        store(out + 8, w.zkBack);
    } else if constexpr (at(offsetof(TransponderForms, ik213), 13)) {
        store(out, w.ik213Front);
        store(out + 5, w.ik213Back);
    } else if constexpr (at(offsetof(TransponderForms, ik213) + 3, 10)) {
        store(out, static_cast<std::uint16_t>(w.ik213Front >> 24));
        store(out + 2, w.ik213Back);
    } else if constexpr (at(offsetof(TransponderForms, ik313), 13)) {
        store(out, w.ik313Front);
        store(out + 5, w.ik313Back);
    } else if constexpr (at(offsetof(TransponderForms, dez10), 10)) {
        store(out, w.dez10Front);
        store(out + 2, w.dez10Back);
    } else if constexpr (at(offsetof(TransponderForms, dez10) + 1, 9)) {
        *out = static_cast<char>(w.dez10Front >> 8);
        store(out + 1, w.dez10Back);
    } else if constexpr (at(offsetof(TransponderForms, dorma), 10)) {
        store(out, w.dormaFront);
        store(out + 2, w.dormaBack);
    } else if constexpr (at(offsetof(TransponderForms, elv), 7)) {
        store(out, static_cast<std::uint32_t>(w.elv));
        store(out + 3, static_cast<std::uint32_t>(w.elv >> 24));
    } else {
        static_assert(Slice.width == 0, "no words for this slice of the forms");
    }
}

} // namespace lumo
