// The computation of one run, step by step, from reading the daily flow file
// to the last report. A fatal condition adds its message and sets
// context.stopped; the driver then writes the messages file and ends.
#pragma once

#include "run/RunContext.h"

namespace kro {

void RunAnalysis(RunContext& context);

// Steps 1 to 5 of the run: the daily flow file, gaps, valid days,
// normalisation, period positions and the pre-impact year check. Returns
// false when the run stopped.
bool PrepareDailyRecord(RunContext& context);

} // namespace kro
