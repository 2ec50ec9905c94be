// krocalc on a real record (the Neuse River, 1961-2010) in each of the four
// run kinds: the files written, the positions and markers by which the
// application's results reader takes the numbers from them, and every byte of
// every report file (with a fixed random seed), held as digests because the
// files of one run are several megabytes. After an intended change of a
// report run the tests once with KRO_UPDATE_GOLDEN=1 and review the digests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "RealRecordRun.h"
#include "support/ParameterFile.h"
#include "support/TempFolder.h"

namespace kro {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Only text ended by CRLF counts as a line. A bare LF stays inside a line, and anything after the
// last CRLF is dropped, so a file using LF alone yields no lines at all.
Lines SplitLines(const std::string& text) {
    Lines lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// 0-based index of the first line at or after `from` containing marker; -1 when none.
int Find(const Lines& lines, const std::string& marker, int from = 0) {
    // A negative start is clamped to 0, so a failed search's -1 passed on as `from` searches from
    // the top.
    for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i) {
        if (lines[i].find(marker) != std::string::npos) return i;
    }
    return -1;
}

// The blank-separated words of line from a 1-based column, each a whole number text.
int Numbers(const std::string& line, std::size_t column) {
    // A column past the line's end reads as no words. Every word is counted, but one that stod
    // cannot consume whole, such as "12%", also records a failure naming it.
    std::istringstream words(line.size() >= column ? line.substr(column - 1) : std::string());
    std::string word;
    int count = 0;
    while (words >> word) {
        std::size_t used = 0;
        try {
            std::stod(word, &used);
        } catch (...) {
            used = 0;
        }
        EXPECT_EQ(used, word.size()) << "not a number: " << word << " in: " << line;
        ++count;
    }
    return count;
}

// Item rows after a marker line: each with `numbers` numbers from `column`.
void ExpectItems(const Lines& lines, int marker, int rows, std::size_t column, int numbers) {
    // An ASSERT here returns from this helper only, and the caller goes on. A marker of -1 from
    // Find fails here before any row is read.
    ASSERT_GE(marker, 0);
    for (int i = 1; i <= rows; ++i) {
        ASSERT_LT(marker + i, static_cast<int>(lines.size()));
        EXPECT_EQ(Numbers(lines[marker + i], column), numbers) << lines[marker + i];
    }
}

struct Kind {
    const char* name;
    bool twoPeriods;
    bool parametric;
    std::set<std::string> extraFiles;
};

class RunKindsEndToEnd : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        const Kind& kind = GetParam();
        // The fixed RandomSeed keeps the report bytes repeatable for the digest test. Impact year
        // 1986 is set only for two-period kinds.
        fs::copy_file(fs::path(KRO_EXAMPLES_DIR) / "neuse" / "input.dat", folder.Path() / "input.dat");
        test::ParameterFile keys = test::RunFolderParameters(folder.Path());
        keys.Quoted("ReportTitle", "Neuse River near Clayton, NC")
            .Set("TwoPeriodAnalysisFlag", kind.twoPeriods)
            .Set("ParametricAnalysisFlag", kind.parametric)
            .Set("ImpactYear", kind.twoPeriods ? 1986 : 0)
            .Set("RandomSeed", 4242)
            .Merge(test::TypicalEfcParameters());
        keys.Write(folder.Path() / "input.par");
        const test::KrocalcRun run = test::RunKrocalc(folder.Path(), {(folder.Path() / "input.par").string()});
        // A failed run ends the test before its body, with krocalc's output in the message.
        ASSERT_EQ(run.ExitCode, 0) << run.Output;
    }
    Lines Read(const char* name) const { return SplitLines(test::ReadWholeFile(folder.Path() / name)); }

    test::TempFolder folder;
};

