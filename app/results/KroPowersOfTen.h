// The powers of ten that fit 64 bits, for the digit arithmetic of report
// fields and workbook numbers.
#pragma once

#include <array>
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
