// The rank-based statistics of the significance trials must give exactly what
// the sort-based list statistics give, for ordinary values and for dates, for
// every trial of a batch, whichever way the members are selected.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "stats/BitWords.h"
#include "stats/DeviationFactors.h"
#include "stats/Quantiles.h"
#include "stats/TrialStatistics.h"

namespace kro {
namespace {

constexpr float Missing = DefaultMissingFlowValue;

TEST(BitWords, SelectAndTransposeAgreeWithBitByBitReading) {
    std::mt19937_64 random(7);
    for (int repeat = 0; repeat < 2000; ++repeat) {
        // Sparse, dense and random words.
        std::uint64_t x = random();
        if (repeat % 3 == 1) x &= random() & random();
        if (repeat % 3 == 2) x |= random() | random();
        if (x == 0) continue;
        std::vector<int> setBits;
        for (int bit = 0; bit < 64; ++bit) {
            if ((x >> bit) & 1) setBits.push_back(bit);
        }
        ASSERT_EQ(BitCount(x), static_cast<int>(setBits.size()));
        for (int r = 0; r < static_cast<int>(setBits.size()); ++r) {
            ASSERT_EQ(SelectInWord(x, r), setBits[r]) << x;
            if (HasBitDeposit()) {
                ASSERT_EQ(SelectInWordByDeposit(x, r), setBits[r]) << x;
            }
        }
    }
    std::uint64_t rows[64];
    for (auto& row : rows) row = random();
    std::uint64_t transposed[64];
    std::copy(rows, rows + 64, transposed);
    TransposeBits64(transposed);
    for (int i = 0; i < 64; ++i) {
        for (int j = 0; j < 64; ++j) ASSERT_EQ((transposed[j] >> i) & 1, (rows[i] >> j) & 1) << i << " " << j;
    }
}

// Random tables of up to 150 years with ties and missing values, dates drawn
// around a random centre so that every quarter can dominate. Each batch holds
// up to 64 trials drawn as the engine draws them (shuffled rows, the first
// ones pre-impact); some batches have periods that cover every year, some
// leave years out or let them overlap, some have one period only.
TEST(TrialStatistics, EqualsSortedListStatisticsBitForBit) {
    std::mt19937 random(12345);
    QuantileWorkspace work;
    auto table = std::make_unique<AnnualValueTable>();
    for (int repeat = 0; repeat < 120; ++repeat) {
        const int years = 1 + static_cast<int>(random() % 150);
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
        const int layout = repeat % 4; // 0 covering, 1 gaps and overlaps, 2 one period, 3 covering, one row pre
        int periodYears[2];
        int postFrom = 0;
        if (layout == 0 || layout == 3) {
            periodYears[0] = layout == 3 ? 1 : static_cast<int>(random() % (years + 1));
            periodYears[1] = years - std::min(periodYears[0], years);
            postFrom = periodYears[0];
        } else if (layout == 1) {
            periodYears[0] = static_cast<int>(random() % (years + 1));
            postFrom = static_cast<int>(random() % (years + 1));
            periodYears[1] = static_cast<int>(random() % (years - postFrom + 1));
        } else {
            periodYears[0] = years;
            periodYears[1] = 0;
        }
        TrialBatch batch;
        batch.Start(years, periodYears);
        const int trials = 1 + static_cast<int>(random() % TrialBatch::MaxTrials);
        std::vector<std::vector<int>> orders;
        std::vector<int> order(static_cast<std::size_t>(years));
        std::iota(order.begin(), order.end(), 0);
        for (int b = 0; b < trials; ++b) {
            std::shuffle(order.begin(), order.end(), random);
            const int trial = batch.AddTrial();
            batch.AddRows(trial, 0, order.data(), periodYears[0]);
            batch.AddRows(trial, 1, order.data() + postFrom, periodYears[1]);
            orders.push_back(order);
        }
        batch.Finish();
        ASSERT_EQ(batch.Complementary,
                  layout != 1 || (postFrom == periodYears[0] && postFrom + periodYears[1] == years));
        // Both ways of selecting members, where the processor has the bit deposit.
        TrialColumns byteCounts(*table, years, Missing, TrialColumns::Selection::ByteCounts);
        TrialColumns bitDeposit(*table, years, Missing, TrialColumns::Selection::BitDeposit);
        std::vector<TrialPeriods> got(static_cast<std::size_t>(trials));
        std::vector<TrialPeriods> deposited(static_cast<std::size_t>(trials));
        for (int c = 1; c <= ParameterCount; ++c) {
            byteCounts.Statistics(c, batch, got.data());
            if (HasBitDeposit()) {
                bitDeposit.Statistics(c, batch, deposited.data());
                ASSERT_EQ(std::memcmp(deposited.data(), got.data(), got.size() * sizeof(TrialPeriods)), 0)
                    << "repeat " << repeat << " c " << c;
            }
            for (int b = 0; b < trials; ++b) {
                for (int t = 0; t < 2; ++t) {
                    std::vector<float> list;
                    const int from = t == 0 ? 0 : postFrom;
                    for (int k = from; k < from + periodYears[t]; ++k) list.push_back((*table)[orders[b][k] + 1][c]);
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
                    SCOPED_TRACE(testing::Message()
                                 << "repeat " << repeat << " c " << c << " trial " << b << " t " << t << " n " << n);
                    const CentralStatistics& result = got[static_cast<std::size_t>(b)][static_cast<std::size_t>(t)];
                    ASSERT_EQ(result.P25, expected[2]);
                    ASSERT_EQ(result.P50, expected[3]);
                    ASSERT_EQ(result.P75, expected[4]);
                    ASSERT_EQ(result.Dispersion, expected[6]);
                }
            }
        }
    }
}

} // namespace
} // namespace kro
