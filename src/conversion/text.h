#pragma once

#include <string>
#include <string_view>

namespace lumo {

// Field text: UTF-16 like the window's edits, so widths count the characters the operator sees.
using Text = std::u16string;
using TextView = std::u16string_view;

// Plain ASCII from text whose characters are all below 128 (digits, captions of the field table).
inline std::string toAscii(TextView text)
{
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

} // namespace lumo
