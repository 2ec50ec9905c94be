// The 90 annual hydrologic parameters of every year position, written into
// the run's AnnualValues table.
#pragma once

namespace kro {

struct RunContext;

// Fills rows firstPosition..lastPosition of AnnualValues (the driver passes
// 1..YearCount). Needs the pulse thresholds and the EFC events.
void ComputeAnnualParameters(RunContext& run, int firstPosition, int lastPosition);

} // namespace kro
