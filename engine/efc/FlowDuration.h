// Flow duration curves: per period, the valid daily flows of the analysis
// window sorted from the highest down, over the whole window and per month.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "run/RunContext.h"

namespace kro {

constexpr int MaxExcludedYears = 100;

struct ExcludedYears {
    std::vector<int> Labels; // at most MaxExcludedYears
    bool Contains(int label) const;
};

// Reads a comma-separated list of year labels; an entry that reads as 0 ends it.
ExcludedYears ParseExcludedYears(std::string_view text);

// Series 0 is the whole window; 1..12 the months in water-year order.
using PeriodCurves = std::array<std::vector<float>, 13>;

struct FlowDurationCurves {
    std::array<PeriodCurves, 2> Periods; // 0 pre-impact (or the only period), 1 post-impact
    std::array<ExcludedYears, 2> Excluded;
    bool TwoFileRun = false; // a year label above 2200 was seen
};

// Exceedance probability (percent) of the i-th largest of n values.
inline double ExceedanceProbability(int i, int n) { return 100.0 * i / (n + 1); }

void ComputeFlowDurationCurves(const RunContext& context, FlowDurationCurves& curves);

// Sorts flows (none negative or NaN) from the largest down, in the order
// std::sort with std::greater gives; scratch is working room kept between calls.
void SortFlowsDescending(std::vector<float>& flows, std::vector<float>& scratch);

} // namespace kro
