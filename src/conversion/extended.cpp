#include "conversion/extended.h"

#include "conversion/digits.h"

namespace lumo {

namespace {
using digits::putDecimal;

// "high.low": the high part with its own width, the lower 16 bits with five digits.
template <int HighWidth> void putDotted(char* out, std::uint32_t high, std::uint32_t low16)
{
    putDecimal<HighWidth>(out, high);
    out[HighWidth] = '.';
    putDecimal<5>(out + HighWidth + 1, low16);
}
} // namespace

ExtendedForms ExtendedFormsOfUid(UidValue uid)
{
    const auto low32 = static_cast<std::uint32_t>(uid);
    const std::uint32_t low16 = low32 & 0xFFFF;
    auto byte = [uid](int n) { return static_cast<std::uint32_t>((uid >> (8 * (5 - n))) & 0xFF); }; // byte 1 leftmost

    ExtendedForms e;
    putDecimal<8>(e.dez8, low32 & 0xFFFFFF);
    putDotted<5>(e.dez5_5, low32 >> 16, low16);
    putDotted<3>(e.dez3_5a, byte(1), low16);
    putDotted<3>(e.dez3_5b, byte(2), low16);
    putDotted<3>(e.dez3_5c, byte(3), low16);
    return e;
}

} // namespace lumo
