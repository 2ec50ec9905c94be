// The analysis option table, called directly: every setting reads back from
// its description, and the rules for groups and threshold units.
#include "cli/KroCliAnalysisOptions.h"
#include "cli/KroCliCommand.h"
#include "projects/TKroAnalysis.h"

#include <gtest/gtest.h>

namespace {

// Parses the arguments with the analysis options; EXPECTs that they parse.
void Parse(QCommandLineParser& parser, const QStringList& arguments) {
    // The options must be registered before parsing, and the leading "kro" fills the program-name
    // slot that QCommandLineParser::parse skips, so the real arguments start after it.
    KroAddAnalysisOptions(parser);
    EXPECT_TRUE(parser.parse(QStringList{QStringLiteral("kro")} + arguments)) << parser.errorText().toStdString();
}

// Pins the year to 1996, a leap year, so Day(2, 29) below is a valid date.
KroDateTime Day(int month, int day) { return KroEncodeDate(1996, month, day); }

// Every setting away from the value of a new analysis.
KroAnalysisSettings EverySettingChanged() {
    KroAnalysisSettings s;
    // The apostrophes and single quotes in the title check that quoting survives the trip from
    // description to option and back.
    s.ReportTitle = QStringLiteral("Gauge: it's 'quoted'");
    s.AnalysisType = KroSinglePeriodAnalysis;
    s.StatisticsType = KroParametricStatistics;
    s.WarningDays = 3;
    s.DivideBy = 2.5;
    s.DevideBy2nd = 0.125;
    s.LimitAnalysis = true;
    // A limit starting on 29 February only round-trips if the day is kept without a non-leap year
    // rejecting it.
    s.LimitAnalysisStartDay = Day(2, 29);
    s.LimitAnalysisEndDay = Day(9, 30);
    s.UseTwoSeasons = true;
    s.Season1StartDay = Day(10, 1);
    s.Season1EndDay = Day(3, 31);
    s.Season2StartDay = Day(4, 1);
    s.Season2EndDay = Day(9, 30);
    s.UseAbsoluteValues = true;
    s.NonParmRVACategoryBoundary = 20;
    s.NonParmFlowPulseThreshholds = 30;
    s.ParmRVACategoryBoundary = 1.5;
    s.ParmFlowPulseThreshholds = 0.75;
    s.LowPulseThreshold = -2;
    s.HighPulseThreshold = 3.25;
    s.LowestRVABoundary = 0.1;
    s.HighestRVABoundary = 7;
    s.AdvancedCalibrationFlag = true;
    s.HighFlowExceedsUnits = KroThresholdFlowRate;
    s.HighFlowExceedsPct = 70;
    s.HighFlowExceedsFlowRate = 1234.5;
    // The two flow-rate thresholds use different unit fields, and this one is set to zero.
    s.HighFlowExceedsFlowRateUnits = 0;
    s.HighFlowBelowUnits = KroThresholdFlowRate;
    s.HighFlowBelowPct = 40;
    s.HighFlowBelowFlowRate = 600;
    s.HighFlowStartPct = 30;
    s.HighFlowDecreasesPct = 5;
    // The flood and extreme-low groups are switched off while their unit and values are set; the
    // second test relies on this to show that a single value switches a group back on.
    s.SmallFloodDefinedFlag = false;
    s.SmallFloodUnits = KroThresholdPctDailyFlows;
    s.SmallFloodYearReturn = 2.5;
    s.SmallFloodPctDailyFlows = 12;
    s.SmallFloodFlowRate = 11;
    s.LargeFloodDefinedFlag = false;
    s.LargeFloodUnits = KroThresholdFlowRate;
    s.LargeFloodYearReturn = 20;
    s.LargeFloodPctDailyFlows = 90;
    s.LargeFloodFlowRate = 5000;
    s.ExtremeLowFlowDefinedFlag = false;
    s.ExtremeLowFlowUnits = KroThresholdPctAllLowFlows;
    s.ExtremeLowFlowPctLowFlows = 8;
    s.ExtremeLowFlowPctDailyFlows = 9;
    s.ExtremeLowFlowFlowRate = 4;
    return s;
}

} // namespace

