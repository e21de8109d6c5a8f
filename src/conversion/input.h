#pragma once

#include "conversion/digits.h"
#include "conversion/forms.h"
#include "conversion/inlining.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The value of a UID's ten hex digits (upper or lower case); nothing when a byte is no hex digit.
// Where the processor has SSE2, digits 1 to 8 and 3 to 10 are checked and joined in the lanes of
// one register at once; elsewhere each byte is looked up.
LUMO_ALWAYS_INLINE std::optional<std::uint64_t> valueOfUidDigits(const char* text)
{
#if LUMO_DIGITS_SSE2
    std::uint64_t front;
    std::uint64_t back;
    std::memcpy(&front, text, 8);
    std::memcpy(&back, text + 2, 8);
    const __m128i bytes = _mm_set_epi64x(static_cast<long long>(back), static_cast<long long>(front));
    // Signed comparisons: a byte beyond ASCII is below every bound.
    const auto within = [](__m128i c, char first, char last) {
        return _mm_and_si128(_mm_cmpgt_epi8(c, _mm_set1_epi8(static_cast<char>(first - 1))),
                             _mm_cmplt_epi8(c, _mm_set1_epi8(static_cast<char>(last + 1))));
    };
    const __m128i letters = _mm_or_si128(bytes, _mm_set1_epi8(0x20)); // A to F as a to f
    if (_mm_movemask_epi8(_mm_or_si128(within(bytes, '0', '9'), within(letters, 'a', 'f'))) != 0xFFFF)
        return std::nullopt;
    // Each digit's value: its low four bits, 9 more for a letter.
    const __m128i nibbles = _mm_add_epi8(_mm_and_si128(bytes, _mm_set1_epi8(0x0F)),
                                         _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('9')), _mm_set1_epi8(9)));
    // Two digits a byte, the first the higher: bytes 1 to 4 of the UID, then bytes 2 to 5.
    const __m128i pairs =
        _mm_or_si128(_mm_and_si128(_mm_slli_epi16(nibbles, 4), _mm_set1_epi16(0x00F0)), _mm_srli_epi16(nibbles, 8));
    const auto joined = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_packus_epi16(pairs, pairs)));
    return digits::byteSwapped(joined << 32) << 8 | joined >> 56;
#else
    return valueOfDigits<10, 16>(text, hexValues);
#endif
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
        if (const std::optional<std::uint64_t> value = input::valueOfUidDigits(text.data()))
            return {InputProblem::None, true, *value};
    return input::readTransponderInput(form, text, blanks);
}

} // namespace lumo
