// The comparison report files of the four run kinds: golden files of a small
// fixed record, and the line positions and markers the results reader uses.
//
// To regenerate the golden files after an intended change of a report
// layout, run the tests once with KRO_UPDATE_GOLDEN=1 in the environment and
// review the differences in tests/data/engine/golden before committing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "reports/FlowDurationFile.h"
#include "stats/ComparisonStages.h"
#include "support/ComparisonContext.h"
#include "support/TempFolder.h"

namespace kro {
namespace {

namespace fs = std::filesystem;

// Splits on CRLF only: "a\r\nb" gives {"a", "b"}, text ending in CRLF gets no empty last line, and
// a lone LF stays inside its line.
std::vector<std::string> ReadLines(const fs::path& path) {
    const std::string text = test::ReadWholeFile(path);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// 1-based number of the first line at or after `from` that contains marker; 0 when none.
int FindLine(const std::vector<std::string>& lines, const std::string& marker, int from = 1) {
    // from and the result are 1-based, so lines[i - 1] is line i, and passing a found line as from
    // finds that same line again.
    for (int i = from; i <= static_cast<int>(lines.size()); ++i) {
        if (lines[i - 1].find(marker) != std::string::npos) return i;
    }
    return 0;
}

// Blank-separated words of a line from a 1-based column on, each a number.
int CountNumbers(const std::string& line, std::size_t column) {
    // column is 1-based, so 21 skips the first 20 characters; a line with fewer than column
    // characters has no numbers.
    std::istringstream words(line.size() >= column ? line.substr(column - 1) : std::string());
    int count = 0;
    std::string word;
    while (words >> word) {
        std::size_t used = 0;
        // stod throws on a word that does not start with a number, failing the test; a word with
        // trailing text such as 12.5x fails the check below.
        std::stod(word, &used);
        EXPECT_EQ(used, word.size()) << line;
        ++count;
    }
    return count;
}

struct KindRun {
    // folder must stay declared before context: members are built in declaration order and the
    // context is created in folder.Path().
    test::TempFolder folder;
    std::unique_ptr<RunContext> context;

    explicit KindRun(const test::ComparisonRunShape& shape, bool sparseDays = false)
        : context(test::MakeComparisonContext(shape, folder.Path())) {
        if (sparseDays) {
            // A few valid days per year keep the flow duration file small.
            for (int slot = 1; slot <= context->record.DayCount; ++slot) {
                // Only days whose index within the year, counted from 0, is a multiple of 61 (0,
                // 61, 122, ...) keep their flow; every other day gets the missing value.
                if ((slot - 1) % DaysPerYear % 61 != 0)
                    context->record.DailyFlows[slot] = context->settings.MissingFlowValue;
            }
        }
        RunContext& c = *context;
        // The stages run in a fixed order: one of the two comparisons, the period comparison file,
        // the flow duration curves, and the two-period EFC warnings last, where the warnings test
        // looks for them.
        if (c.settings.ParametricAnalysisFlag) {
            RunParametricComparison(c);
        } else {
            RunNonParametricComparison(c);
        }
        WritePeriodComparisonFile(c);
        RunFlowDurationCurves(c);
        AddTwoPeriodEfcWarnings(c);
    }
    fs::path File(const char* name) const { return folder.Path() / name; }
    std::vector<std::string> Lines(const char* name) const { return ReadLines(File(name)); }
};

struct KindCase {
    const char* name;
    test::ComparisonRunShape shape;
    std::vector<const char*> files; // exactly the files the kind writes
};

const std::vector<KindCase>& Kinds() {
    // Each files list is sorted by name to match the sorted directory listing it is compared with.
    static const std::vector<KindCase> kinds{
        {"nonparametric-one-period", {.TwoPeriods = false}, {"output.fdc", "output.lsq", "output.pct", "output.sco"}},
        {"nonparametric-two-periods",
         {.TwoPeriods = true},
         {"output.baw", "output.fdc", "output.pct", "output.rva", "output.sco"}},
        {"parametric-one-period",
         {.TwoPeriods = false, .Parametric = true},
         {"output.fdc", "output.lsq", "output.sco"}},
        {"parametric-two-periods",
         {.TwoPeriods = true, .Parametric = true, .SecondSeason = true},
         {"output.baw", "output.fdc", "output.rva", "output.sco"}},
    };
    return kinds;
}

TEST(ComparisonReports, EachRunKindWritesItsFilesAsInTheGoldenCopies) {
    // Any value of KRO_UPDATE_GOLDEN, even an empty one, turns on update mode.
    const bool update = std::getenv("KRO_UPDATE_GOLDEN") != nullptr;
    for (const KindCase& kind : Kinds()) {
        KindRun run(kind.shape, true);
        std::vector<std::string> written;
        for (const auto& entry : fs::directory_iterator(run.folder.Path())) written.push_back(entry.path().filename());
        // Sorting makes the comparison independent of the order the directory lists its entries.
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written, std::vector<std::string>(kind.files.begin(), kind.files.end())) << kind.name;

        const fs::path goldenFolder = fs::path(KRO_TEST_DATA_DIR) / "engine" / "golden" / kind.name;
        for (const char* file : kind.files) {
            const std::string actual = test::ReadWholeFile(run.File(file));
            if (update) {
                fs::create_directories(goldenFolder);
                // In update mode the golden copy is rewritten first, so the comparison below
                // passes for that run.
                test::WriteWholeFile(goldenFolder / file, actual);
            }
            // EXPECT_TRUE on == keeps a failure from printing both whole files, as EXPECT_EQ
            // would.
            EXPECT_TRUE(actual == test::ReadWholeFile(goldenFolder / file)) << kind.name << "/" << file;
        }
    }
}

TEST(ComparisonReports, TwoPeriodRunsAddTheEfcWarningsLast) {
    KindRun run({.TwoPeriods = true});
    const MessageList& messages = run.context->messages;
    ASSERT_GE(messages.Count, 3);
    // rfind(prefix, 0) == 0 tests that the entry starts with the prefix; the first and third of
    // the last three entries are checked.
    EXPECT_EQ(messages.Entries[messages.Count - 3].rfind("Warning: For two-period analyses, Kro re-assigns", 0), 0u);
    EXPECT_EQ(messages.Entries[messages.Count - 1].rfind("  To compare pre- to post-impact flow magnitudes", 0), 0u);
}

TEST(ScorecardFile, MarkersAndLinePositions) {
    for (bool parametric : {false, true}) {
        SCOPED_TRACE(parametric ? "parametric" : "non-parametric");
        KindRun run({.TwoPeriods = true, .Parametric = parametric});
        const auto lines = run.Lines("output.sco");
        EXPECT_EQ(FindLine(lines, "Pre-impact period"), 6); // no season line: two blank lines before it
        const int a = 6;
        // Offsets are 1-based: lines[a + 2 - 1] is line a + 2, two below the pre-impact heading.
        EXPECT_EQ(lines[a + 2 - 1].substr(0, 19), "NormalizationFactor");
        EXPECT_EQ(CountNumbers(lines[a + 3 - 1], 30), 2);
        EXPECT_EQ(CountNumbers(lines[a + 9 - 1], 30), 2); // flood-free season
        const int group1 = FindLine(lines, "Parameter Group #1");
        // Since group1 is 1-based, lines[group1 + i - 1] for i = 1 to 12 are the twelve rows under
        // the heading, each with 8 numbers from column 21.
        for (int i = 1; i <= 12; ++i) EXPECT_EQ(CountNumbers(lines[group1 + i - 1], 21), 8);
        EXPECT_EQ(lines[group1].size(), 140u);
        const int group4 = FindLine(lines, "Parameter Group #4");
        // The low pulse threshold row lies 8 lines below the Group #4 heading in the parametric
        // form and 5 in the other; the pulse thresholds print in 10 characters with two decimals.
        const int low = parametric ? group4 + 8 : group4 + 5;
        EXPECT_EQ(lines[low - 1].substr(0, 28), " The low pulse threshold is ");
        EXPECT_EQ(lines[low - 1].substr(28), "     12.25");
        EXPECT_EQ(lines[low].substr(28), "    120.50");
        if (parametric) {
            EXPECT_EQ(lines[group1 + 14 - 1].substr(0, 16), " Mean |%| change");
            EXPECT_EQ(lines[group1 + 14 - 1].size(), 90u);
            EXPECT_EQ(lines[group4 + 6 - 1].substr(0, 16), " Mean |%| change");
        }
        // Bottom lines: 6th, 5th, 4th, 2nd and last from the end; the 3rd is empty.
        const std::size_t n = lines.size();
        // The low flow threshold of 30 prints as the 15-character field 0.3000000E+02 after a
        // 23-character label indented by 20.
        EXPECT_EQ(lines[n - 6], std::string(20, ' ') + "EFC low flow threshold:" + "  0.3000000E+02");
        EXPECT_EQ(lines[n - 4].substr(43), "  0.9999990E+06"); // a threshold of 0 prints the missing value
        EXPECT_TRUE(lines[n - 3].empty());
        EXPECT_EQ(lines[n - 1].substr(0, 43), std::string(9, ' ') + "EFC large flood minimum peak flow:");
        if (!parametric) {
            const int firstSeason = FindLine(lines, " EFC First Season Parameters");
            EXPECT_TRUE(lines[firstSeason + 22].empty()); // one blank line before the thresholds
            EXPECT_EQ(lines[firstSeason + 23], lines[n - 6]);
        }
    }
}

TEST(ScorecardFile, SeasonLineAndColwellWarning) {
    KindRun run({.TwoPeriods = true, .SeasonWindow = true});
    const auto lines = run.Lines("output.sco");
    EXPECT_EQ(lines[4], std::string(33, ' ') + "Season from Julian date 275.to  91.");
    EXPECT_EQ(FindLine(lines, "Pre-impact period"), 7);
    int warnings = 0;
    for (int i = 0; i < run.context->messages.Count; ++i) {
        if (run.context->messages.Entries[i].rfind("WARNING: Some of the Colwell parameters", 0) == 0) ++warnings;
    }
    // The Colwell warning must appear exactly once among the messages.
    EXPECT_EQ(warnings, 1);
}

TEST(ScorecardFile, WidelyScatteredDatesAddOneWarningInEitherForm) {
    for (bool parametric : {false, true}) {
        test::TempFolder folder;
        auto context = test::MakeComparisonContext({.TwoPeriods = true, .Parametric = parametric}, folder.Path());
        for (int k = 1; k <= 6; ++k) {
            // Parameters 22 and 24 of years 1 to 6 get days 60, 120, ..., 360 and 61, 122, ...,
            // 366, spread over the whole year.
            context->annual.AnnualValues[k][22] = static_cast<float>(k * 60); // every quarter of the year
            context->annual.AnnualValues[k][24] = static_cast<float>(k * 61);
        }
        if (parametric) {
            RunParametricComparison(*context);
        } else {
            RunNonParametricComparison(*context);
        }
        int warnings = 0;
        for (int i = 0; i < context->messages.Count; ++i) {
            if (context->messages.Entries[i].rfind("Dates of extreme flows are widely scattered.", 0) == 0) ++warnings;
        }
        // The scattered-dates warning must come once, whichever comparison runs.
        EXPECT_EQ(warnings, 1) << (parametric ? "parametric" : "non-parametric");
    }
}

TEST(RvaScorecardFile, LinePositionsAndRowWidths) {
    struct Case {
        bool parametric;
        bool season;
        int group1Line;
    };
    // The season line adds one line before Group #1, and the parametric form places Group #1 two
    // lines earlier than the non-parametric one.
    for (const Case& c : {Case{false, false, 12}, Case{true, false, 10}, Case{false, true, 13}, Case{true, true, 11}}) {
        SCOPED_TRACE(testing::Message() << "parametric " << c.parametric << " season " << c.season);
        KindRun run({.TwoPeriods = true, .Parametric = c.parametric, .SeasonWindow = c.season});
        const auto lines = run.Lines("output.rva");
        const int group1 = FindLine(lines, "Parameter Group #1");
        EXPECT_EQ(group1, c.group1Line);
        EXPECT_EQ(lines[group1 - 1], std::string(33, ' ') + "Parameter Group #1");
        const int group4 = FindLine(lines, "Parameter Group #4");
        EXPECT_EQ(lines[group4 + 6 - 1], " The low pulse threshold is      12.25");
        EXPECT_EQ(lines[group4 + 7 - 1], " The high pulse threshold is     120.50");
        const char* assessment =
            c.parametric ? "Comparison of Expected and Actual Frequencies" : "Assessment of Hydrologic Alteration";
        // The assessment part repeats the group markers, so the search starts at Group #4 of the
        // scorecard and the groups found from assessmentLine on belong to the assessment.
        const int assessmentLine = FindLine(lines, assessment, group4);
        ASSERT_GT(assessmentLine, 0);
        for (int g = 1; g <= 5; ++g) {
            const std::string marker = "Parameter Group #" + std::to_string(g);
            const int scorecardGroup = FindLine(lines, marker);
            const int assessGroup = FindLine(lines, marker, assessmentLine);
            // lines[x] at a 1-based heading x is the row just under it: 11 numbers from column 21
            // and 185 characters in the scorecard part, 9 numbers from column 22 and 156
            // characters in the assessment part.
            EXPECT_EQ(CountNumbers(lines[scorecardGroup], 21), 11);
            EXPECT_EQ(lines[scorecardGroup].size(), 185u);
            EXPECT_EQ(CountNumbers(lines[assessGroup], 22), 9);
            EXPECT_EQ(lines[assessGroup].size(), 156u);
        }
        const int prePeriod = FindLine(lines, "Pre-impact period");
        // The post-impact caption starts 5 characters into the 40-character slice from column 63.
        EXPECT_EQ(lines[prePeriod - 1].substr(62, 40).find("Post-impact period: 1996-1999"), 5u);
    }
}

TEST(PercentileFile, GroupOneOnLineEightAndTwelveNumbersPerRow) {
    KindRun run({.TwoPeriods = false});
    const auto lines = run.Lines("output.pct");
    EXPECT_EQ(FindLine(lines, "Parameter Group #1"), 8);
    // A one-period run still prints a post-impact caption, with start year 0 and 0 years.
    EXPECT_EQ(lines[2].substr(27, 42), "Pre-impact period: 1990-1999 ( 10 years)  ");
    EXPECT_EQ(lines[2].substr(77), "Post-impact period:    0-1999 (  0 years)");
    for (const char* marker : {"Parameter Group #5", "EFC Monthly Low Flows", "EFC First Season Flow Parameters"}) {
        const int at = FindLine(lines, marker);
        ASSERT_GT(at, 0) << marker;
        // Each section's first row, just under its heading, holds 12 numbers from column 21.
        EXPECT_EQ(CountNumbers(lines[at], 21), 12);
    }
    EXPECT_EQ(FindLine(lines, "EFC Second Season"), 0);
    EXPECT_FALSE(lines.back().empty()); // no trailing blank line
}

TEST(RegressionFile, RowsAtFixedPositions) {
    for (bool season : {false, true}) {
        KindRun run({.TwoPeriods = false, .SecondSeason = true, .SeasonWindow = season});
        const auto lines = run.Lines("output.lsq");
        const int k = season ? 1 : 0;
        // Indices k + 6 to k + 72 hold the 67 parameters, one per line with 7 numbers from column
        // 21, and a season line (k = 1) shifts every row down by one.
        EXPECT_EQ(lines[k + 6].substr(0, 20), "October             ");
        EXPECT_EQ(lines[k + 6 + 12].substr(0, 20), "1-day minimum       ");
        EXPECT_EQ(lines[k + 72].substr(0, 20), "Large flood fallrate");
        EXPECT_EQ(lines[k + 74], "  EFC Second Season Parameters");
        EXPECT_EQ(lines[k + 76].substr(0, 20), "Extreme low peak    ");
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(k + 98));
        for (int i = k + 6; i <= k + 72; ++i) EXPECT_EQ(CountNumbers(lines[i], 21), 7) << i;
    }
}

TEST(BoxWhiskerFile, TitleAndDistributionMarkers) {
    KindRun run({.TwoPeriods = true});
    const auto lines = run.Lines("output.baw");
    EXPECT_NE(lines[4].find("Variance Data, Box-and-whisker format"), std::string::npos);
    EXPECT_EQ(FindLine(lines, "Pre-Impact Distribution"), 8);
    EXPECT_EQ(FindLine(lines, "Post-Impact Distribution"), 15);
    // Rows 9 to 13 are five statistic rows, beginning with minimum, each with one number for each
    // of the 67 parameters from column 12.
    for (int row = 9; row <= 13; ++row) EXPECT_EQ(CountNumbers(lines[row - 1], 12), 67);
    EXPECT_EQ(lines[8].substr(0, 11), " minimum   ");
    EXPECT_EQ(lines[5].substr(13, 15), "     October   ");
}

TEST(FlowDurationFile, DataStartOnLineTwelveInEveryShape) {
    for (bool twoPeriods : {false, true}) {
        KindRun run({.TwoPeriods = twoPeriods}, true);
        const auto lines = run.Lines("output.fdc");
        EXPECT_TRUE(lines[7].empty()) << "caption line 2 is empty without excluded years";
        // In these shapes the caption runs from day 275 to 274, which spans the whole year.
        EXPECT_EQ(lines[4], std::string(33, ' ') + "Season from Julian date 275. to 274.");
        EXPECT_TRUE(lines[10].empty());
        // The first data row has 26 numbers for one period and twice that for two.
        EXPECT_EQ(CountNumbers(lines[11], 1), twoPeriods ? 52 : 26);
        EXPECT_EQ(CountNumbers(lines.back(), 1), twoPeriods ? 4 : 2); // beyond the longest month
        std::istringstream headings(lines[8]);
        std::string first;
        headings >> first;
        EXPECT_EQ(first, "Annual");
    }
}

TEST(FlowDurationFile, ExcludedYearsCaption) {
    test::TempFolder folder;
    auto context = test::MakeComparisonContext({.TwoPeriods = false}, folder.Path());
    context->settings.PreExcludedYears = "1991,1993";
    RunFlowDurationCurves(*context);
    const auto lines = ReadLines(folder.Path() / "output.fdc");
    // The period line still counts all ten years; the excluded years and their count follow on the
    // next line.
    EXPECT_EQ(lines[6], "      Period of Analysis: 1990-1999 ( 10 years )");
    EXPECT_EQ(lines[7], "      EXCLUDED(1991,1993) (  2 years )");
}

// 100 x i / (n + 1) can fall exactly halfway between two thousandths (here
// n = 7999: 0.0375 for i = 3); the file rounds it away from zero like every
// other field, whatever the binary value of the quotient.
TEST(FlowDurationFile, ExactHalfProbabilitiesRoundAwayFromZero) {
    test::TempFolder folder;
    auto context = test::MakeComparisonContext({.TwoPeriods = false}, folder.Path());
    FlowDurationCurves curves;
    // Flows 7999 down to 1 give n = 7999, so row i has probability 100 x i / 8000: 0.0125, 0.0375,
    // 0.0875 and 0.0625, each half a thousandth that must round up.
    for (int i = 0; i < 7999; ++i) curves.Periods[0][0].push_back(static_cast<float>(7999 - i));
    WriteFlowDurationFile(*context, curves, context->messages);
    const auto lines = ReadLines(folder.Path() / "output.fdc");
    const std::pair<int, const char*> rows[] = {
        {1, "      0.013"}, {3, "      0.038"}, {7, "      0.088"}, {5, "      0.063"}};
    // Data rows start at index 11, so row i is lines[10 + i], and the probability is the 11
    // characters from column 12.
    for (const auto& [row, probability] : rows) EXPECT_EQ(lines[10 + row].substr(11, 11), probability) << "row " << row;
}

} // namespace
} // namespace kro
