// Conversions between water days, days of the 366-day year and months.
#include "stats/WaterYearDays.h"

#include <array>

namespace kro {

int ToDayOfYear(int waterDay, float waterYearBeginDay) {
    int day = static_cast<int>(waterYearBeginDay) + waterDay - 1;
    while (day > 366) day -= 366;
    while (day < 1) day += 366;
    return day;
}

int MonthOfDayOfYear(int dayOfYear) {
    static constexpr std::array<int, 12> MonthLengths{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int last = 0;
    for (int month = 1; month <= 12; ++month) {
        last += MonthLengths[month - 1];
        if (dayOfYear <= last) return month;
    }
    return 12;
}

} // namespace kro
