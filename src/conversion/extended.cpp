#include "conversion/extended.h"

#include "conversion/bitformats.h"
#include "conversion/primitives.h"

#include <cstdint>

namespace lumo {

namespace {
// "high.low": the high part with its own width, the lower 16 bits with five digits.
Text dotted(std::uint64_t high, std::int32_t highWidth, std::uint64_t low16)
{
    Text text;
    text.reserve(static_cast<std::size_t>(highWidth) + 6);
    text += DecimalFitted(high, highWidth);
    text += u'.';
    text += DecimalFitted(low16, 5);
    return text;
}
} // namespace

ExtendedForms ExtendedFormsOfUid(TextView uidText)
{
    Text cleaned;
    const TextView uid = CleanInputView(uidText, cleaned);
    const auto value = static_cast<std::uint64_t>(HexToInt64(uid));
    const std::uint64_t low32 = value & 0xFFFFFFFF;
    const std::uint64_t low16 = value & 0xFFFF;
    auto byte = [value](int n) { return (value >> (8 * (5 - n))) & 0xFF; }; // byte 1 is the leftmost pair

    ExtendedForms forms;
    forms.mirrored = MirroredUid(uid);
    forms.dez8 = DecimalFitted(value & 0xFFFFFF, 8);
    forms.dez10 = DecimalFitted(low32, 10);
    forms.dez5_5 = dotted(low32 >> 16, 5, low16);
    forms.dez3_5a = dotted(byte(1), 3, low16);
    forms.dez3_5b = dotted(byte(2), 3, low16);
    forms.dez3_5c = dotted(byte(3), 3, low16);
    return forms;
}

} // namespace lumo
