// Range of Variability Approach of a two-period run: category boundaries from
// the pre-impact years, expected and observed post-impact counts per
// category, and the hydrologic alteration.
#pragma once

#include "run/RunContext.h"
#include "stats/Quantiles.h"

namespace kro {

// Boundaries from the pre-impact percentiles (50 -/+ HiRVAlim); reads ReportStats.
void ComputeNonParametricRva(RunContext& context, QuantileWorkspace& work);

// Boundaries at the pre-impact mean -/+ HiRVAlim standard deviations; reads ParametricStats.
void ComputeParametricRva(RunContext& context, QuantileWorkspace& work);

} // namespace kro
