// krocalc as the application starts it: command line, exit status, and the
// messages file of whole runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "run/EngineVersion.h"
#include "support/DailyFlowFile.h"
#include "support/ParameterFile.h"
#include "support/TempFolder.h"

namespace {

using kro::test::ReadWholeFile;

// Builds one line of the messages file: the text is padded with blanks, or cut, to a fixed width
// of 200 characters, then CRLF is appended. The 29-character "ERROR: Cannot open data file." gets
// 171 blanks and becomes 202 bytes.
std::string Line(std::string text, std::size_t width = 200) {
    text.resize(width, ' ');
    return text + "\r\n";
}

// Lists the names of the entries directly in the folder. They are sorted so a test can compare
// them with a literal list whatever order the directory is walked in; an empty result means the
// run created nothing.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// With no argument, krocalc prints its notice and exits with 1 before creating any file, not even
// a messages file.
TEST(Krocalc, WithoutArgumentPrintsTheNoticeAndCreatesNoFile) {
    kro::test::TempFolder folder;
    const auto run = kro::test::RunKrocalc(folder.Path(), {});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Output, "No Arguments passed to Executable.  Program Stopped.\n");
    EXPECT_TRUE(FilesIn(folder.Path()).empty());
}

// --version needs no parameter file: it prints the name and EngineVersion, exits 0 and writes
// nothing.
TEST(Krocalc, VersionIsPrintedWithoutAnyFile) {
    kro::test::TempFolder folder;
    const auto run = kro::test::RunKrocalc(folder.Path(), {"--version"});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Output, std::string("krocalc ") + kro::EngineVersion + "\n");
    EXPECT_TRUE(FilesIn(folder.Path()).empty());
}

// A parameter file with no keys leaves every setting at its default, so the run looks for the
// default data file, which is not in the folder. That failure gives status 3 with nothing on the
// console, and the reason goes only into the messages file.
TEST(Krocalc, EmptyGroupRunsOnDefaultsAndStopsAtTheMissingDataFile) {
    kro::test::TempFolder folder;
    kro::test::ParameterFile().Write(folder.Path() / "input.par");
    const auto run = kro::test::RunKrocalc(folder.Path(), {"input.par"});
    EXPECT_EQ(run.ExitCode, 3);
    EXPECT_EQ(run.Output, "");
    // The default messages name, made in the current directory.
    EXPECT_EQ(ReadWholeFile(folder.Path() / "c:\\temp\\Previous.msg"),
              "     1 Messages:\r\n\r\n" + Line("ERROR: Cannot open data file."));
}

// A key the reader does not know stops the run with status 2 before anything is written. The
// console names the file as given on the command line and the line of the bad key, and the folder
// still holds only the input.
TEST(Krocalc, MalformedParameterFileEndsWithAnErrorAndNoFile) {
    kro::test::TempFolder folder;
    kro::test::WriteWholeFile(folder.Path() / "input.par", "&initial\r\nImpactYear=1970\r\nImpactYears=1971\r\n/\r\n");
    const auto run = kro::test::RunKrocalc(folder.Path(), {"input.par"});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Output, "Error in parameter file input.par, line 3: unknown key \"ImpactYears\". Program stopped.\n");
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"input.par"});
}

// A parameter file that cannot be opened does not end the run at once. Its message is recorded and
// the run goes on with defaults; the missing default data file then adds a second message and
// status 3, so both messages appear in that order.
TEST(Krocalc, UnopenableParameterFileRunsOnDefaults) {
    kro::test::TempFolder folder;
    const auto run = kro::test::RunKrocalc(folder.Path(), {"absent.par"});
    EXPECT_EQ(run.ExitCode, 3);
    EXPECT_EQ(ReadWholeFile(folder.Path() / "c:\\temp\\Previous.msg"),
              "     2 Messages:\r\n\r\n" + Line("Error opening parameter file. Program stopped.") +
                  Line("ERROR: Cannot open data file."));
}

// One row of the warnings table: changeYears edits the ten generated years before they are
// written, keys are merged over the folder's run parameters, and firstMessages must be the first
// lines of the messages file, in order.
struct WarningCase {
    const char* name;
    std::function<void(std::vector<kro::test::FlowYear>&)> changeYears;
    kro::test::ParameterFile keys;
    bool dropLastNumber; // the file ends inside its last year
    std::vector<std::string> firstMessages;
};

