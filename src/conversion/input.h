#pragma once

#include "conversion/forms.h"
#include "conversion/inlining.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace lumo {

// Why a typed number gives no UID.
enum class InputProblem {
    None,
    WrongLength,      // not the form's full width once blanks are removed
    InvalidCharacter, // a character outside the form's digits
    InvalidZkPair,    // a ZK-20 pair outside 00 to 15
    NoUid,            // an IK2-13 or IK3-13 value above 1099511627775
};

// How a blank inside a number counts: skipped, as the UID field and lumo-convert take it, or as a
// character like any other that is no digit, as in the window's decimal input fields.
enum class Blanks { Skipped, Invalid };

struct InputReading {
    InputProblem problem = InputProblem::None;
    // The text has the form's full width (blanks skipped or counted as the rule says), whether
    // its characters are valid or not: the window stays silent until a number is complete.
    bool fullWidth = false;
    UidValue uid = 0; // when there is no problem

    explicit operator bool() const { return problem == InputProblem::None; }
};

namespace input {
// Value of each byte as a digit of a form, after a to z are upper-cased; -1 for every other byte.
constexpr std::array<signed char, 256> digitValues(bool hex)
{
    std::array<signed char, 256> table{};
    for (int c = 0; c < 256; ++c) {
        int value = -1;
        if (c >= '0' && c <= '9') value = c - '0';
        if (hex && c >= 'A' && c <= 'F') value = c - 'A' + 10;
        if (hex && c >= 'a' && c <= 'f') value = c - 'a' + 10;
        table[static_cast<std::size_t>(c)] = static_cast<signed char>(value);
    }
    return table;
}
inline constexpr auto hexValues = digitValues(true);
inline constexpr auto decimalValues = digitValues(false);

// The value of the digits of the base at text[I...], when each byte is one: laid out straight,
// without a loop, each digit times its place's power of the base, so that no digit waits for the
// one before it.
template <unsigned Base, std::size_t... I>
LUMO_ALWAYS_INLINE std::optional<std::uint64_t>
valueOfDigits(const char* text, const std::array<signed char, 256>& values, std::index_sequence<I...>)
{
    constexpr std::size_t width = sizeof...(I);
    constexpr auto powers = [] {
        std::array<std::uint64_t, width> p{};
        std::uint64_t power = 1;
        for (std::size_t i = width; i-- > 0; power *= Base)
            p[i] = power;
        return p;
    }();
    const std::array<int, width> digits{values[static_cast<unsigned char>(text[I])]...};
    if ((digits[I] | ...) < 0) return std::nullopt;
    return ((static_cast<std::uint64_t>(digits[I]) * powers[I]) + ...);
}
template <std::size_t Width, unsigned Base>
LUMO_ALWAYS_INLINE std::optional<std::uint64_t> valueOfDigits(const char* text,
                                                              const std::array<signed char, 256>& values)
{
    return valueOfDigits<Base>(text, values, std::make_index_sequence<Width>());
}

// The whole of ReadTransponderInput.
InputReading readTransponderInput(InputForm form, std::string_view text, Blanks blanks);
} // namespace input

// The one reader of typed numbers: the text, byte by byte, to the UID's value. Letters a to z
// count as A to Z. An invalid character is reported before a wrong length; a text of more than
// 255 characters has the wrong length. Bytes beyond ASCII are invalid characters, so a caller
// with wider text passes each character outside Latin-1 as one such byte.
LUMO_ALWAYS_INLINE InputReading ReadTransponderInput(InputForm form, std::string_view text,
                                                     Blanks blanks = Blanks::Skipped)
{
    // The most common text, worked out where it is read: a UID of ten hex digits and nothing
    // else, as each line of a long list holds.
    static_assert(FieldWidth(FieldUid) == 10);
    if (form == InputForm::Uid && text.size() == 10)
        if (const std::optional<std::uint64_t> value = input::valueOfDigits<10, 16>(text.data(), input::hexValues))
            return {InputProblem::None, true, *value};
    return input::readTransponderInput(form, text, blanks);
}

} // namespace lumo
