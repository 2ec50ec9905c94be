#include "stats/SignificanceTest.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "stats/DeviationFactors.h"
#include "stats/PeriodStatistics.h"
#include "stats/TrialRandom.h"
#include "stats/TrialStatistics.h"

namespace kro {
namespace {

// The order of the years in the working table: working row k + 1 holds the
// values of original row order[k] + 1.
struct TrialOrder {
    std::vector<int> order;
    std::vector<std::uint8_t> periodMask; // by original row
};

// Marks the original rows that the working rows of each period now hold.
void MarkPeriods(TrialOrder& work, int preCount, int postFirstRow, int postCount) {
    std::fill(work.periodMask.begin(), work.periodMask.end(), std::uint8_t{0});
    const int yearCount = static_cast<int>(work.order.size());
    for (int k = 1; k <= preCount && k <= yearCount; ++k) work.periodMask[work.order[k - 1]] |= InPrePeriod;
    for (int k = postFirstRow; k < postFirstRow + postCount && k <= yearCount; ++k) {
        work.periodMask[work.order[k - 1]] |= InPostPeriod;
    }
}

void CountIfExceeds(float trial, float observed, float missing, int& count) {
    if (trial != missing && observed != missing && trial > observed) ++count;
}

void RunTrial(RunContext& context, TrialColumns& columns, const TrialOrder& work, float missing) {
    auto& stats = context.stats;
    const int periodYears[2] = {context.record.PreYearCount, context.record.PostYearCount};
    CentralStatistics period[2];
    for (int c = 1; c <= ParameterCount; ++c) {
        columns.Statistics(c, work.periodMask.data(), periodYears, period);
        const float medianFactor = IsDateParameter(c) ? DateMedianDeviationFactor(period[0].P50, period[1].P50, missing)
                                                      : DeviationFactor(period[0].P50, period[1].P50, missing);
        const float dispersionFactor = DeviationFactor(period[0].Dispersion, period[1].Dispersion, missing);
        stats.TrialDeviationFactors[3][c] = medianFactor;
        stats.TrialDeviationFactors[6][c] = dispersionFactor;
        CountIfExceeds(medianFactor, stats.DeviationFactors[3][c], missing, stats.ExceedanceCounts[3][c]);
        CountIfExceeds(dispersionFactor, stats.DeviationFactors[6][c], missing, stats.ExceedanceCounts[6][c]);
    }
}

// Leaves the working table in the order of the last trial.
void StoreFinalOrder(RunContext& context, const TrialOrder& work) {
    auto& table = context.annual.AnnualValues;
    const std::vector<ParameterRow> original(table.begin() + 1,
                                             table.begin() + 1 + static_cast<long>(work.order.size()));
    for (std::size_t k = 0; k < work.order.size(); ++k) {
        table[k + 1] = original[static_cast<std::size_t>(work.order[k])];
    }
}

} // namespace

std::uint64_t SignificanceSeed(const RunSettings& settings) {
    return settings.RandomSeed != 0 ? settings.RandomSeed : TrialRandom::ClockSeed();
}

void RunSignificanceTest(RunContext& context, std::uint64_t seed) {
    const float missing = context.settings.MissingFlowValue;
    auto& stats = context.stats;
    for (auto& counts : stats.ExceedanceCounts) counts.fill(0);
    const int yearCount = context.record.YearCount;
    if (yearCount > 0) {
        TrialColumns columns(context.annual.AnnualValues, yearCount, missing);
        TrialOrder work;
        work.order.resize(static_cast<std::size_t>(yearCount));
        std::iota(work.order.begin(), work.order.end(), 0);
        work.periodMask.resize(static_cast<std::size_t>(yearCount));
        TrialRandom random(seed);
        const int postFirstRow = PeriodFirstRow(context, 2);
        for (int trial = 1; trial <= TrialCount; ++trial) {
            random.Shuffle(work.order.data(), yearCount);
            MarkPeriods(work, context.record.PreYearCount, postFirstRow, context.record.PostYearCount);
            RunTrial(context, columns, work, missing);
        }
        StoreFinalOrder(context, work);
    }
    for (int s = 1; s <= 6; ++s) {
        for (int c = 1; c <= ParameterCount; ++c) {
            stats.Significance[s][c] =
                static_cast<float>(stats.ExceedanceCounts[s][c]) / static_cast<float>(TrialCount);
        }
    }
    for (int c = 1; c <= ParameterCount; ++c) {
        if (stats.DeviationFactors[3][c] == missing) stats.Significance[3][c] = missing;
        if (stats.DeviationFactors[6][c] == missing) stats.Significance[6][c] = missing;
    }
}

} // namespace kro
