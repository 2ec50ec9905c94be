// Range of Variability Approach results per parameter (1-based, index 0
// unused); categories are indexed 0 low, 1 middle, 2 high.
#pragma once

#include <array>

#include "run/Capacities.h"

namespace kro {

using PerParameter = std::array<float, ParameterCount + 1>;

struct PeriodRange {
    float PreLow = 0.0f, PreHigh = 0.0f, PostLow = 0.0f, PostHigh = 0.0f;
};

enum RvaCategory { RvaLow = 0, RvaMiddle = 1, RvaHigh = 2 };

struct RvaTables {
    std::array<PeriodRange, ParameterCount + 1> PeriodRanges{};
    PerParameter RvaLowBoundary{};
    PerParameter RvaHighBoundary{};
    std::array<PerParameter, 3> ExpectedCount{};
    std::array<PerParameter, 3> ObservedCount{};
    std::array<PerParameter, 3> Alteration{};
};

} // namespace kro
