// The steps of the annual parameter pass, each filling its parameters of one
// year's row, and the window and scratch lists they share.
#pragma once

#include <array>

#include "run/Capacities.h"
#include "stats/AnnualTable.h"
#include "stats/Quantiles.h"

namespace kro {

struct RunContext;

// Day positions of one year position k and of its analysis window.
struct YearWindow {
    int position = 0;
    int firstDay = 0; // water day 1 of the year
    int lastDay = 0; // water day 366 of the year
    int windowStart = 0; // first window day
    int windowLength = 0;
    int windowEnd = 0; // last window day, never beyond DayCount
};

YearWindow WindowOfYear(const RunContext& run, int position);

// Scratch lists of one year, made once per pass.
struct AnnualWorkspace {
    explicit AnnualWorkspace(float missingFlowValue) : quantiles(missingFlowValue, 2 * DaysPerYear) {}

    QuantileWorkspace quantiles;
    std::array<int, DaysPerYear + 1> monthColumnOfWaterDay{}; // parameter column (October = 1) of each water day
    std::array<std::array<float, 32>, 13> monthFlows{}; // by parameter column 1..12
    std::array<int, 13> monthCounts{};
    std::array<float, 2 * DaysPerYear> durations{};
    std::array<float, 2 * DaysPerYear> rises{};
    std::array<float, 2 * DaysPerYear> falls{};
};

// Mean (parametric run) or median (non-parametric run) of n values.
float CentralValue(const RunContext& run, const float* values, int n, AnnualWorkspace& work);

void OneDayExtremes(const RunContext& run, const YearWindow& window, ParameterRow& row); // 21-24
void MultiDayExtremes(const RunContext& run, const YearWindow& window, ParameterRow& row); // 25-32
void MonthlyFlows(const RunContext& run, const YearWindow& window, AnnualWorkspace& work, ParameterRow& row); // 1-12
void EfcMonthlyLowFlows(const RunContext& run, const YearWindow& window, AnnualWorkspace& work,
                        ParameterRow& row); // 35-46
void ZeroDaysAndBaseFlow(const RunContext& run, const YearWindow& window, ParameterRow& row); // 33-34
void Pulses(RunContext& run, const YearWindow& window, AnnualWorkspace& work, ParameterRow& row); // 13-16
void RatesAndReversals(const RunContext& run, const YearWindow& window, AnnualWorkspace& work,
                       ParameterRow& row); // 17-20

} // namespace kro
