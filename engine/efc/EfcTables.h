// Per-day EFC flags and codes, and the high-flow and extreme-low events of a
// run. Per-day arrays are indexed by day slot (1-based, index 0 unused).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "run/Capacities.h"
#include "run/ZeroedTable.h"

namespace kro {

constexpr int DaySlots = MaxDays + DaysPerYear + 1;

// Event types of high-flow events (also the values of EfcEventClass).
constexpr int HighFlowPulseType = 101;
constexpr int SmallFloodEventType = 102;
constexpr int LargeFloodEventType = 103;

struct HighFlowEvent {
    int StartDay = 0;
    int EndDay = 0;
    bool TruncatedStart = false; // began at the record start or after a missing year
    bool TruncatedEnd = false; // ends on the last day of a year followed by a missing year
    int PeakDay = 0;
    float PeakFlow = 0.0f;
    int EventYear = 0; // year position of PeakDay
    float RiseRate = 0.0f;
    float FallRate = 0.0f;
    int EventType = HighFlowPulseType;
};

struct ExtremeLowEvent {
    int StartDay = 0;
    int EndDay = 0;
    bool TruncatedStart = false;
    int MinimumDay = 0;
    float MinimumFlow = 0.0f;
};

struct EfcTables {
    ZeroedTable<bool, DaySlots> IsHighFlowDay;
    ZeroedTable<std::int8_t, DaySlots> HighFlowDirection;
    ZeroedTable<bool, DaySlots> IsExtremeLowDay;
    ZeroedTable<std::uint8_t, DaySlots> EfcEventClass;
    ZeroedTable<std::int8_t, DaySlots> EfcDayCode;

    // In order of start; reserved once per run for the most events the
    // record can hold (one per two day slots), so building never reallocates.
    std::vector<HighFlowEvent> HighFlowEvents;
    std::vector<ExtremeLowEvent> ExtremeLowEvents;
};

} // namespace kro
