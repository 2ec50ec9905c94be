// Conversions between day counts since 30 December 1899 and Qt dates.
#include "core/KroDateTime.h"

#include "core/KroDayCalendar.h"

#include <QThread>
#include <cmath>

namespace {
// QDate's Julian day number of 30 December 1899.
constexpr qint64 JulianDayOfZeroDate = 2415019;
constexpr double MillisecondsPerDay = 86400000.0;

// Day counts of 1 January of year 1 and of 1 March of year 0 (the start of
// the 400-year eras below). From year 1 on the calendar's years are the
// plain Gregorian ones; before it QDate's count has no year 0, so those
// days are left to QDate.
constexpr int FirstDayOfYearOne = -693593;
constexpr long long EraStart = -693899;
constexpr int DaysPerEra = 146097;

// Gregorian date of a day count from year 1 on, by whole eras of 400 years
// counted from 1 March, so that the leap day ends each counted year.
constexpr KroCalendarDate CalendarOfDay(long long days) {
    const long long z = days - EraStart;
    const long long era = z / DaysPerEra;
    const auto dayOfEra = static_cast<unsigned>(z - era * DaysPerEra);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthFromMarch = (5 * dayOfYear + 2) / 153;
    KroCalendarDate date;
    date.Day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    date.Month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    date.Year = static_cast<int>(yearOfEra + era * 400 + (date.Month <= 2 ? 1 : 0));
    return date;
}

// The day count of a Gregorian date of year 1 or later (already checked).
constexpr long long DayOfCalendar(int year, int month, int day) {
    const int shiftedYear = month <= 2 ? year - 1 : year;
    const int era = shiftedYear / 400;
    const auto yearOfEra = static_cast<unsigned>(shiftedYear - era * 400);
    const auto dayOfYear = static_cast<unsigned>((153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1);
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return EraStart + static_cast<long long>(era) * DaysPerEra + dayOfEra;
}

// Years the fast paths take: from 1 to well within the int day count.
constexpr int LastFastYear = 1000000;
constexpr long long LastFastDay = DayOfCalendar(LastFastYear, 12, 31);
} // namespace

int KroEncodeDate(int year, int month, int day) {
    if (year >= 1 && year <= LastFastYear && month >= 1 && month <= 12)
        return day >= 1 && day <= DaysInMonth(year, month) ? static_cast<int>(DayOfCalendar(year, month, day))
                                                           : static_cast<int>(KroNullDate);
    const QDate date(year, month, day);
    if (!date.isValid()) return static_cast<int>(KroNullDate);
    return static_cast<int>(date.toJulianDay() - JulianDayOfZeroDate);
}

int KroDaysFromQDate(const QDate& date) {
    if (!date.isValid()) return static_cast<int>(KroNullDate);
    return static_cast<int>(date.toJulianDay() - JulianDayOfZeroDate);
}

QDate KroQDateFromDays(int days) { return QDate::fromJulianDay(JulianDayOfZeroDate + days); }

QDate KroDateOf(KroDateTime value) {
    // Written so that a value that is not a number fails too.
    if (!(value > -2147483648.0 && value < 2147483648.0)) return QDate();
    return KroQDateFromDays(static_cast<int>(std::trunc(value)));
}

KroCalendarDate KroCalendarDateOf(KroDateTime value) {
    if (!(value > -2147483648.0 && value < 2147483648.0)) return {};
    const auto days = static_cast<int>(std::trunc(value));
    if (days >= FirstDayOfYearOne && days <= LastFastDay) return CalendarOfDay(days);
    const QDate date = KroQDateFromDays(days);
    if (!date.isValid()) return {};
    return {date.year(), date.month(), date.day()};
}

QTime KroTimeOf(KroDateTime value) {
    const double fraction = std::fabs(value - std::trunc(value));
    const int milliseconds = static_cast<int>(std::llround(fraction * MillisecondsPerDay));
    if (milliseconds >= 86400000) return QTime(23, 59, 59, 999);
    return QTime::fromMSecsSinceStartOfDay(milliseconds);
}

KroDateTime KroFromQDateTime(const QDateTime& value) {
    const int days = KroDaysFromQDate(value.date());
    const double fraction = value.time().msecsSinceStartOfDay() / MillisecondsPerDay;
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime KroToQDateTime(KroDateTime value) { return QDateTime(KroDateOf(value), KroTimeOf(value)); }

KroDateTime KroNow() {
    // Records stamp the time at every post; the local-time offset is looked up
    // again only after a second, as the full local clock query is slow.
    constexpr qint64 EpochDays = 25569; // 1 January 1970 in days since 30 December 1899
    static bool offsetTaken = false;
    static qint64 offsetTakenAt = 0;
    static qint64 offsetMilliseconds = 0;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (!offsetTaken || now - offsetTakenAt > 1000 || now < offsetTakenAt) {
        offsetTaken = true;
        offsetMilliseconds = static_cast<qint64>(QDateTime::currentDateTime().offsetFromUtc()) * 1000;
        offsetTakenAt = now;
    }
    return EpochDays + static_cast<double>(now + offsetMilliseconds) / MillisecondsPerDay;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeapYear(year)) return 29;
    return Days[month - 1];
}

KroDateTime KroNowAfter(KroDateTime earlier) {
    constexpr double secondsPerDay = 86400.0;
    const double earlierSecond = std::floor(earlier * secondsPerDay + 0.5);
    KroDateTime now = KroNow();
    while (std::floor(now * secondsPerDay) <= earlierSecond) {
        QThread::msleep(20);
        now = KroNow();
    }
    return now;
}

QString KroShortDateFormat(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy"))) format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}
