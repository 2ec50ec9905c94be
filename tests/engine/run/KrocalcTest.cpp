// krocalc as the application starts it: command line, exit status, and the
// messages file of whole runs.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/DailyFlowFile.h"
#include "support/ParameterFile.h"
#include "support/TempFolder.h"

namespace {

using kro::test::ReadWholeFile;

std::string Line(std::string text, std::size_t width = 200) {
    text.resize(width, ' ');
    return text + "\r\n";
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Krocalc, WithoutArgumentPrintsTheNoticeAndCreatesNoFile) {
    kro::test::TempFolder folder;
    const auto run = kro::test::RunKrocalc(folder.Path(), {});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Output, "No Arguments passed to Executable.  Program Stopped.\n");
    EXPECT_TRUE(FilesIn(folder.Path()).empty());
}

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

TEST(Krocalc, MalformedParameterFileEndsWithAnErrorAndNoFile) {
    kro::test::TempFolder folder;
    kro::test::WriteWholeFile(folder.Path() / "input.par", "&initial\r\nImpactYear=1970\r\nImpactYears=1971\r\n/\r\n");
    const auto run = kro::test::RunKrocalc(folder.Path(), {"input.par"});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Output, "Error in parameter file input.par, line 3: unknown key \"ImpactYears\". Program stopped.\n");
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"input.par"});
}

TEST(Krocalc, UnopenableParameterFileRunsOnDefaults) {
    kro::test::TempFolder folder;
    const auto run = kro::test::RunKrocalc(folder.Path(), {"absent.par"});
    EXPECT_EQ(run.ExitCode, 3);
    EXPECT_EQ(ReadWholeFile(folder.Path() / "c:\\temp\\Previous.msg"),
              "     2 Messages:\r\n\r\n" + Line("Error opening parameter file. Program stopped.") +
                  Line("ERROR: Cannot open data file."));
}

TEST(Krocalc, MessagesFileCarriesTheDataWarningsOfARun) {
    kro::test::TempFolder folder;
    auto years = kro::test::ConstantFlowYears(1990, 10, 100.0f);
    for (int d = 100; d <= 129; ++d) years[1].Day(d) = kro::test::Missing; // 30 days in 1991
    for (int d = 100; d <= 128; ++d) years[3].Day(d) = kro::test::Missing; // 29 days in 1993
    kro::test::WriteDailyFlowFile(folder.Path() / "input.dat", years);
    kro::test::RunFolderParameters(folder.Path())
        .Set("ImpactYear", 1995)
        .Set("InterpolateWarningDays", 30)
        .Set("DataNormalizationFactor", 0.0)
        .Write(folder.Path() / "input.par");

    const auto run = kro::test::RunKrocalc(folder.Path(), {(folder.Path() / "input.par").string()});
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    const std::string text = ReadWholeFile(folder.Path() / "output.msg");
    const std::string expectedStart =
        Line("  The longest period of missing data is   30 days.") +
        Line("Interpolating across this gap may cause anomalies in the statistics. Please use them with caution.") +
        Line("    30 daily values have been interpolated in year  1991") +
        Line("WARNING! Normalization set = 0. The data will not be normalized");
    const std::string expectedEnd =
        Line("Warning: For two-period analyses, Kro re-assigns each daily flow value into a new EFC category.") +
        Line("  Therefore, post-impact EFC magnitude values (e.g. monthly low flows) are not directly comparable to "
             "the pre-impact values.") +
        Line("  To compare pre- to post-impact flow magnitudes, use Kro parameter groups #1 and #2 instead of EFCs.");
    ASSERT_GE(text.size(), 20 + expectedStart.size() + expectedEnd.size());
    EXPECT_EQ(text.substr(16, 4), "\r\n\r\n");
    EXPECT_EQ(text.substr(20, expectedStart.size()), expectedStart);
    EXPECT_EQ(text.substr(text.size() - expectedEnd.size()), expectedEnd);
}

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

TEST(Krocalc, BundledExampleRunsToTheEnd) {
    kro::test::TempFolder folder;
    for (const char* name : {"input.par", "input.dat"})
        std::filesystem::copy_file(std::filesystem::path(KRO_EXAMPLES_DIR) / "neuse" / name, folder.Path() / name);
    const auto run = kro::test::RunKrocalc(folder.Path(), {(folder.Path() / "input.par").string()});
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(ReadWholeFile(folder.Path() / "output.msg").find(" Messages:\r\n\r\n"), std::string::npos);
}

} // namespace
