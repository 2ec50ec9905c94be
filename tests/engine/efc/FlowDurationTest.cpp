// Flow duration series: order, probabilities, what is left out, excluded
// years and windows that run past the end of the water year.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>

#include "efc/FlowDuration.h"
#include "support/ComparisonContext.h"
#include "support/TempFolder.h"

namespace kro {
namespace {

constexpr float Missing = DefaultMissingFlowValue;

class FlowDurationTest : public ::testing::Test {
protected:
    // Two one-period years whose days all hold `flow`.
    void SetUp() override {
        context = test::MakeComparisonContext({.TwoPeriods = false, .Years = 2}, folder.Path());
        for (int slot = 1; slot <= 2 * DaysPerYear; ++slot) context->record.DailyFlows[slot] = 1.0f;
    }
    float& Flow(int year, int waterDay) { return context->record.DailyFlows[(year - 1) * DaysPerYear + waterDay]; }

    test::TempFolder folder;
    std::unique_ptr<RunContext> context;
    FlowDurationCurves curves;
};

TEST_F(FlowDurationTest, SeriesIsDescendingWithoutInvalidOrNegativeFlows) {
    context->record.YearCount = 1;
    for (int d = 1; d <= DaysPerYear; ++d) Flow(1, d) = Missing;
    Flow(1, 1) = 30.0f; // October
    Flow(1, 2) = 10.0f;
    Flow(1, 40) = 20.0f; // November
    Flow(1, 41) = -5.0f;
    Flow(1, 42) = NoDayValue;
    ComputeFlowDurationCurves(*context, curves);
    EXPECT_EQ(curves.Periods[0][0], (std::vector<float>{30.0f, 20.0f, 10.0f}));
    EXPECT_EQ(curves.Periods[0][1], (std::vector<float>{30.0f, 10.0f})); // month of water day 1 first
    EXPECT_EQ(curves.Periods[0][2], (std::vector<float>{20.0f}));
    EXPECT_DOUBLE_EQ(ExceedanceProbability(1, 3), 25.0);
    EXPECT_DOUBLE_EQ(ExceedanceProbability(3, 3), 75.0);
}

TEST_F(FlowDurationTest, ExcludedYearContributesNothing) {
    context->settings.PreExcludedYears = "1991";
    ComputeFlowDurationCurves(*context, curves);
    EXPECT_EQ(curves.Periods[0][0].size(), 366u);
    EXPECT_TRUE(curves.Periods[1][0].empty());
}

TEST_F(FlowDurationTest, WindowPastTheYearEndTakesTheNextYearAndStopsAtTheLast) {
    context->settings.AnalysisLimitBeginWaterDay = 300.0f;
    context->settings.AnalysisLimitEndWaterDay = 400.0f; // water days 300..366 and 1..34 of the next year
    context->settings.WindowLength = 101;
    Flow(2, 1) = 7.0f;
    ComputeFlowDurationCurves(*context, curves);
    EXPECT_EQ(curves.Periods[0][0].size(), 101u + 67u); // the last year has no next year
    EXPECT_EQ(curves.Periods[0][0].front(), 7.0f);
    EXPECT_EQ(curves.Periods[0][1].front(), 7.0f); // day 367 of year 1 lies in the month of water day 1
}

TEST(ExcludedYears, ParsesCommaListsAsWritten) {
    struct Case {
        const char* text;
        std::vector<int> years;
    };
    const Case cases[] = {
        {"", {}},
        {"    ", {}},
        {"1975", {1975}},
        {"1975,1980,1991", {1975, 1980, 1991}},
        {"1975,0,1980", {1975}}, // a 0 ends the list
        {"1975,", {1975}}, // the empty last entry reads as 0
        {"2405,19881", {2405, 1988}}, // the last entry is read from four characters
    };
    for (const Case& c : cases) EXPECT_EQ(ParseExcludedYears(c.text).Labels, c.years) << c.text;
}

// The counting sort must leave every series exactly as the comparison sort
// did (the reports print them): ties, zeros, tiny and huge flows, infinity,
// short series, and a negative zero, which equals zero but has other bits.
TEST(SortFlowsDescending, GivesTheComparisonSortsOrderBitForBit) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> wide(0.0f, 1e6f);
    std::uniform_int_distribution<int> few(0, 40);
    const std::vector<float> specials = {0.0f, std::numeric_limits<float>::denorm_min(),
                                         std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
                                         std::numeric_limits<float>::infinity(), 1.0f, 0.1f};
    std::vector<float> scratch;
    for (int trial = 0; trial < 60; ++trial) {
        const int size = trial < 10 ? trial * 7 : 20000 + trial;
        std::vector<float> flows(static_cast<std::size_t>(size));
        for (float& flow : flows) {
            const int pick = few(random);
            flow = pick < 7 ? specials[static_cast<std::size_t>(pick)] : pick < 20 ? static_cast<float>(pick) : wide(random);
        }
        if (trial % 10 == 9) flows[flows.size() / 2] = -0.0f;
        std::vector<float> expected = flows;
        std::sort(expected.begin(), expected.end(), std::greater<float>());
        SortFlowsDescending(flows, scratch);
        const auto sameBits = [](float a, float b) {
            return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
        };
        EXPECT_TRUE(std::equal(flows.begin(), flows.end(), expected.begin(), expected.end(), sameBits)) << trial;
    }
}

} // namespace
} // namespace kro
