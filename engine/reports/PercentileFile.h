// The percentile file of a non-parametric run: per parameter the 10th to
// 90th percentiles and the coefficient of dispersion of each period.
#pragma once

#include "run/RunContext.h"

namespace kro {

void WritePercentileFile(RunContext& context);

} // namespace kro
