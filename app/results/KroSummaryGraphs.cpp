// The graphs of all parameters at once: monthly flows of both periods with
// their RVA ranges, and the hydrologic alteration of the 33 parameters.
#include "results/KroGraphBuilders.h"

#include "results/KroGraphTitles.h"

#include <cmath>

namespace {

// Positions of the hydrologic alteration graph after the twelve months;
// 13, 24, 29 and 34 stay empty between the groups.
struct AlterationSlot {
    // The x position on the bottom axis.
    int Position;
    // The parameter number looked up with ItemOfParameter.
    int Parameter;
    const char* Label;
};
// Positions rise in table order, but the parameters do not always follow them: Base Flow Index at
// 25 reads parameter 23, and zero days at 26 reads 22.
const AlterationSlot AlterationSlots[] = {{14, 12, "1-day minimum flow"},
                                          {15, 13, "3-day minimum flow"},
                                          {16, 14, "7-day minimum flow"},
                                          {17, 15, "30-day minimum flow"},
                                          {18, 16, "90-day minimum flow"},
                                          {19, 17, "1-day maximum flow"},
                                          {20, 18, "3-day maximum flow"},
                                          {21, 19, "7-day maximum flow"},
                                          {22, 20, "30-day maximum flow"},
                                          {23, 21, "90-day maximum flow"},
                                          {25, 23, "Base Flow Index"},
                                          {26, 22, "Number of zero days"},
                                          {27, 24, "Date of minimum flow"},
                                          {28, 25, "Date of maximum flow"},
                                          {30, 26, "Low pulse count"},
                                          {31, 27, "Low pulse duration"},
                                          {32, 28, "High pulse count"},
                                          {33, 29, "High pulse duration"},
                                          {35, 30, "Rise rate"},
                                          {36, 31, "Fall rate"},
                                          {37, 32, "Number of reversals"}};

// Turns the missing-flow marker into a graph gap, so the series breaks there instead of plotting
// the marker as a flow.
double ValueOrGap(double value) { return value == MissingFlowValue ? KroGraphGap : value; }

} // namespace

// Adds all three series before checking for RVA results, so a graph without results still has its
// named, empty series.
void FillMonthlyFlowsGraph(const KroGraphInput& input, KroGraph& graph) {
    const KroAnnualLayout layout(input);
    const TGraphRequest& request = input.Request;
    QString title = QStringLiteral("Monthly Flow Alteration");
    if (request.MonthlyRvaBoundaries) title += QStringLiteral(" with RVA Boundaries");
    // The record years appear in the title only in a single-file project.
    if (!input.TwoFile) title += QStringLiteral(" (%1-%2)").arg(input.FirstRecordYear).arg(input.LastRecordYear);
    graph.Title.append(title);
    graph.LeftAxis.Title = (input.Parametric ? QStringLiteral("Mean") : QStringLiteral("Median")) +
        QStringLiteral(" Flows (") + GraphFlowUnits(input.Context.MetricUnits) + u')';
    graph.BottomAxis.Kind = KroAxisKind::Position;

    KroGraphSeries& pre = graph.AddSeries(QStringLiteral("srsPreImpactFlows"), layout.PeriodTitle(false));
    KroGraphSeries& post = graph.AddSeries(QStringLiteral("srsPostImpactFlows"), layout.PeriodTitle(true));
    KroGraphSeries& ranges =
        graph.AddSeries(QStringLiteral("srsErrorLines"), QStringLiteral("RVA lines"), KroSeriesStyle::ErrorBar);
    // The range series is always built, but it is shown only when the request asks for RVA
    // boundaries.
    ranges.Active = request.MonthlyRvaBoundaries;
    if (!input.Results.RvaAvailable) return;
    const std::vector<TsRVAItem>& months = input.Results.Rva.Groups[0].Items;
    for (size_t i = 0; i < months.size(); ++i) {
        const TsRVAItem& item = months[i];
        // Months are placed at x = 1, 2, … in the order of the first RVA group's items.
        const auto x = static_cast<double>(i + 1);
        // RVA item numbers: 0 pre-impact centre, 4 post-impact centre, 8 low and 9 high boundary.
        pre.AddPoint(x, ValueOrGap(item.Numbers[0]), item.Name);
        post.AddPoint(x, ValueOrGap(item.Numbers[4]), item.Name);
        const double low = item.Numbers[8];
        const double high = item.Numbers[9];
        // A missing boundary skips only the range point; both flow series still get a point at
        // this x. ErrorHalfHeights is pushed together with each range point, so the two stay
        // parallel.
        if (low == MissingFlowValue || high == MissingFlowValue) continue;
        // The bar is drawn from its centre and half-height. For example, low 10 and high 30 give
        // centre 20 and half-height 10, and std::abs makes the order of the two boundaries
        // irrelevant.
        ranges.AddPoint(x, (low + high) / 2, item.Name);
        ranges.ErrorHalfHeights.push_back(std::abs(low - high) / 2);
    }
}

