// Daily flow files for engine tests, written as the application writes them.
#include "support/DailyFlowFile.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "support/TempFolder.h"

namespace kro::test {

namespace {

// Longer text is not cut: RightAligned just adds no padding.
constexpr int CellWidth = 18;
constexpr int FebruaryTwentyNinthJulianDay = 60;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days are counted in a leap-year calendar, so every date has a fixed number: 1 October is 274 + 1
// = 275 and 1 March is 61. The month must be 1..12 and is not checked.
int JulianDay(int month, int day) {
    static constexpr int daysBefore[] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
    return daysBefore[month - 1] + day;
}

std::string RightAligned(const std::string& text) {
    return std::string(text.size() < CellWidth ? CellWidth - text.size() : 0, ' ') + text;
}

} // namespace

// With the default BeginDay 275: (60 - 275 + 366) % 366 + 1 = 152.
int FebruaryTwentyNinthWaterDay(WaterYearStart start) {
    return (FebruaryTwentyNinthJulianDay - start.BeginDay + DaysPerYear) % DaysPerYear + 1;
}

bool LacksFebruaryTwentyNinth(int label, WaterYearStart start) {
    // Counts days from 1 January of the year the water year begins in; a count past 365 falls in
    // the next calendar year. By default it is 274 + 151 = 425, so label 1994 checks 1994 - 1 + 1
    // = 1994, which is not a leap year.
    const int daysFromStart = start.BeginDay - 1 + FebruaryTwentyNinthWaterDay(start) - 1;
    const int calendarYear = label - start.LabelOffset + (daysFromStart >= DaysPerYear ? 1 : 0);
    return !IsLeapYear(calendarYear);
}

FlowYear ConstantFlowYear(int label, float flow, WaterYearStart start) {
    FlowYear year;
    year.Label = label;
    year.Flows.fill(flow);
    // The mark is set after the fill, so only that one slot holds NoDay.
    if (LacksFebruaryTwentyNinth(label, start)) year.Day(FebruaryTwentyNinthWaterDay(start)) = NoDay;
    return year;
}

std::vector<FlowYear> ConstantFlowYears(int firstLabel, int count, float flow, WaterYearStart start) {
    std::vector<FlowYear> years;
    for (int i = 0; i < count; ++i) years.push_back(ConstantFlowYear(firstLabel + i, flow, start));
    return years;
}

std::vector<FlowYear> FlowYearsFromDates(const std::vector<DatedFlow>& flows, WaterYearStart start) {
    std::map<int, FlowYear> byLabel;
    for (const auto& f : flows) {
        const int julian = JulianDay(f.Month, f.Day);
        // Dates before BeginDay belong to the water year begun the calendar year before. For
        // example, 30 September 1995 (day 274) gets label 1994 + 1 = 1995 and water day (274 - 275
        // + 366) % 366 + 1 = 366.
        const int label = (julian >= start.BeginDay ? f.Year : f.Year - 1) + start.LabelOffset;
        auto found = byLabel.find(label);
        // A year seen for the first time starts all Missing, with its 29 February marked if that
        // day is absent. A later flow for the same date overwrites the earlier one.
        if (found == byLabel.end()) found = byLabel.emplace(label, ConstantFlowYear(label, Missing, start)).first;
        found->second.Day((julian - start.BeginDay + DaysPerYear) % DaysPerYear + 1) = f.Flow;
    }
    std::vector<FlowYear> years;
    // The map yields years in ascending label order, whatever order the flows came in.
    for (const auto& [label, year] : byLabel) years.push_back(year);
    return years;
}

std::string FlowCell(float flow) {
    char buffer[32];
    // printf writes at least two exponent digits (1.250000000E+01). The exponent is parsed back
    // and rewritten without leading zeros, and 0 gets a plus sign: E+0.
    std::snprintf(buffer, sizeof buffer, "%.9E", static_cast<double>(flow));
    std::string text(buffer);
    const auto e = text.find('E');
    const int exponent = std::atoi(text.c_str() + e + 1);
    text.resize(e + 1);
    text += (exponent < 0 ? "-" : "+") + std::to_string(std::abs(exponent));
    return RightAligned(text);
}

std::string DailyFlowFileText(const std::vector<FlowYear>& years) {
    std::string text;
    // The header line holds one right-aligned label per year, so every line is 18 characters per
    // year plus CR LF.
    for (const auto& year : years) text += RightAligned(std::to_string(year.Label));
    text += "\r\n";
    for (int day = 1; day <= DaysPerYear; ++day) {
        for (const auto& year : years) text += FlowCell(year.Flows[static_cast<std::size_t>(day - 1)]);
        text += "\r\n";
    }
    return text;
}

void WriteDailyFlowFile(const std::filesystem::path& path, const std::vector<FlowYear>& years) {
    WriteWholeFile(path, DailyFlowFileText(years));
}

} // namespace kro::test
