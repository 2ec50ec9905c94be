#include "run/PlainDecimal.h"

#include <cstdint>

namespace kro {

// A decimal such as "740", "-0.5" or "7.400000000E+2" whose significant
// digits make at most 2^24 and whose power of ten is within 10 either way:
// both are exact floats, so one multiplication or division gives the
// correctly rounded value, as from_chars would. False for anything else,
// which from_chars reads.
bool ParsePlainDecimal(const char* begin, const char* end, float& value) {
    constexpr float PowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    constexpr std::uint64_t MaxDigits = std::uint64_t{1} << 24;
    constexpr int MaxDigitCount = 19; // below 2^64
    const auto isDigit = [](char c) { return static_cast<unsigned>(c - '0') < 10u; };
    const bool negative = begin < end && *begin == '-';
    if (negative) ++begin;
    std::uint64_t digits = 0;
    int count = 0;
    int scale = 0; // the value is digits x 10^scale
    const char* c = begin;
    for (; c < end && isDigit(*c) && count < MaxDigitCount; ++c, ++count) digits = digits * 10 + (*c - '0');
    if (c < end && *c == '.') {
        for (++c; c < end && isDigit(*c) && count < MaxDigitCount; ++c, ++count, --scale)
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
            if (!isDigit(*c) || exponent > 100) return false;
            exponent = exponent * 10 + (*c - '0');
        }
        scale += negativeExponent ? -exponent : exponent;
    }
    // Trailing zeros of the digits move into the power of ten.
    while (digits > MaxDigits && digits % 10 == 0) {
        digits /= 10;
        ++scale;
    }
    if (digits > MaxDigits || scale < -10 || scale > 10) return false;
    const auto significant = static_cast<float>(digits);
    const float magnitude = scale >= 0 ? significant * PowersOfTen[scale] : significant / PowersOfTen[-scale];
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace kro
