// The (m + 1)q quantile rule, percentiles of raw lists (by selection, which
// gives the same order statistics as a sort) and the list statistics.
#include "stats/Quantiles.h"

#include <algorithm>
#include <cmath>

#include "run/ValidValues.h"
#include "stats/BranchlessSelect.h"
#include "stats/BucketSelect.h"

namespace kro {

namespace {

// Nudges t upward before truncation, so a product that rounding leaves just below an integer still
// truncates to it. It also scales the tolerance for treating a fraction as zero.
constexpr float Epsilon = 1.0f / 8388608.0f; // 2^-23, single-precision spacing at 1
constexpr float YearDays = 366.0f;

} // namespace

// Examples: m = 9 and q = 0.25 give t = 2.5, so the position is halfway between x(2) and x(3). m =
// 7 and q = 0.5 give t = 4, exactly x(4). m = 3 and q = 0.9 give t = 3.6, so j = 3 >= m and the
// result clamps to x(3).
QuantilePosition LocateQuantile(int m, float q) {
    // A proportion of 1 or more stands on the largest value, 0 or less on
    // the smallest; the rule itself is stated for 0 < q < 1 only. Deciding
    // before the product keeps huge proportions from overflowing the index.
    if (q >= 1.0f) return {m, 0.0f, false};
    if (!(q > 0.0f)) return {1, 0.0f, false};
    const float t = static_cast<float>(m + 1) * q;
    const int j = static_cast<int>(t * (1.0f + Epsilon));
    const float f = t - static_cast<float>(j);
    // Because between is returned only when 1 <= j < m, x(index + 1) always exists for callers.
    if (j >= m) return {m, 0.0f, false};
    if (j <= 0) return {1, 0.0f, false};
    // After the nudge, f can be a tiny negative number, for example when t = 3.9999998 and j = 4;
    // that still counts as exactly x(j).
    if (std::fabs(f) < Epsilon * static_cast<float>(j)) return {j, 0.0f, false};
    return {j, f, true};
}

namespace {

// Quantile of m unsorted values; may reorder them.
float SelectQuantile(int m, float* values, float q) {
    // Large lists go to bucket selection, which also returns the next order statistic. Small lists
    // are partitioned around the 0-based position index - 1, and the smallest entry after it is
    // taken as x(index + 1).
    const QuantilePosition at = LocateQuantile(m, q);
    if (m >= BucketSelectFrom) {
        const OrderStatisticPair pair = SelectOrderStatistic(values, m, at.index - 1, at.between);
        return at.between ? InterpolateQuantile(pair.value, pair.next, at) : pair.value;
    }
    float* nth = values + at.index - 1;
    SelectNth(values, nth, values + m);
    const float lower = *nth;
    if (!at.between) return lower;
    const float upper = *std::min_element(nth + 1, values + m);
    return InterpolateQuantile(lower, upper, at);
}

// Copies the valid values of values[0..n-1] into the workspace; returns m.
int CollectValid(int n, const float* values, QuantileWorkspace& work) {
    // Callers passing work.Shifted rely on this not reallocating: their count was already reserved
    // by CollectDates.
    work.Reserve(n);
    int m = 0;
    for (int i = 0; i < n; ++i) {
        if (IsValid(values[i], work.MissingFlowValue)) work.Values[m++] = values[i];
    }
    return m;
}

// Date reduced to 1..366 (a remainder of 0 is day 366).
float ReduceDate(float date) {
    // Examples: 400 reduces to 34, while 366 and 732 leave remainder 0 and become 366.
    const float reduced = std::fmod(date, YearDays);
    return reduced == 0.0f ? YearDays : reduced;
}

// Collects the valid dates reduced to 1..366; returns m.
int CollectDates(int n, const float* values, QuantileWorkspace& work) {
    work.Reserve(n);
    int m = 0;
    for (int i = 0; i < n; ++i) {
        if (IsValid(values[i], work.MissingFlowValue)) work.Values[m++] = ReduceDate(values[i]);
    }
    return m;
}

int QuarterOf(float date) {
    if (date <= 91.0f) return 1;
    if (date <= 183.0f) return 2;
    if (date <= 275.0f) return 3;
    return 4;
}

struct QuarterShift {
    // The search starts at quarter 4 and replaces it only when a lower quarter has strictly more
    // dates. With counts of 5 in both quarter 1 and quarter 4, quarter 4 stays dominant.
    int dominant = 4;
    float scatterFlag = 0.0f;
};

// Finds the dominant quarter of work.Values[0..m-1] (the later quarter wins a
// tie), sets the scatter flag, and writes the dates moved next to the
// dominant quarter into work.Shifted.
QuarterShift ShiftDatesToDominantQuarter(int m, QuantileWorkspace& work) {
    std::array<int, 5> counts{};
    for (int i = 0; i < m; ++i) ++counts[QuarterOf(work.Values[i])];
    QuarterShift shift;
    for (int quarter = 3; quarter >= 1; --quarter) {
        if (counts[quarter] > counts[shift.dominant]) shift.dominant = quarter;
    }
    // Pairs quarters 1 and 3, and quarters 2 and 4. With m = 20, three dates in the opposite
    // quarter exceed 2.0 and set the flag.
    const int opposite = shift.dominant <= 2 ? shift.dominant + 2 : shift.dominant - 2;
    shift.scatterFlag = static_cast<float>(counts[opposite]) > static_cast<float>(m) / 10.0f ? 1.0f : 0.0f;
    for (int i = 0; i < m; ++i) {
        float date = work.Values[i];
        // When quarter 1 dominates, late dates move before day 1 (350 becomes -16); when quarter 4
        // dominates, early dates move past 366 (10 becomes 376). Dominant quarters 2 and 3 leave
        // dates unshifted.
        if (shift.dominant == 1 && date > 275.0f) date -= YearDays;
        if (shift.dominant == 4 && date < 92.0f) date += YearDays;
        work.Shifted[i] = date;
    }
    return shift;
}

struct MeanAndSpread {
    double mean = 0.0;
    double sd = 0.0;
};

// Mean and sample standard deviation of m >= 2 values.
MeanAndSpread MeanAndSD(int m, const float* values) {
    double sum = 0.0;
    for (int i = 0; i < m; ++i) sum += values[i];
    const double mean = sum / m;
    double squares = 0.0;
    for (int i = 0; i < m; ++i) squares += (values[i] - mean) * (values[i] - mean);
    return {mean, std::sqrt(squares / (m - 1))};
}

} // namespace

QuantileWorkspace::QuantileWorkspace(float missingFlowValue, int capacity) : MissingFlowValue(missingFlowValue) {
    Reserve(capacity);
}

// Only grows, and growing discards the old contents of both arrays.
void QuantileWorkspace::Reserve(int count) {
    if (Capacity < count) {
        Values = std::make_unique_for_overwrite<float[]>(static_cast<std::size_t>(count));
        Shifted = std::make_unique_for_overwrite<float[]>(static_cast<std::size_t>(count));
        Capacity = count;
    }
}

void SortAscending(int n, float* values) { std::sort(values, values + n); }

// sorted[at.index] is x(index + 1) in 1-based terms, and it is read only when between is true.
float Quantile(int m, const float* sorted, float q) {
    const QuantilePosition at = LocateQuantile(m, q);
    const float lower = sorted[at.index - 1];
    return at.between ? InterpolateQuantile(lower, sorted[at.index], at) : lower;
}

void Quantiles(int m, const float* sorted, const float* proportions, int count, float* results) {
    for (int i = 0; i < count; ++i) results[i] = Quantile(m, sorted, proportions[i]);
}

int KeepValidValues(float* values, int n, float missingFlowValue) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        if (IsValid(values[i], missingFlowValue)) values[m++] = values[i];
    }
    return m;
}

