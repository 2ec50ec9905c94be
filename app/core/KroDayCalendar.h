// The day calendar of every date computation: the Julian day of a date (its
// day in the leap year 1996, so 29 February is always 60), packed year/day
// pairs in a 366-day calendar, and the shift of dates into water years.
#pragma once

#include "core/KroDateTime.h"

#include <cstdint>

// Year in the low 16 bits, Julian day in the high 16 bits; 0 means no date.
using TKroJulianDate = std::uint32_t;

struct TKroWaterYear {
    std::uint16_t Year = 1994; // the example year the definition is expressed in
    TKroJulianDate StartsOn = 0; // first day of water year Year
    std::int16_t KroDaysDiff = 0; // offset in Julian-day units from 1 January of Year to StartsOn

    friend bool operator==(const TKroWaterYear&, const TKroWaterYear&) = default;
};

// The calendar date of a date-time's whole-day part, as KroDateOf gives it,
// without building a QDate (a run converts tens of thousands of dates); all
// three 0 where KroDateOf gives an invalid date.
struct KroCalendarDate {
    int Year = 0;
    int Month = 0;
    int Day = 0;
};
KroCalendarDate KroCalendarDateOf(KroDateTime value);

// Julian day 1..366 of a date (whole-day part).
int JulianDay(KroDateTime date);
// Julian day of a month and day.
int JulianDayOf(int month, int day);

// Julian days of whole days taken mostly in order, as JulianDay gives them:
// a day of the year seen last is counted from that year's first day instead
// of converted again (a data file converts every record's day).
class KroJulianDays {
public:
    int Of(std::int32_t day);

private:
    long long yearStart_ = 1; // the days yearStart_ .. yearEnd_ - 1 make the year seen last
    long long yearEnd_ = 0;
    bool leap_ = false;
};

inline int PackedYear(TKroJulianDate packed) { return static_cast<int>(packed & 0xFFFFu); }
inline int PackedDay(TKroJulianDate packed) { return static_cast<int>(packed >> 16); }
inline TKroJulianDate MakePacked(int year, int julianDay) {
    return (static_cast<TKroJulianDate>(julianDay) << 16) | (static_cast<TKroJulianDate>(year) & 0xFFFFu);
}

TKroJulianDate PackDate(KroDateTime date); // 0 for the null date
// The date of a packed date; KroNullDate for 0 and for day 60 of a non-leap year.
KroDateTime UnpackDate(TKroJulianDate packed);
// The date of Julian day 1..366 of a year (any year the calendar has);
// KroNullDate for day 60 of a year without 29 February.
KroDateTime DateOfJulianDay(int year, int julianDay);
TKroJulianDate ShiftJulian(TKroJulianDate packed, int days);
int JulianDifference(TKroJulianDate a, TKroJulianDate b);

TKroWaterYear MakeWaterYear(int year, TKroJulianDate startsOn);
// A water year begins within a year of 1 January of the year it is named
// after, so its offset lies in -366..365; a settings file with another
// offset is damaged (it would move dates by decades, or below year 1).
inline bool IsWaterYearOffset(int kroDaysDiff) { return kroDaysDiff >= -366 && kroDaysDiff <= 365; }
// The standard water year: 1994 starting on 1 October 1993.
TKroWaterYear StandardWaterYear();
// Packed (water year, water-year day) of a date; 0 for the null date.
TKroJulianDate ToWaterYear(const TKroWaterYear& waterYear, KroDateTime date);
// Packed water-year days of dates taken one after another, as ToWaterYear
// gives them: a date on the day after the one before it is stepped to from
// that day instead of converted again (a daily record converts tens of
// thousands of dates in order).
class KroWaterYearDays {
public:
    explicit KroWaterYearDays(const TKroWaterYear& waterYear) : shift_(-waterYear.KroDaysDiff) {}
    TKroJulianDate Of(KroDateTime date);

private:
    int shift_;
    bool known_ = false; // the fields below hold the last date's day and calendar day
    int lastWholeDay_ = 0;
    int lastYear_ = 0;
    int lastJulianDay_ = 0;
};

// The calendar date of a water-year day, or KroNullDate when it has none.
KroDateTime FromWaterYear(const TKroWaterYear& waterYear, TKroJulianDate packed);

// True when the water year's first Julian day falls inside a Julian-day range
// after its first day. A range with last <= first runs over the year end; one
// whose first and last days are equal runs over the whole year.
bool DayRangeCrossesDay(int waterYearBeginDay, int firstDay, int lastDay);
