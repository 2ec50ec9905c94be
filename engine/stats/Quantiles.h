// The engine's one quantile rule and the list statistics built on it: every
// percentile, median, mean and spread the engine reports goes through here.
#pragma once

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "reports/MessageList.h"
#include "run/BranchFreeChoice.h"
#include "run/Capacities.h"

namespace kro {

// Scratch arrays of the list statistics and the run's missing-value marker.
// Made once per run (or per stage); a list longer than the capacity grows the
// arrays once, so repeated calls never allocate.
struct QuantileWorkspace {
    explicit QuantileWorkspace(float missingFlowValue = DefaultMissingFlowValue, int capacity = MaxYears);

    float MissingFlowValue;
    // Scratch storage is not cleared: it holds only what a call writes, and
    // the pages a call never reaches (Shifted of ordinary lists) stay untouched.
    std::unique_ptr<float[]> Values; // valid values of the current list
    std::unique_ptr<float[]> Shifted; // dates moved next to their dominant quarter
    int Capacity = 0;

    void Reserve(int count);
};

// Six non-parametric statistics of a list, 1-based: 10th, 25th, 50th, 75th,
// 90th percentile and the coefficient of dispersion (index 0 unused).
using PercentileSet = std::array<float, 7>;

struct PercentileBounds {
    float Low = 0.0f;
    float High = 0.0f;
};

struct MeanAndCV {
    float Mean = 0.0f;
    float CV = 0.0f;
    float ScatterFlag = 0.0f; // dates only: 1.0 when they are widely scattered
};

void SortAscending(int n, float* values);

// Where the quantile rule falls for m values and proportion q: either on
// x(index) alone or between x(index) and x(index + 1) at fraction f (1-based).
struct QuantilePosition {
    int index = 1;
    float fraction = 0.0f;
    bool between = false;
};

QuantilePosition LocateQuantile(int m, float q);

// The quantile at a located position from x(index) and x(index + 1); values
// closer than 2^-24 count as a tie.
inline float InterpolateQuantile(float lower, float upper, const QuantilePosition& at) {
    constexpr float tieTolerance = 1.0f / 16777216.0f;
    const float difference = upper - lower;
    const float interpolated = lower + at.fraction * difference;
    // Whether neighbours tie is as good as random.
    return ChooseWithoutBranch(!at.between || std::fabs(difference) < tieTolerance, lower, interpolated);
}

// The (m + 1)q rule on m >= 2 sorted values for one proportion q.
float Quantile(int m, const float* sorted, float q);

// The same rule for several proportions (each strictly between 0 and 1).
void Quantiles(int m, const float* sorted, const float* proportions, int count, float* results);

// Percentile p (in percent) of the valid values among values[0..n-1]:
// 0.0 for p = 0, missing when no valid value (or one, unless p = 50). A percent
// below 0 or above 100 gives the smallest or the largest valid value.
float Percentile(float p, const float* values, int n, QuantileWorkspace& work);

// Moves the valid values of values[0..n-1] to its front, in their order;
// returns their number. The entries after them are left as they were.
int KeepValidValues(float* values, int n, float missingFlowValue);

// Percentile p of m valid values, as Percentile gives it; reorders them.
// Lists of a whole record's days take it in place of a copy.
float PercentileOfValid(float p, float* values, int m, float missingFlowValue);

// The (50 - w)th and (50 + w)th percentiles of the valid values among
// values[0..n-1], worked out in place (the list is reordered and its valid
// values moved to the front); a half-width above 50 is reported as an error
// and the run goes on.
PercentileBounds PercentileBand(int n, float* values, float w, float missingFlowValue, MessageList& messages);

// Percentiles and dispersion of an ordinary parameter's list. With n = 0 the
// five percentiles become 0.0 and the dispersion (stats[6]) is left as it was.
void ListPercentiles(int n, const float* values, QuantileWorkspace& work, PercentileSet& stats);

// The same for dates (days of a 366-day year), taken around their dominant
// quarter; returns the scatter flag.
float CircularPercentiles(int n, const float* values, QuantileWorkspace& work, PercentileSet& stats);

MeanAndCV ListMeanCV(int n, const float* values, float missingFlowValue);

// Mean date, its spread as a fraction of the year, and the scatter flag.
MeanAndCV CircularMeanCV(int n, const float* values, QuantileWorkspace& work, MessageList& messages);

} // namespace kro
