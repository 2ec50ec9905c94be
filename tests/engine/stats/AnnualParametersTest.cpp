// The annual parameters of single years built for one rule each.
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "efc/EfcEvents.h"
#include "stats/AnnualParameters.h"

namespace kro {
namespace {

using testing::FlagValid;
using testing::MakeRun;
using testing::MessageTexts;
using testing::SetFlows;

constexpr float Missing = DefaultMissingFlowValue;

// Runs the pass as the driver does: EFC first, then the annual parameters.
void Compute(RunContext& run) {
    FlagValid(run);
    ClassifyEfc(run);
    ComputeAnnualParameters(run, 1, run.record.YearCount);
}

const ParameterRow& Row(const RunContext& run, int position) { return run.annual.AnnualValues[position]; }

TEST(AnnualParameters, ConstantYear) {
    auto run = MakeRun({2000}, 10.0f);
    run->settings.HiPulseLvl = 20.0f;
    run->settings.LoPulseLvl = 5.0f;
    run->settings.HighFlowThresholdFlowRate = 100.0f;
    run->record.DailyFlows[152] = NoDayValue;
    Compute(*run);
    const ParameterRow& row = Row(*run, 1);
    EXPECT_EQ(row[17], Missing);
    EXPECT_EQ(row[18], Missing);
    EXPECT_EQ(row[19], 0.0f);
    EXPECT_EQ(row[20], 0.0f);
    for (int p = 21; p <= 32; ++p) {
        if (p != 22 && p != 24) {
            EXPECT_FLOAT_EQ(row[p], 10.0f) << p;
        }
    }
    EXPECT_EQ(row[22], 275.0f); // water day 1 of a water year starting 1 October
    EXPECT_EQ(row[24], 275.0f);
    EXPECT_EQ(row[33], 0.0f);
    EXPECT_FLOAT_EQ(row[34], 1.0f);
    for (int month = 1; month <= 12; ++month) EXPECT_FLOAT_EQ(row[month], 10.0f) << month;
    EXPECT_EQ(row[13], 0.0f);
    EXPECT_EQ(row[14], 0.0f);
    EXPECT_EQ(row[15], Missing);
    EXPECT_EQ(row[16], Missing);
}

TEST(AnnualParameters, ZeroDayAndEqualMinimaDates) {
    auto run = MakeRun({2000}, 10.0f);
    SetFlows(*run, 100, {0});
    SetFlows(*run, 200, {3, 3});
    run->settings.HighFlowThresholdFlowRate = 100.0f;
    Compute(*run);
    EXPECT_EQ(Row(*run, 1)[33], 1.0f);
    EXPECT_EQ(Row(*run, 1)[21], 0.0f);
    EXPECT_EQ(Row(*run, 1)[22], 8.0f); // water day 100 -> 275 + 99 - 366

    auto equal = MakeRun({2000}, 10.0f);
    SetFlows(*equal, 200, {3, 3});
    equal->settings.HighFlowThresholdFlowRate = 100.0f;
    Compute(*equal);
    EXPECT_EQ(Row(*equal, 1)[22], 108.0f); // the earlier of the two days (water day 200)
}

TEST(AnnualParameters, TwentyDayWindowHasNoLongExtremes) {
    auto run = MakeRun({2000}, 10.0f);
    run->settings.AnalysisLimitBeginWaterDay = 10.0f;
    run->settings.AnalysisLimitEndWaterDay = 29.0f;
    run->settings.WindowLength = 20;
    run->settings.HighFlowThresholdFlowRate = 100.0f;
    Compute(*run);
    const ParameterRow& row = Row(*run, 1);
    for (int p : {27, 28, 31, 32}) EXPECT_EQ(row[p], Missing) << p;
    for (int p : {25, 26, 29, 30}) EXPECT_FLOAT_EQ(row[p], 10.0f) << p;
    EXPECT_FLOAT_EQ(row[1], 10.0f); // October holds the window
    EXPECT_EQ(row[2], Missing);
}

TEST(AnnualParameters, MultiDayMeansTakeTheNextDayForInvalidDays) {
    auto run = MakeRun({2000, 2001}, 10.0f);
    run->settings.HighFlowThresholdFlowRate = 100.0f;
    // Days 5 and 6 missing: the mean ending on day 5 has no stand-in for
    // day 5 (day 6 is missing too) and is taken over days 3 and 4; the mean
    // ending on day 6 uses day 7 for both missing days: (10 + 40 + 40) / 3.
    SetFlows(*run, 5, {Missing, Missing, 40});
    Compute(*run);
    EXPECT_FLOAT_EQ(Row(*run, 1)[25], 10.0f);
    EXPECT_FLOAT_EQ(Row(*run, 1)[29], 30.0f);
}

TEST(AnnualParameters, YearWithoutValidDaysHasNoExtremes) {
    auto run = MakeRun({2000, 2001}, 10.0f);
    for (int day = 1; day <= 366; ++day) run->record.DailyFlows[day] = Missing;
    run->settings.HighFlowThresholdFlowRate = 100.0f;
    Compute(*run);
    for (int p = 21; p <= 24; ++p) EXPECT_EQ(Row(*run, 1)[p], Missing) << p;
    EXPECT_EQ(Row(*run, 1)[1], Missing);
}

TEST(AnnualParameters, PulseRunningThroughTheRecordCountsOnceWhereItStarts) {
    auto run = MakeRun({2000, 2001, 2002}, 200.0f);
    run->settings.HiPulseLvl = 100.0f;
    run->settings.LoPulseLvl = 1.0f;
    run->settings.HighFlowThresholdFlowRate = 1000.0f;
    SetFlows(*run, 1, {50});
    Compute(*run);
    EXPECT_EQ(Row(*run, 1)[14], 1.0f);
    EXPECT_EQ(Row(*run, 1)[16], 365.0f + 2 * 366.0f); // continued past the year end
    EXPECT_EQ(Row(*run, 2)[14], 0.0f);
    EXPECT_EQ(Row(*run, 3)[14], 0.0f);
    EXPECT_EQ(run->messages.Count, 0);

    // Starting on day 1 of the record it belongs to no year.
    auto fromStart = MakeRun({2000, 2001}, 200.0f);
    fromStart->settings.HiPulseLvl = 100.0f;
    fromStart->settings.HighFlowThresholdFlowRate = 1000.0f;
    Compute(*fromStart);
    EXPECT_EQ(Row(*fromStart, 1)[14], 0.0f);
    EXPECT_EQ(Row(*fromStart, 2)[14], 0.0f);
}

TEST(AnnualParameters, PulsesCutByAMissingYear) {
    auto run = MakeRun({2000, 2001, 2003}, 10.0f);
    run->settings.HiPulseLvl = 100.0f;
    run->settings.LoPulseLvl = 1.0f;
    run->settings.HighFlowThresholdFlowRate = 1000.0f;
    SetFlows(*run, 366 + 300, {200, 200, 5, 200, 200, 200});
    for (int day = 366 + 306; day <= 2 * 366 + 10; ++day) run->record.DailyFlows[day] = 200.0f;
    Compute(*run);
    const ParameterRow& row = Row(*run, 2);
    EXPECT_EQ(row[14], 2.0f);
    EXPECT_EQ(row[16], 33.0f); // median of 2 days and 64 days, the second cut at the year end
    const std::vector<std::string> expected{" A high pulse has been truncated by missing year  2002"};
    EXPECT_EQ(MessageTexts(*run), expected);
    EXPECT_EQ(Row(*run, 3)[14], 0.0f); // already running at the start of 2003
}

TEST(AnnualParameters, RatesAndReversals) {
    auto run = MakeRun({2000}, 25.0f);
    run->settings.HighFlowThresholdFlowRate = 1000.0f;
    SetFlows(*run, 1, {10, 10, 20, 15, 15, 25});
    Compute(*run);
    const ParameterRow& row = Row(*run, 1);
    EXPECT_FLOAT_EQ(row[18], 10.0f); // rises 10, 10
    EXPECT_FLOAT_EQ(row[17], -5.0f);
    EXPECT_EQ(row[19], 1.0f); // the level start only sets the first direction
    EXPECT_EQ(row[20], 2.0f);
}

TEST(AnnualParameters, MonthlyFlowsAndEfcLowFlows) {
    auto run = MakeRun({2000}, 10.0f);
    for (int day = 1; day <= 31; ++day) run->record.DailyFlows[day] = static_cast<float>(day);
    run->settings.HighFlowThresholdFlowRate = 30.0f;
    Compute(*run);
    EXPECT_FLOAT_EQ(Row(*run, 1)[1], 16.0f);
    EXPECT_FLOAT_EQ(Row(*run, 1)[35], 15.5f); // day 31 is a high-flow day

    run->settings.ParametricAnalysisFlag = true;
    ComputeAnnualParameters(*run, 1, 1);
    EXPECT_FLOAT_EQ(Row(*run, 1)[1], 16.0f);
}

TEST(AnnualParameters, EfcSeasonParametersOfOneEvent) {
    auto run = MakeRun({2000, 2001}, 50.0f);
    run->settings.HighFlowThresholdFlowRate = 100.0f;
    SetFlows(*run, 100, {50, 120, 200, 150, 90});
    Compute(*run);
    const ParameterRow& row = Row(*run, 1);
    EXPECT_EQ(row[51], 200.0f);
    EXPECT_EQ(row[52], 3.0f);
    EXPECT_EQ(row[53], 10.0f); // water day 102 -> 275 + 101 - 366
    EXPECT_EQ(row[54], 1.0f);
    EXPECT_FLOAT_EQ(row[55], 75.0f);
    EXPECT_FLOAT_EQ(row[56], -55.0f);
    for (int p : {57, 58, 59, 61, 62, 63, 47, 48, 49}) EXPECT_EQ(row[p], Missing) << p;
    for (int p : {60, 66, 50}) EXPECT_EQ(row[p], 0.0f) << p;
    for (int p = 69; p <= 90; ++p) {
        const bool frequency = p == 72 || p == 76 || p == 82 || p == 88;
        EXPECT_EQ(row[p], frequency ? 0.0f : Missing) << p;
    }
    EXPECT_EQ(Row(*run, 2)[54], 0.0f);
}

// Several events per season: medians (or means) of peaks, durations and
// rates, the central timing as a day of the calendar year, both seasons.
TEST(AnnualParameters, EfcSeasonParametersOfSeveralEvents) {
    struct Case {
        bool parametric;
        std::vector<std::pair<int, float>> expected; // parameter, value
    };
    const std::vector<Case> cases{
        {false,
         {{51, 300},
          {52, 2},
          {53, 294},
          {54, 3},
          {55, 150},
          {56, -250}, // water days 11, 20, 170
          {73, 500},
          {74, 1},
          {75, 108},
          {76, 1},
          {77, 450},
          {78, -450},
          {47, Missing},
          {50, 0},
          {69, 5.5f},
          {70, 2},
          {71, 183.5f},
          {72, 2}}},
        {true,
         {{51, 300},
          {52, 2},
          {53, 341},
          {54, 3},
          {55, 625.0f / 3},
          {56, -650.0f / 3},
          {69, 5.5f},
          {70, 2},
          {71, 183.5f},
          {72, 2}}},
    };
    for (const Case& c : cases) {
        auto run = MakeRun({2000, 2001}, 50.0f);
        RunSettings& settings = run->settings;
        settings.ParametricAnalysisFlag = c.parametric;
        settings.HighFlowThresholdFlowRate = 100.0f;
        settings.ExtremeLowFlowType = testing::Padded("FlowRate");
        settings.ExtremeLowFlowFlowRate = 10.0f;
        settings.SeasonOneEndDay = 180.0f;
        settings.SeasonTwoBeginDay = 181.0f;
        settings.SeasonTwoEndDay = 366.0f;
        SetFlows(*run, 10, {150, 300}); // peak 300 on water day 11
        SetFlows(*run, 20, {200, 200, 200}); // peak on its first day, 20
        SetFlows(*run, 170, {400});
        SetFlows(*run, 200, {500}); // season two
        SetFlows(*run, 250, {5, 3, 3}); // minimum on its second day, 251
        SetFlows(*run, 300, {8});
        Compute(*run);
        for (const auto& [parameter, value] : c.expected) {
            EXPECT_NEAR(Row(*run, 1)[parameter], value, 1e-3f)
                << "parameter " << parameter << " parametric " << c.parametric;
        }
    }
}

} // namespace
} // namespace kro
