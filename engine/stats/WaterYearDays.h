// Water days and calendar days of the engine's 366-day year: water day 1 is
// the calendar day the water year begins on (275 = 1 October).
#pragma once

namespace kro {

// Calendar day (1..366) of water day w.
int ToDayOfYear(int waterDay, float waterYearBeginDay);

// Calendar month (1..12) of a day of the 366-day year.
int MonthOfDayOfYear(int dayOfYear);

// Calendar month of water day w.
inline int MonthOfWaterDay(int waterDay, float waterYearBeginDay) {
    return MonthOfDayOfYear(ToDayOfYear(waterDay, waterYearBeginDay));
}

// Parameter column (1 = October .. 12 = September) of a calendar month.
inline int MonthParameter(int month) { return month + 3 > 12 ? month + 3 - 12 : month + 3; }

} // namespace kro
