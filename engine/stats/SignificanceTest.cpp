#include "stats/SignificanceTest.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "run/BesideThread.h"
#include "stats/DeviationFactors.h"
#include "stats/PeriodStatistics.h"
#include "stats/TrialBatch.h"
#include "stats/TrialRandom.h"
#include "stats/TrialStatistics.h"

namespace kro {
namespace {

// Adds the next trial to the batch: the original rows that the working rows
// of each period now hold. The working table's row k + 1 holds the values of
// original row order[k] + 1.
void AddTrialPeriods(TrialBatch& batch, const std::vector<int>& order, int preCount, int postFirstRow, int postCount) {
    const int yearCount = static_cast<int>(order.size());
    const int trial = batch.AddTrial();
    batch.AddRows(trial, 0, order.data(), std::clamp(preCount, 0, yearCount));
    const int postFrom = std::clamp(postFirstRow - 1, 0, yearCount);
    batch.AddRows(trial, 1, order.data() + postFrom, std::clamp(postCount, 0, yearCount - postFrom));
}

// 1 when the trial's factor exceeds the observed one (neither missing), else 0;
// without branches, as the outcome is random.
int Exceeds(float trial, float observed, float missing) {
    return static_cast<int>(trial != missing) & static_cast<int>(observed != missing) &
        static_cast<int>(trial > observed);
}

// Counts, for the parameters first, first + step, ..., the trials of every
// batch whose median and dispersion factors exceed the observed ones; the
// factors of the last trial stay in TrialDeviationFactors. Each parameter's
// counts are its own, so parameters can be counted on several threads.
void CountExceedances(RunContext& context, TrialColumns& columns, const std::vector<TrialBatch>& batches, int first,
                      int step, float missing) {
    auto& stats = context.stats;
    TrialPeriods periods[TrialBatch::MaxTrials];
    for (int c = first; c <= ParameterCount; c += step) {
        const bool isDate = IsDateParameter(c);
        const float observedMedian = stats.DeviationFactors[3][c];
        const float observedDispersion = stats.DeviationFactors[6][c];
        int medianCount = 0;
        int dispersionCount = 0;
        float medianFactor = missing;
        float dispersionFactor = missing;
        bool anyTrial = false;
        for (const TrialBatch& batch : batches) {
            columns.Statistics(c, batch, periods);
            for (int b = 0; b < batch.Trials; ++b) {
                const TrialPeriods& period = periods[b];
                medianFactor = isDate ? DateMedianDeviationFactor(period[0].P50, period[1].P50, missing)
                                      : DeviationFactor(period[0].P50, period[1].P50, missing);
                dispersionFactor = DeviationFactor(period[0].Dispersion, period[1].Dispersion, missing);
                medianCount += Exceeds(medianFactor, observedMedian, missing);
                dispersionCount += Exceeds(dispersionFactor, observedDispersion, missing);
            }
            anyTrial = anyTrial || batch.Trials > 0;
        }
        stats.ExceedanceCounts[3][c] += medianCount;
        stats.ExceedanceCounts[6][c] += dispersionCount;
        if (anyTrial) {
            stats.TrialDeviationFactors[3][c] = medianFactor;
            stats.TrialDeviationFactors[6][c] = dispersionFactor;
        }
    }
}

// Counts every parameter, half of them on a second thread when the run may
// use one; the counts are the same either way.
void CountExceedances(RunContext& context, TrialColumns& columns, const std::vector<TrialBatch>& batches,
                      float missing) {
    if (context.threads < 2) {
        CountExceedances(context, columns, batches, 1, 1, missing);
        return;
    }
    TrialColumns otherColumns = columns; // the second thread's own working storage
    BesideThread other;
    if (!other.Start([&] { CountExceedances(context, otherColumns, batches, 2, 2, missing); })) {
        CountExceedances(context, columns, batches, 1, 1, missing); // no thread to be had: all here
        return;
    }
    CountExceedances(context, columns, batches, 1, 2, missing);
    other.Join();
}

// Leaves the working table in the order of the last trial.
void StoreFinalOrder(RunContext& context, const std::vector<int>& order) {
    auto& table = context.annual.AnnualValues;
    const std::vector<ParameterRow> original(table.begin() + 1, table.begin() + 1 + static_cast<long>(order.size()));
    for (std::size_t k = 0; k < order.size(); ++k) table[k + 1] = original[static_cast<std::size_t>(order[k])];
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
        std::vector<int> order(static_cast<std::size_t>(yearCount));
        std::iota(order.begin(), order.end(), 0);
        TrialRandom random(seed);
        const int periodYears[2] = {context.record.PreYearCount, context.record.PostYearCount};
        const int postFirstRow = PeriodFirstRow(context, 2);
        // The trials are drawn first, in order, then counted parameter by parameter.
        std::vector<TrialBatch> batches((TrialCount + TrialBatch::MaxTrials - 1) / TrialBatch::MaxTrials);
        int done = 0;
        for (TrialBatch& batch : batches) {
            batch.Start(yearCount, periodYears);
            for (; batch.Trials < TrialBatch::MaxTrials && done < TrialCount; ++done) {
                random.Shuffle(order.data(), yearCount);
                AddTrialPeriods(batch, order, periodYears[0], postFirstRow, periodYears[1]);
            }
            batch.Finish();
        }
        CountExceedances(context, columns, batches, missing);
        StoreFinalOrder(context, order);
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
