// The selection leaves what std::nth_element leaves: the sorted value at the
// nth place, none larger before it and none smaller after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "stats/BranchlessSelect.h"

namespace kro {
namespace {

// Each kind of list is built at several sizes and selected at many places. The fixed seed makes
// the random kinds draw the same lists on every run, so a failure can be repeated.
TEST(BranchlessSelect, EveryPlaceOfEveryKindOfListHoldsItsSortedValue) {
    std::mt19937 random(20261214);
    const struct {
        const char* name;
        // The generator gets the position i and the length n, so that the ascending, descending
        // and organ-pipe kinds can depend on place, while the random kinds draw from the shared
        // engine.
        float (*value)(std::mt19937&, int i, int n);
    } kinds[] = {
        {"random", [](std::mt19937& r, int, int) { return static_cast<float>(r() % 100000) / 7.0f; }},
        {"few values", [](std::mt19937& r, int, int) { return static_cast<float>(r() % 3); }},
        {"all equal", [](std::mt19937&, int, int) { return 5.0f; }},
        {"ascending", [](std::mt19937&, int i, int) { return static_cast<float>(i); }},
        {"descending", [](std::mt19937&, int i, int n) { return static_cast<float>(n - i); }},
        {"organ pipe", [](std::mt19937&, int i, int n) { return static_cast<float>(std::min(i, n - i)); }},
        {"signed zeros", [](std::mt19937& r, int, int) { return r() % 2 ? -0.0f
                                                             : r() % 2  ? 0.0f
                                                                        : -1.0f; }},
    };
    for (const auto& kind : kinds) {
        for (const int n : {1, 2, 3, 16, 17, 31, 100, 365, 1000}) {
            std::vector<float> values(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) values[static_cast<std::size_t>(i)] = kind.value(random, i, n);
            std::vector<float> sorted = values;
            std::sort(sorted.begin(), sorted.end());
            // Above 100 values only every seventh place is checked, and below that every place is.
            // For n = 365 that gives k = 0, 7, …, 364: 53 places.
            for (int k = 0; k<n; k += n> 100 ? 7 : 1) {
                // Each selection starts from a fresh copy, so the order one k leaves behind never
                // feeds the next check.
                std::vector<float> work = values;
                float* nth = work.data() + k;
                SelectNth(work.data(), nth, work.data() + n);
                const std::string where =
                    std::string(kind.name) + " n=" + std::to_string(n) + " k=" + std::to_string(k);
                ASSERT_EQ(*nth, sorted[static_cast<std::size_t>(k)]) << where;
                // The test is written as !(*nth < v) rather than v <= *nth. Because -0 and 0
                // compare equal, either sign may then sit on either side of nth.
                ASSERT_TRUE(std::all_of(work.data(), nth, [&](float v) { return !(*nth < v); })) << where;
                ASSERT_TRUE(std::all_of(nth, work.data() + n, [&](float v) { return !(v < *nth); })) << where;
                std::sort(work.begin(), work.end());
                // Sorting what the selection left and comparing it with the sorted copy shows that
                // the values were only moved. Float equality cannot tell -0 from 0 here.
                ASSERT_EQ(work, sorted) << where << ": the values stay the same";
            }
        }
    }
}

} // namespace
} // namespace kro
