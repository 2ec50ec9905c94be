// The analysis form's checks in their order, with the page and control each
// problem points at, the settings table's units and ranges, and the
// impact-year rule.
#include "ProjectTestFixture.h"

#include "core/KroErrors.h"
#include "projects/KroAnalysisChanges.h"
#include "projects/KroAnalysisChecks.h"
#include "projects/KroEditAnalysis.h"
#include "projects/KroImpactYearRule.h"

namespace {

// All test dates fall in 1996, so only month and day decide where a range sits against the water
// year's start.
KroDateTime Day(int month, int day) { return KroEncodeDate(1996, month, day); }

const int kOctober = 275; // water year begin day of the standard water year

// One row of the table below: a change applied to default settings, and the first problem the
// check must report, with the setting key and form page it points at.
struct SettingsCase {
    const char* what;
    void (*change)(KroAnalysisSettings&);
    const char* message; // empty: no problem
    const char* setting;
    KroAnalysisPage page;
};

// Rows follow the order in which the check tests its rules, so each row breaks only the rule under
// test and satisfies the earlier ones.
const SettingsCase kSettingsCases[] = {
    {"a limit without its end day",
     [](KroAnalysisSettings& s) {
         // A start day with no end day is reported against the end field, "limit-end".
         s.LimitAnalysis = true;
         s.LimitAnalysisStartDay = Day(1, 1);
     },
     "Please Limit your analysis with both a Begin and End day", "limit-end", KroAnalysisPage::Days},
    {"seasons without season 1", [](KroAnalysisSettings& s) { s.UseTwoSeasons = true; },
     "Please define the beginning and end of Season 1", "season1-start", KroAnalysisPage::Days},
    {"thresholds in different units",
     [](KroAnalysisSettings& s) {
         // Only the high threshold's units change, so the low one keeps its default units and the
         // mismatch is pinned on "low-flow-units".
         s.AdvancedCalibrationFlag = true;
         s.HighFlowExceedsUnits = KroThresholdFlowRate;
     },
     "The high flow threshold and low flow threshold (in the Initial High Flow/Low Flow Separation box) must be in "
     "the same units (flow rate or % of daily flows for the period).",
     "low-flow-units", KroAnalysisPage::FlowComponents},
    {"a low flow-rate threshold above the high one",
     [](KroAnalysisSettings& s) {
         // Equal thresholds of 100 fail, so the upper one must be strictly greater.
         s.AdvancedCalibrationFlag = true;
         s.HighFlowExceedsUnits = s.HighFlowBelowUnits = KroThresholdFlowRate;
         s.HighFlowExceedsFlowRate = 100;
         s.HighFlowBelowFlowRate = 100;
     },
     "The high flow upper flow-rate threshold must be greater than the high flow lower flow-rate threshold",
     "low-flow-rate", KroAnalysisPage::FlowComponents},
    // Both day ranges cross the start: the seasons are tested first.
    {"a season and the limit across the water year's start",
     [](KroAnalysisSettings& s) {
         // Both ranges run from 1 September to 30 November, across the 1 October start, yet only
         // the season's message comes out.
         s.UseTwoSeasons = s.LimitAnalysis = true;
         s.Season1StartDay = s.LimitAnalysisStartDay = Day(9, 1);
         s.Season1EndDay = s.LimitAnalysisEndDay = Day(11, 30);
     },
     "Season 1 must not overlap the Water Year boundary", "season1-start", KroAnalysisPage::Days},
    // With seasons inside the water year, the limit's message comes next.
    {"the limit alone across the water year's start",
     [](KroAnalysisSettings& s) {
         // Season 1, from 1 October to 31 March, stays within one water year, so the limit's
         // crossing is the first problem found.
         s.UseTwoSeasons = s.LimitAnalysis = true;
         s.Season1StartDay = Day(10, 1);
         s.Season1EndDay = Day(3, 31);
         s.LimitAnalysisStartDay = Day(9, 1);
         s.LimitAnalysisEndDay = Day(11, 30);
     },
     "Your shortened year must not overlap the Water Year boundary", "limit-start", KroAnalysisPage::Days},
    {"the defaults", [](KroAnalysisSettings&) {}, "", "", KroAnalysisPage::TitleOptions},
};

} // namespace

// Each case starts from default-constructed settings. KroAnalysisSettingsProblem returns a single
// problem, and its text, setting key and page are all compared.
TEST(KroAnalysisChecks, SettingsAreCheckedInTheFormsOrder) {
    for (const SettingsCase& c : kSettingsCases) {
        KroAnalysisSettings settings;
        c.change(settings);
        // The water year's begin day is passed in separately, not read from the settings.
        const KroAnalysisProblem problem = KroAnalysisSettingsProblem(settings, kOctober);
        EXPECT_EQ(problem.Text, QString::fromLatin1(c.message)) << c.what;
        EXPECT_EQ(problem.Setting, QString::fromLatin1(c.setting)) << c.what;
        EXPECT_EQ(problem.Page, c.page) << c.what;
    }
}

