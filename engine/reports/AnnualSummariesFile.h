// The annual summaries file: every reported parameter of every analysed year,
// one row per year, written right after the annual parameters.
#pragma once

#include <array>

#include "stats/AnnualTable.h"

namespace kro {

struct RunContext;

// Writes rows 1..YearCount of `values` to OutSUMFileName.
void WriteAnnualSummaries(RunContext& run, const AnnualValueTable& values);

} // namespace kro
