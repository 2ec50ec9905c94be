// Date-times as the stored files keep them: days since 30 December 1899,
// the fraction being the time of day; conversions to and from Qt's types.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

using KroDateTime = double;

// The value that stands for "no date".
inline constexpr KroDateTime KroNullDate = -1000000.0;

// The dates a data file may hold: 1 January of year 2 to 31 December 9999.
// A record is shifted into water years that may begin in the year before its
// own, and the calendar has no year 0, so year 1 is left out; the post-impact
// file of a two-file project moves on by 400 years (to 10399 at most), which
// the 16-bit years of packed dates and the engine's year labels still hold.
inline constexpr int KroFirstRecordDay = -693228; // 1 January 0002
inline constexpr int KroLastRecordDay = 2958465; // 31 December 9999
inline constexpr bool KroIsRecordDay(long long day) { return day >= KroFirstRecordDay && day <= KroLastRecordDay; }
// The range as the messages name it.
inline constexpr const char* KroRecordRangeText = "0002-01-01 to 9999-12-31";

// Whole days since 30 December 1899 of a calendar date; the null date (as an
// int) for a date the calendar does not have.
int KroEncodeDate(int year, int month, int day);
int KroDaysFromQDate(const QDate& date);
QDate KroQDateFromDays(int days);

// Calendar date of a date-time's whole-day part (truncated towards zero); an
// invalid QDate for a value beyond any int day count (or not a number).
QDate KroDateOf(KroDateTime value);
// Time of day of a date-time (absolute fraction, as negative dates keep it).
QTime KroTimeOf(KroDateTime value);

KroDateTime KroFromQDateTime(const QDateTime& value);
QDateTime KroToQDateTime(KroDateTime value);
KroDateTime KroNow();
// The current time, but in a later whole second than `earlier`: settings
// files keep times to the second, so an edit stamped in the second of the last
// run would read back as no later than the run. Waits up to a second.
KroDateTime KroNowAfter(KroDateTime earlier);

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// The locale's short date format with four-digit years: daily records span centuries.
QString KroShortDateFormat(const QLocale& locale);
