// Summary statistics of the annual parameters per period: percentiles and
// dispersion (non-parametric) or mean and C.V. (parametric), and the
// parametric deviations between the periods.
#pragma once

#include "run/RunContext.h"
#include "stats/Quantiles.h"

namespace kro {

// First row of period t (1 pre-impact, 2 post-impact) in the annual table.
int PeriodFirstRow(const RunContext& context, int period);

// Fills NonParametricStats for both periods from the working AnnualValues.
// saveScatterFlags: the observed pass of the run keeps the scatter flags of
// the pre-impact dates of the 1-day minimum and maximum.
void ComputeNonParametricStats(RunContext& context, QuantileWorkspace& work, int preCount, int postCount,
                               bool saveScatterFlags);

// Fills ParametricStats (mean, C.V.) for both periods and the parametric
// scatter flags.
void ComputeParametricStats(RunContext& context, QuantileWorkspace& work, int preCount, int postCount);

// Differences and percent deviations of the means and C.V.s (post - pre).
void ComputeParametricDeviations(RunContext& context);

} // namespace kro
