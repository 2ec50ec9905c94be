// Per-day EFC flags and codes, and the high-flow and extreme-low events of a
// run. Per-day arrays are indexed by day slot (1-based, index 0 unused).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "run/Capacities.h"

namespace kro {

constexpr int DaySlots = MaxDays + DaysPerYear + 1;

struct EfcTables {
    std::array<bool, DaySlots> IsHighFlowDay{};
    std::array<std::int8_t, DaySlots> HighFlowDirection{};
    std::array<bool, DaySlots> IsExtremeLowDay{};
    std::array<std::uint8_t, DaySlots> EfcEventClass{};
    std::array<std::int8_t, DaySlots> EfcDayCode{};
};

} // namespace kro
