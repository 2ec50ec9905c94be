// Per-period statistics of the annual parameters, the deviation factors of
// the two periods and the significance test counters. Statistic, period and
// parameter indexes are 1-based (index 0 unused).
#pragma once

#include <array>

#include "run/Capacities.h"

namespace kro {

template <int Statistics>
using StatsByParameter = std::array<std::array<float, ParameterCount + 1>, Statistics + 1>;

template <int Statistics>
using StatsByPeriod = std::array<StatsByParameter<2>, Statistics + 1>; // [s][t][c]

struct PeriodStatsTables {
    StatsByPeriod<6> NonParametricStats{};
    StatsByPeriod<6> ReportStats{};
    StatsByParameter<6> DeviationFactors{};
    StatsByParameter<6> TrialDeviationFactors{};
    std::array<std::array<int, ParameterCount + 1>, 7> ExceedanceCounts{};
    StatsByParameter<6> Significance{};
    StatsByPeriod<2> ParametricStats{};
    StatsByParameter<4> ParametricDeviations{};
    std::array<float, 2> NonParametricDateScatterFlags{};
    std::array<float, 2> ParametricDateScatterFlags{};
};

} // namespace kro
