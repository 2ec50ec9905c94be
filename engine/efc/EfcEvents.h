// EFC events: runs of high-flow days become typed high-flow events (pulse,
// small flood, large flood) and runs of extreme-low days extreme-low events;
// events cut by the record ends or by missing years are reported.
#pragma once

#include <cstdint>

namespace kro {

struct RunContext;

// The EFC pass of a run: thresholds, day flags, events and day classes.
void ClassifyEfc(RunContext& run);

void BuildHighFlowEvents(RunContext& run);
void BuildExtremeLowEvents(RunContext& run);

// N(a, b): the existing day slots from a to b inclusive (missing days count,
// non-existent days do not); 0 when b < a.
int ExistingDays(const RunContext& run, int first, int last);

// Final EFC code of every slot 1..DayCount: 0 extreme low, 1 low flow,
// 2 high flow pulse, 3 small flood, 4 large flood, -2 invalid slot.
void EfcDayCodes(const RunContext& run, std::int8_t* codes);

} // namespace kro
