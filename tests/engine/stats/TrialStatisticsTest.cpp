// The rank-based statistics of the significance trials must give exactly what
// the sort-based list statistics give, for ordinary values and for dates.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "stats/DeviationFactors.h"
#include "stats/Quantiles.h"
#include "stats/TrialStatistics.h"

namespace kro {
namespace {

constexpr float Missing = DefaultMissingFlowValue;

// Random tables of up to 120 years with ties and missing values, and random
// period masks (a year may belong to one period, both or neither); dates are
// drawn around a random centre so that every quarter can dominate.
TEST(TrialStatistics, EqualsSortedListStatisticsBitForBit) {
    std::mt19937 random(12345);
    QuantileWorkspace work;
    auto table = std::make_unique<std::array<ParameterRow, MaxYears + 2>>();
    for (int repeat = 0; repeat < 300; ++repeat) {
        const int years = 1 + static_cast<int>(random() % 120);
        for (int c = 1; c <= ParameterCount; ++c) {
            const int centre = static_cast<int>(random() % 366);
            for (int k = 1; k <= years; ++k) {
                const unsigned draw = random();
                float& v = (*table)[k][c];
                if (draw % 11 == 0) {
                    v = Missing;
                } else if (IsDateParameter(c)) {
                    v = static_cast<float>((centre + static_cast<int>(draw % 200)) % 400 + 1) +
                        (draw % 5 == 0 ? 0.5f : 0.0f);
                } else {
                    v = (draw % 3 == 0) ? 5.0f : static_cast<float>(draw % 1000) / 7.0f;
                }
            }
        }
        std::vector<std::uint8_t> mask(static_cast<std::size_t>(years));
        int periodYears[2] = {0, 0};
        for (auto& m : mask) {
            m = static_cast<std::uint8_t>(repeat % 10 == 0 ? InPrePeriod : random() % 4); // some runs have one period
            if (m & InPrePeriod) ++periodYears[0];
            if (m & InPostPeriod) ++periodYears[1];
        }
        TrialColumns columns(*table, years, Missing);
        for (int c = 1; c <= ParameterCount; ++c) {
            CentralStatistics got[2];
            columns.Statistics(c, mask.data(), periodYears, got);
            for (int t = 0; t < 2; ++t) {
                std::vector<float> list;
                for (int k = 1; k <= years; ++k) {
                    if (mask[k - 1] & (t == 0 ? InPrePeriod : InPostPeriod)) list.push_back((*table)[k][c]);
                }
                const int n = static_cast<int>(list.size());
                PercentileSet expected{};
                if (IsDateParameter(c)) {
                    if (n == 0)
                        expected.fill(Missing);
                    else
                        CircularPercentiles(n, list.data(), work, expected);
                } else {
                    ListPercentiles(n, list.data(), work, expected);
                }
                SCOPED_TRACE(testing::Message() << "repeat " << repeat << " c " << c << " t " << t << " n " << n);
                ASSERT_EQ(got[t].P25, expected[2]);
                ASSERT_EQ(got[t].P50, expected[3]);
                ASSERT_EQ(got[t].P75, expected[4]);
                ASSERT_EQ(got[t].Dispersion, expected[6]);
            }
        }
    }
}

} // namespace
} // namespace kro
