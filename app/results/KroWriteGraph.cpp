// The graph builder's entry: the chart title, the fill of the kind, and the
// EFC event types the analysis leaves out.
#include "results/KroWriteGraph.h"

#include "core/KroErrors.h"
#include "results/KroGraphBuilders.h"

void CheckResultsCanBeGraphed(const TKroAnalysisResults& results) {
    if (!results.AnnAvailable)
        throw EKroBusinessRuleMessage(QStringLiteral(
            "Analysis results are incomplete, Please check the current analysis settings against input data."));
}

KroGraph BuildGraph(const TKroAnalysisResults& results, const KroGraphContext& context, const TGraphRequest& request) {
    // Checked before the input is built, so results without annual values raise a business-rule
    // message instead of reaching a fill function.
    CheckResultsCanBeGraphed(results);
    const KroGraphInput input(results, context, request);
    KroGraph graph;
    graph.Kind = request.Kind;
    // The report title is the title's first line; GraphWindowCaption joins all of its lines with "
    // - ".
    graph.Title.append(context.ReportTitle);
    switch (request.Kind) {
    case KroMonthlyAveragesGraph: FillMonthlyFlowsGraph(input, graph); break;
    // Both daily kinds share one fill; graph.Kind still records which of them was asked for.
    case KroAllEfcsGraph:
    case KroAllDataGraph: FillDailyGraph(input, graph); break;
    case KroTwoPeriodVarianceGraph: FillVarianceGraph(input, graph); break;
    case KroTwoPeriodRvaGraph: FillRvaGraph(input, graph); break;
    case KroOnePeriodGraph: FillOnePeriodGraph(input, graph); break;
    case KroHydrologicAlterationGraph: FillHydrologicAlterationGraph(input, graph); break;
    case KroFlowDurationGraph: FillFlowDurationGraph(input, graph); break;
    // An unknown kind raises instead of returning an empty graph.
    default: throw EKroBusinessRuleMessage(QStringLiteral("There is no graph of kind %1").arg(request.Kind));
    }
    // Event types the analysis does not define have no line and no legend entry.
    const std::pair<const char*, bool> events[] = {{"srsExtremeLowFlows", context.ExtremeLowFlowsDefined},
                                                   {"srsSmallFloods", context.SmallFloodsDefined},
                                                   {"srsLargeFloods", context.LargeFloodsDefined}};
    for (const auto& [name, defined] : events) {
        // A series the fill did not create is skipped; a defined event type keeps its series as
        // the fill left it.
        KroGraphSeries* series = graph.FindSeries(QLatin1String(name));
        if (series && !defined) series->Active = series->InLegend = false;
    }
    return graph;
}

// For example, project "P", analysis "A" and title lines "T1" and "T2" give "Graph:  P / A / T1 -
// T2".
QString GraphWindowCaption(const KroGraphContext& context, const KroGraph& graph) {
    return QStringLiteral("Graph:  ") + context.ProjectName + QStringLiteral(" / ") + context.AnalysisName +
        QStringLiteral(" / ") + graph.Title.join(QStringLiteral(" - "));
}
