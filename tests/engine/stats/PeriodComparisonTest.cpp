// Period statistics, deviation factors and the significance trials on a
// small fixed record.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "stats/DeviationFactors.h"
#include "stats/PeriodStatistics.h"
#include "stats/SignificanceTest.h"
#include "stats/TrialRandom.h"
#include "support/ComparisonContext.h"
#include "support/TempFolder.h"

namespace kro {
namespace {

constexpr float Missing = DefaultMissingFlowValue;

TEST(DeviationFactors, OrdinaryAndCircularRules) {
    struct Case {
        float pre, post;
        bool dateMedian;
        float expected;
    };
    // The ordinary factor is the size of the change over the pre value, so 10 → 15 gives 5/10 =
    // 0.5 and 10 → 0 gives 1. A pre value of zero, or Missing on either side, gives Missing. Dates
    // count the distance around the year over 183: 360 → 5 is 366 − 360 + 5 = 11 days.
    const Case cases[] = {
        {10.0f, 15.0f, false, 0.5f},           {10.0f, 0.0f, false, 1.0f},       {0.0f, 5.0f, false, Missing},
        {Missing, 5.0f, false, Missing},       {5.0f, Missing, false, Missing},  {360.0f, 5.0f, true, 11.0f / 183.0f},
        {0.0f, 100.0f, true, 100.0f / 183.0f}, {100.0f, Missing, true, Missing},
    };
    for (const Case& c : cases) {
        const float got =
            c.dateMedian ? DateMedianDeviationFactor(c.pre, c.post, Missing) : DeviationFactor(c.pre, c.post, Missing);
        EXPECT_NEAR(got, c.expected, 1e-6f) << c.pre << " -> " << c.post;
    }
}

struct NonParametricRun {
    // The folder is declared before the context, so it is built first and its path is ready for
    // MakeComparisonContext. It is also destroyed after the context.
    test::TempFolder folder;
    std::unique_ptr<RunContext> context;

