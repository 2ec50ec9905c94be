// The annual EFC event parameters of one year: per season, the peak,
// duration, timing, frequency and rates of each high-flow event type
// (parameters 51-68, 73-90) and the extreme-low values (47-50, 69-72).
#pragma once

#include <array>

#include "reports/MessageList.h"
#include "run/Capacities.h"
#include "stats/AnnualTable.h"
#include "stats/Quantiles.h"

namespace kro {

struct RunContext;

// Lists of one season's events; a season holds at most one event per two days.
struct EfcSeasonWorkspace {
    explicit EfcSeasonWorkspace(float missingFlowValue) : quantiles(missingFlowValue) {}

    QuantileWorkspace quantiles;
    std::array<float, 2 * DaysPerYear> magnitudes{};
    std::array<float, 2 * DaysPerYear> durations{};
    std::array<float, 2 * DaysPerYear> timings{};
    std::array<float, 2 * DaysPerYear> riseRates{};
    std::array<float, 2 * DaysPerYear> fallRates{};
};

// Fills parameters 51-68 and 73-90 of year position `year` into row.
void AnnualHighFlowEfcParameters(RunContext& run, int year, EfcSeasonWorkspace& work, ParameterRow& row);

// Fills parameters 47-50 and 69-72 of year position `year` into row.
void AnnualExtremeLowEfcParameters(RunContext& run, int year, EfcSeasonWorkspace& work, ParameterRow& row);

// Turns the timing parameters (49, 53, 59, 65, 71, 75, 81, 87) of a row from
// water days into days of the calendar year.
void EfcTimingsToJulianDays(const RunContext& run, ParameterRow& row);

} // namespace kro
