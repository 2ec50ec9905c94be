// The box-and-whisker file of a two-period run: per annual-table column and
// period, the minimum, lower line, centre, upper line and maximum.
#pragma once

#include "run/RunContext.h"

namespace kro {

void WriteBoxAndWhiskerFile(RunContext& context);

} // namespace kro
