// A plain decimal text ("-12.345", ".5", "7.") of at most 15 digits, read
// once into its digits and the count of them after the point. Most fields of
// the reports are such texts; the sheet's exact value and the report's
// four-digit value both come from these two integers.
#pragma once

#include <cstdint>

struct KroPlainDecimal {
    std::uint64_t Digits = 0; // below 10^15, so an exact double
    int Decimals = 0; // digits after the point
    bool Negative = false;
};

// False for any other text (also for a sign other than one leading '-').
inline bool KroScanPlainDecimal(const char* begin, const char* end, KroPlainDecimal& out) {
    const char* p = begin;
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    std::uint64_t whole = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - '0';
        if (digit <= 9) {
            if (++digits > 15) return false;
            whole = whole * 10 + digit;
            decimals += point ? 1 : 0;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    out.Digits = whole;
    out.Decimals = decimals;
    out.Negative = negative;
    return true;
}

// The value of the text, correctly rounded: the digits and the power of ten
// are exact doubles, so one division rounds once, as from_chars would.
inline double KroExactValue(const KroPlainDecimal& decimal) {
    static constexpr double PowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double magnitude = static_cast<double>(decimal.Digits) / PowersOfTen[decimal.Decimals];
    return decimal.Negative ? -magnitude : magnitude;
}
