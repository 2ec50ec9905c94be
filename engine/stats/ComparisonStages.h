// The comparison stages of a run, as the driver calls them after the annual
// parameters: statistics and their reports, the period comparison file, the
// flow duration curves and the closing EFC warnings of two-period runs.
#pragma once

#include "run/RunContext.h"

namespace kro {

// Means and C.V.s, their deviations, the scorecard and (two periods) the RVA file.
void RunParametricComparison(RunContext& context);

// Percentiles, deviation factors, (two periods) the RVA file, the significance
// trials, the scorecard and the percentile file.
void RunNonParametricComparison(RunContext& context);

// The box-and-whisker file (two periods) or the regression file (one period).
void WritePeriodComparisonFile(RunContext& context);

// Flow duration curves and their file. They need only the record and the
// settings, so they may run beside the other stages; messages go to messages.
void RunFlowDurationCurves(const RunContext& context, MessageList& messages);
inline void RunFlowDurationCurves(RunContext& context) { RunFlowDurationCurves(context, context.messages); }

// The three warnings that EFC magnitudes of the two periods do not compare.
void AddTwoPeriodEfcWarnings(RunContext& context);

} // namespace kro