TEST(KroAnalysisSettingsTable, UnitListsFollowTheFormsPositionsAndRanges) {
    // List position -> threshold unit, as the form's lists hold them.
    const auto units = [](const char* key) {
        // Collects a setting's choice values in list order, so position i of the result is what
        // position i of the form's list stores.
        std::vector<int> values;
        for (const KroSettingChoice& choice : KroAnalysisSettingNamed(QLatin1String(key)).choices)
            values.push_back(choice.value);
        return values;
    };
    // E.g. position 0 of the high-flow list stores 1 and position 1 stores 0, while the
    // extreme-low list puts 2 between them.
    EXPECT_EQ(units("high-flow-units"), (std::vector<int>{1, 0}));
    EXPECT_EQ(units("low-flow-units"), (std::vector<int>{1, 0}));
    EXPECT_EQ(units("small-flood-units"), (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(units("extreme-low-units"), (std::vector<int>{1, 2, 0}));

    // The flow-rate choice's caption follows the project's flow units, while the return-interval
    // choice keeps the same caption in either unit.
    const KroSettingChoice& floodRate = KroAnalysisSettingNamed(u"small-flood-units").choices[1];
    EXPECT_EQ(KroChoiceCaption(floodRate, TKroFlowUnits::Cms), QStringLiteral("cubic meters per second."));
    EXPECT_EQ(KroChoiceCaption(floodRate, TKroFlowUnits::Cfs), QStringLiteral("cubic feet per second."));
    EXPECT_EQ(KroChoiceCaption(KroAnalysisSettingNamed(u"small-flood-units").choices[2], TKroFlowUnits::Cfs),
              QStringLiteral("year return interval event."));

    // The range follows the unit chosen: return interval, back to percent, flow rate.
    const KroValueRange returnInterval = KroThresholdRange(KroThresholdReturnInterval, 5, 900);
    // The return-interval and percent ranges are fixed and ignore the 5 and 900 passed in. Only
    // the flow-rate range takes them as its bounds.
    EXPECT_DOUBLE_EQ(returnInterval.Minimum, 1.01);
    EXPECT_DOUBLE_EQ(returnInterval.Maximum, 999.99);
    const KroValueRange percent = KroThresholdRange(KroThresholdPctDailyFlows, 5, 900);
    EXPECT_DOUBLE_EQ(percent.Minimum, 0.01);
    EXPECT_DOUBLE_EQ(percent.Maximum, 99.99);
    const KroValueRange rate = KroThresholdRange(KroThresholdFlowRate, 5, 900);
    EXPECT_DOUBLE_EQ(rate.Minimum, 5);
    EXPECT_DOUBLE_EQ(rate.Maximum, 900);
}

TEST(KroImpactYearRule, TheImpactYearDecidesTheInnerYearsAndConflictsAreFound) {
    // A record of water years 1950..2000: impact year 1975, periods 1950..1974 and 1975..2000.
    const KroAnalysisYears years = KroDefaultYears(1950, 2000);
    // KroDefaultYears splits 1950..2000 at (1950 + 2000) / 2 = 1975: the first period ends the
    // year before, and the second begins on it.
    EXPECT_EQ(years.TwoPeriodImpactYear, 1975);
    EXPECT_EQ(years.TwoPeriodEndYear1, 1974);
    EXPECT_EQ(years.TwoPeriodBeginYear2, 1975);
    EXPECT_EQ(years.SinglePeriodBeginYear, 1950);
    EXPECT_EQ(years.TwoPeriodEndYear2, 2000);

    // Given only 1969 in the second position, the impact year comes out as 1970. The values 1970,
    // 1969 and 1970 agree, so there is no conflict, while 1971 in the third position against 1970
    // is one. With nothing given, no impact year results.
    EXPECT_EQ(KroImpactYearOf(std::nullopt, 1969, std::nullopt).ImpactYear, 1970);
    EXPECT_FALSE(KroImpactYearOf(1970, 1969, 1970).Conflict);
    EXPECT_TRUE(KroImpactYearOf(1970, std::nullopt, 1971).Conflict);
    EXPECT_FALSE(KroImpactYearOf(std::nullopt, std::nullopt, std::nullopt).ImpactYear.has_value());
}

class KroAnalysisChangesTest : public ProjectTestFixture {};

TEST_F(KroAnalysisChangesTest, ANewAnalysisIsCheckedNamedAndMadeFromTheBuffer) {
    TKroProject* project = MakeProject(QStringLiteral("River"), MakeFiftyYearFile());
    TEditAnalysis buffer(project, nullptr);
    buffer.InitDefaults();
    // Surrounding spaces are trimmed, and the trimmed name is what later comparisons and the
    // report title use.
    buffer.AnalysisName = QStringLiteral("  Dam  ");
    buffer.PreExcludedYears = QStringLiteral("1955,1960");
    TKroAnalysis& analysis = KroAddAnalysis(buffer);
    EXPECT_EQ(analysis.AnalysisName(), QStringLiteral("Dam"));
    EXPECT_EQ(analysis.Settings().ReportTitle, QStringLiteral("Dam")); // an empty title takes the name
    EXPECT_EQ(analysis.PreExcludedYears(), QStringLiteral("1955,1960"));
    EXPECT_TRUE(analysis.IsNew());
    EXPECT_TRUE(project->AnalysisModified);

    // The same name in another letter case is refused, and nothing is made.
    TEditAnalysis second(project, nullptr);
    // Names are compared without regard to letter case, so "DAM" clashes with "Dam". The throw
    // comes before anything is added.
    second.InitDefaults();
    second.AnalysisName = QStringLiteral("DAM");
    EXPECT_THROW(KroAddAnalysis(second), EKroBusinessRuleMessage);
    EXPECT_EQ(project->AnalysisNames(), QStringList{QStringLiteral("Dam")});

    // An edit that changes nothing is no change; a year outside the data is refused.
    TEditAnalysis edit(project, &analysis);
    // LoadFrom fills the buffer from the existing analysis, so applying it unchanged reports no
    // change.
    edit.LoadFrom();
    EXPECT_FALSE(KroApplyAnalysisEdit(edit));
    // 1900 lies before the data's first year, so the edit throws and the analysis keeps 1950.
    edit.Years.TwoPeriodBeginYear1 = 1900;
    EXPECT_THROW(KroApplyAnalysisEdit(edit), EKroBusinessRuleMessage);
    EXPECT_EQ(analysis.Years().TwoPeriodBeginYear1, 1950);
}
