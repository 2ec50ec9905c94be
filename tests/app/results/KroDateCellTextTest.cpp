/*
 * Tests DateCellText, which writes dates under a Qt date format and may offer a matching
 * spreadsheet format code, and the spreadsheet day numbers. The first test checks, over sixteen
 * locales and many formats, that Text writes exactly what QLocale::toString writes. Where a
 * spreadsheet code is offered, KroNumberFormat applied to SpreadsheetDayNumber must give that same
 * text. The second test pins which formats receive a code and where the day numbering starts.
 */
#include <gtest/gtest.h>

#include "results/KroDateCellText.h"
#include "results/KroNumberFormat.h"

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
        // Each locale's own short format is tried as it is and again with 'yy' widened to 'yyyy';
        // replace changes only the returned copy.
        formats << locale.dateFormat(QLocale::ShortFormat)
                << locale.dateFormat(QLocale::ShortFormat).replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
        for (const QString& format : formats) {
            const DateCellText writer(locale, format);
            // A 37-day step from 1890 to 2010 lands on varied days and months across many years,
            // including years the spreadsheet's calendar does not reach.
            for (QDate date(1890, 1, 1); date.year() <= 2010; date = date.addDays(37))
                ASSERT_EQ(writer.Text(date), locale.toString(date, format))
                    << name << " " << format.toStdString() << " " << date.toString(Qt::ISODate).toStdString();
            // A date cell shows the same text as the date written as a text.
            if (writer.SpreadsheetFormat().isEmpty()) continue;
            const KroNumberFormat dateCell(writer.SpreadsheetFormat(), locale);
            // Day numbers start at 1900-03-01 because HasSpreadsheetDayNumber is false for earlier
            // dates, as the next test checks.
            for (QDate date(1900, 3, 1); date.year() <= 2010; date = date.addDays(37))
                ASSERT_EQ(dateCell.Text(SpreadsheetDayNumber(date)), locale.toString(date, format))
                    << name << " " << format.toStdString() << " " << writer.SpreadsheetFormat().toStdString();
            // Years 999 and 10000, a leap day and an invalid QDate must still give whatever
            // QLocale writes for them.
            for (const QDate date : {QDate(999, 12, 31), QDate(2000, 2, 29), QDate(10000, 1, 1), QDate()})
                ASSERT_EQ(writer.Text(date), locale.toString(date, format)) << name << " " << format.toStdString();
        }
    }
}

TEST(DateCellText, DateFormatsHaveTheSpreadsheetsCodeUnlessItWouldWriteOtherNamesOrDigits) {
    const struct {
        const char* locale;
        const char* format;
        const char* spreadsheet;
    } cases[] = {
        {"en_US", "M/d/yyyy", "m/d/yyyy"},
        {"de_DE", "dd.MM.yyyy", "dd.mm.yyyy"},
        {"en_GB", "dd/MM/yyyy", "dd/mm/yyyy"},
        {"sv_SE", "yyyy-MM-dd", "yyyy-mm-dd"},
        {"en_US", "d MMM yyyy", "d mmm yyyy"},
        {"C", "MMMM d, yyyy", "mmmm d, yyyy"},
        {"de_DE", "d. MMM yyyy", ""},
        {"fr_FR", "d MMMM yyyy", ""},
        {"en_US", "ddd d/M/yyyy", ""},
        {"en_US", "'day' d", ""},
        {"ar_EG", "d/M/yyyy", ""},
        {"en_US", "d:M:yyyy", ""},
    };
    // Codes follow Qt's formats with M written as m. Month names in German and French, day names,
    // quoted text, Arabic-locale digits and the ':' separator must each get an empty code.
    for (const auto& c : cases)
        EXPECT_EQ(DateCellText(QLocale(QLatin1String(c.locale)), QLatin1String(c.format)).SpreadsheetFormat(),
                  QLatin1String(c.spreadsheet))
            << c.locale << " " << c.format;
    EXPECT_FALSE(HasSpreadsheetDayNumber(QDate(1900, 2, 28))); // the spreadsheet's calendar starts after
    EXPECT_TRUE(HasSpreadsheetDayNumber(QDate(1900, 3, 1)));
    // 36526 - 61 = 36465, which is the number of days from 1900-03-01 to 2000-01-01: 36500 + 25
    // leap days to 2000-03-01, minus the 60 days of January and February 2000.
    EXPECT_EQ(SpreadsheetDayNumber(QDate(1900, 3, 1)), 61.0);
    EXPECT_EQ(SpreadsheetDayNumber(QDate(2000, 1, 1)), 36526.0);
}

} // namespace
