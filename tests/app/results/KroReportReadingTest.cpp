#include <gtest/gtest.h>

#include <cmath>

#include "core/KroErrors.h"
#include "results/KroReportReading.h"

TEST(ReadReportNumber, RoundsHalfAwayFromZeroToFourSignificantDigitsAndKeepsTheMarkers) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"999999", 999999.0},
        {"  0.9999990E+06", 999999.0},
        {"-0.9999990E+06", -999999.0},
        {"123456.7", 123500.0},
        {"0.000123456", 0.0001235},
        {"99995", 100000.0},
        {"-0.5", -0.5},
        {"0", 0.0},
        {"0.0000000E+00", 0.0},
        {"0.1234500E+04", 1235.0},
        {"-0.1234449E+04", -1234.0},
        {" 5000.000 ", 5000.0},
        {"0.1234567-100", 1.235e-101},
        {"+12.5", 12.5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ReadReportNumber(QStringView(QString::fromLatin1(c.text))), c.expected,
                    std::fabs(c.expected) * 1e-12)
            << c.text;
}

TEST(ReadReportNumber, TextThatIsNoNumberFailsNamingTheText) {
    for (const char* text : {"***************", "abc", "", "1.5x"}) {
        try {
            ReadReportNumber(QStringView(QString::fromLatin1(text)));
            ADD_FAILURE() << "no error for " << text;
        } catch (const EKroBusinessRuleMessage& error) {
            EXPECT_TRUE(error.Text().contains(QString::fromLatin1(text))) << error.what();
        }
    }
}

TEST(ReadReportLines, EveryLineEndingGivesTheSameLines) {
    const QStringList expected{QStringLiteral("first"), QString(), QStringLiteral("  third line ")};
    for (const char* bytes : {"first\n\n  third line \n", "first\r\n\r\n  third line \r\n", "first\r\r  third line \r",
                              "first\r\n\r\n  third line "}) {
        EXPECT_EQ(SplitReportLines(QByteArray(bytes)), expected) << bytes;
    }
    EXPECT_EQ(SplitReportLines(QByteArray("one line only")), QStringList{QStringLiteral("one line only")});
    EXPECT_EQ(SplitReportLines(QByteArray("kept\r\n\0after", 13)), QStringList{QStringLiteral("kept")});
}

TEST(ReportFields, FixedFieldsStopAtTheFirstBlankField) {
    const QString text = QStringLiteral("  0.1000000E+01  0.2000000E+01               0.3000000E+01");
    EXPECT_EQ(SplitFixedFields(text), (QStringList{QStringLiteral("0.1000000E+01"), QStringLiteral("0.2000000E+01")}));
}
