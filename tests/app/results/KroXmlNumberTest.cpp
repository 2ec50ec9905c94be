#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "results/KroXmlNumber.h"

namespace {

std::string Written(double value) {
    char text[32];
    return std::string(text, KroPutXmlNumber(text, value));
}

// What the workbook held before the fast path: integers below 10^15 as
// integers, the rest as C's "%.16G".
std::string Expected(double value) {
    char text[40];
    if (std::fabs(value) < 1e15 && value == std::trunc(value) && !(value == 0 && std::signbit(value)))
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    else
        std::snprintf(text, sizeof text, "%.16G", value);
    return text;
}

// Counts the values written otherwise than expected and shows the first few.
int Mismatches(double value, int& shown) {
    if (Written(value) == Expected(value)) return 0;
    if (shown++ < 5) ADD_FAILURE() << Expected(value) << " written as " << Written(value);
    return 1;
}

TEST(XmlNumber, ShortDecimalsAndRandomDoublesAreWrittenAsPrintfWritesThem) {
    std::mt19937_64 random(20261214);
    int shown = 0;
    int wrong = 0;
    // Report fields: up to ten digits with up to six decimals.
    for (int i = 0; i < 2000000; ++i) {
        const int decimals = static_cast<int>(random() % 7);
        const double scale = std::pow(10.0, decimals);
        const auto units = static_cast<double>(random() % 10000000000ULL);
        const double value = (random() % 4 == 0 ? -units : units) / scale;
        wrong += Mismatches(value, shown);
        // A few units in the last place beside it, where a short decimal is only nearly the value.
        double beside = value;
        for (int step = 0; step < 3; ++step) beside = std::nextafter(beside, HUGE_VAL);
        wrong += Mismatches(beside, shown);
        beside = value;
        for (int step = 0; step < 2; ++step) beside = std::nextafter(beside, -HUGE_VAL);
        wrong += Mismatches(beside, shown);
    }
    // Any double between 1e-6 and 1e16, across the ends of the fast path.
    for (int i = 0; i < 2000000; ++i) {
        const double exponent = -6.0 + 22.0 * static_cast<double>(random() >> 11) / 9007199254740992.0;
        double value = std::pow(10.0, exponent);
        value = std::bit_cast<double>(std::bit_cast<std::uint64_t>(value) ^ (random() & 0xFFFFF)); // random low bits
        wrong += Mismatches(random() % 2 ? -value : value, shown);
    }
    EXPECT_EQ(wrong, 0);
}

TEST(XmlNumber, ExactTiesAtTheSeventeenthDigitRoundToEvenAndEdgesTakeTheirForm) {
    std::mt19937_64 random(7);
    int shown = 0;
    int wrong = 0;
    // n + j / 2^k with 17 - k whole digits has exactly 17 digits, the last a 5.
    for (int k = 2; k <= 12; ++k) {
        const auto low = static_cast<std::uint64_t>(std::pow(10.0, 16 - k));
        for (int i = 0; i < 2000; ++i) {
            const std::uint64_t whole = low + random() % (9 * low);
            const std::uint64_t odd = (random() % (std::uint64_t{1} << (k - 1))) * 2 + 1;
            const double value = static_cast<double>(whole) + std::ldexp(static_cast<double>(odd), -k);
            wrong += Mismatches(value, shown) + Mismatches(-value, shown);
        }
    }
    // clang-format off
    const double edges[] = {0.0,     -0.0,       1e-4,   0.0001234, 9.99999999999999999e-5, 0.99999999999999994,
                            9.3,     0.1,        0.3,    123.45,    999999999999999.9,      1e15 - 0.5,
                            1e15,    1e16 + 2.0, 1e300,  -2.5e-300, 4.9e-324,               std::nan(""),
                            HUGE_VAL, -HUGE_VAL, 99999.95, 999999,   1234567.000000001,
                            // just beside powers of ten and whole numbers, where short decimals are near
                            0.09999999999999999, 9.999999999999998, 999.9999999999999, 0.00010000000000000002,
                            2.0000000000000004, 1.9999999999999998, 0.30000000000000004, 10.472};
    // clang-format on
    for (const double value : edges) wrong += Mismatches(value, shown);
    EXPECT_EQ(wrong, 0);
}

} // namespace
