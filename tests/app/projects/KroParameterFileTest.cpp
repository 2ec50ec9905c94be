// The engine's parameter file as built from analysis settings: line order,
// years of one- and two-file projects, days, thresholds and text values.
#include "projects/KroParameterFile.h"
#include "projects/KroRunRules.h"

#include "core/KroDateTime.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Defaults for LinesFor; with them, the limit dates of 1 October and 31 December turn into water
// days 1 and 92.
constexpr int kDefaultKroDaysDiff = -92; // water year starting 1 October
// Default water-year begin day; the expected files show it as WaterYearBeginDay and, when seasons
// are off, as SeasonOneBeginDay.
constexpr int kDefaultBeginDay = 275;

// Fixes the year at 2001 so that only the month and day vary between the season and limit dates.
KroDateTime Day(int month, int day) { return KroEncodeDate(2001, month, day); }

// Builds the lines the way a run does: fit the years, resolve the days.
QStringList LinesFor(const KroAnalysisSettings& settings, KroAnalysisYears& years, bool twoFiles,
                     const KroDataYearRange& data, int beginDay = kDefaultBeginDay,
                     int kroDaysDiff = kDefaultKroDaysDiff, const QString& preExcluded = {},
                     const QString& postExcluded = {}) {
    // Follows a run's steps: KroFitYearsToData may move the years into the data, writing back into
    // the caller's years, and then the fitted keys and the resolved days fill the values.
    KroParameterFileValues v;
    v.Folder = QStringLiteral("/run");
    v.Settings = settings;
    v.TwoDataFiles = twoFiles;
    // The 1 makes the first file the pre-impact one; data gives the first file's begin and end
    // years and then the second's, with zeros when there is no second file.
    const KroParameterYears keys = KroFitYearsToData(years, settings.AnalysisType, twoFiles, 1, data);
    v.ImpactYear = keys.ImpactYear;
    v.PreImpactBeginYear = keys.PreImpactBeginYear;
    v.PreImpactEndYear = keys.PreImpactEndYear;
    v.PostImpactBeginYear = keys.PostImpactBeginYear;
    v.PostImpactEndYear = keys.PostImpactEndYear;
    const KroRunDays days = KroResolveRunDays(settings, beginDay, kroDaysDiff);
    v.LimitBeginWaterDay = days.LimitBeginWaterDay;
    v.LimitEndWaterDay = days.LimitEndWaterDay;
    v.SeasonOneBeginDay = days.SeasonOneBeginDay;
    v.SeasonOneEndDay = days.SeasonOneEndDay;
    v.SeasonTwoBeginDay = days.SeasonTwoBeginDay;
    v.SeasonTwoEndDay = days.SeasonTwoEndDay;
    v.WaterYearBeginDay = beginDay;
    v.PreExcludedYears = preExcluded;
    // Only a two-file project shifts the post-impact exclusions, by the same offset as its
    // post-impact years, so 1985 becomes 2385.
    v.PostExcludedYears = twoFiles ? KroShiftYearList(postExcluded, KroSecondRecordYearOffset) : postExcluded;
    return KroParameterFileLines(v);
}

// Returns the text after key= on the first matching line, or <absent>; requiring the = keeps
// DataNormalizationFactor from matching the DataNormalizationFactor2 line.
QString ValueOf(const QStringList& lines, const QString& key) {
    for (const QString& line : lines)
        if (line.startsWith(key + QLatin1Char('='))) return line.mid(key.size() + 1);
    return QStringLiteral("<absent>");
}

} // namespace