// Ten years 1990..1999 of 100 cfs, impact 1995, changed per case; the messages
// file must begin with the data warnings, in order, with their exact texts.
TEST(Krocalc, DataWarningsOpenTheMessagesFileWithTheirExactTexts) {
    using kro::test::ParameterFile;
    // ConstantFlowYears from 1990 makes years[1] 1991 and years[3] 1993. The 30-day gap meets a
    // warning length of 30 but not 31, and the 29-day gap is one day short of the 30 filled days
    // that get a year named, so only 1991 is reported.
    const auto gaps = [](std::vector<kro::test::FlowYear>& years) {
        for (int d = 100; d <= 129; ++d) years[1].Day(d) = kro::test::Missing; // 30 days in 1991
        for (int d = 100; d <= 128; ++d) years[3].Day(d) = kro::test::Missing; // 29 days in 1993
    };
    const auto unchanged = [](std::vector<kro::test::FlowYear>&) {};
    const WarningCase cases[] = {
        {"gaps and a zero factor",
         gaps,
         ParameterFile().Set("ImpactYear", 1995).Set("InterpolateWarningDays", 30).Set("DataNormalizationFactor", 0.0),
         false,
         {"  The longest period of missing data is   30 days.",
          "Interpolating across this gap may cause anomalies in the statistics. Please use them with caution.",
          "    30 daily values have been interpolated in year  1991",
          "WARNING! Normalization set = 0. The data will not be normalized"}},
        {"gap one day shorter than the warning length",
         gaps,
         ParameterFile().Set("ImpactYear", 1995).Set("InterpolateWarningDays", 31),
         false,
         {"    30 daily values have been interpolated in year  1991"}},
        {"file ending inside its last year",
         unchanged,
         ParameterFile().Set("ImpactYear", 1995),
         true,
         {"Reading the data file: The last year is incomplete, orends with zeros. It will be zero filled."}},
        {"impact year is the last year",
         unchanged,
         ParameterFile().Set("ImpactYear", 1999),
         false,
         {" WARNING: You have set the impact year to the last year of data.",
          " The pre-impact period will include the entire data range."}},
        {"pre-impact end after the impact year",
         unchanged,
         ParameterFile().Set("ImpactYear", 1995).Set("PreImpactEndYear", 1997),
         false,
         {"ERROR: PreImpactEndYear year out of range. It will be reset to the year before impact"}},
    };
    // Each case gets its own folder, so files written by one case cannot be read by the next.
    for (const auto& c : cases) {
        kro::test::TempFolder folder;
        auto years = kro::test::ConstantFlowYears(1990, 10, 100.0f);
        c.changeYears(years);
        std::string data = kro::test::DailyFlowFileText(years);
        // Removes 18 characters ending two before the end of the text and keeps the final two; on
        // a 1000-byte text this erases positions 980 to 997.
        if (c.dropLastNumber) data.erase(data.size() - 20, 18);
        kro::test::WriteWholeFile(folder.Path() / "input.dat", data);
        kro::test::RunFolderParameters(folder.Path()).Merge(c.keys).Write(folder.Path() / "input.par");

        const auto run = kro::test::RunKrocalc(folder.Path(), {(folder.Path() / "input.par").string()});
        // Every case is a warning only, even the one whose message begins with ERROR: the run must
        // still end with status 0.
        EXPECT_EQ(run.ExitCode, 0) << c.name << ": " << run.Output;
        // The header line "     N Messages:" is 16 characters for these small counts. The
        // comparison therefore starts at offset 16, with the header's CRLF and the blank line's
        // CRLF, followed by the expected messages.
        std::string expected = "\r\n\r\n";
        for (const auto& message : c.firstMessages) expected += Line(message);
        const std::string text = ReadWholeFile(folder.Path() / "output.msg");
        EXPECT_EQ(text.substr(16, expected.size()), expected) << c.name;
    }
}