TEST_P(RunKindsEndToEnd, WritesItsFilesAndEachReadsByPosition) {
    const Kind& kind = GetParam();
    std::set<std::string> expected{"input.dat",  "input.par",  "output.ann",        "output.fdc",
                                   "output.msg", "output.sco", "outputEFCDaily.txt"};
    expected.insert(kind.extraFiles.begin(), kind.extraFiles.end());
    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(folder.Path())) written.insert(entry.path().filename());
    // Comparing sets makes both a missing and an unexpected file fail.
    EXPECT_EQ(written, expected);

    // Scorecard: period summary lines, groups, thresholds and the bottom lines.
    const Lines sco = Read("output.sco");
    const int a = Find(sco, "Pre-impact period", 5);
    ASSERT_GT(a, 0);
    for (int i = 2; i <= 9; ++i) EXPECT_GE(Numbers(sco[a + i], 30), 1) << sco[a + i];
    // Rows under each Parameter Group marker, 33 in all; each needs eight numbers from column 21.
    const int groupRows[5] = {12, 12, 2, 4, 3};
    for (int g = 1; g <= 5; ++g) {
        const int marker = Find(sco, "Parameter Group #" + std::to_string(g), 5);
        ExpectItems(sco, marker, groupRows[g - 1], 21, 8);
        if (g == 4) {
            const int low = marker + (kind.parametric ? 8 : 5);
            EXPECT_EQ(Numbers(sco[low], 29), 1);
            EXPECT_EQ(Numbers(sco[low + 1], 29), 1);
        }
    }
    // The marker is spelled with a capital F only in parametric runs, so the search text depends
    // on the kind.
    ExpectItems(sco, Find(sco, kind.parametric ? "EFC Low Flows" : "EFC Low flows"), 12, 21, 8);
    ExpectItems(sco, Find(sco, "EFC First Season Parameters"), 22, 21, 8);
    const std::size_t n = sco.size();
    // Counted from the end, the last six lines except sco[n - 3] each hold one number from column
    // 44.
    for (std::size_t back : {6u, 5u, 4u, 2u, 1u}) EXPECT_EQ(Numbers(sco[n - back], 44), 1);

    const Lines fdc = Read("output.fdc");
    ASSERT_GT(fdc.size(), 12u);
    const int words = kind.twoPeriods ? 52 : 26;
    EXPECT_EQ(Numbers(fdc[11], 1), words);
    for (std::size_t i = 11; i < fdc.size(); ++i) {
        const int count = Numbers(fdc[i], 1);
        EXPECT_TRUE(count == words || count == words / 13) << i;
    }

    if (kind.twoPeriods) {
        const Lines rva = Read("output.rva");
        ASSERT_GT(rva.size(), 19u);
        int last = 0;
        for (int g = 1; g <= 5; ++g) {
            last = Find(rva, "Parameter Group #" + std::to_string(g), 5);
            ExpectItems(rva, last, groupRows[g - 1], 21, 11);
        }
        // Searching from the last Group #5 marker makes the next loop find the second set of group
        // markers, those after the assessment heading, whose rows hold nine numbers from column
        // 22.
        const int assessment = Find(
            rva,
            kind.parametric ? "Comparison of Expected and Actual Frequencies" : "Assessment of Hydrologic Alteration",
            last);
        for (int g = 1; g <= 5; ++g) {
            ExpectItems(rva, Find(rva, "Parameter Group #" + std::to_string(g), assessment), groupRows[g - 1], 22, 9);
        }
        const Lines baw = Read("output.baw");
        ExpectItems(baw, Find(baw, "Pre-Impact Distribution", 5), 5, 12, 67);
        ExpectItems(baw, Find(baw, "Post-Impact Distribution", 5), 5, 12, 67);
    } else {
        const Lines lsq = Read("output.lsq");
        const int k = lsq[4].find_first_not_of(' ') == std::string::npos ? 0 : 1;
        ExpectItems(lsq, k + 5, 67, 21, 7);
    }
    if (!kind.parametric) {
        // Only non-parametric runs write output.pct; its item rows hold twelve numbers from column
        // 21.
        const Lines pct = Read("output.pct");
        for (int g = 1; g <= 5; ++g) {
            ExpectItems(pct, Find(pct, "Parameter Group #" + std::to_string(g), 5), groupRows[g - 1], 21, 12);
        }
        ExpectItems(pct, Find(pct, "EFC Monthly Low Flows"), 12, 21, 12);
        ExpectItems(pct, Find(pct, "EFC First Season Flow Parameters"), 22, 21, 12);
    }
}

// 64-bit FNV-1a: a change of any byte changes the digest.
std::string Digest(const std::string& bytes) {
    // These are the FNV-1a 64-bit offset basis and prime. Each byte is XORed in and the hash then
    // multiplied, wrapping modulo 2^64.
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const unsigned char c : bytes) hash = (hash ^ c) * 0x100000001B3ULL;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// "<kind> <file>" -> "<bytes> <digest>", as kept in the golden digest file.
using Digests = std::map<std::string, std::string>;
const fs::path DigestFile = fs::path(KRO_TEST_DATA_DIR) / "engine" / "golden" / "neuse-run-kinds.digests";

Digests ReadDigests() {
    // A missing digest file yields an empty map, so every comparison fails until the digests are
    // written.
    Digests digests;
    std::ifstream in(DigestFile);
    std::string kind, file, bytes, digest;
    while (in >> kind >> file >> bytes >> digest) digests[kind + " " + file] = bytes + " " + digest;
    return digests;
}

TEST_P(RunKindsEndToEnd, EveryReportFileEqualsTheGoldenDigest) {
    // operator[] on an absent key inserts an empty value, so a file with no stored digest fails
    // the comparison instead of passing.
    Digests golden = ReadDigests();
    const bool update = std::getenv("KRO_UPDATE_GOLDEN") != nullptr;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename();
        // The input files copied or written by SetUp are left out.
        if (name.rfind("input.", 0) == 0) continue;
        const std::string bytes = test::ReadWholeFile(entry.path());
        const std::string key = std::string(GetParam().name) + " " + name;
        const std::string actual = std::to_string(bytes.size()) + " " + Digest(bytes);
        // In update mode the value is compared with itself and passes; only a later run without
        // the variable checks it.
        if (update) golden[key] = actual;
        EXPECT_EQ(actual, golden[key]) << key;
    }
    if (update) {
        // The whole file is rewritten from the map in key order. Entries read for other kinds
        // survive, as do those for files no longer written.
        std::ofstream out(DigestFile, std::ios::trunc);
        for (const auto& [key, value] : golden) out << key << " " << value << "\n";
    }
}

INSTANTIATE_TEST_SUITE_P(
    FourKinds, RunKindsEndToEnd,
    ::testing::Values(Kind{"NonParametricOnePeriod", false, false, {"output.lsq", "output.pct"}},
                      Kind{"ParametricOnePeriod", false, true, {"output.lsq"}},
                      Kind{"NonParametricTwoPeriods", true, false, {"output.rva", "output.baw", "output.pct"}},
                      Kind{"ParametricTwoPeriods", true, true, {"output.rva", "output.baw"}}),
    [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

} // namespace
} // namespace kro
