// The working record of daily flows and the period bounds of a run.
// Positions in the arrays are 1-based as in the reports: element 0 is unused,
// so day d of the year at position k is DailyFlows[(k - 1) * 366 + d].
#pragma once

#include <array>

#include "run/Capacities.h"
#include "run/ZeroedTable.h"

namespace kro {

struct DailyRecord {
    std::array<int, MaxYears + 2> YearLabels{};
    // Day tables: only the days of the record are ever touched.
    ZeroedTable<float, MaxDays + DaysPerYear + 1> DailyFlows;
    ZeroedTable<bool, MaxDays + DaysPerYear + 1> Interpolated;
    ZeroedTable<bool, MaxDays + DaysPerYear + 1> ValidDay;
    ZeroedTable<int, MaxDays + DaysPerYear + 1> ValidDayList; // 1-based: entries 1..ValidDayCount
    int ValidDayCount = 0;

    int YearCount = 0;
    int DayCount = 0;
    int PreYearCount = 0;
    int PostYearCount = 0;
    int ImpactPosition = 0;

    int PreFirstDay = 0;
    int PreLastDay = 0;
    int PostFirstDay = 0; // the last day before the post-impact period
    int PostLastDay = 0;
};

} // namespace kro
