// The regression file of a one-period run: the linear trend of every
// reported parameter over the years, with its fit statistics.
#pragma once

#include "run/RunContext.h"

namespace kro {

void WriteRegressionFile(RunContext& context);

} // namespace kro
