#include "run/PlainDecimal.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace kro {

namespace {

constexpr std::uint64_t MaxDigits = std::uint64_t{1} << 24;

bool IsDigit(char c) { return static_cast<unsigned>(c - '0') < 10u; }

// The eight characters at `text` as one word when all are digits: their values
// 0..9 in its bytes, the first character in the lowest byte.
bool EightDigitsAt(const char* text, std::uint64_t& values) {
    static_assert(std::endian::native == std::endian::little);
    std::uint64_t word = 0;
    std::memcpy(&word, text, sizeof word);
    values = word - 0x3030303030303030;
    // A byte below '0' sets its own high half; one above '9' does once 6 is added.
    return ((values | (values + 0x0606060606060606)) & 0xF0F0F0F0F0F0F0F0) == 0;
}

// The number eight digit values make: pairs, then quadruples, then the whole,
// each step in all lanes at once.
std::uint64_t EightDigitNumber(std::uint64_t values) {
    constexpr std::uint64_t Lanes = 0x000000FF000000FF;
    values = values * 10 + (values >> 8);
    return (((values & Lanes) * (100 + (1000000ULL << 32))) + (((values >> 16) & Lanes) * (1 + (10000ULL << 32)))) >>
        32;
}

// "d.dddddddddE+x", the shape the daily flow file is written in: its ten
// digits come from two characters and one word, and its trailing zeros from
// the word's zero bytes. False for any other text.
bool ReadFlowFileShape(const char* begin, const char* end, std::uint64_t& digits, int& scale) {
    constexpr std::uint64_t PowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
    const auto length = end - begin;
    if (length < 14 || length > 16 || begin[1] != '.' || (begin[11] != 'E' && begin[11] != 'e')) return false;
    if (begin[12] != '+' && begin[12] != '-') return false;
    std::uint64_t middle = 0;
    if (!IsDigit(begin[0]) || !IsDigit(begin[10]) || !EightDigitsAt(begin + 2, middle)) return false;
    int exponent = 0;
    for (const char* c = begin + 13; c < end; ++c) {
        if (!IsDigit(*c)) return false;
        exponent = exponent * 10 + (*c - '0');
    }
    const auto last = static_cast<unsigned>(begin[10] - '0');
    // The middle digits' trailing zeros are its highest zero bytes.
    const int zeros = last != 0 ? 0 : 1 + (middle == 0 ? 8 : std::countl_zero(middle) / 8);
    digits = static_cast<std::uint64_t>(begin[0] - '0') * 1000000000 + EightDigitNumber(middle) * 10 + last;
    digits /= PowersOfTen[zeros];
    scale = (begin[12] == '-' ? -exponent : exponent) - 9 + zeros;
    return true;
}

// Any plain decimal with an optional exponent, a character at a time.
bool ReadDigits(const char* begin, const char* end, std::uint64_t& digits, int& scale) {
    constexpr int MaxDigitCount = 19; // below 2^64
    digits = 0;
    scale = 0;
    int count = 0;
    const char* c = begin;
    for (; c < end && IsDigit(*c) && count < MaxDigitCount; ++c, ++count) digits = digits * 10 + (*c - '0');
    if (c < end && *c == '.') {
        for (++c; c < end && IsDigit(*c) && count < MaxDigitCount; ++c, ++count, --scale)
            digits = digits * 10 + (*c - '0');
    }
    if (count == 0) return false;
    if (c < end) { // the exponent, or a text this reader leaves alone
        if (*c != 'E' && *c != 'e') return false;
        ++c;
        const bool negativeExponent = c < end && *c == '-';
        if (c < end && (*c == '+' || *c == '-')) ++c;
        if (c == end) return false;
        int exponent = 0;
        for (; c < end; ++c) {
            if (!IsDigit(*c) || exponent > 100) return false;
            exponent = exponent * 10 + (*c - '0');
        }
        scale += negativeExponent ? -exponent : exponent;
    }
    // Trailing zeros of the digits move into the power of ten.
    while (digits > MaxDigits && digits % 10 == 0) {
        digits /= 10;
        ++scale;
    }
    return true;
}

} // namespace

// A decimal whose significant digits make at most 2^24 and whose power of ten
// is within 10 either way: both are exact floats, so one multiplication or
// division gives the correctly rounded value, as from_chars would. False for
// anything else, which from_chars reads.
bool ParsePlainDecimal(const char* begin, const char* end, float& value) {
    constexpr float PowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    const bool negative = begin < end && *begin == '-';
    if (negative) ++begin;
    std::uint64_t digits = 0;
    int scale = 0; // the value is digits x 10^scale
    if (!ReadFlowFileShape(begin, end, digits, scale) && !ReadDigits(begin, end, digits, scale)) return false;
    if (digits > MaxDigits || scale < -10 || scale > 10) return false;
    const auto significant = static_cast<float>(digits);
    const float magnitude = scale >= 0 ? significant * PowersOfTen[scale] : significant / PowersOfTen[-scale];
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace kro
