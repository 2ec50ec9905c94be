// The quantile rule, percentiles of raw lists and the list statistics.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include "stats/Quantiles.h"

namespace kro {
namespace {

// Every list function tested here skips values equal to this marker, and several results come back
// as the marker itself when too few valid values remain.
constexpr float Missing = DefaultMissingFlowValue;
constexpr float Tolerance = 1e-4f;

// All of these cases fit a position of p(n+1) in the sorted list, interpolated linearly between
// neighbours and held at x(1) below the first. For four values at 0.5 the position is 2.5, giving
// 2.5; for five values at 0.1 it is 0.6, held at 3; for twenty squares at 0.9 it is 18.9.
TEST(Quantiles, RuleMatchesTheStatedOrderStatistics) {
    const std::vector<float> four{1, 2, 3, 4};
    EXPECT_FLOAT_EQ(Quantile(4, four.data(), 0.5f), 2.5f); // mean of the middle two
    const std::vector<float> five{3, 4, 5, 6, 7};
    EXPECT_FLOAT_EQ(Quantile(5, five.data(), 0.1f), 3.0f); // x(1)
    std::vector<float> twenty(20);
    for (int i = 0; i < 20; ++i) twenty[i] = static_cast<float>((i + 1) * (i + 1));
    // x(18) + 0.9 (x(19) - x(18)) = 324 + 0.9 x 37
    EXPECT_NEAR(Quantile(20, twenty.data(), 0.9f), 324.0f + 0.9f * 37.0f, Tolerance);
    // An exact position stands on one value, also just below a whole number.
    const std::vector<float> nine{1, 2, 3, 4, 5, 6, 7, 8, 9};
    // 0.9f times 10 may come out a hair under 9 in float, yet the exact value 9 is expected, so a
    // rounding error must not move the result.
    EXPECT_FLOAT_EQ(Quantile(9, nine.data(), 0.9f), 9.0f);
    EXPECT_FLOAT_EQ(Quantile(9, nine.data(), 0.1f), 1.0f);
}

TEST(Quantiles, ListPercentilesOfTwoValues) {
    QuantileWorkspace work;
    const std::vector<float> values{20, Missing, 10};
    PercentileSet stats{};
    ListPercentiles(3, values.data(), work, stats);
    EXPECT_FLOAT_EQ(stats[1], 10.0f);
    EXPECT_FLOAT_EQ(stats[2], 10.0f);
    EXPECT_FLOAT_EQ(stats[3], 15.0f);
    EXPECT_FLOAT_EQ(stats[4], 20.0f);
    EXPECT_FLOAT_EQ(stats[5], 20.0f);
    EXPECT_NEAR(stats[6], 10.0f / 15.0f, 1e-6f);
}

TEST(Quantiles, ListPercentilesEdgeCounts) {
    QuantileWorkspace work;
    PercentileSet stats{};
    // Preset so the test can see whether a call with no values writes entry 6.
    stats[6] = 42.0f;
    ListPercentiles(0, nullptr, work, stats);
    EXPECT_EQ(stats[1], 0.0f);
    EXPECT_EQ(stats[5], 0.0f);
    EXPECT_EQ(stats[6], 42.0f); // left as it was

    // With a single valid value only the median is filled. Every other entry, dispersion included,
    // becomes the marker.
    const std::vector<float> one{Missing, 7.0f};
    ListPercentiles(2, one.data(), work, stats);
    EXPECT_EQ(stats[3], 7.0f);
    for (int s : {1, 2, 4, 5, 6}) EXPECT_EQ(stats[s], Missing) << s;

    // Valid values 0, 0, 0, 5 give P25 0, median 0 and P75 3.75. The division by a zero median is
    // avoided.
    const std::vector<float> zeroMedian{0, 0, 0, 5};
    ListPercentiles(4, zeroMedian.data(), work, stats);
    EXPECT_EQ(stats[3], 0.0f);
    EXPECT_EQ(stats[6], 0.0f); // dispersion of a zero median is 0, not missing
}

TEST(Quantiles, PercentileEdgeRules) {
    QuantileWorkspace work;
    // Both the missing marker and NoDayValue are skipped. With nothing left, a zero percent
    // returns 0 and any other percent returns the marker.
    const std::vector<float> allMissing{Missing, Missing, NoDayValue};
    EXPECT_EQ(Percentile(0.0f, allMissing.data(), 3, work), 0.0f);
    EXPECT_EQ(Percentile(50.0f, allMissing.data(), 3, work), Missing);

    // One valid value answers the 50th percentile only.
    const std::vector<float> one{Missing, 8.0f, NoDayValue};
    EXPECT_EQ(Percentile(50.0f, one.data(), 3, work), 8.0f);
    EXPECT_EQ(Percentile(75.0f, one.data(), 3, work), Missing);

    // The valid values are 1, 3, 5 and 9. Percents outside 0 to 100 are held at the smallest or
    // largest of them.
    const std::vector<float> several{5, 1, Missing, 9, 3};
    EXPECT_EQ(Percentile(-10.0f, several.data(), 5, work), 1.0f);
    EXPECT_EQ(Percentile(100.0f, several.data(), 5, work), 9.0f);
    EXPECT_EQ(Percentile(150.0f, several.data(), 5, work), 9.0f);
    // Huge percents from a parameter file stay on the ends instead of overflowing the index.
    EXPECT_EQ(Percentile(3e38f, several.data(), 5, work), 9.0f);
    EXPECT_EQ(Percentile(-3e38f, several.data(), 5, work), 1.0f);
    // NaN lands on the low end.
    EXPECT_EQ(Percentile(std::numeric_limits<float>::quiet_NaN(), several.data(), 5, work), 1.0f);
}

// Percentile, which selects, must match Quantile on a sorted copy exactly. The fixed seed repeats
// the same draws, and flooring the draws makes ties.
TEST(Quantiles, SelectionGivesTheSameValuesAsTheSortedRule) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> flow(0.0f, 1000.0f);
    QuantileWorkspace work;
    for (int n : {2, 3, 17, 366, 1001}) {
        std::vector<float> values(n);
        for (float& v : values) v = std::floor(flow(random)); // ties included
        std::vector<float> sorted = values;
        SortAscending(n, sorted.data());
        for (float p : {1.0f, 10.0f, 25.0f, 33.3f, 50.0f, 75.0f, 90.0f, 99.0f}) {
            // Percentile takes a percent and Quantile a fraction, hence p / 100. Exact equality is
            // required.
            EXPECT_EQ(Percentile(p, values.data(), n, work), Quantile(n, sorted.data(), p / 100.0f)) << n << " " << p;
        }
    }
}

TEST(Quantiles, PercentileBandLimits) {
    MessageList messages;
    const std::vector<float> list{Missing, 40, 10, Missing, 30, 20};
    // Each call copies the list, since the band reorders values in place and later calls must
    // start from the same order.
    const auto band = [&](int n, float w) {
        std::vector<float> values = list; // worked out in place
        return PercentileBand(n, values.data(), w, Missing, messages);
    };
    // The valid values are 10, 20, 30 and 40. A half-width of 25 asks for the 25th and 75th
    // percentiles, at positions 1.25 and 3.75, giving 12.5 and 37.5.
    const PercentileBounds quartiles = band(6, 25.0f);
    EXPECT_FLOAT_EQ(quartiles.Low, 12.5f);
    EXPECT_FLOAT_EQ(quartiles.High, 37.5f);
    // At 0 and 100 percent the low bound is 0, not the smallest value 10, while the high bound is
    // the largest value.
    const PercentileBounds full = band(6, 50.0f);
    EXPECT_EQ(full.Low, 0.0f);
    EXPECT_EQ(full.High, 40.0f);
    EXPECT_EQ(messages.Count, 0);
    // 50 + 60 is past 100 percent. One message is added, and both bounds become the smallest and
    // largest valid values.
    const PercentileBounds beyond = band(6, 60.0f);
    EXPECT_EQ(beyond.Low, 10.0f);
    EXPECT_EQ(beyond.High, 40.0f);
    ASSERT_EQ(messages.Count, 1);
    // Only the first 36 characters, the length of the expected text, are compared.
    EXPECT_EQ(messages.Entries[0].substr(0, 36), "ERROR: Percentile flood level > 100%");
    const PercentileBounds empty = band(0, 25.0f);
    EXPECT_EQ(empty.Low, 0.0f);
    EXPECT_EQ(empty.High, 0.0f);
}

// A valid value above the missing marker (a large flood in ML/day) keeps its
// place among the valid values: sorting every value and keeping the first m
// would put the marker 999999 in its place.
TEST(Quantiles, ValidValuesAboveTheMissingMarkerKeepTheirPlace) {
    QuantileWorkspace work;
    MessageList messages;
    const std::vector<float> values{2000000, Missing, 10, 20, 30}; // valid: 10, 20, 30, 2 000 000
    PercentileSet stats{};
    ListPercentiles(5, values.data(), work, stats);
    EXPECT_FLOAT_EQ(stats[1], 10.0f);
    // The median of 10, 20, 30 and 2 000 000 is 25. P75 at position 3.75 moves three quarters of
    // the way from 30 to the large value.
    EXPECT_FLOAT_EQ(stats[3], 25.0f);
    EXPECT_FLOAT_EQ(stats[4], 30.0f + 0.75f * (2000000.0f - 30.0f));
    EXPECT_FLOAT_EQ(stats[5], 2000000.0f);
    std::vector<float> reordered = values; // the band is worked out in place
    // Positions 0.5 and 4.5 are held at the first and last of the four valid values.
    const PercentileBounds band = PercentileBand(5, reordered.data(), 40.0f, Missing, messages); // 10th and 90th
    EXPECT_FLOAT_EQ(band.Low, 10.0f);
    EXPECT_FLOAT_EQ(band.High, 2000000.0f);
    EXPECT_EQ(messages.Count, 0);
}

TEST(Quantiles, CircularPercentilesAroundTheYearEnd) {
    QuantileWorkspace work;
    PercentileSet stats{};
    // Dates 3 and 5 are shifted to 369 and 371, so the sorted list is 360, 362, 364, 369, 371. P25
    // at position 1.5 is 361 and P75 at 4.5 is 370. The dispersion divides their spread by 366.
    const std::vector<float> dates{360, 362, 364, 3, 5};
    // The returned flag is 0 for these close dates and 1 for the scattered list below.
    EXPECT_EQ(CircularPercentiles(5, dates.data(), work, stats), 0.0f);
    EXPECT_FLOAT_EQ(stats[3], 364.0f);
    EXPECT_FLOAT_EQ(stats[1], 360.0f);
    EXPECT_FLOAT_EQ(stats[5], 5.0f); // 371 brought back into the year
    // P25 = 361, P75 = 370 -> spread 9 days
    EXPECT_NEAR(stats[6], 9.0f / 366.0f, 1e-6f);

    // Dominant first quarter: late dates move below zero and back.
    const std::vector<float> early{2, 4, 6, 365, 732}; // 732 reduces to 366
    // With 365 and 366 moved to -1 and 0, the sorted list is -1, 0, 2, 4, 6. The median is 2, and
    // entry 1 is -1 brought back to 365.
    CircularPercentiles(5, early.data(), work, stats);
    EXPECT_FLOAT_EQ(stats[3], 2.0f);
    EXPECT_FLOAT_EQ(stats[1], 365.0f);

    const std::vector<float> scattered{10, 20, 30, 200, 40};
    EXPECT_EQ(CircularPercentiles(5, scattered.data(), work, stats), 1.0f);

    // A single valid date gives flag 0 and a median equal to that date. The other entries become
    // the marker.
    const std::vector<float> single{Missing, 120};
    EXPECT_EQ(CircularPercentiles(2, single.data(), work, stats), 0.0f);
    EXPECT_EQ(stats[3], 120.0f);
    EXPECT_EQ(stats[1], Missing);
    EXPECT_EQ(stats[6], Missing);
}

TEST(Quantiles, ListMeanCV) {
    const std::vector<float> values{2, 4, Missing, 6};
    // The marker is skipped. 2, 4 and 6 have mean 4 and sample SD 2, so CV is 2 / 4.
    const MeanAndCV stats = ListMeanCV(4, values.data(), Missing);
    EXPECT_FLOAT_EQ(stats.Mean, 4.0f);
    EXPECT_FLOAT_EQ(stats.CV, 0.5f); // SD 2
    const std::vector<float> one{Missing, 3};
    EXPECT_EQ(ListMeanCV(2, one.data(), Missing).Mean, 3.0f);
    EXPECT_EQ(ListMeanCV(2, one.data(), Missing).CV, Missing);
    // A zero mean gives CV 0 rather than a division by zero.
    const std::vector<float> zeroMean{-1, 1};
    EXPECT_EQ(ListMeanCV(2, zeroMean.data(), Missing).CV, 0.0f);
}

TEST(Quantiles, CircularMeanCV) {
    QuantileWorkspace work;
    MessageList messages;
    const std::vector<float> dates{365, 1};
    const MeanAndCV around = CircularMeanCV(2, dates.data(), work, messages);
    EXPECT_FLOAT_EQ(around.Mean, 366.0f); // tie of Q1 and Q4: Q4 wins, 1 -> 367
    // The sample SD of 365 and 367 is √2. The CV here divides by the 366-day year, not by the
    // mean.
    EXPECT_NEAR(around.CV, std::sqrt(2.0f) / 366.0f, 1e-6f);
    EXPECT_EQ(around.ScatterFlag, 0.0f);

    const std::vector<float> later{364, 366, 4, 10};
    // 4 and 10 become 370 and 376. (364 + 366 + 370 + 376) / 4 = 369, brought back to 3.
    EXPECT_FLOAT_EQ(CircularMeanCV(4, later.data(), work, messages).Mean, 3.0f); // 369 - 366
    EXPECT_EQ(messages.Count, 0);

    const std::vector<float> wide{1, 2, 3, 250, 260, 270, 80, 85, 90, 91};
    // Dates spread over several quarters of the year raise the scatter flag.
    const MeanAndCV wideStats = CircularMeanCV(10, wide.data(), work, messages);
    EXPECT_EQ(wideStats.ScatterFlag, 1.0f);

    const std::vector<float> single{Missing, 200};
    const MeanAndCV one = CircularMeanCV(2, single.data(), work, messages);
    EXPECT_EQ(one.Mean, 200.0f);
    EXPECT_EQ(one.CV, Missing);
}

} // namespace
} // namespace kro
