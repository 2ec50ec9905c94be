// Conversions between day counts since 30 December 1899 and Qt dates.
#include "core/KroDateTime.h"

#include <QThread>
#include <cmath>

namespace {
// QDate's Julian day number of 30 December 1899.
constexpr qint64 JulianDayOfZeroDate = 2415019;
constexpr double MillisecondsPerDay = 86400000.0;
} // namespace

int KroEncodeDate(int year, int month, int day) {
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
