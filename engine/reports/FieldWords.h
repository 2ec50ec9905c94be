// Report field digits a word at a time: eight decimal digits are made from
// one number by multiplications in all byte lanes at once, and a field's text
// is put together in a word with shifts and masks. Inline, so that a field
// of a constant layout (the flow duration values) is folded where it is written.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace kro::fieldwords {

static_assert(std::endian::native == std::endian::little);

constexpr std::uint64_t EightDigitLimit = 100000000;
constexpr std::uint64_t ZeroCharacters = 0x3030303030303030;
constexpr std::uint64_t BlankCharacters = 0x2020202020202020;

// The eight decimal digits of x < 10^8, leading zeros included, as the bytes
// of one word, most significant first in memory: halves, quarters, then
// single digits.
[[gnu::always_inline]] inline std::uint64_t EightDigitValues(std::uint32_t x) {
    const std::uint64_t halves = (x / 10000) | (std::uint64_t{x % 10000} << 32);
    const std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007F; // each half / 100
    const std::uint64_t quarters = ((halves - 100 * hundreds) << 16) + hundreds;
    const std::uint64_t tens = ((quarters * 103) >> 10) & 0x000F000F000F000F; // each quarter / 10
    return tens + ((quarters - 10 * tens) << 8);
}

// The low `bytes` bytes of a word set (0 <= bytes <= 8).
inline std::uint64_t LowBytes(int bytes) {
    return bytes >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * bytes)) - 1;
}

// Fw.d of the rounded magnitude n / 10^d for n < 10^8, one to seven decimals
// and at least ten columns: the eight digits split at the point within a word
// and stored as the last nine characters of the blank field, their leading
// zeros turned into blanks. Ten columns always hold the text and its sign.
[[gnu::always_inline]] inline void WriteFixedWord(char* field, int width, std::uint32_t n, int decimals,
                                                  bool negativeValue) {
    const std::uint64_t values = EightDigitValues(n);
    const std::uint64_t characters = values | ZeroCharacters;
    const int wholeBytes = 8 - decimals;
    const std::uint64_t wholeMask = LowBytes(wholeBytes);
    // The whole part, the point and all but the last decimal; the last one is the ninth character.
    std::uint64_t text =
        (characters & wholeMask) | (std::uint64_t{'.'} << (8 * wholeBytes)) | ((characters & ~wholeMask) << 8);
    const int zeros = std::min(std::countr_zero(values) / 8, wholeBytes); // leading zeros of the whole part
    // The "0" before the point stays: the field has room for it.
    const int blanks = zeros - (zeros == wholeBytes ? 1 : 0);
    text = (text & ~LowBytes(blanks)) | (BlankCharacters & LowBytes(blanks));
    char* const last = field + width - 9;
    std::memcpy(last, &text, sizeof text);
    last[8] = static_cast<char>(characters >> 56);
    if (negativeValue && n != 0) last[blanks - 1] = '-';
}

// Iw (w >= 1) of a magnitude below 10^8: the right-justified text as one
// word, stored to end the field or, in a field narrower than a word, from its
// start: what lands past the field's end is room the next field blanks again.
[[gnu::always_inline]] inline void WriteIntegerWord(char* field, int width, std::uint32_t magnitude, bool negative) {
    const std::uint64_t values = EightDigitValues(magnitude);
    const int digits = std::max(8 - std::countr_zero(values) / 8, 1);
    if (digits + (negative ? 1 : 0) > width) {
        std::memset(field, '*', static_cast<std::size_t>(width));
        return;
    }
    const std::uint64_t leading = LowBytes(8 - digits);
    const std::uint64_t text = ((values | ZeroCharacters) & ~leading) | (BlankCharacters & leading);
    if (width >= 8) {
        std::memcpy(field + width - 8, &text, sizeof text);
    } else {
        const std::uint64_t shifted = text >> (8 * (8 - width));
        std::memcpy(field, &shifted, sizeof shifted);
    }
    if (negative) field[width - 1 - digits] = '-';
}

} // namespace kro::fieldwords
