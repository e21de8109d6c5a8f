#pragma once

// Fixed-width digits written straight into a caller's buffer: the building blocks of every form.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__) && defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>
#define LUMO_DIGITS_SSE2 1
#else
#define LUMO_DIGITS_SSE2 0
#endif

namespace lumo::digits {

// "00" to "99".
inline constexpr char decimalPairs[] = "0001020304050607080910111213141516171819"
                                       "2021222324252627282930313233343536373839"
                                       "4041424344454647484950515253545556575859"
                                       "6061626364656667686970717273747576777879"
                                       "8081828384858687888990919293949596979899";

static_assert(std::endian::native == std::endian::little, "the digits are assembled in a little-endian word");

// The eight decimal digits of a value below 10^8 as ASCII bytes, the first digit in the lowest
// byte: the value is split into halves, quarters and digits in all lanes of one word at once.
inline std::uint64_t eightDigits(std::uint32_t value)
{
    const std::uint64_t halves = (value / 10000) | (std::uint64_t{value % 10000} << 32);
    // Each 32-bit lane below 10^4: its hundreds into the lower 16 bits, the rest into the upper.
    const std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007F;
    const std::uint64_t pairs = hundreds | ((halves - 100 * hundreds) << 16);
    // Each 16-bit lane below 100: its tens into the lower byte, its ones into the upper.
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000F;
    const std::uint64_t digits = tens | ((pairs - 10 * tens) << 8);
    return digits + 0x3030303030303030; // '0' in every byte
}

// eightDigits of two values at once. Where the processor has SSE2 (every x86-64 one), the two
// are split into their four-digit halves and divided down in the eight 16-bit lanes of one
// register; elsewhere it is eightDigits twice.
struct DigitWords {
    std::uint64_t first;
    std::uint64_t second;
};
inline DigitWords eightDigitsTwice(std::uint32_t a, std::uint32_t b)
{
#if LUMO_DIGITS_SSE2
    // Each four-digit half, times 4, in four lanes: a's upper half, a's lower, b's upper, b's lower.
    const auto lanes = [](std::uint32_t value) {
        const std::uint32_t upper = value / 10000;
        const std::uint32_t lower = value - upper * 10000;
        const __m128i both = _mm_cvtsi32_si128(static_cast<int>((upper << 2) | (lower << 18)));
        const __m128i twice = _mm_unpacklo_epi16(both, both);
        return _mm_unpacklo_epi32(twice, twice);
    };
    // Lane by lane the half divided by 1000, 100, 10 and 1 (a multiplication by a reciprocal and a
    // shift), then each less ten times the lane before it: one digit a lane.
    const __m128i reciprocals = _mm_set_epi16(-32768, 13108, 5243, 8389, -32768, 13108, 5243, 8389);
    const __m128i shifts = _mm_set_epi16(-32768, 1 << 13, 1 << 11, 1 << 7, -32768, 1 << 13, 1 << 11, 1 << 7);
    const auto digits = [&](__m128i halves) {
        const __m128i quotients = _mm_mulhi_epu16(_mm_mulhi_epu16(halves, reciprocals), shifts);
        const __m128i tens = _mm_slli_epi64(_mm_mullo_epi16(quotients, _mm_set1_epi16(10)), 16);
        return _mm_sub_epi16(quotients, tens);
    };
    const __m128i ascii = _mm_add_epi8(_mm_packus_epi16(digits(lanes(a)), digits(lanes(b))), _mm_set1_epi8('0'));
    return {static_cast<std::uint64_t>(_mm_cvtsi128_si64(ascii)),
            static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(ascii, ascii)))};
#else
    return {eightDigits(a), eightDigits(b)};
#endif
}

// The last n (at most 8) of the eight digits.
inline void putLastDigits(char* out, std::uint64_t digits, int n)
{
    char bytes[8];
    std::memcpy(bytes, &digits, 8);
    std::memcpy(out, bytes + 8 - n, static_cast<std::size_t>(n));
}

constexpr std::uint64_t powerOf10(int n)
{
    std::uint64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// The last Width (1 to 16) decimal digits of the value, zeros in front.
template <int Width> inline void putDecimal(char* out, std::uint64_t value)
{
    static_assert(Width >= 1 && Width <= 16);
    constexpr std::uint64_t eight = powerOf10(8);
    if constexpr (Width <= 8) {
        putLastDigits(out, eightDigits(static_cast<std::uint32_t>(value % powerOf10(Width))), Width);
    } else if constexpr (Width == 10) {
        // Two digits in front: one pair.
        std::memcpy(out, decimalPairs + 2 * (value / eight % 100), 2);
        const std::uint64_t low = eightDigits(static_cast<std::uint32_t>(value % eight));
        std::memcpy(out + 2, &low, 8);
    } else {
        // The front digits as a whole word, shifted to its start: the eight digits after them,
        // written next, cover what the word wrote beyond them.
        const std::uint64_t high = eightDigits(static_cast<std::uint32_t>(value / eight % powerOf10(Width - 8)));
        const std::uint64_t front = high >> (8 * (16 - Width));
        std::memcpy(out, &front, 8);
        const std::uint64_t low = eightDigits(static_cast<std::uint32_t>(value % eight));
        std::memcpy(out + Width - 8, &low, 8);
    }
}

// "00" to "FF": the two upper-case hex digits of each byte.
inline constexpr auto hexPairs = [] {
    struct Table {
        char text[256][2];
    } table{};
    constexpr char hex[] = "0123456789ABCDEF";
    for (unsigned b = 0; b < 256; ++b) {
        table.text[b][0] = hex[b >> 4];
        table.text[b][1] = hex[b & 0xF];
    }
    return table;
}();

// The last 2 * Bytes upper-case hex digits of the value.
template <int Bytes> inline void putHex(char* out, std::uint64_t value)
{
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        (std::memcpy(out + 2 * I, hexPairs.text[(value >> (8 * (Bytes - 1 - I))) & 0xFF], 2), ...);
    }
    (std::make_index_sequence<Bytes>());
}

// The byte with its bit order reversed (bit 0 becomes bit 7).
constexpr std::uint8_t bitsReversed(std::uint8_t b)
{
    unsigned v = b;
    v = ((v & 0xF0) >> 4) | ((v & 0x0F) << 4);
    v = ((v & 0xCC) >> 2) | ((v & 0x33) << 2);
    v = ((v & 0xAA) >> 1) | ((v & 0x55) << 1);
    return static_cast<std::uint8_t>(v);
}

// bitsReversed of every byte, for the loops that reverse one byte after another.
inline constexpr auto reversedBytes = [] {
    struct Table {
        std::uint8_t byte[256];
    } table{};
    for (unsigned b = 0; b < 256; ++b)
        table.byte[b] = bitsReversed(static_cast<std::uint8_t>(b));
    return table;
}();

} // namespace lumo::digits
