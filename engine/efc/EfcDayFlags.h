// EFC day flags: which valid days are high-flow days (standard threshold or
// advanced calibration with rates of change) and which are extreme-low days.
#pragma once

namespace kro {

struct RunContext;

// True when day slot d is the first slot of a year position that follows a
// gap in the year labels (a missing or excluded year).
bool IsYearStartGapDay(const RunContext& run, int day);

// True when day slot d is the last slot of a year position whose following
// position is not the next calendar year (never the record's last slot).
bool IsYearEndGapDay(const RunContext& run, int day);

void FlagHighFlowDays(RunContext& run);
void FlagExtremeLowDays(RunContext& run);

} // namespace kro
