// The engine run a program makes inside itself, handing over the text of the
// parameter file and of the daily flow file: the same reports as krocalc
// reading both files, and the same refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "reports/RealRecordRun.h"
#include "run/Driver.h"
#include "support/ParameterFile.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

kro::test::ParameterFile NeuseTwoPeriods(const fs::path& folder) {
    kro::test::ParameterFile keys = kro::test::RunFolderParameters(folder);
    keys.Quoted("ReportTitle", "Neuse River near Clayton, NC")
        .Set("TwoPeriodAnalysisFlag", true)
        .Set("ParametricAnalysisFlag", false)
        .Set("ImpactYear", 1986)
        .Set("RandomSeed", 4242)
        .Merge(kro::test::TypicalEfcParameters());
    return keys;
}

TEST(InMemoryInputs, GiveTheReportsOfARunOnTheFilesByteForByte) {
    const std::string flows = kro::test::ReadWholeFile(fs::path(KRO_EXAMPLES_DIR) / "neuse" / "input.dat");
    kro::test::TempFolder onFiles;
    kro::test::WriteWholeFile(onFiles.Path() / "input.dat", flows);
    NeuseTwoPeriods(onFiles.Path()).Write(onFiles.Path() / "input.par");
    kro::EngineInputs fromFiles;
    fromFiles.parameterPath = onFiles.File("input.par");
    ASSERT_EQ(kro::RunEngine(fromFiles).status, kro::ExitNormal);

    // Neither input file exists here: a run that read them would stop.
    kro::test::TempFolder inMemory;
    const std::string parameters = NeuseTwoPeriods(inMemory.Path()).Text();
    kro::EngineInputs handedOver;
    handedOver.parameterPath = inMemory.File("input.par");
    handedOver.parameterText = parameters;
    handedOver.dailyFlowText = flows;
    const kro::EngineRunResult run = kro::RunEngine(handedOver);
    EXPECT_EQ(run.status, kro::ExitNormal) << run.console;
    EXPECT_EQ(run.console, "");

    std::map<std::string, std::string> expected = kro::test::ReadFilesIn(onFiles.Path());
    expected.erase("input.dat");
    expected.erase("input.par");
    const std::map<std::string, std::string> written = kro::test::ReadFilesIn(inMemory.Path());
    ASSERT_EQ(written.size(), expected.size());
    for (const auto& [name, bytes] : expected) {
        ASSERT_TRUE(written.count(name)) << name;
        EXPECT_TRUE(written.at(name) == bytes) << name << " differs";
    }
}

TEST(InMemoryInputs, RefuseWhatKrocalcRefuses) {
    kro::test::TempFolder folder;
    const std::string flows = "1990 1991\r\n";
    struct Case {
        std::string parameters;
        int status;
        std::string console;
    };
    const Case cases[] = {
        {"&initial\r\nImpactYears=1971\r\n/\r\n", kro::ExitParameterFileError,
         "Error in parameter file run.par, line 2: unknown key \"ImpactYears\". Program stopped.\n"},
        // Years outside the record: the run stops and says why in its messages file.
        {"&initial\r\nOutMSGFileName=" + folder.File("output.msg") + "\r\n/\r\n", kro::ExitRunStopped, ""},
    };
    for (const Case& c : cases) {
        kro::EngineInputs inputs;
        inputs.parameterPath = "run.par";
        inputs.parameterText = c.parameters;
        inputs.dailyFlowText = flows;
        const kro::EngineRunResult run = kro::RunEngine(inputs);
        EXPECT_EQ(run.status, c.status) << c.parameters;
        EXPECT_EQ(run.console, c.console) << c.parameters;
    }
}

} // namespace
