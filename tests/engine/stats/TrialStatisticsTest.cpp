// The selection used by the significance trials must give exactly what the
// sort-based list statistics give, for ordinary values and for dates.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "stats/Quantiles.h"
#include "stats/TrialStatistics.h"

namespace kro {
namespace {

constexpr float Missing = DefaultMissingFlowValue;

// Random lists of every length up to 120, with ties and missing values; dates
// are drawn around the turn of the year so that every quarter can dominate.
TEST(TrialStatistics, EqualsSortedListStatisticsBitForBit) {
    std::mt19937 random(12345);
    QuantileWorkspace work;
    for (bool isDate : {false, true}) {
        for (int n = 0; n <= 120; ++n) {
            for (int repeat = 0; repeat < 20; ++repeat) {
                std::vector<float> values(static_cast<std::size_t>(n) + 1);
                const int centre = static_cast<int>(random() % 366);
                for (int i = 0; i < n; ++i) {
                    const unsigned draw = random();
                    if (draw % 11 == 0) {
                        values[i] = Missing;
                    } else if (isDate) {
                        values[i] = static_cast<float>((centre + static_cast<int>(draw % 200)) % 400 + 1);
                    } else {
                        values[i] = (draw % 3 == 0) ? 5.0f : static_cast<float>(draw % 1000) / 7.0f;
                    }
                }
                PercentileSet expected{};
                if (isDate) {
                    if (n == 0) expected.fill(Missing);
                    else CircularPercentiles(n, values.data(), work, expected);
                } else {
                    ListPercentiles(n, values.data(), work, expected);
                }
                std::vector<float> scratch = values;
                const CentralStatistics got = TrialCentralStatistics(scratch.data(), n, isDate, Missing);
                ASSERT_EQ(got.P25, expected[2]) << "n=" << n << " date=" << isDate;
                ASSERT_EQ(got.P50, expected[3]) << "n=" << n << " date=" << isDate;
                ASSERT_EQ(got.P75, expected[4]) << "n=" << n << " date=" << isDate;
                ASSERT_EQ(got.Dispersion, expected[6]) << "n=" << n << " date=" << isDate;
            }
        }
    }
}

} // namespace
} // namespace kro
