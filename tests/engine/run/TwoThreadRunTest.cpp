// A run that may use a second thread (the daily EFC file and the flow
// duration curves beside the comparison stages, the significance trials split
// by parameter) writes the same files, byte for byte, as a run on one thread:
// messages included, in the same order.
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

struct RunKind {
    const char* name;
    bool twoPeriods;
    bool parametric;
    bool flowDurationFileFails; // its folder does not exist: the run notes that in its messages
    bool dailyEfcFileFails; // a folder has its name: noted too, before the later steps' messages
};

std::map<std::string, std::string> RunWithThreads(const RunKind& kind, int threads, const std::string& flows) {
    kro::test::TempFolder folder;
    kro::test::ParameterFile keys = kro::test::RunFolderParameters(folder.Path());
    keys.Quoted("ReportTitle", "Neuse River near Clayton, NC")
        .Set("TwoPeriodAnalysisFlag", kind.twoPeriods)
        .Set("ParametricAnalysisFlag", kind.parametric)
        .Set("ImpactYear", 1986)
        .Set("RandomSeed", 777)
        .Merge(kro::test::TypicalEfcParameters());
    if (kind.flowDurationFileFails) keys.Set("OutFDCFileName", (folder.Path() / "missing" / "output.fdc").string());
    if (kind.dailyEfcFileFails) fs::create_directory(folder.Path() / "outputEFCDaily.txt");
    kro::EngineInputs inputs;
    inputs.parameterPath = folder.File("input.par");
    const std::string parameters = keys.Text();
    inputs.parameterText = parameters;
    inputs.dailyFlowText = flows;
    inputs.threads = threads;
    const kro::EngineRunResult run = kro::RunEngine(inputs);
    EXPECT_EQ(run.status, kro::ExitNormal) << run.console;
    return kro::test::ReadFilesIn(folder.Path());
}

TEST(TwoThreadRun, WritesTheFilesOfARunOnOneThread) {
    const std::string flows = kro::test::ReadWholeFile(fs::path(KRO_EXAMPLES_DIR) / "neuse" / "input.dat");
    const RunKind kinds[] = {
        {"two periods, non-parametric", true, false, false, false},
        {"one period, parametric", false, true, false, false},
        {"two periods, flow duration file cannot be written", true, false, true, false},
        {"two periods, daily EFC file cannot be written", true, false, false, true},
    };
    for (const RunKind& kind : kinds) {
        const auto one = RunWithThreads(kind, 1, flows);
        const auto two = RunWithThreads(kind, 2, flows);
        EXPECT_EQ(one.count("output.fdc"), kind.flowDurationFileFails ? 0u : 1u) << kind.name;
        ASSERT_EQ(one.size(), two.size()) << kind.name;
        for (const auto& [name, bytes] : one) {
            ASSERT_TRUE(two.count(name)) << kind.name << ": " << name;
            EXPECT_TRUE(two.at(name) == bytes) << kind.name << ": " << name << " differs";
        }
        if (kind.flowDurationFileFails) {
            EXPECT_NE(one.at("output.msg").find("Cannot open \\temp\\Flow Duration Curve file.fdc"), std::string::npos);
        }
        if (kind.dailyEfcFileFails) {
            EXPECT_NE(one.at("output.msg").find("Cannot open daily EFC file"), std::string::npos);
        }
    }
}

} // namespace
