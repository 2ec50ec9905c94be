// Report labels, block order and month rotation.
#include <gtest/gtest.h>

#include "reports/ReportLabels.h"

namespace kro {
namespace {

// Spot checks pin exact text, so labels 60 and 82, which differ only in spacing and case, catch a
// relabelling that keeps the width.
TEST(ReportLabels, EveryLabelHasItsFixedWidth) {
    for (int parameter = 0; parameter <= 90; ++parameter) {
        EXPECT_EQ(ReportLabel(parameter).size(), 20u) << parameter;
        EXPECT_EQ(ShortLabel(parameter).size(), 10u) << parameter;
    }
    EXPECT_EQ(ReportLabel(0), "                Year");
    EXPECT_EQ(ReportLabel(60), "Small Flood freq.   ");
    EXPECT_EQ(ReportLabel(82), "Small Flood  freq.  ");
    EXPECT_EQ(ReportLabel(86), "Large flood dur.    ");
    EXPECT_EQ(ShortLabel(77), "High2 Rise");
    EXPECT_EQ(ShortLabel(68), "Lfld1 fall");
}

// Month parameters count from October as 1, so January is 4. A water year beginning in January
// therefore runs 4 to 12, then 1 to 3. Days 91 and 92 fall on either side of the step from March
// to April.
TEST(ReportLabels, MonthsRotateToTheWaterYearsFirstMonth) {
    struct Case {
        float beginDay;
        int firstMonth;
        int firstParameter;
        int lastParameter;
    };
    for (const Case& c : {Case{275, 10, 1, 12}, Case{1, 1, 4, 3}, Case{92, 4, 7, 6}, Case{91, 3, 6, 5}}) {
        const int month = FirstMonthOfWaterYear(c.beginDay);
        EXPECT_EQ(month, c.firstMonth) << c.beginDay;
        const BlockParameters months = ParametersOfBlock(ReportBlock::Group1, month);
        ASSERT_EQ(months.Count, 12);
        EXPECT_EQ(months.Parameters[0], c.firstParameter) << c.beginDay;
        EXPECT_EQ(months.Parameters[11], c.lastParameter) << c.beginDay;
        // The EFC low-flow block rotates the same way, its parameters 34 higher than the months.
        EXPECT_EQ(ParametersOfBlock(ReportBlock::EfcLowFlows, month).Parameters[0], c.firstParameter + 34);
    }
}

TEST(ReportLabels, AnnualColumnsFollowTheBlockOrder) {
    std::array<int, 90> columns{};
    // From October with the flag off there are 67 columns: Group #2 starts at index 12, Group #5
    // runs 18, 17, 20, and EFC low flows follow from 35 (October's 1 plus 34). Parameter 19 never
    // appears, and the flag adds 22 columns.
    ASSERT_EQ(AnnualColumnParameters(10, false, columns), 67);
    EXPECT_EQ(columns[0], 1);
    EXPECT_EQ(columns[12], 21); // Group #2 after the months
    EXPECT_EQ(columns[30], 18); // Group #5: 18, 17, 20
    EXPECT_EQ(columns[32], 20);
    EXPECT_EQ(columns[33], 35);
    EXPECT_EQ(columns[66], 68);
    for (int i = 0; i < 67; ++i) EXPECT_NE(columns[i], 19);
    ASSERT_EQ(AnnualColumnParameters(10, true, columns), 89);
    EXPECT_EQ(columns[88], 90);
}

} // namespace
} // namespace kro