TEST(Krocalc, TwoPeriodRunEndsWithTheThreeEfcWarnings) {
    kro::test::TempFolder folder;
    kro::test::WriteDailyFlowFile(folder.Path() / "input.dat", kro::test::ConstantFlowYears(1990, 10, 100.0f));
    kro::test::RunFolderParameters(folder.Path()).Set("ImpactYear", 1995).Write(folder.Path() / "input.par");
    const auto run = kro::test::RunKrocalc(folder.Path(), {"input.par"});
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    const std::string expectedEnd =
        Line("Warning: For two-period analyses, Kro re-assigns each daily flow value into a new EFC category.") +
        Line(
            "  Therefore, post-impact EFC magnitude values (e.g. monthly low flows) are not directly comparable to "
            "the pre-impact values.") +
        Line("  To compare pre- to post-impact flow magnitudes, use Kro parameter groups #1 and #2 instead of EFCs.");
    const std::string text = ReadWholeFile(folder.Path() / "output.msg");
    // Guards the substr below, which would throw if the file were shorter than the three expected
    // lines.
    ASSERT_GE(text.size(), expectedEnd.size());
    EXPECT_EQ(text.substr(text.size() - expectedEnd.size()), expectedEnd);
}

// Impact 1991 over the years 1990 to 1999 leaves one pre-impact year, so preparation stops with
// status 3. The stop message is the only message, and the folder shows that no file other than the
// messages file was written.
TEST(Krocalc, StoppedRunEndsWithItsReasonAsTheLastMessage) {
    kro::test::TempFolder folder;
    kro::test::WriteDailyFlowFile(folder.Path() / "input.dat", kro::test::ConstantFlowYears(1990, 10, 100.0f));
    kro::test::RunFolderParameters(folder.Path()).Set("ImpactYear", 1991).Write(folder.Path() / "input.par");
    const auto run = kro::test::RunKrocalc(folder.Path(), {"input.par"});
    EXPECT_EQ(run.ExitCode, 3);
    EXPECT_EQ(ReadWholeFile(folder.Path() / "output.msg"),
              "     1 Messages:\r\n\r\n" +
                  Line("There are one or fewer pre-impact years. This will cause computational errors. The analysis "
                       "has been stopped."));
    EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::string>{"input.dat", "input.par", "output.msg"}));
}

// Runs on copies of the bundled example. Only status 0 and the presence of the messages header are
// checked, not the message count.
TEST(Krocalc, BundledExampleRunsToTheEnd) {
    kro::test::TempFolder folder;
    for (const char* name : {"input.par", "input.dat"})
        std::filesystem::copy_file(std::filesystem::path(KRO_EXAMPLES_DIR) / "neuse" / name, folder.Path() / name);
    const auto run = kro::test::RunKrocalc(folder.Path(), {(folder.Path() / "input.par").string()});
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(ReadWholeFile(folder.Path() / "output.msg").find(" Messages:\r\n\r\n"), std::string::npos);
}

// The messages file is named inside a folder that does not exist, so it cannot be created. The run
// reports this with status 4 and the file's full path on the console.
TEST(Krocalc, UnwritableMessagesFileIsReportedByStatusAndOnStandardError) {
    kro::test::TempFolder folder;
    kro::test::WriteDailyFlowFile(folder.Path() / "input.dat", kro::test::ConstantFlowYears(1990, 10, 100.0f));
    const std::string messages = (folder.Path() / "absent" / "output.msg").string();
    kro::test::RunFolderParameters(folder.Path())
        .Set("ImpactYear", 1995)
        .Set("OutMSGFileName", messages)
        .Write(folder.Path() / "input.par");
    const auto run = kro::test::RunKrocalc(folder.Path(), {"input.par"});
    EXPECT_EQ(run.ExitCode, 4);
    EXPECT_EQ(run.Output, "Cannot write the messages file " + messages + "\n");
}

} // namespace

// Each day setting is refused while the file is read: status 2, a console line naming key and
// value, and no file written. 0 and 367 sit one step outside 1 to 366; 3000 and -5 are far
// outside.
TEST(Krocalc, DaySettingOutsideTheYearEndsWithAnErrorAndNoFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"AnalysisLimitEndWaterDay", "3000"},
        {"AnalysisLimitBeginWaterDay", "0"},
        {"WaterYearBeginDay", "367"},
        {"SeasonTwoEndDay", "-5"},
    };
    for (const auto& [key, value] : cases) {
        kro::test::TempFolder folder;
        // Each case writes only its one key and leaves all other settings at their defaults, so
        // the refusal can only come from that key.
        kro::test::ParameterFile().Set(key, value).Write(folder.Path() / "input.par");
        const auto run = kro::test::RunKrocalc(folder.Path(), {"input.par"});
        EXPECT_EQ(run.ExitCode, 2) << key;
        EXPECT_NE(run.Output.find(std::string(key) + " = " + value + " is outside"), std::string::npos) << run.Output;
        EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"input.par"}) << key;
    }
}
