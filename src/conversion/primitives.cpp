/*
 * Pads, cuts, trims and upper-cases UTF-16 field text; results are new strings and the arguments
 * stay as they were.
 */
#include "conversion/primitives.h"

namespace lumo {

Text FitToWidth(TextView text, std::int32_t width)
{
    if (width <= 0) return Text(text);
    const auto w = static_cast<std::size_t>(width);
    // The right end stays: "0412345678" at width 8 gives "12345678", and "AB" at width 4 gives
    // "00AB".
    if (text.size() >= w) return Text(text.substr(text.size() - w));
    Text out;
    out.reserve(w);
    out.append(w - text.size(), u'0');
    out.append(text);
    return out;
}

Text TrimTrailingSpaces(TextView text)
{
    text = text.substr(0, ShortTextLength);
    while (!text.empty() && text.back() == u' ')
        text.remove_suffix(1);
    return Text(text);
}

Text UpperCaseAscii(TextView text)
{
    Text out(text);
    for (char16_t& c : out)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - (u'a' - u'A'));
    return out;
}

} // namespace lumo
