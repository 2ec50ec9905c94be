// The powers of ten that fit 64 bits, for the digit arithmetic of report
// fields and workbook numbers.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

inline constexpr std::array<std::uint64_t, 20> KroPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (auto& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// The decimal digits of n (n > 0): log10 of its highest power of two,
// rounded down, and one more when n reaches the next power of ten.
inline int KroDigitCount(std::uint64_t n) {
    const int estimate = (std::bit_width(n) * 1233) >> 12;
    return estimate + (n >= KroPowersOfTen[static_cast<std::size_t>(estimate)] ? 1 : 0);
}