void FillHydrologicAlterationGraph(const KroGraphInput& input, KroGraph& graph) {
    graph.Title.append(QStringLiteral("Hydrologic Alteration"));
    graph.LeftAxis.Title = QStringLiteral("Hydrologic Alteration Values");
    graph.BottomAxis.Kind = KroAxisKind::Position;
    KroGraphSeries& high =
        graph.AddSeries(QStringLiteral("srsHighRVACategory"), QStringLiteral("High RVA Category"), KroSeriesStyle::Bar);
    KroGraphSeries& middle = graph.AddSeries(QStringLiteral("srsMiddleRVACategory"),
                                             QStringLiteral("Middle RVA Category"), KroSeriesStyle::Bar);
    KroGraphSeries& low =
        graph.AddSeries(QStringLiteral("srsLowRVACategory"), QStringLiteral("Low RVA Category"), KroSeriesStyle::Bar);
    if (!input.Results.RvaAvailable) return;

    // Each call adds one point to every category series at the same position, keeping the three
    // series aligned. A hidden category gets a gap rather than no point.
    const auto addBars = [&](int position, int parameter, const QString& label) {
        const TsRVAAssessItem* item = ItemOfParameter(input.Results.Rva.AssessmentGroups, parameter);
        // Assessment numbers: expected, observed and alteration of the middle, high and low category.
        const auto alteration = [item](int i) {
            // A parameter with no assessment item, or a missing value, counts as zero alteration.
            const double value = item ? item->Numbers[static_cast<size_t>(i)] : MissingFlowValue;
            return value == MissingFlowValue ? 0.0 : value;
        };
        // The alterations sit at indices 2, 5 and 8, the third number of the middle, high and low
        // triple.
        const double h = alteration(5);
        const double m = alteration(2);
        const double l = alteration(8);
        bool showHigh = true;
        bool showMiddle = true;
        bool showLow = true;
        if (!input.Request.ShowAllFactors) {
            // Only the greatest alteration; ties go to the high, then the middle category.
            showHigh = std::abs(h) >= std::abs(m) && std::abs(h) >= std::abs(l);
            showMiddle = !showHigh && std::abs(m) >= std::abs(l);
            showLow = !showHigh && !showMiddle;
        }
        high.AddPoint(position, showHigh ? h : KroGraphGap, label);
        middle.AddPoint(position, showMiddle ? m : KroGraphGap, label);
        low.AddPoint(position, showLow ? l : KroGraphGap, label);
    };
    const QString centre = input.Parametric ? QStringLiteral(" Mean Flows") : QStringLiteral(" Median Flows");
    // The twelve monthly parameters 0–11 take positions 1–12. Each label is the item's name plus
    // the centre word, or the centre word alone when the item is absent.
    for (int month = 0; month < 12; ++month) {
        const TsRVAAssessItem* item = ItemOfParameter(input.Results.Rva.AssessmentGroups, month);
        addBars(month + 1, month, (item ? item->Name : QString()) + centre);
    }
    // The remaining parameters go to their table positions, leaving the positions between groups
    // empty.
    for (const AlterationSlot& slot : AlterationSlots)
        addBars(slot.Position, slot.Parameter, QLatin1String(slot.Label));
}
