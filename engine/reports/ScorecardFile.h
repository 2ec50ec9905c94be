// The scorecard file: period flow summaries, the statistics of every
// parameter in both periods with their deviations, and the EFC thresholds.
#pragma once

#include "run/RunContext.h"

namespace kro {

// Medians, dispersions, deviation factors and significance counts.
void WriteNonParametricScorecard(RunContext& context);

// Means, C.V.s and their deviations, with the mean |%| change per group.
void WriteParametricScorecard(RunContext& context);

} // namespace kro
