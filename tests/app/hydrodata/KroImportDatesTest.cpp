// Date separator and field order detection, and reading one date text.
#include "KroImportTestSupport.h"

#include "core/KroDateTime.h"
#include "core/KroErrors.h"
#include "hydrodata/KroImportDates.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <random>
#include <string>
#include <utility>

namespace {

// 01/01/1950 .. 12/12/1950: no day above 12.
std::vector<std::string> MonthFirstYear1950() {
    std::vector<std::string> samples;
    for (int month = 1; month <= 12; ++month) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d/%02d/1950", month, month);
        samples.push_back(text);
    }
    return samples;
}

// Day 0 is 30 December 1899, so 1 January 1900 is 2 and earlier dates are negative. ImportIsoDate
// turns numbers back into text, including a leap day and negative numbers.
TEST(ImportDates, DayNumbersCountFrom30December1899) {
    EXPECT_EQ(ImportDayNumber(1899, 12, 30), 0);
    EXPECT_EQ(ImportDayNumber(1900, 1, 1), 2);
    EXPECT_EQ(ImportDayNumber(2000, 1, 1), 36526);
    EXPECT_EQ(ImportDayNumber(1800, 1, 1), -36522);
    EXPECT_EQ(ImportIsoDate(ImportDayNumber(1996, 2, 29)), "1996-02-29");
    EXPECT_EQ(ImportIsoDate(-36522), "1800-01-01");
}

// Only the first sample counts ("1950-10-01" wins over the slash text after it). A text with two
// kinds is not settled by its first character: "1950-10/01" gives Slash.
TEST(ImportDates, SeparatorComesFromTheFirstSample) {
    EXPECT_EQ(DetectDateSeparator({"10/1/1950"}), TKroDateSeparator::Slash);
    EXPECT_EQ(DetectDateSeparator({"1950-10-01", "10/1/1950"}), TKroDateSeparator::Dash);
    EXPECT_EQ(DetectDateSeparator({"1.10.1950"}), TKroDateSeparator::Dot);
    EXPECT_EQ(DetectDateSeparator({"19501001"}), TKroDateSeparator::None);
    EXPECT_EQ(DetectDateSeparator({"1950-10/01"}), TKroDateSeparator::Slash);
}

// Twelve samples whose fields never exceed 12 leave the default MonthDayYear. One sample with 13
// in the first field turns the order to DayMonthYear.
TEST(ImportDates, DaysNeverAbove12AreReadMonthFirstUntilOneDateSaysOtherwise) {
    std::vector<std::string> samples = MonthFirstYear1950();
    EXPECT_EQ(DetectDateOrder(samples, TKroDateSeparator::Slash), TKroDateOrder::MonthDayYear);
    samples.push_back("13/01/1950");
    EXPECT_EQ(DetectDateOrder(samples, TKroDateSeparator::Slash), TKroDateOrder::DayMonthYear);
}

// The order follows where the four-digit year stands and which field exceeds 12. With no samples,
// the default MonthDayYear is returned.
TEST(ImportDates, OrderFollowsWhereTheYearAndTheLargeDayAre) {
    struct Case {
        std::vector<std::string> samples;
        TKroDateSeparator separator;
        TKroDateOrder expected;
    };
    const Case cases[] = {
        {{"19501001", "19501031"}, TKroDateSeparator::None, TKroDateOrder::Packed},
        {{"1950-10-01"}, TKroDateSeparator::Dash, TKroDateOrder::YearMonthDay},
        {{"1950-31-12"}, TKroDateSeparator::Dash, TKroDateOrder::YearDayMonth},
        {{"13/1950/01"}, TKroDateSeparator::Slash, TKroDateOrder::DayYearMonth},
        {{"12/1950/31"}, TKroDateSeparator::Slash, TKroDateOrder::MonthYearDay},
        {{"31.12.1950"}, TKroDateSeparator::Dot, TKroDateOrder::DayMonthYear},
        // header texts without two separators are passed over
        {{"Date", "x/y", "20/1/1950"}, TKroDateSeparator::Slash, TKroDateOrder::DayMonthYear},
        {{}, TKroDateSeparator::Slash, TKroDateOrder::MonthDayYear},
    };
    // The sample count is streamed to tell the failing case apart.
    for (const Case& c : cases) EXPECT_EQ(DetectDateOrder(c.samples, c.separator), c.expected) << c.samples.size();
}

