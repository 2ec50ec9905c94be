#include <gtest/gtest.h>

#include "results/KroDateCellText.h"

namespace {

// The direct path writes what the locale writes, for the short formats of
// many locales (two- and four-digit years, month numbers and names) and for
// formats it leaves to the locale (day names, quoted text, native digits).
TEST(DateCellText, WritesWhatTheLocaleWritesForEveryFormat) {
    const char* const locales[] = {"C",     "en_US", "en_GB", "de_DE", "fr_FR", "ja_JP", "zh_CN", "ko_KR",
                                   "nl_NL", "sv_SE", "bg_BG", "hi_IN", "ar_EG", "fa_IR", "es_MX", "pt_BR"};
    const QStringList extraFormats = {QStringLiteral("d.M.yy"),     QStringLiteral("dd/MM/yyyy"),
                                      QStringLiteral("yyyy-MM-dd"), QStringLiteral("d MMM yyyy"),
                                      QStringLiteral("'day' d"),    QStringLiteral("ddd d/M/yyy"),
                                      QStringLiteral("M//d  yyyy"), QStringLiteral("MMMM d, yyyy"),
                                      QStringLiteral("dd-MMM-yy"),  QString()};
    for (const char* name : locales) {
        const QLocale locale{QLatin1String(name)};
        QStringList formats = extraFormats;
        formats << locale.dateFormat(QLocale::ShortFormat)
                << locale.dateFormat(QLocale::ShortFormat).replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
        for (const QString& format : formats) {
            const DateCellText writer(locale, format);
            for (QDate date(1890, 1, 1); date.year() <= 2010; date = date.addDays(37))
                ASSERT_EQ(writer.Text(date), locale.toString(date, format))
                    << name << " " << format.toStdString() << " " << date.toString(Qt::ISODate).toStdString();
            for (const QDate date : {QDate(999, 12, 31), QDate(2000, 2, 29), QDate(10000, 1, 1), QDate()})
                ASSERT_EQ(writer.Text(date), locale.toString(date, format)) << name << " " << format.toStdString();
        }
    }
}

} // namespace
