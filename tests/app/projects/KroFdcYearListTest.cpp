// The analysis form's flow-duration year lists and excluded-year strings.
#include "projects/KroFdcYearList.h"

#include <gtest/gtest.h>

namespace {
// Says every year has data, so no year is left out.
bool Always(int) { return true; }
} // namespace

// 1950 to 2000 gives 51 entries, index 10 being 1960; unticking 1960 first still gives 1955,1960,
// so the text follows list order.
TEST(KroFdcYearList, UntickedYearsBecomeTheExcludedStringInListOrder) {
    QList<KroFdcYear> years = KroFdcYearList(1950, 2000, Always, QString());
    ASSERT_EQ(years.size(), 51);
    EXPECT_EQ(KroFdcCountText(years), "51 of 51 selected (all)");
    years[10].Ticked = false; // 1960
    years[5].Ticked = false; // 1955
    EXPECT_EQ(KroExcludedYearsText(years), "1955,1960");
    EXPECT_EQ(KroFdcCountText(years), "49 of 51 selected");
}

TEST(KroFdcYearList, YearsWithoutDataAreLeftOutAndStoredExclusionsUnticked) {
    const auto hasData = [](int year) { return year != 1953; };
    // 1953 lacks data and is absent; 1951 and 1954 come back unticked despite the space, while
    // 1990 and x are dropped.
    const QList<KroFdcYear> years = KroFdcYearList(1950, 1955, hasData, QStringLiteral("1951, 1954,1990,x"));
    const QList<KroFdcYear> expected = {{1950, true}, {1951, false}, {1952, true}, {1954, false}, {1955, true}};
    EXPECT_EQ(years, expected);
    EXPECT_EQ(KroExcludedYearsText(years), "1951,1954"); // a year outside the period is dropped
    EXPECT_EQ(KroFdcCountText({}), "0 of 0 selected (all)");
}
