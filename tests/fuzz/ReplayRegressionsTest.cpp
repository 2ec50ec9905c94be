// Every input that once made a reader crash or misbehave, replayed through
// the same entry function as its fuzzer: it must now run through cleanly
// (the sanitizer build turns any undefined behaviour into a failure).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "FuzzTargets.h"

namespace {

struct Harness {
    const char* folder;
    void (*entry)(std::string_view);
};

// Each folder name under KRO_FUZZ_REGRESSIONS_DIR is paired with the entry its fuzzer calls.
const Harness Harnesses[] = {
    {"engine_parameter_file", kro::fuzz::EngineParameterFile},
    {"engine_run", kro::fuzz::EngineRun},
    {"import", kro::fuzz::Import},
    {"hydro_data_file", kro::fuzz::HydroDataFile},
    {"ini_file", kro::fuzz::IniFile},
    {"reports", kro::fuzz::Reports},
    {"settings", kro::fuzz::Settings},
    {"years_sheet", kro::fuzz::YearsSheet},
};

// Lets googletest print a harness by its folder name in test output.
void PrintTo(const Harness& harness, std::ostream* out) { *out << harness.folder; }

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class FuzzRegressions : public ::testing::TestWithParam<Harness> {};

TEST_P(FuzzRegressions, SavedInputsRunThroughTheirReader) {
    const std::filesystem::path folder = std::filesystem::path(KRO_FUZZ_REGRESSIONS_DIR) / GetParam().folder;
    // A harness with no folder of saved inputs is skipped, not failed.
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no saved inputs for " << GetParam().folder;
    std::vector<std::filesystem::path> cases;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) cases.push_back(entry.path());
    // Sorted so the cases run in the same order whatever order the directory lists them in.
    std::sort(cases.begin(), cases.end());
    for (const auto& path : cases) {
        // Names the input file in any failure it causes.
        SCOPED_TRACE(path.string());
        // Any exception that escapes the entry fails this case, and the loop goes on with the next
        // file.
        EXPECT_NO_THROW(GetParam().entry(ReadBytes(path)));
    }
}

// Test names take the folder name, for example
// EveryHarness/FuzzRegressions.SavedInputsRunThroughTheirReader/import.
INSTANTIATE_TEST_SUITE_P(EveryHarness, FuzzRegressions, ::testing::ValuesIn(Harnesses),
                         [](const auto& info) { return std::string(info.param.folder); });

} // namespace
