// Short date texts with four-digit years; see KroDateTexts.h.
#include "core/KroDateTexts.h"

#include <QLocale>

QString KroShortDateFormat() {
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // The format is changed only when it lacks "yyyy". For example, "M/d/yy" becomes "M/d/yyyy",
    // while an existing "yyyy" would otherwise grow to eight y's.
    if (!format.contains(QStringLiteral("yyyy"))) format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

QString KroShortDateText(const QDate& date) { return QLocale().toString(date, KroShortDateFormat()); }

QString KroShortDateTimeText(KroDateTime value) {
    // Both the zero value and KroNullDate count as "never" and give empty text.
    if (value == 0 || value == KroNullDate) return {};
    const QDateTime dateTime = KroToQDateTime(value);
    return KroShortDateText(dateTime.date()) + QLatin1Char(' ') +
        QLocale().toString(dateTime.time(), QLocale::ShortFormat);
}