TEST(KroParameterFile, NewTwoPeriodAnalysisWritesEveryLineInOrder) {
    KroAnalysisYears years;
    years.TwoPeriodBeginYear1 = 1950;
    years.TwoPeriodEndYear1 = 1974;
    years.TwoPeriodImpactYear = 1975;
    years.TwoPeriodBeginYear2 = 1975;
    years.TwoPeriodEndYear2 = 2000;
    // NewDefaults supplies the thresholds, pulse levels and flood return intervals that appear in
    // the expected lines.
    KroAnalysisSettings settings = KroAnalysisSettings::NewDefaults();
    settings.ReportTitle = QStringLiteral("Test Data");
    // Text values are wrapped in apostrophes and flags are T or F, while NoneDefined is written
    // bare; &initial and / frame the 57 lines.
    const QStringList expected = {
        "&initial",
        "FlowDataFileName='/run/input.dat'",
        "OutSCOFileName='/run/output.sco'",
        "OutPCTFileName='/run/output.pct'",
        "OutSUMFileName='/run/output.ann'",
        "OutRVAFileName='/run/output.rva'",
        "OutBAWFileName='/run/output.baw'",
        "OutLSQFileName='/run/output.lsq'",
        "OutMSGFileName='/run/output.msg'",
        "OutFDCFileName='/run/output.fdc'",
        "ReportTitle='Test Data'",
        "TwoPeriodAnalysisFlag=T",
        "ParametricAnalysisFlag=F",
        "ImpactYear=1975",
        "PreImpactBeginYear=1950",
        "PreImpactEndYear=1974",
        "PostImpactBeginYear=1975",
        "PostImpactEndYear=2000",
        "HiPulseLvl=25",
        "LoPulseLvl=25",
        "HiRVAlim=17",
        "LoRVALim=17",
        "AnalysisLimitBeginWaterDay=1",
        "AnalysisLimitEndWaterDay=366",
        "DataNormalizationFactor=1",
        "DataNormalizationFactor2=999999",
        "WaterYearBeginDay=275",
        "InterpolateWarningDays=10",
        "MissingFlowValue=999999",
        "SeasonOneBeginDay=275",
        "SeasonOneEndDay=274",
        "SeasonTwoBeginDay=0",
        "SeasonTwoEndDay=0",
        "EFCAdvancedCalibrationFlag=F",
        "HighFlowThresholdType='PctDailyFlows'",
        "HighFlowThresholdFlowRate=0",
        "HighFlowThresholdPercent=75",
        "LowFlowThresholdType=NoneDefined",
        "LowFlowThresholdFlowRate=0",
        "LowFlowThresholdPercent=0",
        "HighFlowStartRateThresholdPercent=0",
        "HighFlowEndRateThresholdPercent=0",
        "SmallFloodType='ReturnInterval'",
        "SmallFloodFlowRate=0",
        "SmallFloodPercent=0",
        "SmallFloodReturnIntvlYears=2",
        "LargeFloodType='ReturnInterval'",
        "LargeFloodFlowRate=0",
        "LargeFloodPercent=0",
        "LargeFloodReturnIntvlYears=10",
        "ExtremeLowFlowType='PctDailyFlows'",
        "ExtremeLowFlowFlowRate=0",
        "ExtremeLowFlowDailyFlowPercent=10",
        "ExtremeLowFlowLowFlowsPercent=0",
        "PreExcludedYears=''",
        "PostExcludedYears=''",
        "/",
    };
    // One data file covering 1950 to 2000, so the years stand as set and the second normalisation
    // factor is 999999.
    EXPECT_EQ(LinesFor(settings, years, false, {1950, 2000, 0, 0}), expected);
}