float PercentileOfValid(float p, float* values, int m, float missingFlowValue) {
    // p = 0 returns 0.0 before the count is checked. A single value answers only the median.
    if (p == 0.0f) return 0.0f;
    if (m == 0) return missingFlowValue;
    if (m == 1) return p == 50.0f ? values[0] : missingFlowValue;
    return SelectQuantile(m, values, p / 100.0f);
}

float Percentile(float p, const float* values, int n, QuantileWorkspace& work) {
    if (p == 0.0f) return 0.0f;
    const int m = CollectValid(n, values, work);
    return PercentileOfValid(p, work.Values.get(), m, work.MissingFlowValue);
}

// Example: w = 25 gives the 25th and 75th percentiles. With w above 50, the upper proportion is at
// least 1 and gives the largest valid value.
PercentileBounds PercentileBand(int n, float* values, float w, float missingFlowValue, MessageList& messages) {
    if (n == 0) return {};
    if (w > 50.0f) AddMessage(messages, "ERROR: Percentile flood level > 100%");
    const int m = KeepValidValues(values, n, missingFlowValue);
    return {PercentileOfValid(50.0f - w, values, m, missingFlowValue),
            PercentileOfValid(50.0f + w, values, m, missingFlowValue)};
}

void ListPercentiles(int n, const float* values, QuantileWorkspace& work, PercentileSet& stats) {
    if (n == 0) {
        for (int s = 1; s <= 5; ++s) stats[s] = 0.0f;
        return;
    }
    const float missing = work.MissingFlowValue;
    const int m = CollectValid(n, values, work);
    // Fewer than two valid values leave every statistic missing except the median, which is set to
    // the one value if there is one.
    if (m < 2) {
        for (int s = 1; s <= 6; ++s) stats[s] = missing;
        if (m == 1) stats[3] = work.Values[0];
        return;
    }
    SortAscending(m, work.Values.get());
    static constexpr std::array<float, 5> Proportions{0.1f, 0.25f, 0.5f, 0.75f, 0.9f};
    // Writes the five percentiles into stats[1] through stats[5].
    Quantiles(m, work.Values.get(), Proportions.data(), 5, &stats[1]);
    if (stats[4] == missing || stats[2] == missing) {
        stats[6] = missing;
    } else {
        // The dispersion is the interquartile range over the median; quartiles 30 and 80 with a
        // median of 50 give 1.0.
        stats[6] = SafeDivide(stats[4] - stats[2], stats[3], missing);
    }
}

