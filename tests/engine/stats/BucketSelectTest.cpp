// Order statistics of long lists picked by buckets equal those of a sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "stats/BucketSelect.h"

namespace kro {
namespace {

TEST(BucketSelect, EveryRankAndTheNextEqualASortedCopyWhateverTheValues) {
    std::mt19937 random(20261214);
    std::lognormal_distribution<float> flow(6.0f, 1.5f);
    const struct {
        const char* name;
        float (*draw)(std::mt19937&, std::lognormal_distribution<float>&);
    } lists[] = {
        {"flows", [](std::mt19937& r, std::lognormal_distribution<float>& f) { return f(r); }},
        // a dry river: most days 0 (some written -0), the rest few distinct flows
        {"mostly zero",
         [](std::mt19937& r, std::lognormal_distribution<float>&) {
             const unsigned u = r() % 10;
             return u < 5 ? 0.0f : u < 7 ? -0.0f : static_cast<float>(r() % 4) * 0.25f;
         }},
        {"signed", [](std::mt19937& r, std::lognormal_distribution<float>& f) { return r() % 2 ? f(r) : -f(r); }},
        // one value nearly everywhere: one bucket holds the whole list
        {"one bucket",
         [](std::mt19937& r, std::lognormal_distribution<float>&) { return 1000.0f + static_cast<float>(r() % 3); }},
    };
    for (const auto& list : lists) {
        for (const int m : {BucketSelectFrom, 20000}) {
            std::vector<float> values(static_cast<std::size_t>(m));
            for (float& v : values) v = list.draw(random, flow);
            std::vector<float> sorted = values;
            std::sort(sorted.begin(), sorted.end());
            const std::vector<float> before = values;
            for (int r : {0, 1, m / 10, m / 4, m / 2, 3 * m / 4, m - 2, m - 1}) {
                const bool wantNext = r + 1 < m;
                const OrderStatisticPair pair = SelectOrderStatistic(values.data(), m, r, wantNext);
                EXPECT_EQ(pair.value, sorted[static_cast<std::size_t>(r)]) << list.name << " m=" << m << " r=" << r;
                if (wantNext) {
                    EXPECT_EQ(pair.next, sorted[static_cast<std::size_t>(r + 1)])
                        << list.name << " m=" << m << " r=" << r;
                }
            }
            EXPECT_EQ(values, before) << "the list keeps its order";
        }
    }
}

// The rank's neighbour in the next non-empty bucket: each value here has a
// bucket of its own, with empty buckets between.
TEST(BucketSelect, TheNextValueMayLieInALaterBucket) {
    std::vector<float> values;
    for (int k = 0; k < BucketSelectFrom; ++k) values.push_back(static_cast<float>(1 << (k % 20)));
    std::vector<float> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    for (int r = 0; r + 1 < static_cast<int>(values.size()); r += 97) {
        const OrderStatisticPair pair = SelectOrderStatistic(values.data(), static_cast<int>(values.size()), r, true);
        EXPECT_EQ(pair.value, sorted[static_cast<std::size_t>(r)]) << r;
        EXPECT_EQ(pair.next, sorted[static_cast<std::size_t>(r + 1)]) << r;
    }
}

} // namespace
} // namespace kro
