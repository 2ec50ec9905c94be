// Fixed capacities and markers of one engine run. Every table of the run is
// sized from these; nothing grows while a run is in progress.
#pragma once

namespace kro {

constexpr int MaxYears = 500; // selected years per run
constexpr int DaysPerYear = 366; // day slots per year (water day 1..366)
constexpr int MaxDays = MaxYears * DaysPerYear; // 183000 day slots
constexpr int ParameterCount = 90; // annual hydrologic parameters
constexpr int MaxMessages = 500; // entries of the message list
constexpr int MessageWidth = 500; // characters per message entry
constexpr int TrialCount = 999; // randomisation trials of the significance test

constexpr float NoDayValue = -999999.0f; // slot of a day the year does not have (29 Feb)
constexpr float DefaultMissingFlowValue = 999999.0f;

// Year labels above this mark the second record of a two-file project, whose
// years the application shifts by 400.
constexpr int SecondRecordYearOffset = 2200;

} // namespace kro