TEST(ImportDates, ParseDateReadsEveryOrderAndRefusesImpossibleDates) {
    struct Case {
        const char* text;
        TKroDateOrder order;
        TKroDateSeparator separator;
        const char* expected; // "" when the text raises
    };
    // Every order reads to the same day, and surrounding quotes are dropped. 2000-02-29 is
    // accepted, while 1900-02-29, 2001-02-30, month 13, a letter o and a seven-digit packed text
    // raise. Eight digits with no separator read as packed even under MonthDayYear.
    const Case cases[] = {
        {"10/1/1950", TKroDateOrder::MonthDayYear, TKroDateSeparator::Slash, "1950-10-01"},
        {"19501001", TKroDateOrder::Packed, TKroDateSeparator::None, "1950-10-01"},
        {"19501001", TKroDateOrder::MonthDayYear, TKroDateSeparator::None, "1950-10-01"},
        {"1950-10-01", TKroDateOrder::YearMonthDay, TKroDateSeparator::Dash, "1950-10-01"},
        {"\"1.10.1950\"", TKroDateOrder::DayMonthYear, TKroDateSeparator::Dot, "1950-10-01"},
        {"'1950/01/10'", TKroDateOrder::YearDayMonth, TKroDateSeparator::Slash, "1950-10-01"},
        {"1-1950-10", TKroDateOrder::DayYearMonth, TKroDateSeparator::Dash, "1950-10-01"},
        {"10.1950.1", TKroDateOrder::MonthYearDay, TKroDateSeparator::Dot, "1950-10-01"},
        {"2000-02-29", TKroDateOrder::YearMonthDay, TKroDateSeparator::Dash, "2000-02-29"},
        {"2001-02-30", TKroDateOrder::YearMonthDay, TKroDateSeparator::Dash, ""},
        {"1900-02-29", TKroDateOrder::YearMonthDay, TKroDateSeparator::Dash, ""},
        {"13/13/1950", TKroDateOrder::MonthDayYear, TKroDateSeparator::Slash, ""},
        {"1950-1o-01", TKroDateOrder::YearMonthDay, TKroDateSeparator::Dash, ""},
        {"1950100", TKroDateOrder::Packed, TKroDateSeparator::None, ""},
    };
    for (const Case& c : cases) {
        // An empty expected text marks a case that must throw.
        if (*c.expected) {
            const double day = ParseDate(QString::fromLatin1(c.text), c.order, c.separator);
            // The returned day is a double; the cast keeps its whole-day part for the comparison.
            EXPECT_EQ(ImportIsoDate(static_cast<qint32>(day)), c.expected) << c.text;
        } else {
            EXPECT_THROW(ParseDate(QString::fromLatin1(c.text), c.order, c.separator), EKroBusinessRuleMessage)
                << c.text;
        }
    }
}

// With the Slash format, a text with no slash gives error 1, and a text with one slash gives error
// 2. "12" has no separator either, yet returns day 0.0 without raising.
TEST(ImportDates, MissingSeparatorsAreNamedAndShortTextsGiveDayZero) {
    auto messageOf = [](const char* text) {
        try {
            ParseDate(QString::fromLatin1(text), TKroDateOrder::MonthDayYear, TKroDateSeparator::Slash);
        } catch (const EKroBusinessRuleMessage& error) {
            return error.Text();
        }
        return QString();
    };
    EXPECT_EQ(messageOf("10-01-1950"), QStringLiteral("Date format error 1"));
    EXPECT_EQ(messageOf("10/01-1950"), QStringLiteral("Date format error 2"));
    EXPECT_EQ(ParseDate(QStringLiteral("12"), TKroDateOrder::MonthDayYear, TKroDateSeparator::Slash), 0.0);
}

