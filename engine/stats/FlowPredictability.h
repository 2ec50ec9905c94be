// Per-period flow summary printed at the head of the scorecards: mean annual
// flow and C.V., Colwell predictability and constancy, flood share of the
// most flood-rich 60 days and the flood-free season. F and L are the first
// and last day positions of a period.
#pragma once

#include "stats/PeriodFlowStats.h"

namespace kro {

struct RunContext;

// Fills run.periodFlow[1] (pre-impact or single period) and, when there are
// post-impact years, run.periodFlow[2].
void ComputePeriodFlowStats(RunContext& run);

void MeanAndVariation(const RunContext& run, int firstDay, int lastDay, PeriodFlowStats& stats);
void ColwellIndices(const RunContext& run, int firstDay, int lastDay, PeriodFlowStats& stats);
void FloodFreeSeason(const RunContext& run, int firstDay, int lastDay, PeriodFlowStats& stats);
void FloodShare(const RunContext& run, int firstDay, int lastDay, PeriodFlowStats& stats);

} // namespace kro
