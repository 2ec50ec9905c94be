// The annual summaries file, line by line, from a run on a real record.
#include <gtest/gtest.h>

#include "RealRecordRun.h"
#include "reports/ReportFields.h"
#include "reports/ReportLabels.h"

namespace kro {
namespace {

using namespace kro::test;

TEST(AnnualSummariesFile, LayoutOfARealRecordRun) {
    auto run = CompleteRun(ChoptankYears(), ChoptankParameters());
    ASSERT_TRUE(run->prepared);
    bool crlf = false;
    const auto lines = ReportLines(ReadWholeFile(run->folder.Path() / "output.ann"), crlf);
    EXPECT_TRUE(crlf);
    // Six title and header lines, one row for each of the three years, then four blank lines.
    ASSERT_EQ(lines.size(), 6u + 3u + 4u);

    // Titles: (144 - 29) div 2 blanks, then the 80-character field.
    EXPECT_EQ(lines[0], std::string(57, ' ') + "Kro Annual Summary Statistics" + std::string(51, ' '));
    const std::string title = "Choptank River near Greensboro, MD";
    // The station title is centred the same way, (144 - 34) / 2 = 55 blanks, but filled out to 128
    // characters instead of 80.
    EXPECT_EQ(lines[1], std::string((144 - title.size()) / 2, ' ') + title + std::string(128 - title.size(), ' '));
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[5], "");
    for (std::size_t i = 9; i < 13; ++i) EXPECT_EQ(lines[i], "") << i;

    std::array<int, 90> columns{};
    // AnnualColumnParameters fills columns with the parameter numbers the file prints, in order,
    // and returns their count, 67 here; each takes 15 characters after the 12-character year
    // field.
    ASSERT_EQ(AnnualColumnParameters(10, false, columns), 67);
    const std::string& header = lines[4];
    ASSERT_EQ(header.size(), 12u + 67u * 15u);
    EXPECT_EQ(header.substr(0, 27), "     Year        October   ");
    EXPECT_EQ(header.substr(header.size() - 15), "     Lfld1 fall");

    // Every value is the kept table's value as E15.7, in column order.
    const auto& values = run->context->annual.ReportValues;
    for (int position = 1; position <= 3; ++position) {
        const std::string& row = lines[5 + position];
        ASSERT_EQ(row.size(), 12u + 67u * 15u) << position;
        // Rows hold the years 2000 to 2002 in record order, positions 1 to 3 of the value table.
        EXPECT_EQ(row.substr(0, 12), FormatI(1999 + position, 12));
        for (int i = 0; i < 67; ++i) {
            EXPECT_EQ(row.substr(12 + 15 * i, 15), FormatE(values[position][columns[i]], 15, 7))
                << "year " << position << " parameter " << columns[i];
        }
    }
    // The drought year's 1-day minimum (0.0099 m3/s) reaches the report.
    EXPECT_NEAR(values[3][21], 0.0099f, 1e-4f);
}

TEST(AnnualSummariesFile, SecondSeasonAndJanuaryWaterYear) {
    auto keys = ChoptankParameters();
    // A water year from day 1 with two seasons widens the header from 67 to 89 columns, and the
    // months then start at January.
    keys.Set("WaterYearBeginDay", 1).Set("SeasonOneBeginDay", 1).Set("SeasonOneEndDay", 182);
    keys.Set("SeasonTwoBeginDay", 183).Set("SeasonTwoEndDay", 366);
    auto run = CompleteRun(ChoptankYears(), keys);
    ASSERT_TRUE(run->prepared);
    bool crlf = false;
    const auto lines = ReportLines(ReadWholeFile(run->folder.Path() / "output.ann"), crlf);
    ASSERT_GE(lines.size(), 7u);
    const std::string& header = lines[4];
    ASSERT_EQ(header.size(), 12u + 89u * 15u);
    EXPECT_EQ(header.substr(12, 15), "     January   ");
    EXPECT_EQ(header.substr(12 + 33 * 15, 15), "     Jan lowf  ");
    EXPECT_EQ(header.substr(header.size() - 15), "     Lfld2 fall");
}

} // namespace
} // namespace kro