TEST(KroParameterFile, SinglePeriodWithoutSeasonsOrLimitWritesZeroYearsAndWholeYear) {
    // A plain KroAnalysisSettings rather than NewDefaults, with only the analysis type changed.
    KroAnalysisSettings settings;
    settings.AnalysisType = KroSinglePeriodAnalysis;
    KroAnalysisYears years;
    years.SinglePeriodBeginYear = 1950;
    years.SinglePeriodEndYear = 2000;
    // A single period goes into the pre-impact keys while impact and post-impact years are 0; with
    // seasons off, season one runs from begin day 275 to the day before it, 274, and season two is
    // 0 to 0.
    const QStringList lines = LinesFor(settings, years, false, {1950, 2000, 0, 0});
    const std::pair<const char*, const char*> expected[] = {
        {"TwoPeriodAnalysisFlag", "F"},      {"ImpactYear", "0"},
        {"PreImpactBeginYear", "1950"},      {"PreImpactEndYear", "2000"},
        {"PostImpactBeginYear", "0"},        {"PostImpactEndYear", "0"},
        {"AnalysisLimitBeginWaterDay", "1"}, {"AnalysisLimitEndWaterDay", "366"},
        {"SeasonOneBeginDay", "275"},        {"SeasonOneEndDay", "274"},
        {"SeasonTwoBeginDay", "0"},          {"SeasonTwoEndDay", "0"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(ValueOf(lines, key), value) << key;

    // A water year starting 1 January: season one is 1 .. 366.
    const QStringList january = LinesFor(settings, years, false, {1950, 2000, 0, 0}, 1, 0);
    EXPECT_EQ(ValueOf(january, "WaterYearBeginDay"), "1");
    EXPECT_EQ(ValueOf(january, "SeasonOneBeginDay"), "1");
    EXPECT_EQ(ValueOf(january, "SeasonOneEndDay"), "366");
}

TEST(KroParameterFile, TwoFileProjectShiftsPostImpactYearsAndExclusionsBy400) {
    KroAnalysisSettings settings;
    // DevideBy2nd feeds DataNormalizationFactor2, which is written as 2.5.
    settings.DevideBy2nd = 2.5;
    KroAnalysisYears years;
    years.TwoHDFPreImpactBeginYear = 1940;
    years.TwoHDFPreImpactEndYear = 1970;
    years.TwoHDFPostImpactBeginYear = 1980;
    years.TwoHDFPostImpactEndYear = 2000;
    // Pre-impact years and exclusions pass through unchanged; post-impact years gain 400 (1980 to
    // 2380, 2000 to 2400) and ImpactYear is the shifted begin year minus one, 2379.
    const QStringList lines = LinesFor(settings, years, true, {1940, 1970, 1980, 2000}, kDefaultBeginDay,
                                       kDefaultKroDaysDiff, QStringLiteral("1950"), QStringLiteral("1985,1990"));
    EXPECT_EQ(ValueOf(lines, "ImpactYear"), "2379");
    EXPECT_EQ(ValueOf(lines, "PreImpactBeginYear"), "1940");
    EXPECT_EQ(ValueOf(lines, "PreImpactEndYear"), "1970");
    EXPECT_EQ(ValueOf(lines, "PostImpactBeginYear"), "2380");
    EXPECT_EQ(ValueOf(lines, "PostImpactEndYear"), "2400");
    EXPECT_EQ(ValueOf(lines, "PreExcludedYears"), "'1950'");
    EXPECT_EQ(ValueOf(lines, "PostExcludedYears"), "'2385,2390'");
    EXPECT_EQ(ValueOf(lines, "DataNormalizationFactor2"), "2.5");
}

TEST(KroParameterFile, YearsOutsideTheDataAreMovedIntoIt) {
    KroAnalysisYears years;
    years.TwoPeriodBeginYear1 = 1900;
    years.TwoPeriodEndYear1 = 1960;
    years.TwoPeriodImpactYear = 1961;
    years.TwoPeriodBeginYear2 = 1961;
    years.TwoPeriodEndYear2 = 2100;
    KroAnalysisSettings settings;
    // The data run from 1950 to 2000, so the begin year 1900 is raised to 1950 and the end year
    // 2100 lowered to 2000, and both changes land in years itself.
    const QStringList lines = LinesFor(settings, years, false, {1950, 2000, 0, 0});
    EXPECT_EQ(years.TwoPeriodBeginYear1, 1950);
    EXPECT_EQ(years.TwoPeriodEndYear2, 2000);
    EXPECT_EQ(ValueOf(lines, "PreImpactBeginYear"), "1950");

    // Two files, the second file pre-impact: each period fits its own file.
    KroAnalysisYears two;
    two.TwoHDFPreImpactBeginYear = 1900;
    two.TwoHDFPreImpactEndYear = 2050;
    two.TwoHDFPostImpactBeginYear = 1900;
    two.TwoHDFPostImpactEndYear = 2050;
    // With pre-impact file 2, the pre-impact period is clamped to the second range, 1940 to 1970,
    // and the post-impact period to the first, 1980 to 2000.
    KroFitYearsToData(two, KroTwoPeriodAnalysis, true, 2, {1980, 2000, 1940, 1970});
    EXPECT_EQ(two.TwoHDFPreImpactBeginYear, 1940);
    EXPECT_EQ(two.TwoHDFPreImpactEndYear, 1970);
    EXPECT_EQ(two.TwoHDFPostImpactBeginYear, 1980);
    EXPECT_EQ(two.TwoHDFPostImpactEndYear, 2000);
}

TEST(KroParameterFile, StatisticsTypeChoosesPulseAndRvaSettings) {
    KroAnalysisYears years;
    KroAnalysisSettings nonParametric;
    // Non-parametric statistics take the NonParm fields; ParmFlowPulseThreshholds 3 is set too but
    // does not reach the pulse lines.
    nonParametric.NonParmFlowPulseThreshholds = 25;
    nonParametric.NonParmRVACategoryBoundary = 17;
    nonParametric.ParmFlowPulseThreshholds = 3;
    // The years play no part here, so an empty data range is enough.
    const QStringList a = LinesFor(nonParametric, years, false, {});
    EXPECT_EQ(ValueOf(a, "HiPulseLvl"), "25");
    EXPECT_EQ(ValueOf(a, "LoPulseLvl"), "25");

    KroAnalysisSettings parametric;
    // Parametric statistics set the flag to T and take the RVA limits and pulse levels from the
    // Parm fields; 0.5 keeps its fraction.
    parametric.StatisticsType = KroParametricStatistics;
    parametric.ParmRVACategoryBoundary = 1;
    parametric.ParmFlowPulseThreshholds = 0.5;
    const QStringList b = LinesFor(parametric, years, false, {});
    EXPECT_EQ(ValueOf(b, "ParametricAnalysisFlag"), "T");
    EXPECT_EQ(ValueOf(b, "HiRVAlim"), "1");
    EXPECT_EQ(ValueOf(b, "LoRVALim"), "1");
    EXPECT_EQ(ValueOf(b, "HiPulseLvl"), "0.5");
}

TEST(KroParameterFile, SeasonsAndLimitGiveCalendarDaysAndWaterDays) {
    KroAnalysisSettings s;
    s.UseTwoSeasons = true;
    s.Season1StartDay = Day(3, 1); // Julian 61
    s.Season1EndDay = Day(6, 30); // 182
    s.Season2StartDay = Day(7, 1); // 183
    s.Season2EndDay = Day(9, 30); // 274
    s.LimitAnalysis = true;
    s.LimitAnalysisStartDay = Day(10, 1); // water day 1
    s.LimitAnalysisEndDay = Day(12, 31); // water day 92
    KroAnalysisYears years;
    // Season days are written as the day numbers of their dates, while the limit dates are counted
    // from the default water-year start.
    const QStringList lines = LinesFor(s, years, false, {});
    EXPECT_EQ(ValueOf(lines, "SeasonOneBeginDay"), "61");
    EXPECT_EQ(ValueOf(lines, "SeasonOneEndDay"), "182");
    EXPECT_EQ(ValueOf(lines, "SeasonTwoBeginDay"), "183");
    EXPECT_EQ(ValueOf(lines, "SeasonTwoEndDay"), "274");
    EXPECT_EQ(ValueOf(lines, "AnalysisLimitBeginWaterDay"), "1");
    EXPECT_EQ(ValueOf(lines, "AnalysisLimitEndWaterDay"), "92");
}

TEST(KroParameterFile, ThresholdUnitsChooseTheValueLines) {
    KroAnalysisSettings s;
    s.AdvancedCalibrationFlag = true;
    // Units choose which value a threshold writes: FlowRate fills the flow-rate line and zeroes
    // the percent, percent units do the reverse, and an undefined flood writes bare NoneDefined
    // with a zero interval.
    s.HighFlowExceedsUnits = KroThresholdFlowRate;
    s.HighFlowExceedsFlowRate = 1234.5;
    s.HighFlowBelowUnits = KroThresholdFlowRate;
    s.HighFlowBelowFlowRate = 200;
    s.SmallFloodUnits = KroThresholdPctDailyFlows;
    s.SmallFloodPctDailyFlows = 12;
    s.LargeFloodDefinedFlag = false;
    s.ExtremeLowFlowUnits = KroThresholdPctAllLowFlows;
    s.ExtremeLowFlowPctLowFlows = 5;
    KroAnalysisYears years;
    const QStringList lines = LinesFor(s, years, false, {});
    // HighFlowStart and HighFlowEnd, 25 and 10, are not set in this test, so they come from the
    // settings' own defaults.
    const std::pair<const char*, const char*> expected[] = {
        {"EFCAdvancedCalibrationFlag", "T"},
        {"HighFlowThresholdType", "'FlowRate'"},
        {"HighFlowThresholdFlowRate", "1234.5"},
        {"HighFlowThresholdPercent", "0"},
        {"LowFlowThresholdType", "'FlowRate'"},
        {"LowFlowThresholdFlowRate", "200"},
        {"LowFlowThresholdPercent", "0"},
        {"HighFlowStartRateThresholdPercent", "25"},
        {"HighFlowEndRateThresholdPercent", "10"},
        {"SmallFloodType", "'PctDailyFlows'"},
        {"SmallFloodPercent", "12"},
        {"SmallFloodReturnIntvlYears", "0"},
        {"LargeFloodType", "NoneDefined"},
        {"LargeFloodReturnIntvlYears", "0"},
        {"ExtremeLowFlowType", "'PctAllLowFlows'"},
        {"ExtremeLowFlowDailyFlowPercent", "0"},
        {"ExtremeLowFlowLowFlowsPercent", "5"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(ValueOf(lines, key), value) << key;
    // Units change the values, not the count: 57 lines, the same as the full default file.
    EXPECT_EQ(lines.size(), 57);
}

TEST(KroParameterFile, TextValuesStayOnTheirLineWithApostrophesDoubled) {
    // The CR LF becomes one space so the value stays on one line, and the apostrophe is doubled
    // inside the surrounding quotes.
    EXPECT_EQ(KroParameterQuoted(QStringLiteral("O'Neill River\r\nat the dam")), "'O''Neill River at the dam'");
    // Numbers are written in plain decimal with no trailing zeros and no exponent, so 0.000001 and
    // 1e16 come out in full.
    EXPECT_EQ(KroParameterNumber(999999), "999999");
    EXPECT_EQ(KroParameterNumber(0.000001), "0.000001");
    EXPECT_EQ(KroParameterNumber(1e16), "10000000000000000");
    EXPECT_EQ(KroParameterNumber(0.1), "0.1");
    // An empty year list stays empty after a shift.
    EXPECT_EQ(KroShiftYearList(QStringLiteral(""), 400), "");
}

TEST(KroParameterFile, WrittenFileEndsEveryLineWithCrLf) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.par"));
    // Every line ends in CR LF, the last one included.
    KroWriteTextLines(path, {QStringLiteral("&initial"), QStringLiteral("/")});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("&initial\r\n/\r\n"));
}
