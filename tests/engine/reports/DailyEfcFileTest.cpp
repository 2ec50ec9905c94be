// The daily EFC file: its path, and its lines from a run on a real record.
#include <gtest/gtest.h>

#include "RealRecordRun.h"
#include "reports/DailyEfcFile.h"
#include "reports/ReportFields.h"

namespace kro {
namespace {

using namespace kro::test;

// The expected names trim trailing blanks, drop a final ".ann" and append "EFCDaily.txt"; the last
// case keeps a dot in a folder name and appends to a name that has no extension.
TEST(DailyEfcFile, PathFollowsTheAnnualSummariesFile) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"/runs/a/output.ann", "/runs/a/outputEFCDaily.txt"},
        {"c:\\temp\\Previous.ann", "c:\\temp\\PreviousEFCDaily.txt"},
        {"output.ann      ", "outputEFCDaily.txt"},
        {"/runs/v1.2/output", "/runs/v1.2/outputEFCDaily.txt"},
    };
    for (const auto& [summaries, daily] : cases) EXPECT_EQ(DailyEfcFilePath(summaries), daily) << summaries;
}

TEST(DailyEfcFile, LayoutOfARealRecordRun) {
    auto run = CompleteRun(ChoptankYears(), ChoptankParameters());
    ASSERT_TRUE(run->prepared);
    bool crlf = false;
    const auto lines = ReportLines(ReadWholeFile(run->folder.Path() / "outputEFCDaily.txt"), crlf);
    EXPECT_TRUE(crlf);
    // One header line plus 366 day slots for each of the three water years, so every year has a
    // slot for 29 February whether or not that day exists.
    ASSERT_EQ(lines.size(), 1u + 3u * 366u);
    EXPECT_EQ(lines[0], "        day      flow       EFC interpolated");

    const RunContext& context = *run->context;
    int codesSeen[5] = {};
    for (int day = 1; day <= 3 * 366; ++day) {
        const std::string& line = lines[static_cast<std::size_t>(day)];
        // Fifty-eight characters: a blank, then day 10, flow 15, code 10, 12 blanks, flag 1, year
        // 5 and slot 4.
        ASSERT_EQ(line.size(), 58u) << day;
        // Day 518 gives position 517 / 366 + 1 = 2 and slot 517 % 366 + 1 = 152, so its line reads
        // year 2001, slot 152.
        const int position = (day - 1) / 366 + 1;
        const int slot = (day - 1) % 366 + 1;
        const bool valid = context.record.ValidDay[day];
        // Invalid days print 999999 as their code and are left out of the count below.
        const int code = valid ? context.efc.EfcDayCode[day] : 999999;
        const std::string expected = " " + FormatI(day, 10) + FormatE(context.record.DailyFlows[day], 15, 7) +
            FormatI(code, 10) + std::string(12, ' ') + (context.record.Interpolated[day] ? "T" : "F") +
            FormatI(1999 + position, 5) + FormatI(slot, 4);
        EXPECT_EQ(line, expected) << day;
        if (valid) ++codesSeen[code];
    }
    // 29 February of water year 2001 does not exist.
    EXPECT_EQ(lines[366 + 152], "        518 -0.9999990E+06    999999            F 2001 152");
    for (int code = 0; code <= 2; ++code) EXPECT_GT(codesSeen[code], 0) << code;
}

} // namespace
} // namespace kro
