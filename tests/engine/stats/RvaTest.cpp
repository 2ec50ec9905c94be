// RVA boundaries, out-of-range replacements, category counts and alteration.
#include <gtest/gtest.h>

#include <string>

#include "stats/DeviationFactors.h"
#include "stats/PeriodStatistics.h"
#include "stats/Rva.h"
#include "support/ComparisonContext.h"
#include "support/TempFolder.h"

namespace kro {
namespace {

// Annual values equal to this marker are skipped, and empty results are reported as it.
constexpr float Missing = DefaultMissingFlowValue;

// 20 pre-impact and 10 post-impact years.
class RvaTest : public ::testing::Test {
protected:
    // Years 1 to 20 form the pre-impact period and years 21 to 30 the post-impact period.
    void SetUp() override {
        context = test::MakeComparisonContext({.TwoPeriods = true, .Years = 30, .PreYears = 20}, folder.Path());
    }
    // Fills column c of every year from a function of the year index.
    void SetValues(int c, float (*value)(int year)) {
        for (int k = 1; k <= 30; ++k) context->annual.AnnualValues[k][c] = value(k);
    }
    void RunNonParametric() {
        QuantileWorkspace work;
        ComputeNonParametricStats(*context, work, 20, 10, true);
        // The RVA step reads ReportStats, which must be filled before the call. The replacement
        // value below is taken from it.
        context->stats.ReportStats = context->stats.NonParametricStats;
        ComputeNonParametricRva(*context, work);
    }
    void RunParametric() {
        context->settings.ParametricAnalysisFlag = true;
        QuantileWorkspace work;
        ComputeParametricStats(*context, work, 20, 10);
        ComputeParametricRva(*context, work);
    }
    bool HasMessage(const std::string& text) const {
        for (int i = 0; i < context->messages.Count; ++i) {
            // The entry must start with the text and hold only trailing spaces after it.
            if (context->messages.Entries[i].rfind(text, 0) == 0 &&
                context->messages.Entries[i].find_last_not_of(' ') + 1 == text.size())
                return true;
        }
        return false;
    }

