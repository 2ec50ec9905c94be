// The randomisation test of the non-parametric comparison: the years are
// shuffled TrialCount times, and for each parameter the significance is the
// share of trials whose deviation factor exceeds the observed one.
#pragma once

#include <cstdint>

#include "run/RunContext.h"

namespace kro {

// The seed of the run: RandomSeed when set (not 0), else one from the clock.
std::uint64_t SignificanceSeed(const RunSettings& settings);

// Runs the trials over the working AnnualValues (left in the last trial's
// order) against the observed DeviationFactors, and fills ExceedanceCounts and
// Significance. Only the median and dispersion factors are tested, the two
// that the reports show; the other counts stay 0.
void RunSignificanceTest(RunContext& context, std::uint64_t seed);

} // namespace kro
