#include "conversion/listline.h"

#include <algorithm>
#include <array>

namespace lumo {

namespace {
// Every reason in both languages; index = the InputProblem's value, then the control character.
constexpr std::size_t controlReason = 5;
constexpr std::array<ReasonText, 6> reasons{{
    {"", "converted"},
    {"falsche Länge", "wrong length"},
    {"ungültiges Zeichen", "invalid character"},
    {"ZK-20-Paar nicht zwischen 00 und 15", "not a valid ZK-20 pair"},
    {"keine UID zu dieser Nummer", "no UID for this number"},
    {"Steuerzeichen", "invalid character"}, // no number reads with one: the reading names it so too
}};
static_assert(static_cast<std::size_t>(InputProblem::NoUid) + 1 == controlReason);

// C0 and C1 control characters and DEL, the blanks left out.
bool isControl(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 || (u >= 0x7F && u <= 0x9F)) && !IsListBlank(u);
}
} // namespace

bool HasControlCharacter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), isControl);
}

ReasonText ReasonOf(InputProblem problem, bool control)
{
    return reasons[control ? controlReason : static_cast<std::size_t>(problem)];
}

} // namespace lumo
