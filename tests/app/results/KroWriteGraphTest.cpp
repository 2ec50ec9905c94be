// The eight graph kinds built from real analyses of the French Broad River:
// points, gaps, labels, level lines, annotations and titles.
#include <gtest/gtest.h>

#include "FrenchBroadAnalyses.h"
#include "ResultsTestSupport.h"
#include "core/KroDayCalendar.h"
#include "core/KroErrors.h"
#include "results/KroWriteGraph.h"

#include <set>

using namespace results_test;

namespace {

// Request sets only the kind and the parameter and leaves every other option at its default; each
// test then switches on the options it needs.
TGraphRequest Request(int kind, int parameter = 0) {
    TGraphRequest request;
    request.Kind = kind;
    request.Parameter = parameter;
    return request;
}

// ResultsOf throws an exception carrying the analysis's messages when there are no results, so a
// fixture that failed to run fails the test with its reasons instead of going through a null
// pointer.
const TKroAnalysisResults& ResultsOf(const RealAnalysis& analysis) {
    if (!analysis.Results) throw std::runtime_error(analysis.Messages.join(u'\n').toStdString());
    return *analysis.Results;
}

// Build always uses the analysis's own graph context. Tests that need an empty or altered context
// call BuildGraph directly.
KroGraph Build(const RealAnalysis& analysis, const TGraphRequest& request) {
    return BuildGraph(ResultsOf(analysis), analysis.Graph, request);
}

// SeriesOf looks a series up by name and throws if there is none, so a series that was never
// created shows up as a test error and not as a null dereference.
const KroGraphSeries& SeriesOf(const KroGraph& graph, const char* name) {
    const KroGraphSeries* series = graph.FindSeries(QLatin1String(name));
    if (!series) throw std::runtime_error(std::string("no series ") + name);
    return *series;
}

// AnnualRow scans the annual rows and compares each label, read as an integer, with the year; it
// returns nullptr for a year that has no row, such as 1930.
const TsANNYear* AnnualRow(const TKroAnalysisResults& results, int year) {
    for (const TsANNYear& row : results.Ann.Years)
        if (row.Label.toInt() == year) return &row;
    return nullptr;
}

// ValuesIn counts the points that are not gaps, meaning the years or days that actually have a
// value.
int ValuesIn(const KroGraphSeries& series) {
    return static_cast<int>(
        std::count_if(series.Points.begin(), series.Points.end(), [](const KroGraphPoint& p) { return !p.IsGap(); }));
}

// Checks a level line: the pre-impact value over [preFirst, preLast], a
// break, the post-impact value over [postFirst, postLast].
void ExpectLevelLine(const KroGraphSeries& line, double preFirst, double preLast, double postFirst, double postLast,
                     double pre, double post) {
    // There are five points because a gap point at index 2 sits between the two levels, which
    // keeps the line from being drawn across the boundary between the periods.
    ASSERT_EQ(line.Points.size(), 5u) << line.Name.toStdString();
    EXPECT_EQ(line.Points[0].X, preFirst);
    EXPECT_EQ(line.Points[1].X, preLast);
    EXPECT_EQ(line.Points[0].Y, pre);
    EXPECT_EQ(line.Points[1].Y, pre);
    EXPECT_TRUE(line.Points[2].IsGap());
    EXPECT_EQ(line.Points[3].X, postFirst);
    EXPECT_EQ(line.Points[4].X, postLast);
    EXPECT_EQ(line.Points[3].Y, post);
    EXPECT_EQ(line.Points[4].Y, post);
}

// GraphKindFor decides first by category and then by options. An annual graph of two periods is an
// RVA graph only when boundaries are on and the parameter is not an EFC one. With boundaries off
// it is a variance graph, and with one period it is a one-period graph. Daily data gives the
// all-EFCs graph unless ShowEfcs is off.
TEST(GraphRequest, ThePageAndOptionsChooseTheKindAndParameter) {
    TGraphRequest request;
    request.Category = KroGraphCategory::Annual;
    request.TwoPeriod = true;
    request.RvaBoundaries = true;
    // Index 0 on the minimum-flows page maps to parameter 12.
    request.Parameter = AnnualParameterIndex(KroAnnualPage::MinimumFlows, 0);
    EXPECT_EQ(request.Parameter, 12);
    EXPECT_EQ(GraphKindFor(request), KroTwoPeriodRvaGraph);
    // EFC parameters have no RVA graph.
    request.Parameter =
        AnnualParameterIndex(KroAnnualPage::EfcFirstSeason, 0, KroEfcEvent::SmallFloods, KroEfcMetric::RiseRate);
    // The rise rate of small floods on the first-season page maps to parameter 59, an EFC
    // parameter, so the kind falls back to variance even though RVA boundaries are still on.
    EXPECT_EQ(request.Parameter, 59);
    EXPECT_EQ(GraphKindFor(request), KroTwoPeriodVarianceGraph);
    request.RvaBoundaries = false;
    request.Parameter = 3;
    EXPECT_EQ(GraphKindFor(request), KroTwoPeriodVarianceGraph);
    request.TwoPeriod = false;
    EXPECT_EQ(GraphKindFor(request), KroOnePeriodGraph);
    request.Category = KroGraphCategory::DailyData;
    EXPECT_EQ(GraphKindFor(request), KroAllEfcsGraph);
    request.ShowEfcs = false;
    EXPECT_EQ(GraphKindFor(request), KroAllDataGraph);

    // Each page and position maps to a fixed parameter index: entry 10 of the other page is 32,
    // and entry 11 of the monthly low flows is 44. On the second-season page, the frequency of
    // extreme low flows is 45 + 3 + 22 = 70, and the fall rate of large floods is 88.
    EXPECT_EQ(AnnualParameterIndex(KroAnnualPage::Other, 10), 32);
    EXPECT_EQ(AnnualParameterIndex(KroAnnualPage::EfcMonthlyLowFlows, 11), 44);
    EXPECT_EQ(
        AnnualParameterIndex(KroAnnualPage::EfcSecondSeason, 0, KroEfcEvent::ExtremeLowFlows, KroEfcMetric::Frequency),
        45 + 3 + 22);
    EXPECT_EQ(AnnualParameterIndex(KroAnnualPage::EfcSecondSeason, 0, KroEfcEvent::LargeFloods, KroEfcMetric::FallRate),
              88);
    // The second argument chooses between a spelled-out season name and a single space.
    EXPECT_EQ(SeasonPrefixFor(KroAnnualPage::EfcFirstSeason, true), QStringLiteral("First Season "));
    EXPECT_EQ(SeasonPrefixFor(KroAnnualPage::EfcFirstSeason, false), QStringLiteral(" "));
    EXPECT_EQ(SeasonPrefixFor(KroAnnualPage::EfcSecondSeason, true), QStringLiteral("Second Season "));
}

TEST(Graphs, AnnualValuesOfTwoPeriodsBreakAtAYearWithoutARow) {
    const RealAnalysis& analysis = FrenchBroadTwoPeriods();
    const TKroAnalysisResults& results = ResultsOf(analysis);
    // Parameter 0 is titled "Monthly Flows for October".
    const KroGraph graph = Build(analysis, Request(KroTwoPeriodVarianceGraph, 0));
    EXPECT_EQ(graph.Title, QStringList({"French Broad River at Asheville, NC", "Monthly Flows for October"}));
    EXPECT_EQ(graph.LeftAxis.Title, QStringLiteral("Flow Rate (cfs)"));
    EXPECT_EQ(graph.BottomAxis.Kind, KroAxisKind::Year);
    EXPECT_EQ(
        GraphWindowCaption(analysis.Graph, graph),
        QStringLiteral(
            "Graph:  Two periods / Two periods / French Broad River at Asheville, NC - Monthly Flows for October"));

    const KroGraphSeries& pre = SeriesOf(graph, "srsPreImpactFlows");
    const KroGraphSeries& post = SeriesOf(graph, "srsPostImpactFlows");
    EXPECT_EQ(pre.Title, QStringLiteral("Pre-Impact Flows (1896-1949)"));
    EXPECT_EQ(post.Title, QStringLiteral("Post-Impact Flows (1950-2000)"));
    // One point a year of the record, a value only inside the series' period.
    ASSERT_EQ(pre.Points.size(), 105u);
    // Both series have a point for every year from 1896 to 2000, including 1930, so that the X
    // positions of the two series line up.
    ASSERT_EQ(post.Points.size(), 105u);
    // Point i stands for year 1896 + i. A year before 1950 gives a value only to the pre-impact
    // series and a gap to the other. The year 1930 has no annual row, so it is a gap in both
    // series.
    for (size_t i = 0; i < 105; ++i) {
        const int year = 1896 + static_cast<int>(i);
        EXPECT_EQ(pre.Points[i].X, year);
        EXPECT_EQ(pre.Label(i), QString::number(year));
        const TsANNYear* row = AnnualRow(results, year);
        ASSERT_EQ(row == nullptr, year == 1930) << year;
        const KroGraphSeries& shown = year < 1950 ? pre : post;
        const KroGraphSeries& other = year < 1950 ? post : pre;
        EXPECT_TRUE(other.Points[i].IsGap()) << year;
        if (row)
            EXPECT_EQ(shown.Points[i].Y, row->Number(0)) << year;
        else
            EXPECT_TRUE(shown.Points[i].IsGap()); // the line breaks at the year without a row
    }
    // The years 1896–1949 are 54, and leaving out 1930 gives 53 values.
    EXPECT_EQ(ValuesIn(pre), 53);

    // Level lines from the box-and-whisker rows: lower line, centre, upper line.
    const KroGraphSeries& median = SeriesOf(graph, "srsMedianFlows");
    // The median level comes from row 2 of each period's box-and-whisker rows, drawn over
    // 1896–1949 and then over 1950–2000.
    EXPECT_EQ(median.Title, QStringLiteral("Median"));
    EXPECT_TRUE(median.Active && median.InLegend);
    ExpectLevelLine(median, 1896, 1949, 1950, 2000, results.Baw.Pre.Rows[2].Number(0),
                    results.Baw.Post.Rows[2].Number(0));
    const KroGraphSeries& upper = SeriesOf(graph, "srsUpperLineFlows");
    EXPECT_EQ(upper.Title, QStringLiteral("75th percentile"));
    // The upper line is still built at its level even when it is hidden.
    EXPECT_FALSE(upper.Active || upper.InLegend); // spread lines are off
    ExpectLevelLine(upper, 1896, 1949, 1950, 2000, results.Baw.Pre.Rows[3].Number(0),
                    results.Baw.Post.Rows[3].Number(0));
    EXPECT_EQ(SeriesOf(graph, "srsLowerLineFlows").Title, QStringLiteral("25th percentile"));
}

TEST(Graphs, TheRvaGraphDrawsTheBoundariesAndNamesTheAlterations) {
    const RealAnalysis& analysis = FrenchBroadTwoPeriods();
    const TKroAnalysisResults& results = ResultsOf(analysis);
    TGraphRequest request = Request(KroTwoPeriodRvaGraph, 12);
    request.RvaBoundaries = request.AlterationFactors = true;
    const KroGraph graph = Build(analysis, request);
    EXPECT_EQ(graph.Title.last(), QStringLiteral("1-Day Minimum"));
    // Parameter 12 draws the first item of RVA group 1, the 1-day minimum, and its assessment is
    // found at the same position.
    const TsRVAItem& item = results.Rva.Groups[1].Items[0];
    const TsRVAAssessItem& assessment = results.Rva.AssessmentGroups[1].Items[0];
    ASSERT_EQ(item.Name, QStringLiteral("1-day minimum"));
    // The high and low boundaries (Numbers 9 and 8) have the same value on both sides of the
    // break. The median moves from Numbers 0 before the impact to Numbers 4 after it.
    ExpectLevelLine(SeriesOf(graph, "srsRVAHighBoundary"), 1896, 1949, 1950, 2000, item.Numbers[9], item.Numbers[9]);
    ExpectLevelLine(SeriesOf(graph, "srsRVALowBoundary"), 1896, 1949, 1950, 2000, item.Numbers[8], item.Numbers[8]);
    ExpectLevelLine(SeriesOf(graph, "srsMedianFlows"), 1896, 1949, 1950, 2000, item.Numbers[0], item.Numbers[4]);
    EXPECT_EQ(SeriesOf(graph, "srsRVAHighBoundary").Title, QStringLiteral("RVA High Boundary"));
    EXPECT_EQ(SeriesOf(graph, "srsRVALowBoundary").Title, QStringLiteral("RVA Low Boundary"));

    struct Expected {
        const char* name;
        QString text;
        double top;
    };
    // Each alteration annotation prints its assessment number (5 for high, 2 for middle, 8 for
    // low) and is stacked at 1, 5 and 9 percent from the top, 1 percent from the left.
    for (const Expected& e : {Expected{"atHighHA", "High HA = " + GraphNumberText(assessment.Numbers[5]), 1},
                              Expected{"atMedianHA", "Middle HA = " + GraphNumberText(assessment.Numbers[2]), 5},
                              Expected{"atLowHA", "Low HA = " + GraphNumberText(assessment.Numbers[8]), 9}}) {
        const KroGraphAnnotation* annotation = graph.FindAnnotation(QLatin1String(e.name));
        ASSERT_NE(annotation, nullptr) << e.name;
        EXPECT_EQ(annotation->Text, e.text);
        EXPECT_EQ(annotation->TopPercent, e.top);
        EXPECT_EQ(annotation->LeftPercent, 1);
        EXPECT_TRUE(annotation->Active);
    }
    request.AlterationFactors = false;
    // Switching off the alteration factors keeps the annotations in the graph but makes them
    // inactive.
    EXPECT_FALSE(Build(analysis, request).FindAnnotation(QStringLiteral("atLowHA"))->Active);
}

TEST(Graphs, TheOnePeriodGraphDrawsTheTrendAndItsEquation) {
    const RealAnalysis& analysis = FrenchBroadOnePeriod();
    const TKroAnalysisResults& results = ResultsOf(analysis);
    TGraphRequest request = Request(KroOnePeriodGraph, 17);
    request.TwoPeriod = false;
    request.TrendStatistics = true;
    const KroGraph graph = Build(analysis, request);
    EXPECT_EQ(graph.Title.last(), QStringLiteral("1-Day Maximum"));
    const KroGraphSeries& flows = SeriesOf(graph, "srsFlowVolume");
    EXPECT_EQ(flows.Title, QStringLiteral("Flows (1901-2000)"));
    // One period from 1901 to 2000 gives 100 years, every one with a value, and point 99 is 2000's
    // row read at parameter 17.
    ASSERT_EQ(flows.Points.size(), 100u);
    EXPECT_EQ(ValuesIn(flows), 100);
    EXPECT_EQ(flows.Points[99].Y, AnnualRow(results, 2000)->Number(17));

    // Regression item 17 matches parameter 17: Numbers 0 is the slope, Numbers 1 the intercept and
    // Numbers 6 the R2. The trend line has just two points, at the first year and the last.
    const TsLSQItem& regression = results.Lsq.Items[17];
    const double slope = regression.Numbers[0];
    const double intercept = regression.Numbers[1];
    const KroGraphSeries& trend = SeriesOf(graph, "srsLeastSquaresLine");
    ASSERT_EQ(trend.Points.size(), 2u);
    EXPECT_DOUBLE_EQ(trend.Points[0].Y, slope * 1901 + intercept);
    EXPECT_DOUBLE_EQ(trend.Points[1].Y, slope * 2000 + intercept);
    EXPECT_EQ(trend.Points[1].X, 2000);

    // The sign comes from the intercept and its absolute value is printed, so an intercept of −3
    // reads "X - 3".
    const QString sign = intercept < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ");
    EXPECT_EQ(graph.FindAnnotation(QStringLiteral("atYEqualsMXPlusB"))->Text,
              "Y = " + GraphNumberText(slope) + "X" + sign + GraphNumberText(std::abs(intercept)) +
                  "\n\n R2=" + GraphNumberText(regression.Numbers[6]));
    // The left axis spans both series.
    ASSERT_TRUE(graph.LeftAxis.FixedRange);
    // The fixed range of the axis must hold every point of both the flows and the trend line.
    for (const KroGraphSeries* series : {&flows, &trend})
        for (const KroGraphPoint& point : series->Points) {
            EXPECT_GE(point.Y, graph.LeftAxis.Minimum);
            EXPECT_LE(point.Y, graph.LeftAxis.Maximum);
        }
}

TEST(Graphs, MonthlyFlowsShowBothPeriodsAndTheRvaRanges) {
    const RealAnalysis& analysis = FrenchBroadTwoPeriods();
    const TKroAnalysisResults& results = ResultsOf(analysis);
    TGraphRequest request = Request(KroMonthlyAveragesGraph);
    request.MonthlyRvaBoundaries = true;
    const KroGraph graph = Build(analysis, request);
    EXPECT_EQ(graph.Title.last(), QStringLiteral("Monthly Flow Alteration with RVA Boundaries (1896-2000)"));
    EXPECT_EQ(graph.LeftAxis.Title, QStringLiteral("Median Flows (cfs)"));
    const KroGraphSeries& pre = SeriesOf(graph, "srsPreImpactFlows");
    const KroGraphSeries& ranges = SeriesOf(graph, "srsErrorLines");
    // There are 12 month points from October, at X = 1 to 12. Pre-impact takes Numbers 0 and
    // post-impact Numbers 4. Each range bar is centred between Numbers 8 and 9, with half their
    // difference as its half-height; bounds of 100 and 300 give a centre of 200 and a half-height
    // of 100.
    ASSERT_EQ(pre.Points.size(), 12u);
    ASSERT_EQ(ranges.Points.size(), 12u);
    ASSERT_EQ(ranges.ErrorHalfHeights.size(), 12u);
    EXPECT_TRUE(ranges.Active);
    for (size_t i = 0; i < 12; ++i) {
        const TsRVAItem& month = results.Rva.Groups[0].Items[i];
        EXPECT_EQ(pre.Points[i].X, static_cast<double>(i + 1));
        EXPECT_EQ(pre.Label(i), month.Name);
        EXPECT_EQ(pre.Points[i].Y, month.Numbers[0]);
        EXPECT_EQ(SeriesOf(graph, "srsPostImpactFlows").Points[i].Y, month.Numbers[4]);
        EXPECT_DOUBLE_EQ(ranges.Points[i].Y, (month.Numbers[8] + month.Numbers[9]) / 2);
        EXPECT_DOUBLE_EQ(ranges.ErrorHalfHeights[i], std::abs(month.Numbers[9] - month.Numbers[8]) / 2);
    }
    EXPECT_EQ(pre.Label(0), QStringLiteral("October"));
}

TEST(Graphs, HydrologicAlterationBarsSitAtTheirPositionsWithTheGreatestFactorAlone) {
    const RealAnalysis& analysis = FrenchBroadTwoPeriods();
    const TKroAnalysisResults& results = ResultsOf(analysis);
    TGraphRequest request = Request(KroHydrologicAlterationGraph);
    const KroGraph all = Build(analysis, request);
    EXPECT_EQ(all.Title.last(), QStringLiteral("Hydrologic Alteration"));
    EXPECT_EQ(all.LeftAxis.Title, QStringLiteral("Hydrologic Alteration Values"));
    const KroGraphSeries& high = SeriesOf(all, "srsHighRVACategory");
    // The 33 parameters fill positions up to 37, and positions 13, 24, 29 and 34 are left empty
    // between groups (37 − 4 = 33).
    ASSERT_EQ(high.Points.size(), 33u);
    std::set<double> positions;
    for (const KroGraphPoint& point : high.Points) positions.insert(point.X);
    for (const double empty : {13, 24, 29, 34}) EXPECT_EQ(positions.count(empty), 0u) << empty;
    EXPECT_EQ(*positions.rbegin(), 37);
    EXPECT_EQ(high.Label(0), results.Rva.AssessmentGroups[0].Items[0].Name + QStringLiteral(" Median Flows"));
    // Position 25 is the base flow index (parameter 23), 26 the zero days
    // (22): a river that never runs dry has no alteration there, shown as 0.
    EXPECT_EQ(high.Points[22].X, 25);
    EXPECT_EQ(high.Label(22), QStringLiteral("Base Flow Index"));
    EXPECT_EQ(high.Points[22].Y, results.Rva.AssessmentGroups[1].Items[11].Numbers[5]);
    EXPECT_EQ(high.Label(23), QStringLiteral("Number of zero days"));
    // A missing alteration value is drawn as 0, not left as a gap.
    ASSERT_EQ(results.Rva.AssessmentGroups[1].Items[10].Numbers[5], MissingFlowValue);
    EXPECT_EQ(high.Points[23].Y, 0.0);
    EXPECT_EQ(ValuesIn(SeriesOf(all, "srsMiddleRVACategory")), 33);

    // With only the greatest factor shown, each parameter keeps exactly one of its three bars, and
    // that bar has the largest magnitude of the three in the full graph.
    request.ShowAllFactors = false;
    const KroGraph greatest = Build(analysis, request);
    for (size_t i = 0; i < 33; ++i) {
        double shown = 0;
        int bars = 0;
        double largest = 0;
        for (const char* name : {"srsHighRVACategory", "srsMiddleRVACategory", "srsLowRVACategory"}) {
            const KroGraphPoint& point = SeriesOf(greatest, name).Points[i];
            largest = std::max(largest, std::abs(SeriesOf(all, name).Points[i].Y));
            if (point.IsGap()) continue;
            ++bars;
            shown = point.Y;
        }
        EXPECT_EQ(bars, 1) << i;
        EXPECT_EQ(std::abs(shown), largest) << i;
    }
}

TEST(Graphs, EqualAlterationsShowTheHighBarAndMissingOnesShowAsZero) {
    // The fixture is loaded from a copy in a temporary folder, and its assessment numbers are then
    // changed in memory.
    QTemporaryDir folder;
    CopyFixture(QStringLiteral("two-period-nonparametric"), folder.path());
    TKroAnalysisResults results(folder.path(), FixtureContext(QStringLiteral("two-period-nonparametric")));
    auto& numbers = results.Rva.AssessmentGroups[0].Items[0].Numbers;
    // The three magnitudes are all 0.5, a tie, and the high bar is the one kept.
    numbers[2] = -0.5; // middle
    numbers[5] = 0.5; // high
    numbers[8] = 0.5; // low
    // The second item's high value is made missing, and with all factors shown it is drawn as 0.
    results.Rva.AssessmentGroups[0].Items[1].Numbers[5] = MissingFlowValue;
    TGraphRequest request = Request(KroHydrologicAlterationGraph);
    request.ShowAllFactors = false;
    const KroGraph greatest = BuildGraph(results, {}, request);
    EXPECT_EQ(SeriesOf(greatest, "srsHighRVACategory").Points[0].Y, 0.5);
    EXPECT_TRUE(SeriesOf(greatest, "srsMiddleRVACategory").Points[0].IsGap());
    EXPECT_TRUE(SeriesOf(greatest, "srsLowRVACategory").Points[0].IsGap());
    request.ShowAllFactors = true;
    EXPECT_EQ(SeriesOf(BuildGraph(results, {}, request), "srsHighRVACategory").Points[1].Y, 0.0);
}

TEST(Graphs, DailyFlowsHaveOnePointPerCalendarDayLabelledWithItsDate) {
    const RealAnalysis& analysis = FrenchBroadOnePeriod();
    const TKroAnalysisResults& results = ResultsOf(analysis);
    const KroGraph graph = Build(analysis, Request(KroAllDataGraph));
    EXPECT_EQ(graph.Title.last(), QStringLiteral("Environmental Flow Components (1901-2000)"));
    EXPECT_EQ(graph.BottomAxis.Kind, KroAxisKind::Day);
    const KroGraphSeries& flows = SeriesOf(graph, "srsFlowData");
    // 100 years of 366 day slots less the 29 February of 75 common years.
    ASSERT_EQ(flows.Points.size(), 36525u);
    // X counts day slots from 1, with 366 slots per water year, while LabelDates holds each
    // point's encoded date.
    EXPECT_EQ(flows.Points[0].X, 1);
    EXPECT_EQ(flows.LabelDates[0], KroEncodeDate(1900, 10, 1));
    const QLocale locale;
    EXPECT_EQ(flows.Label(0), locale.toString(QDate(1900, 10, 1), KroShortDateFormat(locale)));
    // Water day 152 of 1901 (29 February) has no date: position 152 is skipped.
    EXPECT_EQ(flows.Points[150].X, 151);
    EXPECT_EQ(flows.Points[151].X, 153);
    EXPECT_EQ(flows.LabelDates[151], KroEncodeDate(1901, 3, 1));
    EXPECT_EQ(flows.Points[151].Y, results.EfcDaily.Days[152].Flow);
    // The last slot is 100 × 366 = 36600.
    EXPECT_EQ(flows.Points.back().X, 36600);
    // With one data file there is no impact year, so the marker is inactive and has no points.
    EXPECT_FALSE(SeriesOf(graph, "srsImpactYrMarker").Active); // one data file
    EXPECT_TRUE(SeriesOf(graph, "srsImpactYrMarker").Points.empty());
}

TEST(Graphs, EfcSeriesCarryEachDayInItsClassJoinedAtClassChanges) {
    const RealAnalysis& analysis = FrenchBroadOnePeriod();
    const TKroAnalysisResults& results = ResultsOf(analysis);
    TGraphRequest request = Request(KroAllEfcsGraph);
    request.Thresholds = {true, true, true, true, true};
    const KroGraph graph = Build(analysis, request);
    const char* const names[] = {"srsExtremeLowFlows", "srsLowFlows", "srsHighFlowPulses", "srsSmallFloods",
                                 "srsLargeFloods"};
    // The daily index is moved forward until its slot (day + 1) matches the point's X, which skips
    // the dateless slots the series leaves out.
    size_t day = 0; // index into the daily record, skipping days without a date
    int previousClass = -1;
    int changes = 0;
    for (size_t i = 0; i < 36525; ++i) {
        while (static_cast<double>(day + 1) != SeriesOf(graph, names[0]).Points[i].X) ++day;
        const TsEFCDay& efc = results.EfcDaily.Days[day];
        for (int c = 0; c < 5; ++c) {
            const KroGraphPoint& point = SeriesOf(graph, names[c]).Points[i];
            // A point has a value in the day's own class. On a day when the class changes, the
            // previous class's series also gets that day's flow, so neighbouring segments join.
            // For example, going from class 1 to class 3, both series 1 and 3 carry the flow on
            // the changing day.
            const bool expected = c == efc.EfcClass || (c == previousClass && previousClass != efc.EfcClass);
            ASSERT_EQ(!point.IsGap(), expected) << i << " class " << c;
            if (expected) {
                ASSERT_EQ(point.Y, efc.Flow);
            }
        }
        changes += previousClass >= 0 && previousClass != efc.EfcClass;
        previousClass = efc.EfcClass;
    }
    // More than 100 class changes make sure the joining rule was actually exercised.
    EXPECT_GT(changes, 100);

    // Threshold lines across the graph at the scorecard's bottom lines.
    const char* const lines[] = {"srsHighFlowLowerPercThresh", "srsHighFlowUpperPercThresh", "srsExtremeLowFlowThresh",
                                 "srsSmallFloodPeakFlowThresh", "srsLargeFloodPeakFlowThresh"};
    // Threshold line i is set by scorecard bottom line i. Its mark text is a fixed name, except
    // for index 2, which shows the value through GraphNumberText.
    const char* const marks[] = {"LowFlowThresh", "HighFlowThresh", nullptr, "SmallFloodMinPeakFlow",
                                 "LargeFloodMinPeakFlow"};
    int drawn = 0;
    for (size_t i = 0; i < 5; ++i) {
        const KroGraphSeries& line = SeriesOf(graph, lines[i]);
        const double value = results.Sco.Bottomlines[i].Value;
        EXPECT_TRUE(!line.InLegend && !line.MarksVisible && line.MarksToggleOnClick) << lines[i];
        if (value == MissingFlowValue) { // no such threshold: no line
            EXPECT_FALSE(line.Active) << lines[i];
            EXPECT_TRUE(line.Points.empty()) << lines[i];
            continue;
        }
        ++drawn;
        // A threshold line runs across the whole record, from slot 1 to 36600.
        ASSERT_EQ(line.Points.size(), 2u);
        EXPECT_EQ(line.Points[0].X, 1);
        EXPECT_EQ(line.Points[1].X, 36600);
        EXPECT_EQ(line.Points[0].Y, value);
        EXPECT_TRUE(line.Active);
        EXPECT_EQ(line.MarkText, marks[i] ? QLatin1String(marks[i]) : GraphNumberText(value));
    }
    EXPECT_EQ(drawn, 4); // the engine reports no low flow threshold by default
    // Switching off threshold 1 makes its line inactive.
    request.Thresholds[1] = false;
    EXPECT_FALSE(SeriesOf(BuildGraph(results, analysis.Graph, request), lines[1]).Active);

    // An event type the analysis does not define is neither drawn nor listed.
    KroGraphContext context = analysis.Graph;
    // The graph context is a copy, so turning off small floods here leaves the analysis's own
    // context unchanged.
    context.SmallFloodsDefined = false;
    const KroGraph withoutSmallFloods = BuildGraph(results, context, request);
    EXPECT_FALSE(SeriesOf(withoutSmallFloods, "srsSmallFloods").Active);
    EXPECT_FALSE(SeriesOf(withoutSmallFloods, "srsSmallFloods").InLegend);
    EXPECT_TRUE(SeriesOf(withoutSmallFloods, "srsLargeFloods").Active);
}

TEST(Graphs, ATwoFileProjectCountsPositionsAndShowsRealYearsAndDates) {
    const RealAnalysis& analysis = FrenchBroadTwoFiles();
    const TKroAnalysisResults& results = ResultsOf(analysis);
    const KroGraph annual = Build(analysis, Request(KroTwoPeriodVarianceGraph, 0));
    // With two data files the bottom axis counts positions instead of years.
    EXPECT_EQ(annual.BottomAxis.Kind, KroAxisKind::Position);
    const KroGraphSeries& pre = SeriesOf(annual, "srsPreImpactFlows");
    const KroGraphSeries& post = SeriesOf(annual, "srsPostImpactFlows");
    EXPECT_EQ(pre.Title, QStringLiteral("Early years (1896-1940)"));
    EXPECT_EQ(post.Title, QStringLiteral("Late years (1961-2000)"));
    ASSERT_EQ(pre.Points.size(), 45u);
    // The late series has 85 points: 45 gaps for the early positions, then positions 46 onward for
    // its 40 years. Its first label reads 1961, while the annual row of that year is found under
    // 2361.
    ASSERT_EQ(post.Points.size(), 85u);
    EXPECT_EQ(pre.Points[44].X, 45);
    EXPECT_EQ(pre.Label(44), QStringLiteral("1940"));
    for (size_t i = 0; i < 45; ++i) EXPECT_TRUE(post.Points[i].IsGap());
    EXPECT_EQ(post.Points[45].X, 46);
    EXPECT_EQ(post.Label(45), QStringLiteral("1961")); // the report's 2361
    EXPECT_EQ(post.Points[45].Y, AnnualRow(results, 2361)->Number(0));
    EXPECT_EQ(ValuesIn(post), 40);
    // The level line lies over positions 1–45 and 46–85, and in this context it is titled "Mean".
    ExpectLevelLine(SeriesOf(annual, "srsMedianFlows"), 1, 45, 46, 85, results.Baw.Pre.Rows[2].Number(0),
                    results.Baw.Post.Rows[2].Number(0));
    EXPECT_EQ(SeriesOf(annual, "srsMedianFlows").Title, QStringLiteral("Mean"));

    const KroGraph daily = Build(analysis, Request(KroAllDataGraph));
    EXPECT_EQ(daily.Title.last(), QStringLiteral("Environmental Flow Components"));
    const KroGraphSeries& flows = SeriesOf(daily, "srsFlowData");
    const auto firstPost = std::find(flows.LabelDates.begin(), flows.LabelDates.end(), KroEncodeDate(1960, 10, 1));
    ASSERT_NE(firstPost, flows.LabelDates.end());
    const auto at = static_cast<size_t>(firstPost - flows.LabelDates.begin());
    EXPECT_EQ(flows.LabelDates[at - 1], KroEncodeDate(1940, 9, 30));
    // The first late day comes straight after 30 September 1940, at slot 45 × 366 + 1 = 16471,
    // because slots keep counting on from the 45 early water years.
    EXPECT_EQ(flows.Points[at].X, 45 * 366 + 1);
    const KroGraphSeries& marker = SeriesOf(daily, "srsImpactYrMarker");
    EXPECT_TRUE(marker.Active && !marker.InLegend && marker.Dashed);
    EXPECT_EQ(marker.PenWidth, 2);
    EXPECT_EQ(marker.Style, KroSeriesStyle::Volume);
    ASSERT_EQ(marker.Points.size(), 1u);
    // The marker is one point at the last early slot, raised to the largest flow drawn.
    EXPECT_EQ(marker.Points[0].X, flows.Points[at - 1].X);
    double largest = 0;
    for (const KroGraphPoint& point : flows.Points)
        if (!point.IsGap()) largest = std::max(largest, point.Y);
    EXPECT_EQ(marker.Points[0].Y, largest);

    const std::vector<KroFdcItem> items = FlowDurationCurveItems(results, analysis.Graph);
    ASSERT_EQ(items.size(), 26u);
    EXPECT_EQ(items[0].Text, QStringLiteral("Annual - Early years (1896-1940)"));
    EXPECT_EQ(items[1].Text, QStringLiteral("Annual - Late years (1961-2000)"));
}

TEST(Graphs, FlowDurationCurvesAreTheChosenItemsOfTheList) {
    const RealAnalysis& analysis = FrenchBroadTwoPeriods();
    const TKroAnalysisResults& results = ResultsOf(analysis);
    const std::vector<KroFdcItem> items = FlowDurationCurveItems(results, analysis.Graph);
    // There are 26 items: 2 annual items, then 12 months for the first period (items 2–13, October
    // to September) and 12 for the second (items 14–25). The default selection picks the two
    // Octobers, items 2 and 14.
    ASSERT_EQ(items.size(), 26u);
    EXPECT_EQ(items[0].Text, QStringLiteral("Annual (1896-1949)"));
    EXPECT_EQ(items[1].Text, QStringLiteral("Annual (1950-2000)"));
    EXPECT_EQ(items[2].Text, QStringLiteral("October (1896-1949)"));
    EXPECT_EQ(items[13].Text, QStringLiteral("September (1896-1949)"));
    EXPECT_EQ(items[14].Text, QStringLiteral("October (1950-2000)"));
    EXPECT_EQ(items[14].SeriesName, QStringLiteral("srs2FDC1"));
    EXPECT_EQ(items[5].FdcSeries, 1); // January of the first period
    const std::vector<bool> selection = DefaultFdcSelection(items);
    EXPECT_EQ(std::count(selection.begin(), selection.end(), true), 2);
    EXPECT_TRUE(selection[2] && selection[14]);

    TGraphRequest request = Request(KroFlowDurationGraph);
    request.FdcSelection = selection;
    // Adding the first annual item gives 3 active series out of the 26 built.
    request.FdcSelection[0] = true;
    const KroGraph graph = Build(analysis, request);
    EXPECT_EQ(graph.Title.last(), QStringLiteral("Flow Duration Curves"));
    EXPECT_EQ(graph.LeftAxis.Title, QStringLiteral("Flow rate (cfs)"));
    EXPECT_TRUE(graph.LeftAxis.Logarithmic);
    EXPECT_EQ(graph.BottomAxis.Title, QStringLiteral("Exceedance Probability"));
    EXPECT_EQ(graph.Series.size(), 26u);
    int shown = 0;
    for (const KroGraphSeries& series : graph.Series) shown += series.Active;
    EXPECT_EQ(shown, 3);
    const KroGraphSeries& october = SeriesOf(graph, "srsFDC1");
    EXPECT_TRUE(october.Active && october.InLegend);
    EXPECT_EQ(october.Title, QStringLiteral("October (1896-1949)"));
    size_t expected = 0;
    // Series 10 of the results backs srsFDC1, and only its first Counters[10] points count. Zero
    // and missing values are dropped, so the graph's points must match the points that remain, one
    // for one and in order.
    for (int j = 0; j < results.Fdc.Counters[10]; ++j) {
        const TsFDCPoint& point = results.Fdc.Series[10][static_cast<size_t>(j)];
        if (point.Value == 0 || point.Value == MissingFlowValue) continue;
        ASSERT_LT(expected, october.Points.size());
        EXPECT_EQ(october.Points[expected].X, point.Probability);
        EXPECT_EQ(october.Points[expected].Y, point.Value);
        ++expected;
    }
    EXPECT_EQ(october.Points.size(), expected);
    EXPECT_GT(expected, 1000u);
    EXPECT_TRUE(SeriesOf(graph, "srsPOR1").MarksToggleOnClick);
    EXPECT_FALSE(SeriesOf(graph, "srsFDC2").Active);

    const std::vector<KroFdcItem> onePeriod =
        FlowDurationCurveItems(ResultsOf(FrenchBroadOnePeriod()), FrenchBroadOnePeriod().Graph);
    // One period gives 13 items: the annual one and then the 12 months.
    ASSERT_EQ(onePeriod.size(), 13u);
    EXPECT_EQ(onePeriod[1].Text, QStringLiteral("October (1901-2000)"));
}

TEST(Graphs, NoGraphOfARealAnalysisDrawsTheMissingValue) {
    // Every kind from 0 to 7 is built for each of the three analyses, and the annual kinds are
    // built at seven parameters. All flow-duration items and thresholds are switched on so that
    // every series gets filled, and no point or label may show the missing value.
    for (const RealAnalysis* analysis : {&FrenchBroadTwoPeriods(), &FrenchBroadOnePeriod(), &FrenchBroadTwoFiles()}) {
        const TKroAnalysisResults& results = ResultsOf(*analysis);
        for (int kind = 0; kind <= 7; ++kind) {
            const bool annual = kind >= KroTwoPeriodVarianceGraph && kind <= KroOnePeriodGraph;
            for (const int parameter : annual ? std::vector<int>{0, 12, 24, 33, 50, 70, 88} : std::vector<int>{0}) {
                TGraphRequest request = Request(kind, parameter);
                request.FdcSelection.assign(26, true);
                request.Thresholds = {true, true, true, true, true};
                const KroGraph graph = BuildGraph(results, analysis->Graph, request);
                EXPECT_EQ(graph.Title.size(), 2) << kind;
                for (const KroGraphSeries& series : graph.Series)
                    for (size_t i = 0; i < series.Points.size(); ++i) {
                        ASSERT_NE(series.Points[i].Y, MissingFlowValue) << kind << " " << series.Name.toStdString();
                        ASSERT_NE(series.Label(i), QStringLiteral("999999"));
                    }
            }
        }
    }
}

TEST(Graphs, ResultsWithoutAnnualValuesCannotBeGraphed) {
    QTemporaryDir empty;
    const TKroAnalysisResults results(empty.path(), KroResultsLoadContext());
    // Results loaded from an empty folder must make BuildGraph throw this business-rule message;
    // FAIL is reached only if nothing is thrown.
    try {
        BuildGraph(results, {}, Request(KroAllDataGraph));
        FAIL();
    } catch (const EKroBusinessRuleMessage& error) {
        EXPECT_EQ(error.Text(),
                  QStringLiteral("Analysis results are incomplete, Please check the current analysis "
                                 "settings against input data."));
    }
}

} // namespace
