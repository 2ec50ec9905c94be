// Number format codes as a spreadsheet applies them.
#include <gtest/gtest.h>

#include "core/KroDateTime.h"
#include "results/KroNumberFormat.h"

// Each code is applied to one value under the C locale. The cases cover General, rounding,
// grouping, percent, scientific notation, sections split by ';', quoted text, a colour tag that
// adds nothing to the text, and date and time codes.
TEST(NumberFormat, CodesWriteNumbersAndDatesAsASpreadsheetShowsThem) {
    struct Case {
        const char* code;
        double value;
        const char* text;
    };
    // KroEncodeDate gives the day number that the date codes read back; the fraction 0.75 adds
    // 18:00, as the 'h:mm' cases show.
    const double leapDay = KroEncodeDate(1996, 2, 29);
    const Case cases[] = {
        {"", 1234.5, "1234.5"},
        {"General", 0.1, "0.1"},
        {"General", -0.0005, "-0.0005"},
        {"General", 123456789, "123456789"},
        {"General", 2e12, "2e+12"},
        {"0.00", 0, "0.00"},
        {"0.00", 0.125, "0.13"}, // halves round away from zero
        {"0.00", -1.5, "-1.50"},
        {"0", 2.5, "3"},
        {"#,##0", 1234567, "1,234,567"},
        {"#,##0.0", -1234.56, "-1,234.6"},
        {"#.##", 0.5, ".5"},
        {"0.0%", 0.256, "25.6%"},
        {"0.00E+00", 12345, "1.23E+04"},
        {"0.00E+00", 0.000999999, "1.00E-03"},
        {"0.0;(0.0)", -2.5, "(2.5)"},
        {"0.0;(0.0);\"none\"", 0, "none"},
        {"\"about \"0\" cfs\"", 12, "about 12 cfs"},
        {"[Red]0.0", 3, "3.0"},
        {"m/d/yyyy", leapDay, "2/29/1996"},
        {"yyyy-mm-dd", double(KroEncodeDate(1895, 10, 1)), "1895-10-01"},
        {"d-mmm-yy", leapDay, "29-Feb-96"},
        {"dd mmmm yyyy", double(KroEncodeDate(2000, 9, 30)), "30 September 2000"},
        {"m/d/yyyy h:mm", leapDay + 0.75, "2/29/1996 18:00"},
        {"h:mm AM/PM", 0.25, "6:00 AM"},
    };
    // A default KroNumberFormat is built for each case, so one code's result cannot depend on
    // another case.
    for (const Case& c : cases) {
        const KroNumberFormat format(QLatin1String(c.code), QLocale::c());
        EXPECT_EQ(format.Text(c.value), QLatin1String(c.text)) << c.code << " of " << c.value;
    }
    // IsDate tells a date code from a number code.
    EXPECT_TRUE(KroNumberFormat(QStringLiteral("m/d/yyyy"), QLocale::c()).IsDate());
    EXPECT_FALSE(KroNumberFormat(QStringLiteral("0.00"), QLocale::c()).IsDate());
}

TEST(NumberFormat, TheLocaleGivesTheDecimalPointAndGroupSeparator) {
    const QLocale german(QLocale::German, QLocale::Germany);
    // In German the group separator is '.' and the decimal point is ',', so 1234.5 becomes
    // '1.234,50'. An empty code gives the plain value with no grouping.
    EXPECT_EQ(KroNumberFormat(QStringLiteral("#,##0.00"), german).Text(1234.5), QStringLiteral("1.234,50"));
    EXPECT_EQ(KroNumberFormat(QString(), german).Text(1234.5), QStringLiteral("1234,5"));
}
