// The day calendar and water-year shifts.
#include "core/KroDayCalendar.h"

#include <cmath>

namespace {
// Day of the leap year 1996 on which each month begins, less one.
constexpr int MonthOffsets[12] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
} // namespace

int JulianDayOf(int month, int day) { return MonthOffsets[month - 1] + day; }

int JulianDay(KroDateTime date) {
    const KroCalendarDate calendar = KroCalendarDateOf(date);
    return calendar.Month == 0 ? 0 : JulianDayOf(calendar.Month, calendar.Day);
}

int KroJulianDays::Of(std::int32_t day) {
    if (day < yearStart_ || day >= yearEnd_) {
        const KroCalendarDate calendar = KroCalendarDateOf(day);
        // Only years of the calendar without gaps are counted from their start.
        if (calendar.Month == 0 || calendar.Year < 1 || calendar.Year > 9999) return JulianDay(day);
        leap_ = (calendar.Year % 4 == 0 && calendar.Year % 100 != 0) || calendar.Year % 400 == 0;
        yearStart_ = KroEncodeDate(calendar.Year, 1, 1);
        yearEnd_ = yearStart_ + (leap_ ? 366 : 365);
    }
    const int dayOfYear = static_cast<int>(day - yearStart_); // 0 for 1 January
    // Julian days count 29 February in every year: other years skip day 60.
    return dayOfYear + 1 + (!leap_ && dayOfYear >= 59 ? 1 : 0);
}

TKroJulianDate PackDate(KroDateTime date) {
    if (date == KroNullDate) return 0;
    const KroCalendarDate calendar = KroCalendarDateOf(date);
    if (calendar.Month == 0) return 0;
    return MakePacked(calendar.Year, JulianDayOf(calendar.Month, calendar.Day));
}

KroDateTime UnpackDate(TKroJulianDate packed) {
    if (packed == 0) return KroNullDate;
    const int year = PackedYear(packed);
    const int day = PackedDay(packed);
    // Year 0 (the 16-bit year of a shift below year 1) is no year of the calendar.
    if (year < 1 || day < 1 || day > 366) return KroNullDate;
    return DateOfJulianDay(year, day);
}

KroDateTime DateOfJulianDay(int year, int julianDay) {
    int month = 12;
    while (month > 1 && MonthOffsets[month - 1] >= julianDay) --month;
    return KroEncodeDate(year, month, julianDay - MonthOffsets[month - 1]);
}

TKroJulianDate ShiftJulian(TKroJulianDate packed, int days) {
    if (packed == 0) return 0;
    int day = PackedDay(packed) + days;
    int year = PackedYear(packed);
    // Whole 366-day turns at once, then the remainder.
    if (day > 366) {
        const int turns = (day - 1) / 366;
        day -= turns * 366;
        year += turns;
    } else if (day <= 0) {
        const int turns = (-day) / 366 + 1;
        day += turns * 366;
        year -= turns;
    }
    return MakePacked(year, day);
}

int JulianDifference(TKroJulianDate a, TKroJulianDate b) {
    return (PackedYear(a) - PackedYear(b)) * 366 + PackedDay(a) - PackedDay(b);
}

TKroWaterYear MakeWaterYear(int year, TKroJulianDate startsOn) {
    TKroWaterYear waterYear;
    waterYear.Year = static_cast<std::uint16_t>(year);
    waterYear.StartsOn = startsOn;
    waterYear.KroDaysDiff = static_cast<std::int16_t>((PackedYear(startsOn) - year) * 366 + PackedDay(startsOn) - 1);
    return waterYear;
}

TKroWaterYear StandardWaterYear() { return MakeWaterYear(1994, PackDate(KroEncodeDate(1993, 10, 1))); }

TKroJulianDate ToWaterYear(const TKroWaterYear& waterYear, KroDateTime date) {
    const TKroJulianDate packed = PackDate(date);
    return packed == 0 ? 0 : ShiftJulian(packed, -waterYear.KroDaysDiff);
}

TKroJulianDate KroWaterYearDays::Of(KroDateTime date) {
    const bool inRange = date > -2147483648.0 && date < 2147483648.0 && date != KroNullDate;
    const int wholeDay = inRange ? static_cast<int>(std::trunc(date)) : 0;
    if (known_ && inRange && wholeDay == lastWholeDay_ + 1) {
        // The next calendar day: 29 February (day 60) only in leap years.
        ++lastJulianDay_;
        if (lastJulianDay_ == 60 && !IsLeapYear(lastYear_)) lastJulianDay_ = 61;
        if (lastJulianDay_ > 366) {
            ++lastYear_;
            lastJulianDay_ = 1;
        }
    } else if (!(known_ && inRange && wholeDay == lastWholeDay_)) {
        const KroCalendarDate calendar = inRange ? KroCalendarDateOf(date) : KroCalendarDate{};
        known_ = false;
        if (calendar.Month == 0) return 0;
        lastYear_ = calendar.Year;
        lastJulianDay_ = JulianDayOf(calendar.Month, calendar.Day);
    }
    lastWholeDay_ = wholeDay;
    // Steps stay within years 1..65534, where the calendar has no gap (no
    // year 0) and the packed year keeps all its bits.
    known_ = lastYear_ >= 1 && lastYear_ < 65534;
    return ShiftJulian(MakePacked(lastYear_, lastJulianDay_), shift_);
}

KroDateTime FromWaterYear(const TKroWaterYear& waterYear, TKroJulianDate packed) {
    return UnpackDate(ShiftJulian(packed, waterYear.KroDaysDiff));
}

bool DayRangeCrossesDay(int waterYearBeginDay, int firstDay, int lastDay) {
    if (firstDay < lastDay) return firstDay < waterYearBeginDay && waterYearBeginDay <= lastDay;
    return waterYearBeginDay > firstDay || waterYearBeginDay <= lastDay || firstDay == lastDay;
}