    // The constructor follows the order of the comparison pass. It computes the non-parametric
    // statistics, reports them, and then derives the deviation factors from the reported table.
    explicit NonParametricRun(test::ComparisonRunShape shape)
        : context(test::MakeComparisonContext(shape, folder.Path())) {
        QuantileWorkspace work;
        RunContext& c = *context;
        ComputeNonParametricStats(c, work, c.record.PreYearCount, c.record.PostYearCount, true);
        c.stats.ReportStats = c.stats.NonParametricStats;
        ComputeDeviationFactors(c.stats.ReportStats, c.stats.DeviationFactors, Missing);
    }
};

TEST(NonParametricStats, SinglePeriodHasEmptyPostPeriodAndNoSignificance) {
    NonParametricRun run({.TwoPeriods = false});
    const PeriodStatsTables& t = run.context->stats;
    // With one period the post-period slot holds 0, so parameter 1 gets the factor |0 − pre| / pre
    // = 1, while parameter 22 stays Missing.
    EXPECT_EQ(t.ReportStats[3][2][1], 0.0f);
    EXPECT_EQ(t.ReportStats[6][2][1], 0.0f);
    EXPECT_EQ(t.ReportStats[3][2][22], Missing);
    EXPECT_EQ(t.DeviationFactors[3][1], 1.0f);
    EXPECT_EQ(t.DeviationFactors[3][22], Missing);

    RunSignificanceTest(*run.context, 7);
    for (int c = 1; c <= ParameterCount; ++c) {
        for (int s : {3, 6}) {
            const float expected = t.DeviationFactors[s][c] == Missing ? Missing : 0.0f;
            EXPECT_EQ(t.Significance[s][c], expected) << "s=" << s << " c=" << c; // every trial has the same years
        }
    }
}

TEST(SignificanceTest, SeparatedPeriodsAreSignificantAndConstantParametersNever) {
    test::TempFolder folder;
    auto context = test::MakeComparisonContext({.TwoPeriods = true, .Years = 20, .PreYears = 10}, folder.Path());
    auto& values = context->annual.AnnualValues;
    for (int k = 1; k <= 20; ++k) {
        // The pre-impact years hold 101…110 and the post-impact years hold 501…510, so no trial
        // split can look as far apart as the observed one.
        values[k][1] = k <= 10 ? 100.0f + k : 500.0f + k; // post-impact years far above the pre-impact ones
        values[k][2] = 42.0f; // the same value in every year
    }
    QuantileWorkspace work;
    ComputeNonParametricStats(*context, work, 10, 10, true);
    context->stats.ReportStats = context->stats.NonParametricStats;
    ComputeDeviationFactors(context->stats.ReportStats, context->stats.DeviationFactors, Missing);
    RunSignificanceTest(*context, 99);
    EXPECT_LT(context->stats.Significance[3][1], 0.01f);
    EXPECT_EQ(context->stats.Significance[3][2], 0.0f);
    // 105.5 is the median of the pre years 101…110, (105 + 106) / 2, so shuffled trial tables
    // never replace the reported statistics.
    EXPECT_EQ(context->stats.ReportStats[3][1][1], 105.5f); // the kept statistics are the observed ones
}

// A fixed seed gives the same counts again, whether the parameters are
// counted on one thread or on two; the table is left in the same order.
TEST(SignificanceTest, AFixedSeedReproducesTheCounts) {
    struct Outcome {
        StatsByParameter<6> Significance;
        std::vector<float> Table; // the working table's rows after the trials
        // The defaulted == compares the significance table and every row value, so the order the
        // trials leave the table in is checked too.
        bool operator==(const Outcome&) const = default;
    };
    const auto run = [](int threads) {
        NonParametricRun run({.TwoPeriods = true, .Years = 80, .PreYears = 30});
        run.context->threads = threads;
        RunSignificanceTest(*run.context, 20261212);
        Outcome outcome{run.context->stats.Significance, {}};
        // The rows are flattened year by year, with parameters 1…ParameterCount inside each year,
        // so any change of order shows.
        for (int k = 1; k <= 80; ++k)
            for (int c = 1; c <= ParameterCount; ++c) outcome.Table.push_back(run.context->annual.AnnualValues[k][c]);
        return outcome;
    };
    const Outcome one = run(1);
    EXPECT_TRUE(one == run(1));
    EXPECT_TRUE(one == run(2));
    // This check keeps the test from passing on tables of only 0 and 1. At least one parameter
    // must have a fraction strictly between them.
    bool anyBetween = false;
    for (int c = 1; c <= ParameterCount; ++c) {
        const float s = one.Significance[3][c];
        if (s != Missing) {
            EXPECT_GE(s, 0.0f);
            EXPECT_LE(s, 1.0f);
            anyBetween = anyBetween || (s > 0.0f && s < 1.0f);
        }
    }
    EXPECT_TRUE(anyBetween);
}

TEST(TrialRandom, ShuffleDrawsEveryPermutationEvenly) {
    TrialRandom random(1);
    std::map<std::array<int, 3>, int> counts;
    // Each of the 6 orders of three items expects 60000 / 6 = 10000 draws, with a standard
    // deviation of about √(60000 · 1/6 · 5/6) ≈ 91.
    constexpr int Draws = 60000;
    for (int i = 0; i < Draws; ++i) {
        std::array<int, 3> items{0, 1, 2};
        random.Shuffle(items.data(), 3);
        ++counts[items];
    }
    // All six permutations must appear. A shuffle that could not reach one of them would fail here
    // before the counts are looked at.
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [permutation, count] : counts) EXPECT_NEAR(count, Draws / 6, 500); // about 5 standard deviations
}

TEST(ParametricStats, SinglePeriodDeviationsAreMissingAndDatesWrapAroundTheYear) {
    test::TempFolder folder;
    auto context = test::MakeComparisonContext({.TwoPeriods = false, .Parametric = true}, folder.Path());
    QuantileWorkspace work;
    // Ten pre-impact years and no post-impact years.
    ComputeParametricStats(*context, work, 10, 0);
    ComputeParametricDeviations(*context);
    const PeriodStatsTables& t = context->stats;
    // Without a post period, the post statistics and all four deviation rows stay Missing.
    EXPECT_EQ(t.ParametricStats[1][2][1], Missing);
    EXPECT_EQ(t.ParametricStats[2][2][1], Missing);
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(t.ParametricDeviations[f][1], Missing);

    // The dates 360 and 5 lie across the year end. Row 1 expects the circular distance, 366 − 360
    // + 5 = 11 days, and row 2 expects 100 · 11 / 183 = 1100 / 183.
    context->stats.ParametricStats[1][1][22] = 360.0f;
    context->stats.ParametricStats[1][2][22] = 5.0f;
    ComputeParametricDeviations(*context);
    EXPECT_FLOAT_EQ(t.ParametricDeviations[1][22], 11.0f);
    EXPECT_FLOAT_EQ(t.ParametricDeviations[2][22], 1100.0f / 183.0f);
}

} // namespace
} // namespace kro
