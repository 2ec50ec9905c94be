// Defaults, reading and normalisation of the run settings.
#include <gtest/gtest.h>

#include "reports/ReportFields.h"
#include "run/ParameterFile.h"
#include "support/PreparedRun.h"
#include "support/TempFolder.h"

namespace {

using kro::ParameterFileResult;
using kro::TrimTrailingBlanks;

// Each test gets a new temporary folder and run context. Read reloads the defaults before every
// read, so each case in a loop starts from defaults rather than from what the previous case set;
// it then writes the text to input.par and reads it.
struct ParameterFileReading : ::testing::Test {
    kro::test::TempFolder folder;
    std::unique_ptr<kro::RunContext> context = kro::MakeRunContext();

    ParameterFileResult Read(const std::string& content) {
        kro::LoadDefaults(*context);
        const auto path = folder.File("input.par");
        kro::test::WriteWholeFile(path, content);
        return kro::ReadParameterFile(*context, path);
    }
};

// An empty group changes nothing. Text settings are blank-padded to fixed widths (128 for the data
// file name, 32 for SmallFloodType, 500 for PreExcludedYears), which TrimTrailingBlanks removes
// for the comparisons, and reading adds no message.
TEST_F(ParameterFileReading, GroupWithoutKeysKeepsEveryDefault) {
    ASSERT_EQ(Read("&initial\r\n/\r\n").status, ParameterFileResult::Status::Read);
    const kro::RunSettings& s = context->settings;
    EXPECT_EQ(s.FlowDataFileName.size(), 128u);
    EXPECT_EQ(TrimTrailingBlanks(s.FlowDataFileName), "c:\\temp\\Test.Dat");
    EXPECT_EQ(TrimTrailingBlanks(s.OutSCOFileName), "c:\\temp\\Previous.pcs");
    EXPECT_EQ(TrimTrailingBlanks(s.OutRVAFileName), "c:\\temp\\Previous.RVA");
    EXPECT_EQ(TrimTrailingBlanks(s.OutMSGFileName), "c:\\temp\\Previous.msg");
    EXPECT_EQ(TrimTrailingBlanks(s.ReportTitle), "Test Data");
    EXPECT_EQ(s.SmallFloodType, std::string(32, ' '));
    EXPECT_EQ(s.PreExcludedYears, std::string(500, ' '));
    EXPECT_TRUE(s.TwoPeriodAnalysisFlag);
    EXPECT_FALSE(s.ParametricAnalysisFlag);
    EXPECT_EQ(s.ImpactYear, 1955);
    EXPECT_EQ(s.InterpolateWarningDays, 10);
    EXPECT_FLOAT_EQ(s.WaterYearBeginDay, 275.0f);
    EXPECT_FLOAT_EQ(s.MissingFlowValue, 999999.0f);
    EXPECT_FLOAT_EQ(s.HiRVAlim, 25.0f);
    EXPECT_EQ(s.RandomSeed, 0u);
    EXPECT_EQ(context->messages.Count, 0);
}

// One file uses every accepted spelling: an indented upper-case group name, keys in any case, LF
// line ends, and T/F and .TRUE./.false. flags with an optional trailing comma. It also has blanks
// around =, unquoted text keeping inner blanks, single or double quotes with '' for one quote, an
// empty quoted value giving all blanks, a leading +, an exponent (1.5e1 is 15), a blank line, and
// text after the closing / that is not read.
TEST_F(ParameterFileReading, ValuesAreReadInEveryWrittenForm) {
    const auto result = Read(
        "  &INITIAL\n"
        "twoperiodanalysisflag=F\n"
        "ParametricAnalysisFlag = .TRUE.\n"
        "EFCAdvancedCalibrationFlag=.false.,\n"
        "FlowDataFileName=/tmp/My Runs/T 12/input.dat   \n"
        "ReportTitle='It''s the Neuse, 1961/2010'\n"
        "SmallFloodType=\"ReturnInterval\"\n"
        "PreExcludedYears='Kro7''s list: 1970's'\n"
        "PostExcludedYears=''\n"
        "LowFlowThresholdType=NoneDefined\n"
        "LargeFloodType='" +
        std::string(40, 'x') +
        "'\n"
        "ImpactYear=1981\n"
        "PreImpactBeginYear=+1961\n"
        "HiPulseLvl=12.5\n"
        "DataNormalizationFactor2=999999\n"
        "LoPulseLvl=1.5e1\n"
        "RandomSeed=123456789012\n"
        "\n"
        "/\n"
        "this line after the group is not read\n");
    ASSERT_EQ(result.status, ParameterFileResult::Status::Read) << result.error;
    const kro::RunSettings& s = context->settings;
    EXPECT_FALSE(s.TwoPeriodAnalysisFlag);
    EXPECT_TRUE(s.ParametricAnalysisFlag);
    EXPECT_FALSE(s.EFCAdvancedCalibrationFlag);
    EXPECT_EQ(TrimTrailingBlanks(s.FlowDataFileName), "/tmp/My Runs/T 12/input.dat");
    EXPECT_EQ(TrimTrailingBlanks(s.ReportTitle), "It's the Neuse, 1961/2010");
    EXPECT_EQ(TrimTrailingBlanks(s.SmallFloodType), "ReturnInterval");
    EXPECT_EQ(TrimTrailingBlanks(s.PreExcludedYears), "Kro7''s list: 1970's"); // an undoubled quote: taken as written
    EXPECT_EQ(s.PostExcludedYears, std::string(500, ' '));
    EXPECT_EQ(s.SmallFloodType.size(), 32u);
    EXPECT_EQ(TrimTrailingBlanks(s.LowFlowThresholdType), "NoneDefined");
    EXPECT_EQ(s.LargeFloodType, std::string(32, 'x')); // cut to the key's width
    EXPECT_EQ(s.ImpactYear, 1981);
    EXPECT_EQ(s.PreImpactBeginYear, 1961);
    EXPECT_FLOAT_EQ(s.HiPulseLvl, 12.5f);
    EXPECT_FLOAT_EQ(s.DataNormalizationFactor2, 999999.0f);
    EXPECT_FLOAT_EQ(s.LoPulseLvl, 15.0f);
    // 123456789012 is above 2^32 = 4294967296, so the seed keeps more than 32 bits.
    EXPECT_EQ(s.RandomSeed, 123456789012u);
}

TEST_F(ParameterFileReading, MalformedFilesAreInputErrorsNamingLineAndKey) {
    struct Case {
        const char* content;
        const char* expectedInError;
    };
    // Every case must be an input error whose message holds the file path, plus the line number
    // and key shown here. 1e39 is beyond the largest float, about 3.4e38, and so counts as not
    // finite, like inf.
    const Case cases[] = {
        {"&initial\nImpactYear=1970\nFlowRate=5\n/\n", "line 3: unknown key \"FlowRate\""},
        {"&initial\nImpactYear 1970\n/\n", "line 2: expected key=value"},
        {"&initial\nTwoPeriodAnalysisFlag=yes\n/\n", "line 2: key \"TwoPeriodAnalysisFlag\" needs T or F"},
        {"&initial\nImpactYear=1970.5\n/\n", "line 2: key \"ImpactYear\" needs a whole number"},
        {"&initial\nHiPulseLvl=\n/\n", "line 2: key \"HiPulseLvl\" needs a finite number"},
        // Non-finite and out-of-float numbers would reach the quantile rule.
        {"&initial\nHiPulseLvl=nan\n/\n", "line 2: key \"HiPulseLvl\" needs a finite number"},
        {"&initial\nImpactYear=1970\nHiRVAlim=inf\n/\n", "line 3: key \"HiRVAlim\" needs a finite number"},
        {"&initial\nHighFlowThresholdPercent=-Infinity\n/\n",
         "line 2: key \"HighFlowThresholdPercent\" needs a finite number"},
        {"&initial\nExtremeLowFlowLowFlowsPercent=1e39\n/\n",
         "line 2: key \"ExtremeLowFlowLowFlowsPercent\" needs a finite number"},
        {"&initial\nReportTitle='open\n/\n",
         "line 2: the quoted text of key \"ReportTitle\" is not closed by the last quote of the line"},
        {"&initial\nReportTitle='a' b\n/\n",
         "line 2: the quoted text of key \"ReportTitle\" is not closed by the last quote of the line"},
        {"&initial\nRandomSeed=-4\n/\n", "line 2: key \"RandomSeed\" needs a whole number of 0 or more"},
        {"&initial\nImpactYear=1970\n", "is not closed by a line \"/\""},
        {"ImpactYear=1970\n/\n", "line 1: expected the group start \"&initial\""},
        {"", "the group \"&initial\" is missing"},
    };
    for (const auto& c : cases) {
        const auto result = Read(c.content);
        EXPECT_EQ(result.status, ParameterFileResult::Status::InputError) << c.content;
        EXPECT_NE(result.error.find(c.expectedInError), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(folder.File("input.par")), std::string::npos) << result.error;
    }
}

// An absent file and an empty path both give NotOpened with the single stop message. Messages are
// cleared between the two so each read's list stands alone, and ImpactYear still at its default
// 1955 shows that the failed open changed no setting.
TEST_F(ParameterFileReading, UnopenableFileAddsItsMessageAndKeepsDefaults) {
    kro::LoadDefaults(*context);
    for (const std::string& path : {folder.File("absent.par"), std::string()}) {
        kro::ClearMessages(context->messages);
        EXPECT_EQ(kro::ReadParameterFile(*context, path).status, ParameterFileResult::Status::NotOpened);
        EXPECT_EQ(kro::test::MessageTexts(context->messages),
                  std::vector<std::string>{"Error opening parameter file. Program stopped."});
    }
    EXPECT_EQ(context->settings.ImpactYear, 1955);
}

// Season days become water days counted from WaterYearBeginDay: day − WaterYearBeginDay + 1, plus
// 366 when below 1, and an end before its begin gets 366 more. From day 275, 92 gives 92 − 275 + 1
// = −182, plus 366 = 184, and 274 gives 0, so 366. A season of 200..100 gives 292 and 192, and
// since 192 < 292 the end becomes 558.
TEST(NormaliseSettings, SeasonsBecomeWaterDaysAndTheWindowMayCrossTheYearEnd) {
    struct Case {
        float waterYearBegin, oneBegin, oneEnd, twoBegin, twoEnd, windowBegin, windowEnd;
        float expectOneBegin, expectOneEnd, expectTwoBegin, expectTwoEnd, expectWindowEnd;
        int expectWindowLength;
    };
    // The analysis window is taken in water days as given. An end below its begin gets 366 added,
    // and WindowLength is end − begin + 1, so 300..30 becomes 300..396 and 396 − 300 + 1 = 97. A
    // second season of a single day, 100..100, becomes 0..0.
    const Case cases[] = {
        // Whole water year as season one; no second season; default window.
        {275, 275, 274, 0, 0, 1, 366, 1, 366, 0, 0, 366, 366},
        // Window 300..30 runs into the next year: end 396, 97 days.
        {275, 275, 274, 0, 0, 300, 30, 1, 366, 0, 0, 396, 97},
        // Two seasons: 1 Apr..30 Sep and 1 Oct..31 Mar in a water year from 1 Oct.
        {275, 92, 274, 275, 91, 1, 366, 184, 366, 1, 183, 366, 366},
        // Season two of one day becomes no second season.
        {1, 1, 366, 100, 100, 1, 366, 1, 366, 0, 0, 366, 366},
        // A season crossing the water-year end gets 366 added to its end.
        {275, 1, 31, 0, 0, 1, 366, 93, 123, 0, 0, 366, 366},
        {275, 200, 100, 0, 0, 1, 366, 292, 558, 0, 0, 366, 366},
    };
    for (const auto& c : cases) {
        kro::RunSettings s;
        s.WaterYearBeginDay = c.waterYearBegin;
        s.SeasonOneBeginDay = c.oneBegin;
        s.SeasonOneEndDay = c.oneEnd;
        s.SeasonTwoBeginDay = c.twoBegin;
        s.SeasonTwoEndDay = c.twoEnd;
        s.AnalysisLimitBeginWaterDay = c.windowBegin;
        s.AnalysisLimitEndWaterDay = c.windowEnd;
        kro::NormaliseSettings(s);
        EXPECT_FLOAT_EQ(s.SeasonOneBeginDay, c.expectOneBegin) << c.oneBegin;
        EXPECT_FLOAT_EQ(s.SeasonOneEndDay, c.expectOneEnd) << c.oneEnd;
        EXPECT_FLOAT_EQ(s.SeasonTwoBeginDay, c.expectTwoBegin) << c.twoBegin;
        EXPECT_FLOAT_EQ(s.SeasonTwoEndDay, c.expectTwoEnd) << c.twoEnd;
        EXPECT_FLOAT_EQ(s.AnalysisLimitEndWaterDay, c.expectWindowEnd);
        EXPECT_EQ(s.WindowLength, c.expectWindowLength);
    }
}

} // namespace
