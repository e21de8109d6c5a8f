#include "conversion/extended.h"

#include "conversion/digits.h"

#include <cstring>

namespace lumo {

namespace {
using digits::eightDigits;

// "000." to "255.": the three digits of each byte and the dot after them.
constexpr auto dottedBytes = [] {
    struct Table {
        char text[256][4];
    } table{};
    for (unsigned b = 0; b < 256; ++b) {
        table.text[b][0] = static_cast<char>('0' + b / 100);
        table.text[b][1] = static_cast<char>('0' + b / 10 % 10);
        table.text[b][2] = static_cast<char>('0' + b % 10);
        table.text[b][3] = '.';
    }
    return table;
}();

// The five digits of a 16-bit value, in the lowest five bytes of the word.
std::uint64_t fiveDigits(std::uint32_t value)
{
    return eightDigits(value) >> 24;
}
} // namespace

ExtendedForms ExtendedFormsOfUid(UidValue uid)
{
    const auto low32 = static_cast<std::uint32_t>(uid);
    auto byte = [uid](int n) { return static_cast<std::size_t>((uid >> (8 * (5 - n))) & 0xFF); }; // byte 1 leftmost
    // The lower 16 bits end four of the forms; their digits are worked out once.
    const std::uint64_t low16 = fiveDigits(low32 & 0xFFFF);

    ExtendedForms e;
    const std::uint64_t dez8 = eightDigits(low32 & 0xFFFFFF);
    std::memcpy(e.dez8, &dez8, 8);
    // "high.low": the upper 16 bits with five digits, a dot, the lower 16 bits with five digits.
    const std::uint64_t high16 = fiveDigits(low32 >> 16) | (std::uint64_t{'.'} << 40);
    std::memcpy(e.dez5_5, &high16, 6);
    std::memcpy(e.dez5_5 + 6, &low16, 5);
    // "byte.low": the byte with three digits, a dot, the lower 16 bits with five digits.
    char* const dotted[] = {e.dez3_5a, e.dez3_5b, e.dez3_5c};
    for (int n = 1; n <= 3; ++n) {
        std::memcpy(dotted[n - 1], dottedBytes.text[byte(n)], 4);
        std::memcpy(dotted[n - 1] + 4, &low16, 5);
    }
    return e;
}

} // namespace lumo
