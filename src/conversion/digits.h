#pragma once

// Fixed-width digits as machine words, and the bit and byte reversals: the building blocks of
// every form.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

// "0000" to "9999": the four decimal digits of each value below 10^4 as a word, the first digit
// in its lowest byte.
inline constexpr auto fourDigitWords = [] {
    struct Table {
        std::uint32_t word[10000];
    } table{};
    for (std::uint32_t v = 0; v < 10000; ++v)
        table.word[v] = (v / 1000 + '0') | (v / 100 % 10 + '0') << 8 | (v / 10 % 10 + '0') << 16 | (v % 10 + '0') << 24;
    return table;
}();

// The eight decimal digits of a value below 10^8 as ASCII bytes, the first digit in the lowest
// byte: its two halves looked up, fewer steps than working out each digit where many numbers are
// written one after another and the table stays in the cache.
inline std::uint64_t eightDigits(std::uint32_t value)
{
    const std::uint32_t upper = value / 10000;
    return fourDigitWords.word[upper] | std::uint64_t{fourDigitWords.word[value - upper * 10000]} << 32;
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
