// The test helper that writes daily flow files must match the application's
// layout, or every end-to-end engine test would read something else.
#include <gtest/gtest.h>

#include "support/DailyFlowFile.h"
#include "support/ParameterFile.h"

namespace {

using kro::test::FlowCell;

// Covers a plain value, the missing marker, the non-existent-day marker, zero, and a negative
// exponent.
TEST(DailyFlowFileHelper, CellsUseTenSignificantDigitsAndAShortSignedExponent) {
    EXPECT_EQ(FlowCell(12.5f), "    1.250000000E+1");
    EXPECT_EQ(FlowCell(999999.0f), "    9.999990000E+5");
    EXPECT_EQ(FlowCell(-999999.0f), "   -9.999990000E+5");
    EXPECT_EQ(FlowCell(0.0f), "    0.000000000E+0");
    EXPECT_EQ(FlowCell(0.0625f), "    6.250000000E-2");
}

// Three years give 3 * 18 + 2 = 56 characters per line over 367 lines, so the row of water day d
// starts at offset 56 * d.
TEST(DailyFlowFileHelper, ThreeYearTableHasFiftySixCharacterLinesAndMarksMissingFebruaryTwentyNinth) {
    const auto years = kro::test::FlowYearsFromDates({{1993, 10, 1, 5.0f}, {1995, 9, 30, 7.0f}, {1996, 2, 29, 9.0f}});
    ASSERT_EQ(years.size(), 3u);
    const std::string text = kro::test::DailyFlowFileText(years);
    EXPECT_EQ(text.size(), 367u * 56u);
    EXPECT_EQ(text.substr(0, 56), "              1994              1995              1996\r\n");
    EXPECT_EQ(text.substr(56, 18), FlowCell(5.0f)); // 1 Oct 1993: water day 1 of 1994
    EXPECT_EQ(text.substr(56 * 366 + 18, 18), FlowCell(7.0f)); // 30 Sep 1995: day 366 of 1995
    // Offset 74 is day 1 of 1995; no flow was given for that day, so it stays Missing.
    EXPECT_EQ(text.substr(74, 18), FlowCell(kro::test::Missing));
    const std::size_t day152 = 56 * 152;
    EXPECT_EQ(text.substr(day152, 18), FlowCell(kro::test::NoDay)); // 1994 has no 29 Feb
    // Offset 36 into the row is the third column, 1996, whose 29 February exists.
    EXPECT_EQ(text.substr(day152 + 36, 18), FlowCell(9.0f)); // 29 Feb 1996
}

TEST(ParameterFileHelper, WritesTheGroupWithValuesAsTheApplicationDoes) {
    kro::test::ParameterFile file;
    file.Set("TwoPeriodAnalysisFlag", false)
        .Set("ImpactYear", 1970)
        .Set("HiPulseLvl", 12.5)
        .Quoted("ReportTitle", "Test");
    // Setting ImpactYear again changes its value but keeps it as the second line.
    file.Set("ImpactYear", 1971);
    // Booleans print as F, doubles in shortest form, and quoted text in single quotes.
    EXPECT_EQ(file.Text(),
              "&initial\r\nTwoPeriodAnalysisFlag=F\r\nImpactYear=1971\r\nHiPulseLvl=12.5\r\n"
              "ReportTitle='Test'\r\n/\r\n");
}

} // namespace
