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
    const bool negative = begin < end && *begin == '-';
    if (negative) ++begin;
    std::uint64_t digits = 0; // the significant digits, trailing zeros held back
    int zeros = 0; // zeros after the last non-zero digit
    int scale = 0; // the value is digits x 10^scale
    bool point = false;
    bool anyDigit = false;
    const char* c = begin;
    for (; c < end; ++c) {
        if (*c >= '0' && *c <= '9') {
            anyDigit = true;
            if (point) --scale;
            if (*c == '0') {
                if (digits != 0) ++zeros;
                continue;
            }
            if (zeros > 7) return false;
            for (; zeros > 0; --zeros) digits *= 10;
            digits = digits * 10 + static_cast<std::uint64_t>(*c - '0');
            if (digits > MaxDigits) return false;
        } else if (*c == '.' && !point) {
            point = true;
        } else if ((*c == 'E' || *c == 'e') && anyDigit) {
            break;
        } else {
            return false;
        }
    }
    if (!anyDigit) return false;
    scale += zeros;
    if (c < end) { // the exponent
        ++c;
        const bool negativeExponent = c < end && *c == '-';
        if (c < end && (*c == '+' || *c == '-')) ++c;
        if (c == end) return false;
        int exponent = 0;
        for (; c < end; ++c) {
            if (*c < '0' || *c > '9' || exponent > 100) return false;
            exponent = exponent * 10 + (*c - '0');
        }
        scale += negativeExponent ? -exponent : exponent;
    }
    if (scale < -10 || scale > 10) return false;
    const auto significant = static_cast<float>(digits);
    const float magnitude = scale >= 0 ? significant * PowersOfTen[scale] : significant / PowersOfTen[-scale];
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace kro