float CircularPercentiles(int n, const float* values, QuantileWorkspace& work, PercentileSet& stats) {
    const float missing = work.MissingFlowValue;
    const int m = CollectDates(n, values, work);
    if (m <= 1) {
        for (int s = 1; s <= 6; ++s) stats[s] = missing;
        if (m == 1) stats[3] = work.Values[0];
        return 0.0f;
    }
    const QuarterShift shift = ShiftDatesToDominantQuarter(m, work);
    // Percentiles are taken of the shifted dates, which can lie below 1 or above 366. The
    // dispersion that ListPercentiles writes is overwritten below.
    ListPercentiles(m, work.Shifted.get(), work, stats);
    for (int s = 1; s <= 5; ++s) {
        // Maps shifted percentiles back into the year: -16 becomes 350, and 376 becomes 10.
        if (shift.dominant == 1 && stats[s] < 0.0f) stats[s] += YearDays;
        if (shift.dominant == 4) {
            if (stats[s] > YearDays) stats[s] -= YearDays;
            if (stats[s] < 0.0f) stats[s] += YearDays;
        }
    }
    if (stats[4] == missing || stats[2] == missing) {
        stats[6] = missing;
    } else {
        const float spread = std::fabs(stats[4] - stats[2]);
        // Measures the quartile spread the shorter way around the year. Quartiles of 350 and 10
        // give a spread of 340, so min(340, 26) / 366 is about 0.071.
        stats[6] = std::min(spread, YearDays - spread) / YearDays;
    }
    return shift.scatterFlag;
}

MeanAndCV ListMeanCV(int n, const float* values, float missingFlowValue) {
    double sum = 0.0;
    int m = 0;
    float single = missingFlowValue;
    for (int i = 0; i < n; ++i) {
        if (!IsValid(values[i], missingFlowValue)) continue;
        sum += values[i];
        single = values[i];
        ++m;
    }
    // With one valid value, that value is the mean; with none, the mean is missing. In both cases
    // the C.V. is missing.
    if (m < 2) return {m == 1 ? single : missingFlowValue, missingFlowValue, 0.0f};
    const double mean = sum / m;
    double squares = 0.0;
    for (int i = 0; i < n; ++i) {
        if (IsValid(values[i], missingFlowValue)) squares += (values[i] - mean) * (values[i] - mean);
    }
    const float sd = static_cast<float>(std::sqrt(squares / (m - 1)));
    // The C.V. is the sample SD over the mean; values 8, 10 and 12 give SD 2, mean 10 and C.V.
    // 0.2.
    return {static_cast<float>(mean), SafeDivide(sd, static_cast<float>(mean), missingFlowValue), 0.0f};
}

MeanAndCV CircularMeanCV(int n, const float* values, QuantileWorkspace& work, MessageList& messages) {
    const float missing = work.MissingFlowValue;
    const int m = CollectDates(n, values, work);
    if (m == 0) return {missing, missing, 0.0f};
    if (m == 1) return {work.Values[0], missing, 0.0f};
    const QuarterShift shift = ShiftDatesToDominantQuarter(m, work);
    const MeanAndSpread spread = MeanAndSD(m, work.Shifted.get());
    const float shiftedMean = static_cast<float>(spread.mean);
    const float sd = static_cast<float>(spread.sd);
    float mean = shiftedMean;
    // Wraps the mean of the shifted dates back into the year, as the percentiles are wrapped.
    if (shift.dominant == 1 && mean < 0.0f) mean += YearDays;
    if (shift.dominant == 4 && mean > YearDays) mean -= YearDays;
    // The warning does not stop the calculation.
    if (sd > 180.0f) AddMessage(messages, "WARNING: standard deviation of a mean date is > 180 days.");
    // The spread is reported as the standard deviation in years: the C.V.
    // times the mean of the shifted dates, over the length of the year.
    const float cv = SafeDivide(sd, shiftedMean, missing);
    // Example: an SD of 36.6 days gives 36.6 / 366 = 0.1.
    return {mean, std::fabs(cv * shiftedMean) / YearDays, shift.scatterFlag};
}

} // namespace kro
