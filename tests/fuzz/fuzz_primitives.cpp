// Any text through the digit and text primitives and the number forms: nothing traps, and the
// guarantees the forms rest on hold for every input.
#include "conversion/bitformats.h"
#include "conversion/forms.h"
#include "conversion/ik2.h"
#include "conversion/primitives.h"
#include "conversion/xwert.h"
#include "conversion/zk.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using namespace lumo;

namespace {
void require(bool condition)
{
    if (!condition) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const auto width = static_cast<std::int32_t>(static_cast<std::int8_t>(data[0])) * 3;
    Text text;
    for (std::size_t i = 1; i + 1 < size; i += 2)
        text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));

    const Text fitted = FitToWidth(text, width);
    require(width <= 0 ? fitted == text : fitted.size() == static_cast<std::size_t>(width));
    if (width > 0 && text.size() >= static_cast<std::size_t>(width))
        require(fitted == text.substr(text.size() - static_cast<std::size_t>(width)));

    const Text shortText = text.substr(0, ShortTextLength);
    (void)HexToInt64(shortText);
    require(RemoveSpaces(text).find(u' ') == Text::npos);
    const Text trimmed = TrimTrailingSpaces(text);
    require(trimmed.empty() || trimmed.back() != u' ');
    if (text.size() >= 2) (void)HexPairToByte(text);
    require(HexPairToBits(text).size() == 8);
    (void)CheckHexInput(text);
    (void)CheckDecimalInput(text);
    std::int64_t value = 0;
    if (DecimalToInt64(text, value)) {
        std::int64_t again = 0;
        require(DecimalToInt64(Int64ToDecimal(value), again) && again == value);
    }

    // The forms: total on any field text the window could hold.
    (void)UidToZkForms(shortText);
    (void)Zk20ToUidForms(shortText);
    (void)XWertText(shortText);
    (void)RegroupBits(shortText.substr(0, 10), shortText.substr(0, 8));
    (void)Ik2ToUid(text);
    (void)Ik3ToUid(text);
    (void)DecimalToHex(text);

    // Every UID made of the text's hex digits comes back from its typed forms.
    Text uid = CleanInput(shortText);
    uid.erase(std::remove_if(uid.begin(), uid.end(), [](char16_t c) { return !isHexDigit(c); }), uid.end());
    if (uid.size() >= 10) {
        uid.resize(10);
        const TransponderForms f = FormsOfUid(uid);
        require(Zk20ToUidForms(f[FieldZk20]).uid == uid);
        require(Ik2ToUid(f[FieldIk213]) == uid);
        require(Ik3ToUid(f[FieldIk313]) == uid);
    }
    return 0;
}