TEST(CliAnalysisOptions, EverySettingReadsBackFromItsDescription) {
    const KroAnalysisSettings changed = EverySettingChanged();
    KroAnalysisYears years;
    years.SinglePeriodBeginYear = 1951;
    years.SinglePeriodEndYear = 1999;
    years.TwoPeriodImpactYear = 1970;
    years.TwoPeriodBeginYear1 = 1952;
    years.TwoPeriodEndYear1 = 1969;
    years.TwoPeriodBeginYear2 = 1970;
    years.TwoPeriodEndYear2 = 1998;
    // A model analysis with no parent is enough to be described; its settings, years and both
    // excluded-year lists are all filled so that every part of the description is covered.
    TKroAnalysis analysis(nullptr, QStringLiteral("Described"));
    analysis.SetSettings(changed);
    analysis.SetYears(years);
    analysis.SetPreExcludedYears(QStringLiteral("1955,1960"));
    analysis.SetPostExcludedYears(QStringLiteral("1980"));

    QStringList arguments;
    // Each described line "key: value" becomes the two arguments "--key" and "value"; indexOf
    // finds the first ": ", so a value containing ": ", such as the report title, stays whole. The
    // ASSERT rejects lines with no key.
    for (const QString& line : KroDescribeAnalysis(analysis)) {
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        ASSERT_GT(colon, 0) << line.toStdString();
        arguments << QStringLiteral("--") + line.left(colon) << line.mid(colon + 2);
    }
    QCommandLineParser parser;
    Parse(parser, arguments);
    KroAnalysisSettings settings;
    KroAnalysisYears readYears;
    QString pre;
    QString post;
    // Reading back through a years pointer and both excluded-year strings turns every described
    // line into an option the parser accepts and applies.
    KroApplyAnalysisOptions(parser, {&settings, &readYears, false, &pre, &post});
    // The arguments built from the description are printed on failure, so a setting that did not
    // round-trip can be traced to its option.
    EXPECT_TRUE(settings == changed) << arguments.join(' ').toStdString();
    EXPECT_EQ(readYears, years);
    EXPECT_EQ(pre, QStringLiteral("1955,1960"));
    EXPECT_EQ(post, QStringLiteral("1980"));
}

TEST(CliAnalysisOptions, AValueSwitchesItsGroupOnAndSelectsItsUnitUnlessTheyAreGiven) {
    // The settings are taken by value, so each call starts again from the state passed in and
    // earlier calls leave no trace.
    const auto apply = [](const QStringList& arguments, KroAnalysisSettings settings) {
        QCommandLineParser parser;
        Parse(parser, arguments);
        KroApplyAnalysisOptions(parser, {&settings, nullptr, false, nullptr, nullptr});
        return settings;
    };
    KroAnalysisSettings off = EverySettingChanged(); // floods and extreme lows off

    // A flow rate given alone turns the small-flood group on and switches its unit to flow rate,
    // even though EverySettingChanged set that unit to percent of daily flows.
    KroAnalysisSettings s = apply({"--small-flood-rate", "500"}, off);
    EXPECT_TRUE(s.SmallFloodDefinedFlag);
    EXPECT_EQ(s.SmallFloodUnits, KroThresholdFlowRate);
    EXPECT_EQ(s.SmallFloodFlowRate, 500);

    // An explicit "no" keeps the group off, but the return interval given with it still selects
    // its unit.
    s = apply({"--large-flood", "no", "--large-flood-return-interval", "25"}, off);
    EXPECT_FALSE(s.LargeFloodDefinedFlag);
    EXPECT_EQ(s.LargeFloodUnits, KroThresholdReturnInterval);

    // An explicit unit wins over the unit implied by a value: the percent is stored, but the unit
    // stays flow rate.
    s = apply({"--extreme-low-units", "flow-rate", "--extreme-low-percent", "5"}, off);
    EXPECT_EQ(s.ExtremeLowFlowUnits, KroThresholdFlowRate);
    EXPECT_EQ(s.ExtremeLowFlowPctDailyFlows, 5);

    // When values of two different units are given, neither is chosen and the unit is left as it
    // was.
    s = apply({"--high-flow-percent", "80", "--high-flow-rate", "100"}, off);
    EXPECT_EQ(s.HighFlowExceedsUnits, off.HighFlowExceedsUnits) << "two values leave the unit as it was";

    // Switching the limit and the seasons off clears their days to KroNullDate, except a season
    // day given in the same call, which is kept.
    s = apply({"--limit", "no", "--seasons", "no", "--season2-start", "05-01"}, off);
    EXPECT_FALSE(s.LimitAnalysis);
    EXPECT_EQ(s.LimitAnalysisStartDay, KroNullDate);
    EXPECT_EQ(s.LimitAnalysisEndDay, KroNullDate);
    EXPECT_EQ(s.Season1StartDay, KroNullDate);
    EXPECT_EQ(s.Season2StartDay, Day(5, 1)) << "a day given with the switch is kept";

    // Starting from new settings: the title is trimmed of surrounding spaces, and after
    // --low-flow-units the advanced calibration flag reads true.
    s = apply({"--non-parametric", "--title", "  Padded  ", "--low-flow-units", "percent"}, KroAnalysisSettings());
    EXPECT_EQ(s.StatisticsType, KroNonParametricStatistics);
    EXPECT_EQ(s.ReportTitle, QStringLiteral("Padded"));
    EXPECT_TRUE(s.AdvancedCalibrationFlag);

    QCommandLineParser years;
    Parse(years, {"--begin", "1990"});
    KroAnalysisSettings settings;
    // With no years pointer the options are applied as for a batch template, and a year option
    // such as --begin is refused with EKroUsage.
    EXPECT_THROW(KroApplyAnalysisOptions(years, {&settings, nullptr, false, nullptr, nullptr}), EKroUsage)
        << "a batch template takes no years";
}
