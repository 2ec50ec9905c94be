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

// Whole days since 30 December 1899 of a calendar date.
int KroEncodeDate(int year, int month, int day);
int KroDaysFromQDate(const QDate& date);
QDate KroQDateFromDays(int days);

// Calendar date of a date-time's whole-day part (truncated towards zero).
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
