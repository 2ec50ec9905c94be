/*
 * Runs the comparison stages, each reading and writing the shared RunContext: statistics are
 * computed into context.stats first, then derived tables, then the report files that read them.
 * The parametric and non-parametric stages each build their own QuantileWorkspace around the
 * missing-flow value and pass it to every quantile step. Which files get written depends on
 * TwoPeriodAnalysisFlag.
 */
#include "stats/ComparisonStages.h"

#include "efc/FlowDuration.h"
#include "reports/BoxWhiskerFile.h"
#include "reports/FlowDurationFile.h"
#include "reports/PercentileFile.h"
#include "reports/RegressionFile.h"
#include "reports/RvaScorecardFile.h"
#include "reports/ScorecardFile.h"
#include "stats/DeviationFactors.h"
#include "stats/PeriodStatistics.h"
#include "stats/Rva.h"
#include "stats/SignificanceTest.h"

namespace kro {

// Deviations read the ParametricStats filled just before, and the scorecard is written only after
// both. The RVA step reuses the same workspace.
void RunParametricComparison(RunContext& context) {
    QuantileWorkspace work(context.settings.MissingFlowValue);
    ComputeParametricStats(context, work, context.record.PreYearCount, context.record.PostYearCount);
    ComputeParametricDeviations(context);
    WriteParametricScorecard(context);
    if (context.settings.TwoPeriodAnalysisFlag) {
        ComputeParametricRva(context, work);
        WriteParametricRvaFile(context);
    }
}

void RunNonParametricComparison(RunContext& context) {
    QuantileWorkspace work(context.settings.MissingFlowValue);
    PeriodStatsTables& stats = context.stats;
    ComputeNonParametricStats(context, work, context.record.PreYearCount, context.record.PostYearCount, true);
    // The deviation factors and later reports read ReportStats, so the percentiles are copied
    // there before the factors are computed.
    stats.ReportStats = stats.NonParametricStats;
    ComputeDeviationFactors(stats.ReportStats, stats.DeviationFactors, context.settings.MissingFlowValue);
    if (context.settings.TwoPeriodAnalysisFlag) {
        ComputeNonParametricRva(context, work);
        WriteNonParametricRvaFile(context);
    }
    // The significance trials run after the optional RVA file and before the scorecard and
    // percentile file are written.
    RunSignificanceTest(context, SignificanceSeed(context.settings));
    WriteNonParametricScorecard(context);
    WritePercentileFile(context);
}

void WritePeriodComparisonFile(RunContext& context) {
    if (context.settings.TwoPeriodAnalysisFlag) {
        WriteBoxAndWhiskerFile(context);
    } else {
        WriteRegressionFile(context);
    }
}

// The curves live only for this call. Messages go to the list passed in, not necessarily to
// context.messages.
void RunFlowDurationCurves(const RunContext& context, MessageList& messages) {
    FlowDurationCurves curves;
    ComputeFlowDurationCurves(context, curves);
    WriteFlowDurationFile(context, curves, messages);
}

void AddTwoPeriodEfcWarnings(RunContext& context) {
    // Single-period runs add no warnings.
    if (!context.settings.TwoPeriodAnalysisFlag) return;
    AddMessage(context.messages,
               "Warning: For two-period analyses, Kro re-assigns each daily flow value into a new EFC category.");
    AddMessage(context.messages,
               "  Therefore, post-impact EFC magnitude values (e.g. monthly low flows) are not "
               "directly comparable to the pre-impact values.");
    AddMessage(context.messages,
               "  To compare pre- to post-impact flow magnitudes, use Kro parameter groups #1 and #2 instead of EFCs.");
}

} // namespace kro
