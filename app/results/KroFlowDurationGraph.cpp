// The flow duration curves: the list the options offer and the graph of the
// curves chosen from it.
#include "results/KroGraphBuilders.h"

#include "results/KroGraphTitles.h"
#include "results/KroWriteGraph.h"

namespace {

// Item k of a period takes the name at index k and series number k + 1. For example, October is
// srsFDC1 or srs2FDC1.
const char* const WaterYearMonths[12] = {"October", "November", "December", "January", "February", "March",
                                         "April",   "May",      "June",     "July",    "August",   "September"};

// Calendar month (1 = January) of the k-th month of the water year (0 = October).
int CalendarMonth(int k) { return (k + 9) % 12 + 1; }

} // namespace

// FdcSeries indexes fdc.Series: the pre-impact annual curve is 0, its months are 1 to 12 by
// calendar month, the post-impact annual curve is 13, and its months are 14 to 25. For October, k
// = 0 and CalendarMonth gives 10, so it is index 10 before and 23 after.
std::vector<KroFdcItem> FlowDurationCurveItems(const TKroAnalysisResults& results, const KroGraphContext& context) {
    // The list depends only on results and context; a default request lets KroGraphInput be built.
    const TGraphRequest request;
    const KroGraphInput input(results, context, request);
    const KroAnnualLayout layout(input);
    // In two-file projects each period's years are preceded by "- " and that period's file name.
    const auto years = [&](bool post) {
        if (!input.TwoFile) return layout.YearSpan(post);
        const KroResultsLoadContext& load = results.Context();
        return QStringLiteral("- ") + (post ? load.PostFileName : load.PreFileName) + u' ' + layout.YearSpan(post);
    };
    const auto months = [&](bool post, std::vector<KroFdcItem>& items) {
        for (int k = 0; k < 12; ++k)
            items.push_back({QLatin1String(WaterYearMonths[k]) + u' ' + years(post),
                             (post ? QStringLiteral("srs2FDC") : QStringLiteral("srsFDC")) + QString::number(k + 1),
                             (post ? 13 : 0) + CalendarMonth(k)});
    };
    std::vector<KroFdcItem> items;
    items.push_back({QStringLiteral("Annual ") + years(false), QStringLiteral("srsPOR1"), 0});
    // One period gives 13 items. Two periods give 26, ordered as both annual curves, then
    // pre-impact months, then post-impact months. FdcSelection is indexed in this same order.
    if (!input.TwoPeriod) {
        months(false, items);
        return items;
    }
    items.push_back({QStringLiteral("Annual ") + years(true), QStringLiteral("srsPOR2"), 13});
    months(false, items);
    months(true, items);
    return items;
}

std::vector<bool> DefaultFdcSelection(const std::vector<KroFdcItem>& items) {
    std::vector<bool> selection;
    // Only the October items start selected, one per period.
    for (const KroFdcItem& item : items) selection.push_back(item.Text.startsWith(QLatin1String("October ")));
    return selection;
}

void FillFlowDurationGraph(const KroGraphInput& input, KroGraph& graph) {
    graph.Title.append(QStringLiteral("Flow Duration Curves"));
    graph.LeftAxis.Title = QStringLiteral("Flow rate (") + GraphFlowUnits(input.Context.MetricUnits) + u')';
    graph.LeftAxis.Logarithmic = true;
    graph.BottomAxis.Title = QStringLiteral("Exceedance Probability");
    graph.BottomAxis.Kind = KroAxisKind::Probability;

    // Every curve of the template, switched off until chosen.
    QStringList names = {QStringLiteral("srsPOR1"), QStringLiteral("srsPOR2")};
    // 26 series in all: two annual and twelve monthly per period.
    for (const char* prefix : {"srsFDC", "srs2FDC"})
        for (int k = 1; k <= 12; ++k) names.append(QLatin1String(prefix) + QString::number(k));
    for (const QString& name : names) {
        KroGraphSeries& series = graph.AddSeries(name, name);
        series.Active = series.InLegend = false;
        // Only the annual curves toggle their marks on a click.
        series.MarksToggleOnClick = name.startsWith(QLatin1String("srsPOR"));
    }

    // Rebuilt in the same order as the options list, so chosen[i] refers to items[i]. The loop
    // stops at the shorter of the two.
    const std::vector<KroFdcItem> items = FlowDurationCurveItems(input.Results, input.Context);
    const std::vector<bool>& chosen = input.Request.FdcSelection;
    const TsFDC& fdc = input.Results.Fdc;
    for (size_t i = 0; i < items.size() && i < chosen.size(); ++i) {
        if (!chosen[i]) continue;
        // Every SeriesName the items carry is among the names added above, so the lookup finds a
        // series.
        KroGraphSeries& series = *graph.FindSeries(items[i].SeriesName);
        series.Title = items[i].Text;
        series.Active = series.InLegend = true;
        // Without FDC results a chosen curve still gets its title and legend entry, but no points.
        if (!input.Results.FdcAvailable) continue;
        const auto s = static_cast<size_t>(items[i].FdcSeries);
        // The point count is bounded by the stored points and by the counter, with a negative
        // counter read as zero.
        const size_t count = std::min(fdc.Series[s].size(), static_cast<size_t>(std::max(0, fdc.Counters[s])));
        for (size_t j = 0; j < count; ++j) {
            const TsFDCPoint& point = fdc.Series[s][j];
            // Zero and missing flows are skipped, as the left axis is logarithmic.
            if (point.Value != 0 && point.Value != MissingFlowValue) series.AddPoint(point.Probability, point.Value);
        }
    }
}
