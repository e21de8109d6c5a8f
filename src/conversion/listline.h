#pragma once

#include "conversion/inlining.h"
#include "conversion/input.h"

#include <string_view>

namespace lumo {

// The blanks that may stand around a number on a line of a list: space, tab, vertical tab, form
// feed and the CR of a CR LF line end. A line end itself is no part of a line.
constexpr bool IsListBlank(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\v' || c == U'\f' || c == U'\r';
}

// The line without the blanks around it; for bytes and for the window's UTF-16 alike.
template <typename Char> constexpr std::basic_string_view<Char> TrimListLine(std::basic_string_view<Char> line)
{
    std::size_t first = 0;
    std::size_t last = line.size();
    while (first < last && IsListBlank(static_cast<char32_t>(line[first])))
        ++first;
    while (last > first && IsListBlank(static_cast<char32_t>(line[last - 1])))
        --last;
    return line.substr(first, last - first);
}

// One line of a list of numbers, read as the input field of a mode takes a number: blanks around
// it and inside it left out, lower-case hex as it stands. lumo-convert reads each line of its
// input so, and the window each line of a pasted or dropped list.
struct ListLine {
    std::string_view text; // the line without the blanks around it
    bool empty = false;    // nothing but blanks: no number, and no fault either
    bool control = false;  // a control character (a zero byte, an escape) in the line: no number
    InputReading reading;  // the number, or why there is none

    explicit operator bool() const { return static_cast<bool>(reading); }
};

// True when the text holds a C0 or C1 control character or DEL, the blanks left out.
bool HasControlCharacter(std::string_view text);

// The line's bytes; the window passes each character beyond Latin-1 as one byte that is no digit.
LUMO_ALWAYS_INLINE ListLine ReadListLine(InputForm form, std::string_view line)
{
    ListLine result;
    result.text = TrimListLine(line);
    result.empty = result.text.empty();
    result.reading = ReadTransponderInput(form, result.text, Blanks::Skipped);
    // A control character is no typing aid: a line with one is named for it, whatever else it
    // holds. No number reads with one, so only a line that gave none is looked through.
    if (!result.reading) result.control = HasControlCharacter(result.text);
    return result;
}

// Why a number or a line gives none, in the operator's German words (the window's box) and in
// English (lumo-convert's messages). The window names a line with a control character for it;
// lumo-convert names what the reading found, as it always has.
struct ReasonText {
    std::string_view german; // UTF-8
    std::string_view english;
};
ReasonText ReasonOf(InputProblem problem, bool control = false);

} // namespace lumo
