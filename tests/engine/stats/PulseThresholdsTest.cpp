// Pulse thresholds and the per-period flow summary.
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "stats/FlowPredictability.h"
#include "stats/PulseThresholds.h"

namespace kro {
namespace {

using testing::FlagValid;
using testing::MakeRun;
using testing::MessageTexts;
using testing::SetFlows;

TEST(PulseThresholds, NonParametricQuartilesOfThePreImpactWindowDays) {
    auto run = MakeRun({2000, 2001}, DefaultMissingFlowValue);
    run->settings.PreImpactEndYear = 1; // the second year is post-impact
    SetFlows(*run, 1, {10, 20, 30, 40});
    SetFlows(*run, 367, {1000, 2000});
    run->record.DailyFlows[152] = NoDayValue;
    run->settings.LoPulseLvl = 3.0f; // plays no part
    FlagValid(*run);
    ComputePulseThresholds(*run);
    EXPECT_FLOAT_EQ(run->settings.LoPulseLvl, 12.5f);
    EXPECT_FLOAT_EQ(run->settings.HiPulseLvl, 37.5f);
}

TEST(PulseThresholds, WindowRunningPastTheRecordEndTakesNoEmptySlots) {
    auto run = MakeRun({2000}, 10.0f);
    run->settings.AnalysisLimitBeginWaterDay = 300.0f;
    run->settings.AnalysisLimitEndWaterDay = 396.0f; // 30 days into a year the record does not have
    run->settings.WindowLength = 97;
    SetFlows(*run, 300, {20});
    FlagValid(*run);
    ComputePulseThresholds(*run);
    EXPECT_FLOAT_EQ(run->settings.LoPulseLvl, 10.0f);
    EXPECT_FLOAT_EQ(run->settings.HiPulseLvl, 10.0f);
}

TEST(PulseThresholds, ParametricNegativeLowThresholdFallsBackToTheQuartile) {
    auto run = MakeRun({2000}, DefaultMissingFlowValue);
    run->settings.ParametricAnalysisFlag = true;
    run->settings.HiPulseLvl = 1.0f;
    run->settings.LoPulseLvl = 2.0f;
    SetFlows(*run, 1, {10, 20, 30, 40}); // mean 25, SD 12.91
    FlagValid(*run);
    ComputePulseThresholds(*run);
    EXPECT_NEAR(run->settings.HiPulseLvl, 25.0f + 12.9099f, 1e-3f);
    EXPECT_FLOAT_EQ(run->settings.LoPulseLvl, 12.5f);
    const std::vector<std::string> expected{"The parametric low pulse level is <0.",
                                            "It will be replaced by the 25th percentile value."};
    EXPECT_EQ(MessageTexts(*run), expected);

    auto single = MakeRun({2000}, DefaultMissingFlowValue);
    single->settings.ParametricAnalysisFlag = true;
    SetFlows(*single, 5, {7});
    FlagValid(*single);
    ComputePulseThresholds(*single);
    EXPECT_EQ(single->settings.HiPulseLvl, 7.0f);
    EXPECT_EQ(single->settings.LoPulseLvl, 7.0f);
}

TEST(PeriodFlowStats, ConstantFlowsArePerfectlyPredictableAndFloodFree) {
    auto run = MakeRun({2000, 2001, 2002}, 5.0f);
    run->settings.HiPulseLvl = 100.0f;
    FlagValid(*run);
    ComputePeriodFlowStats(*run);
    const PeriodFlowStats& pre = run->periodFlow[1];
    EXPECT_FLOAT_EQ(pre.MeanAnnualFlow, 5.0f);
    EXPECT_FLOAT_EQ(pre.AnnualCV, 0.0f);
    EXPECT_NEAR(pre.Predictability, 1.0f, 1e-6f);
    EXPECT_NEAR(pre.Constancy, 1.0f, 1e-6f);
    EXPECT_NEAR(pre.ConstancyRatio, 1.0f, 1e-6f);
    EXPECT_EQ(pre.FloodFreeDays, 366.0f);
    EXPECT_EQ(pre.FloodShare60, 0.0f);
    EXPECT_EQ(run->periodFlow[2].MeanAnnualFlow, 0.0f); // single period
}

TEST(PeriodFlowStats, FloodStartsAndFloodFreeSeason) {
    auto run = MakeRun({2000, 2001}, 5.0f);
    run->settings.HiPulseLvl = 100.0f;
    SetFlows(*run, 1, {200, 200}); // water days 1-2: one flood start
    SetFlows(*run, 40, {200, 5, 200}); // two starts
    SetFlows(*run, 366 + 50, {300}); // one start in the second year
    SetFlows(*run, 366 + 55, {DefaultMissingFlowValue, 300}); // a missing day does not break the flood
    SetFlows(*run, 366 + 54, {300});
    FlagValid(*run);
    ComputePeriodFlowStats(*run);
    const PeriodFlowStats& pre = run->periodFlow[1];
    EXPECT_FLOAT_EQ(pre.FloodShare60, 1.0f); // all 5 starts within water days 1..60
    // The longest run starts on water day 57 and runs past day 366 into the
    // following years' days until the second year's flood on its water day 50.
    EXPECT_EQ(pre.FloodFreeDays, 359.0f);

    SetFlows(*run, 300, {200}); // a sixth start far from the others
    FlagValid(*run);
    ComputePeriodFlowStats(*run);
    EXPECT_NEAR(run->periodFlow[1].FloodShare60, 5.0f / 6.0f, 1e-6f);
}

TEST(PeriodFlowStats, FloodFreeSeasonOfAWindowStartsOnTheWindowsOwnDays) {
    auto run = MakeRun({2000, 2001}, 5.0f);
    run->settings.HiPulseLvl = 100.0f;
    run->settings.AnalysisLimitBeginWaterDay = 101.0f;
    run->settings.AnalysisLimitEndWaterDay = 200.0f;
    run->settings.WindowLength = 100;
    SetFlows(*run, 150, {200}); // a flood on water day 150 of the first year
    FlagValid(*run);
    ComputePeriodFlowStats(*run);
    // Runs start on water days 101..200 and last at most 100 days: the
    // longest, from day 151, reaches day 250.
    EXPECT_EQ(run->periodFlow[1].FloodFreeDays, 100.0f);
    EXPECT_FLOAT_EQ(run->periodFlow[1].FloodShare60, 1.0f);

    SetFlows(*run, 366 + 240, {200}); // and on water day 240 of the second year
    FlagValid(*run);
    ComputePeriodFlowStats(*run);
    EXPECT_EQ(run->periodFlow[1].FloodFreeDays, 89.0f); // 151..239
}

TEST(PeriodFlowStats, FloodCrossingTheWaterYearEndInsideTheWindowStartsOnce) {
    auto run = MakeRun({2000, 2001}, 5.0f);
    run->settings.HiPulseLvl = 100.0f;
    run->settings.AnalysisLimitBeginWaterDay = 300.0f;
    run->settings.AnalysisLimitEndWaterDay = 396.0f;
    run->settings.WindowLength = 97;
    SetFlows(*run, 300, {200}); // a start on the window's first day
    SetFlows(*run, 365, {200, 200, 200, 200}); // one flood, water days 365..368
    FlagValid(*run);
    ComputePeriodFlowStats(*run);
    // Two starts, 65 days apart: no 60-day period holds both.
    EXPECT_FLOAT_EQ(run->periodFlow[1].FloodShare60, 0.5f);
}

TEST(PeriodFlowStats, PeriodWithoutValidDays) {
    auto run = MakeRun({2000, 2001}, 5.0f);
    run->record.PreYearCount = 1;
    run->record.PostYearCount = 1;
    for (int day = 367; day <= 732; ++day) run->record.DailyFlows[day] = DefaultMissingFlowValue;
    run->settings.HiPulseLvl = 100.0f;
    FlagValid(*run);
    ComputePeriodFlowStats(*run);
    const PeriodFlowStats& post = run->periodFlow[2];
    EXPECT_EQ(post.MeanAnnualFlow, 0.0f);
    EXPECT_EQ(post.AnnualCV, 0.0f);
    EXPECT_EQ(post.Predictability, 0.0f);
    EXPECT_EQ(post.Constancy, 0.0f);
    EXPECT_EQ(post.ConstancyRatio, 0.0f);
    EXPECT_EQ(post.FloodShare60, 0.0f);
    EXPECT_EQ(post.FloodFreeDays, 366.0f);
}

} // namespace
} // namespace kro