    test::TempFolder folder;
    std::unique_ptr<RunContext> context;
};

TEST_F(RvaTest, QuartileBoundariesGiveExpectedCountsAndAlteration) {
    // For pre values 1 to 20, P25 sits at position 5.25 and P75 at 15.75. Five pre years fall
    // below the low boundary, ten in the middle and five above it. Scaled to 10 post years this
    // gives 2.5, 5 and 2.5. Alteration is (observed - expected) / expected, so (10 - 2.5) / 2.5 =
    // 3 for the high category.
    SetValues(13, [](int k) { return k <= 20 ? static_cast<float>(k) : 100.0f + k; }); // post all above
    SetValues(14, [](int k) { return k <= 20 ? static_cast<float>(k) : 5.25f; }); // post on the low boundary
    RunNonParametric();
    const RvaTables& rva = context->rva;
    EXPECT_FLOAT_EQ(rva.RvaLowBoundary[13], 5.25f);
    EXPECT_FLOAT_EQ(rva.RvaHighBoundary[13], 15.75f);
    EXPECT_FLOAT_EQ(rva.ExpectedCount[RvaLow][13], 2.5f);
    EXPECT_FLOAT_EQ(rva.ExpectedCount[RvaMiddle][13], 5.0f);
    EXPECT_FLOAT_EQ(rva.ExpectedCount[RvaHigh][13], 2.5f);
    EXPECT_FLOAT_EQ(rva.ObservedCount[RvaHigh][13], 10.0f);
    EXPECT_FLOAT_EQ(rva.Alteration[RvaHigh][13], 3.0f);
    EXPECT_FLOAT_EQ(rva.Alteration[RvaLow][13], -1.0f);
    EXPECT_FLOAT_EQ(rva.Alteration[RvaMiddle][13], -1.0f);
    EXPECT_FLOAT_EQ(rva.ObservedCount[RvaMiddle][14], 10.0f); // a boundary value is in the middle
    EXPECT_FLOAT_EQ(rva.PeriodRanges[13].PreLow, 1.0f);
    EXPECT_FLOAT_EQ(rva.PeriodRanges[13].PostHigh, 130.0f);
}

// Constant values put every pre year in the middle, so 10 post years are expected there. The empty
// low category has nothing to divide by, so its alteration is the marker.
TEST_F(RvaTest, EmptyCategoryHasMissingAlterationAndMonthsLoseTheCounts) {
    SetValues(1, [](int) { return 5.0f; });
    SetValues(13, [](int) { return 5.0f; });
    RunNonParametric();
    const RvaTables& rva = context->rva;
    EXPECT_EQ(rva.ExpectedCount[RvaLow][13], 0.0f);
    EXPECT_EQ(rva.Alteration[RvaLow][13], Missing);
    EXPECT_FLOAT_EQ(rva.Alteration[RvaMiddle][13], 0.0f);
    // Column 1 gets the marker in every low entry, while column 13 reports an expected count of 0.
    for (float value : {rva.ExpectedCount[RvaLow][1], rva.ObservedCount[RvaLow][1], rva.Alteration[RvaLow][1]}) {
        EXPECT_EQ(value, Missing);
    }
    EXPECT_FLOAT_EQ(rva.ExpectedCount[RvaMiddle][1], 10.0f);
}

TEST_F(RvaTest, LowBoundaryBelowTheRangeIsReplacedWithAMessage) {
    // 50 - 50 asks for the 0th percentile, which comes out as 0 here. The boundary falls back to
    // ReportStats entry 2, the 25th percentile, and a message is added.
    context->settings.HiRVAlim = 50.0f; // the 0th percentile is 0, below every value
    RunNonParametric();
    EXPECT_EQ(context->rva.RvaLowBoundary[34], context->stats.ReportStats[2][1][34]);
    EXPECT_TRUE(
        HasMessage(" The lower RVA limit is outside the range of variability of parameter Base flow index"
                   "  The 25th percentile level will be used."));
}

TEST_F(RvaTest, ParametricBoundariesAndTheirReplacement) {
    // The pre years hold nineteen 10s and one 100, giving a mean of 14.5 and a sample SD of about
    // 20.1. The low limit, about -5.6, is below every value, so the 25th percentile of 10 replaces
    // it. The high limit is about 34.6.
    SetValues(13, [](int k) { return k == 20 ? 100.0f : 10.0f; }); // mean - 1 SD is below every value
    context->settings.HiRVAlim = 1.0f;
    RunParametric();
    EXPECT_FLOAT_EQ(context->rva.RvaLowBoundary[13], 10.0f); // the pre-impact 25th percentile
    EXPECT_GT(context->rva.RvaHighBoundary[13], 14.5f);
    EXPECT_TRUE(
        HasMessage(" The lower RVA limit is outside the range of variability of parameter Low pulse count"
                   ".  The 25th percentile level will be used."));
}

TEST_F(RvaTest, ParametricBoundaryFromMissingStatisticsLeavesTheParameterUncounted) {
    // With one pre-impact value there is no SD, so both boundaries stay missing. No category is
    // counted, and each alteration is the marker.
    SetValues(14, [](int k) { return k == 1 ? 7.0f : Missing; }); // one pre-impact value: no C.V.
    RunParametric();
    const RvaTables& rva = context->rva;
    EXPECT_EQ(rva.RvaLowBoundary[14], Missing);
    EXPECT_EQ(rva.RvaHighBoundary[14], Missing);
    for (int k : {RvaLow, RvaMiddle, RvaHigh}) {
        EXPECT_EQ(rva.ExpectedCount[k][14], 0.0f);
        EXPECT_EQ(rva.ObservedCount[k][14], 0.0f);
        EXPECT_EQ(rva.Alteration[k][14], Missing);
    }
}

} // namespace
} // namespace kro
