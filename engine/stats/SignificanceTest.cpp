#include "stats/SignificanceTest.h"

#include <vector>

#include "stats/DeviationFactors.h"
#include "stats/PeriodStatistics.h"
#include "stats/TrialRandom.h"
#include "stats/TrialStatistics.h"

namespace kro {
namespace {

// Work arrays of the trials, made once: the annual table by column (so one
// parameter's years lie together), the current order of the years and a list.
struct TrialWork {
    int yearCount = 0;
    std::vector<float> columns; // columns[c * yearCount + k], k = 0-based year row
    std::vector<int> order;     // working row k holds original row order[k]
    std::vector<float> list;

    const float* Column(int c) const { return columns.data() + static_cast<std::size_t>(c) * yearCount; }
};

TrialWork MakeTrialWork(const RunContext& context) {
    TrialWork work;
    work.yearCount = context.record.YearCount;
    work.columns.resize(static_cast<std::size_t>(ParameterCount + 1) * work.yearCount);
    work.order.resize(work.yearCount);
    work.list.resize(work.yearCount + 1);
    for (int k = 0; k < work.yearCount; ++k) {
        work.order[k] = k;
        const auto& row = context.annual.AnnualValues[k + 1];
        for (int c = 1; c <= ParameterCount; ++c) work.columns[static_cast<std::size_t>(c) * work.yearCount + k] = row[c];
    }
    return work;
}

CentralStatistics TrialPeriodStatistics(TrialWork& work, int c, int firstRow, int count, float missing) {
    const float* column = work.Column(c);
    if (count > work.yearCount - firstRow + 1) count = work.yearCount - firstRow + 1; // never past the table
    if (count < 0) count = 0;
    for (int i = 0; i < count; ++i) work.list[i] = column[work.order[firstRow - 1 + i]];
    return TrialCentralStatistics(work.list.data(), count, IsDateParameter(c), missing);
}

void CountIfExceeds(float trial, float observed, float missing, int& count) {
    if (trial != missing && observed != missing && trial > observed) ++count;
}

void RunTrial(RunContext& context, TrialWork& work, int postFirstRow, float missing) {
    auto& stats = context.stats;
    const int preCount = context.record.PreYearCount;
    const int postCount = context.record.PostYearCount;
    for (int c = 1; c <= ParameterCount; ++c) {
        const CentralStatistics pre = TrialPeriodStatistics(work, c, 1, preCount, missing);
        const CentralStatistics post = TrialPeriodStatistics(work, c, postFirstRow, postCount, missing);
        const float medianFactor = IsDateParameter(c) ? DateMedianDeviationFactor(pre.P50, post.P50, missing)
                                                      : DeviationFactor(pre.P50, post.P50, missing);
        const float dispersionFactor = DeviationFactor(pre.Dispersion, post.Dispersion, missing);
        stats.TrialDeviationFactors[3][c] = medianFactor;
        stats.TrialDeviationFactors[6][c] = dispersionFactor;
        CountIfExceeds(medianFactor, stats.DeviationFactors[3][c], missing, stats.ExceedanceCounts[3][c]);
        CountIfExceeds(dispersionFactor, stats.DeviationFactors[6][c], missing, stats.ExceedanceCounts[6][c]);
    }
}

// Leaves the working table in the order of the last trial.
void StoreFinalOrder(RunContext& context, const TrialWork& work) {
    for (int k = 0; k < work.yearCount; ++k) {
        auto& row = context.annual.AnnualValues[k + 1];
        for (int c = 1; c <= ParameterCount; ++c) row[c] = work.Column(c)[work.order[k]];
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
    TrialWork work = MakeTrialWork(context);
    TrialRandom random(seed);
    const int postFirstRow = PeriodFirstRow(context, 2);
    if (work.yearCount > 0) {
        for (int trial = 1; trial <= TrialCount; ++trial) {
            random.Shuffle(work.order.data(), work.yearCount);
            RunTrial(context, work, postFirstRow, missing);
        }
        StoreFinalOrder(context, work);
    }
    for (int s = 1; s <= 6; ++s) {
        for (int c = 1; c <= ParameterCount; ++c) {
            stats.Significance[s][c] = static_cast<float>(stats.ExceedanceCounts[s][c]) / static_cast<float>(TrialCount);
        }
    }
    for (int c = 1; c <= ParameterCount; ++c) {
        if (stats.DeviationFactors[3][c] == missing) stats.Significance[3][c] = missing;
        if (stats.DeviationFactors[6][c] == missing) stats.Significance[6][c] = missing;
    }
}

} // namespace kro
