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
// are split into their four-digit halves together and divided down in the eight 16-bit lanes of
// a register each; elsewhere it is eightDigits twice.
struct DigitWords {
    std::uint64_t first;
    std::uint64_t second;
};
inline DigitWords eightDigitsTwice(std::uint32_t a, std::uint32_t b)
{
#if LUMO_DIGITS_SSE2
    // Both values divided by 10^4 at once (a multiplication by the reciprocal), then each
    // four-digit half, times 4, in four 16-bit lanes: a's upper half, a's lower; b's in the other
    // register.
    const __m128i values = _mm_set_epi64x(b, a);
    const __m128i upper = _mm_srli_epi64(_mm_mul_epu32(values, _mm_set1_epi32(static_cast<int>(0xD1B71759))), 45);
    const __m128i lower = _mm_sub_epi32(values, _mm_mul_epu32(upper, _mm_set1_epi32(10000)));
    const __m128i joined = _mm_slli_epi16(_mm_or_si128(upper, _mm_slli_epi64(lower, 16)), 2);
    const __m128i firstHalves = _mm_unpacklo_epi16(joined, joined);
    const __m128i secondHalves = _mm_unpackhi_epi16(joined, joined);
    // Lane by lane the half divided by 1000, 100, 10 and 1 (a multiplication by a reciprocal and a
    // shift), then each less ten times the lane before it: one digit a lane.
    const __m128i reciprocals = _mm_set_epi16(-32768, 13108, 5243, 8389, -32768, 13108, 5243, 8389);
    const __m128i shifts = _mm_set_epi16(-32768, 1 << 13, 1 << 11, 1 << 7, -32768, 1 << 13, 1 << 11, 1 << 7);
    const auto digits = [&](__m128i halves) {
        const __m128i quotients = _mm_mulhi_epu16(_mm_mulhi_epu16(halves, reciprocals), shifts);
        const __m128i tens = _mm_slli_epi64(_mm_mullo_epi16(quotients, _mm_set1_epi16(10)), 16);
        return _mm_sub_epi16(quotients, tens);
    };
    const __m128i ascii = _mm_add_epi8(_mm_packus_epi16(digits(_mm_unpacklo_epi32(firstHalves, firstHalves)),
                                                        digits(_mm_unpacklo_epi32(secondHalves, secondHalves))),
                                       _mm_set1_epi8('0'));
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

// The bytes of the word in the opposite order: one instruction where the compiler offers it.
inline std::uint64_t byteSwapped(std::uint64_t v)
{
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_bswap64(v);
#else
    v = ((v >> 8) & 0x00FF00FF00FF00FF) | ((v & 0x00FF00FF00FF00FF) << 8);
    v = ((v >> 16) & 0x0000FFFF0000FFFF) | ((v & 0x0000FFFF0000FFFF) << 16);
    return (v >> 32) | (v << 32);
#endif
}

// The ten upper-case hex digits of a 40-bit value as two words that overlap: digits 1 to 8 and
// digits 3 to 10, each byte looked up.
struct TenHexDigits {
    std::uint64_t front;
    std::uint64_t back;
};
inline TenHexDigits tenHexDigits(std::uint64_t value)
{
    const auto pair = [value](int shift) {
        std::uint16_t p;
        std::memcpy(&p, hexPairs.text[(value >> shift) & 0xFF], 2);
        return std::uint64_t{p};
    };
    const std::uint64_t middle = pair(24) | pair(16) << 16 | pair(8) << 32;
    return {pair(32) | middle << 16, middle | pair(0) << 48};
}

// tenHexDigits of two values at once. Where the processor has SSE2, the nibbles of both are
// spread into bytes and turned into digits together.
struct TenHexDigitsTwice {
    TenHexDigits first;
    TenHexDigits second;
};
inline TenHexDigitsTwice tenHexDigitsTwice(std::uint64_t a, std::uint64_t b)
{
#if LUMO_DIGITS_SSE2
    // Each value's five bytes, the top one first, in a 64-bit lane of its own.
    const __m128i bytes =
        _mm_set_epi64x(static_cast<long long>(byteSwapped(b << 24)), static_cast<long long>(byteSwapped(a << 24)));
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const auto ascii = [](__m128i n) { // a value of 0 to 15 in each byte
        const __m128i letters = _mm_and_si128(_mm_cmpgt_epi8(n, _mm_set1_epi8(9)), _mm_set1_epi8('A' - '9' - 1));
        return _mm_add_epi8(_mm_add_epi8(n, _mm_set1_epi8('0')), letters);
    };
    const __m128i high = ascii(_mm_and_si128(_mm_srli_epi16(bytes, 4), nibble));
    const __m128i low = ascii(_mm_and_si128(bytes, nibble));
    const auto words = [](__m128i digits) {
        return TenHexDigits{static_cast<std::uint64_t>(_mm_cvtsi128_si64(digits)),
                            static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_srli_si128(digits, 2)))};
    };
    return {words(_mm_unpacklo_epi8(high, low)), words(_mm_unpackhi_epi8(high, low))};
#else
    return {tenHexDigits(a), tenHexDigits(b)};
#endif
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

// Each nibble of the word with its bit order reversed in place.
constexpr std::uint64_t bitsReversedInNibbles(std::uint64_t v)
{
    v = ((v >> 1) & 0x5555555555555555) | ((v & 0x5555555555555555) << 1);
    return ((v >> 2) & 0x3333333333333333) | ((v & 0x3333333333333333) << 2);
}

// Each byte of the word with its two nibbles swapped.
constexpr std::uint64_t nibblesSwapped(std::uint64_t v)
{
    return ((v >> 4) & 0x0F0F0F0F0F0F0F0F) | ((v & 0x0F0F0F0F0F0F0F0F) << 4);
}

// Each byte of the word with its bit order reversed: its nibbles reversed, then swapped.
constexpr std::uint64_t bitsReversedInBytes(std::uint64_t v)
{
    return nibblesSwapped(bitsReversedInNibbles(v));
}

} // namespace lumo::digits
