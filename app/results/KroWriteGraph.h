// Builds the graphs of an analysis from its results: the eight graph kinds,
// their named series, gaps, labels, annotations and titles, without drawing.
#pragma once

#include "results/KroGraph.h"
#include "results/KroGraphContext.h"
#include "results/TGraphRequest.h"

#include <vector>

class TKroAnalysisResults;

// Raises EKroBusinessRuleMessage "Analysis results are incomplete, ..." when
// the results hold no annual values (nothing can be drawn).
void CheckResultsCanBeGraphed(const TKroAnalysisResults& results);

// The graph of request.Kind. Values of 999999 never become points: they are
// gaps in lines (or zero bars where the graph says so).
KroGraph BuildGraph(const TKroAnalysisResults& results, const KroGraphContext& context, const TGraphRequest& request);

// "Graph:  project / analysis / " and the chart title's lines joined by " - ".
QString GraphWindowCaption(const KroGraphContext& context, const KroGraph& graph);

// The flow duration curves the options dialog lists, in its order: one
// period: annual, then October to September; two periods: both annual
// curves, the twelve pre-impact months, the twelve post-impact months.
struct KroFdcItem {
    QString Text; // e.g. "October (1961-2010)"
    QString SeriesName; // e.g. "srsFDC1"
    int FdcSeries = 0; // index of the series in the flow duration record
};
std::vector<KroFdcItem> FlowDurationCurveItems(const TKroAnalysisResults& results, const KroGraphContext& context);
// October of each period checked, as the dialog starts.
std::vector<bool> DefaultFdcSelection(const std::vector<KroFdcItem>& items);
