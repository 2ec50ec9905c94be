// Builds daily flow files in the layout the application hands to the engine:
// a line of year labels, then 366 lines (water days 1..366), every cell 18
// characters, right-aligned, flows as 1.250000000E+1, CR LF line ends.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "run/Capacities.h"

namespace kro::test {

constexpr float Missing = DefaultMissingFlowValue; // 999999
constexpr float NoDay = NoDayValue; // -999999

// How calendar dates map to water years: the water year begins on calendar
// day BeginDay (1..366 in a leap-year calendar) and is labelled with the year
// it begins in plus LabelOffset (default: 1 October 1993 starts water year 1994).
struct WaterYearStart {
    int BeginDay = 275;
    int LabelOffset = 1;
};

// One water year: its label and its 366 day slots (index 0 = water day 1).
struct FlowYear {
    int Label = 0;
    std::array<float, DaysPerYear> Flows{};

    float& Day(int waterDay) { return Flows[static_cast<std::size_t>(waterDay - 1)]; }
};

struct DatedFlow {
    int Year;
    int Month;
    int Day;
    float Flow;
};

// The water day of 29 February, and whether a labelled year lacks that day.
int FebruaryTwentyNinthWaterDay(WaterYearStart start = {});
bool LacksFebruaryTwentyNinth(int label, WaterYearStart start = {});

// A year whose existing days all hold flow; 29 February of a year without it
// holds the non-existent-day marker.
FlowYear ConstantFlowYear(int label, float flow, WaterYearStart start = {});
// Consecutive years label, label + 1, ..., each filled with flow.
std::vector<FlowYear> ConstantFlowYears(int firstLabel, int count, float flow, WaterYearStart start = {});

// Water years built from dated flows; days without a flow are missing. Years
// without any flow are left out, as the application does.
std::vector<FlowYear> FlowYearsFromDates(const std::vector<DatedFlow>& flows, WaterYearStart start = {});

// One cell: 1.250000000E+1, 9.999990000E+5, -9.999990000E+5, 0.000000000E+0.
std::string FlowCell(float flow);
std::string DailyFlowFileText(const std::vector<FlowYear>& years);
void WriteDailyFlowFile(const std::filesystem::path& path, const std::vector<FlowYear>& years);

} // namespace kro::test