// Add refuses a day already added, whether it was the latest or an earlier one, and any day before
// KroFirstRecordDay. The accepted days are 10, 11, 13, 12 and 14, so Count is 5.
TEST(ImportDates, ImportedDaysRefuseASecondValueForADateInAnyOrder) {
    ImportedDays days;
    for (const qint32 day : {10, 11, 13}) EXPECT_TRUE(days.Add(day, 1.0));
    EXPECT_FALSE(days.Add(13, 2.0)); // the last one again
    EXPECT_TRUE(days.Add(12, 3.0)); // out of order, new
    EXPECT_FALSE(days.Add(10, 4.0)); // an earlier one again
    EXPECT_FALSE(days.Add(12, 5.0));
    EXPECT_TRUE(days.Add(14, 6.0));
    EXPECT_FALSE(days.Add(KroFirstRecordDay - 1, 7.0));
    EXPECT_EQ(days.Count(), 5u);
}

// ParseDate accepts the calendar edges. ReadImportDate refuses 12/31/0001 as outside the record
// range, and the error text quotes the date and the range.
TEST(ImportDates, DatesOutsideTheRecordRangeAreRefusedByName) {
    for (const char* text : {"1/1/0002", "12/31/9999"})
        EXPECT_NO_THROW(ParseDate(QString::fromLatin1(text), TKroDateOrder::MonthDayYear, TKroDateSeparator::Slash));
    qint32 day = 0;
    // Year 1 is a calendar year, but its water years would begin in year 0.
    EXPECT_EQ(ReadImportDate("12/31/0001", TKroDateOrder::MonthDayYear, TKroDateSeparator::Slash, day),
              ImportDateError::OutsideRecordRange);
    EXPECT_EQ(ImportDateErrorText(ImportDateError::OutsideRecordRange, "12/31/0001"),
              QStringLiteral("'12/31/0001' lies outside the dates a data file may hold (0002-01-01 to 9999-12-31)"));
}

// A blank before a date changes nothing, and sends "yyyy-mm-dd" texts past the
// quick reading of that shape to the general one, which so checks it.
TEST(ImportDates, FixedShapeDatesReadAsTheGeneralReadingReadsThem) {
    // A fixed seed makes every run draw the same texts.
    std::mt19937 random(20261214);
    const std::string characters = "0123456789-/.+ x";
    const std::pair<TKroDateOrder, TKroDateSeparator> formats[] = {
        {TKroDateOrder::YearMonthDay, TKroDateSeparator::Dash},
        {TKroDateOrder::YearMonthDay, TKroDateSeparator::Slash},
        {TKroDateOrder::DayMonthYear, TKroDateSeparator::Dot},
        {TKroDateOrder::YearDayMonth, TKroDateSeparator::Dash},
    };
    int quick = 0;
    for (int n = 0; n < 200000; ++n) {
        const auto [order, separator] = formats[n % 4];
        const char mark = separator == TKroDateSeparator::Dash ? '-'
            : separator == TKroDateSeparator::Slash            ? '/'
                                                               : '.';
        char text[11];
        // Years run 0–9999, months 0–19 and days 0–39, so many texts are impossible dates. The
        // 11-byte buffer holds the ten characters and the terminating NUL.
        std::snprintf(text, sizeof text, "%04d%c%02d%c%02d", static_cast<int>(random() % 10000), mark,
                      static_cast<int>(random() % 20), mark, static_cast<int>(random() % 40));
        // One text in three has one of its ten characters replaced by a digit, a separator, a
        // sign, a blank or x.
        if (random() % 3 == 0) text[random() % 10] = characters[random() % characters.size()];
        const std::string shaped(text);
        qint32 day = -1, generalDay = -1;
        const ImportDateError error = ReadImportDate(shaped, order, separator, day);
        // The leading blank sends the same text through the general reading; the error and the day
        // must both match the quick reading's.
        const ImportDateError generalError = ReadImportDate(" " + shaped, order, separator, generalDay);
        ASSERT_EQ(error, generalError) << shaped;
        ASSERT_EQ(day, generalDay) << shaped;
        quick += error == ImportDateError::None ? 1 : 0;
    }
    // Over 40000 of the 200000 texts must read as dates, so the test compares successful reads and
    // not only errors.
    EXPECT_GT(quick, 40000); // many texts were dates
}

} // namespace
