/*
 * Computes per-period statistics of the annual parameters for period 1 (pre-impact) and period 2
 * (post-impact). Each parameter's values for a period are copied from the annual table into one
 * reused buffer. That buffer then gets either percentiles or mean and C.V.; date parameters use
 * the circular versions. The deviations then compare the two periods' means and C.V.s. Only the
 * first period's scatter flags for parameters 22 and 24 are kept.
 */
#include "stats/PeriodStatistics.h"

#include <array>
#include <cmath>

#include "stats/DeviationFactors.h"

namespace kro {
namespace {

using ColumnBuffer = std::array<float, MaxYears + 1>;

// Copies parameter c of rows first..first+count-1 into buffer; returns count.
int GatherColumn(const AnnualTable& annual, int first, int count, int c, ColumnBuffer& buffer) {
    // Needs rows first..first+count-1 to exist and count to fit in MaxYears + 1 slots.
    for (int i = 0; i < count; ++i) buffer[i] = annual.AnnualValues[first + i][c];
    return count;
}

// Any period other than 1 takes postCount.
int PeriodCount(int period, int preCount, int postCount) { return period == 1 ? preCount : postCount; }

} // namespace

int PeriodFirstRow(const RunContext& context, int period) {
    // A begin year of 0 or below falls back to the default start. For example, with
    // PostImpactBeginYear 0 and PreYearCount 20, period 2 starts at row 21.
    if (period == 1) return context.settings.PreImpactBeginYear > 0 ? context.settings.PreImpactBeginYear : 1;
    const int post = context.settings.PostImpactBeginYear;
    return post > 0 ? post : context.record.PreYearCount + 1;
}

void ComputeNonParametricStats(RunContext& context, QuantileWorkspace& work, int preCount, int postCount,
                               bool saveScatterFlags) {
    const float missing = context.settings.MissingFlowValue;
    auto& table = context.stats.NonParametricStats;
    ColumnBuffer buffer{};
    for (int t = 1; t <= 2; ++t) {
        const int count = PeriodCount(t, preCount, postCount);
        const int first = PeriodFirstRow(context, t);
        for (int c = 1; c <= ParameterCount; ++c) {
            PercentileSet stats{};
            const int n = GatherColumn(context.annual, first, count, c, buffer);
            if (IsDateParameter(c)) {
                // An empty date column sets all six statistics to missing and leaves the scatter
                // flags unchanged.
                if (n == 0) {
                    stats.fill(missing);
                } else {
                    const float flag = CircularPercentiles(n, buffer.data(), work, stats);
                    // Flags are saved only when the caller asks and only for period 1.
                    if (saveScatterFlags && t == 1 && c == 22) context.stats.NonParametricDateScatterFlags[0] = flag;
                    if (saveScatterFlags && t == 1 && c == 24) context.stats.NonParametricDateScatterFlags[1] = flag;
                }
            } else {
                stats[6] = 0.0f; // an empty period keeps a dispersion of 0.0
                ListPercentiles(n, buffer.data(), work, stats);
            }
            for (int s = 1; s <= 6; ++s) table[s][t][c] = stats[s];
        }
    }
}

void ComputeParametricStats(RunContext& context, QuantileWorkspace& work, int preCount, int postCount) {
    const float missing = context.settings.MissingFlowValue;
    auto& table = context.stats.ParametricStats;
    ColumnBuffer buffer{};
    for (int t = 1; t <= 2; ++t) {
        const int count = PeriodCount(t, preCount, postCount);
        const int first = PeriodFirstRow(context, t);
        for (int c = 1; c <= ParameterCount; ++c) {
            const int n = GatherColumn(context.annual, first, count, c, buffer);
            // For date parameters the circular step may add messages to context.messages.
            MeanAndCV result;
            if (IsDateParameter(c)) {
                result = CircularMeanCV(n, buffer.data(), work, context.messages);
                if (t == 1 && c == 22) context.stats.ParametricDateScatterFlags[0] = result.ScatterFlag;
                if (t == 1 && c == 24) context.stats.ParametricDateScatterFlags[1] = result.ScatterFlag;
            } else {
                result = ListMeanCV(n, buffer.data(), missing);
            }
            // Row 1 holds the mean and row 2 the C.V.
            table[1][t][c] = result.Mean;
            table[2][t][c] = result.CV;
        }
    }
}

void ComputeParametricDeviations(RunContext& context) {
    const float missing = context.settings.MissingFlowValue;
    const auto& stats = context.stats.ParametricStats;
    auto& deviations = context.stats.ParametricDeviations;
    for (int c = 1; c <= ParameterCount; ++c) {
        for (int e = 1; e <= 2; ++e) {
            const float pre = stats[e][1][c];
            const float post = stats[e][2][c];
            // Rows 1 and 2 hold the mean's difference and percent, and rows 3 and 4 the C.V.'s.
            float& difference = deviations[2 * e - 1][c];
            float& percent = deviations[2 * e][c];
            // Both outputs become missing together, which also avoids dividing by a zero pre
            // value.
            if (post == missing || pre == 0.0f || pre == missing) {
                difference = missing;
                percent = missing;
                continue;
            }
            difference = post - pre;
            percent = SafeDivide(post - pre, pre, missing) * 100.0f;
            // Date means take the unsigned distance around the year instead. For example, pre 10
            // and post 360 give a distance of 350, a difference of min(350, 16) = 16, and a
            // percent of 16 × 100 / 183 ≈ 8.74.
            if (e == 1 && IsDateParameter(c) && difference != missing) {
                const float distance = std::fabs(post - pre);
                difference = std::fmin(distance, 366.0f - distance);
                percent = difference * 100.0f / 183.0f;
            }
        }
    }
}

} // namespace kro
