/*
 * Tests the readers of the engine's report files. ReadReportNumber and RoundToFourDigits read
 * numeric fields rounded to four significant digits, and SplitReportLines and ReadReportLines cut
 * a report into lines. MappedReportFile may place its bytes in the buffer of a
 * KroKeptReportBufferScope, and separate splitters and a trimmer cut fixed-width fields. The
 * number tests pin exact results, including exponents written without 'E' and the 999999 marker
 * left unrounded, and compare the fast path with strtod over a million random texts. The last
 * tests give ParseFlowDurationFile a synthetic report and check which fields become numbers, texts
 * or nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <QTemporaryDir>

#include "core/KroErrors.h"
#include "results/KroReportParsers.h"
#include "results/KroReportReading.h"

TEST(ReadReportNumber, RoundsHalfAwayFromZeroToFourSignificantDigitsAndKeepsTheMarkers) {
    struct Case {
        const char* text;
        double expected;
    };
    // '123456.7' rounds to 123500 and '99995' carries to 100000, but 999999 stays 999999 instead
    // of rounding to 1e6. Blanks around the text and a leading '+' are accepted, and
    // '0.1234567-100' is read with an exponent of -100.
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
    // The tolerance is 1e-12 of the expected value, so for 0 it is 0 and zero must come out
    // exactly.
    for (const Case& c : cases)
        EXPECT_NEAR(ReadReportNumber(QStringView(QString::fromLatin1(c.text))), c.expected,
                    std::fabs(c.expected) * 1e-12)
            << c.text;
}

// Numbers of more than ten significant digits and exponents written without
// the E once overran a ten-digit buffer; the exponent was applied by a power.
TEST(ReadReportNumber, LongNumbersAndExponentsWithoutEAreReadExactly) {
    struct Case {
        const char* text;
        double expected;
    };
    // '0.12345678901' has eleven digits, '0.2978347-100' carries its exponent after a bare minus,
    // and '0.1234567+309' is 1.234567e308, which rounds to 1.235e308 and is still within double.
    const Case cases[] = {
        {"0.12345678901", 0.1235},
        {"1.2345678901234E+03", 1235.0},
        {"0.2978347-100", 2.978e-101},
        {"-0.2978347-100", -2.978e-101},
        {"0.1234500-100", 1.235e-101},
        {"0.30000000000000004", 0.3},
        {"123456789012345678901234567890", 1.235e29},
        {"0.1234567+309", 1.235e308},
    };
    // EXPECT_EQ compares exactly, so each result must be the double nearest to its four-digit
    // value.
    for (const Case& c : cases)
        EXPECT_EQ(ReadReportNumber(QStringView(QString::fromLatin1(c.text))), c.expected) << c.text;
    // A sign with no exponent digits, a stray 'e' after the exponent, an overlong exponent, and an
    // exponent that takes the value past double's range ('1.0+400') must each throw.
    for (const char* text : {"0.5-", "0.5+1e", "0.5-99999999999", "1.0+400"})
        EXPECT_THROW(ReadReportNumber(QStringView(QString::fromLatin1(text))), EKroBusinessRuleMessage) << text;
}

TEST(ReadReportNumber, AnyDoubleIsRoundedToFourDigits) {
    // Rounding must also work in the subnormal range: denorm_min becomes 4.941e-324 and the
    // smallest normal double becomes 2.225e-308.
    const double cases[][2] = {
        {0.1 + 0.2, 0.3},
        {1.0 / 3.0, 0.3333},
        {-2.0 / 3.0, -0.6667},
        {std::numeric_limits<double>::denorm_min(), 4.941e-324},
        {std::numeric_limits<double>::min(), 2.225e-308},
        {1.2345e300, 1.235e300},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundToFourDigits(c[0]), c[1]) << c[0];
    // Rounding up the largest double would leave the range: the value stays.
    EXPECT_EQ(RoundToFourDigits(std::numeric_limits<double>::max()), std::numeric_limits<double>::max());
    // Infinity passes through rounding unchanged.
    EXPECT_TRUE(std::isinf(RoundToFourDigits(std::numeric_limits<double>::infinity())));
}

// Plain decimals, also with a short exponent, are read by integer arithmetic
// on their digits; the value must be the general conversion's, rounded to
// four digits.
TEST(ReadReportNumber, PlainDecimalsReadAsTheGeneralConversionRoundedToFourDigits) {
    std::mt19937_64 random(20261213);
    int wrong = 0;
    for (int i = 0; i < 1000000; ++i) {
        // A text gets '+' in one case of eight and otherwise '-' in about one case of three, with
        // 1 to 15 digits. About a third of the texts get an exponent of up to two digits after 'E'
        // or 'e', and its sign is dropped in one case of four.
        std::string text = random() % 8 == 0 ? "+" : random() % 3 == 0 ? "-" : "";
        const int digits = 1 + static_cast<int>(random() % 15);
        const int point = static_cast<int>(random() % (digits + 2)) - 1; // -1: no point
        const int zeros = static_cast<int>(random() % 4); // leading zeros, then rarely trailing ones
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            const bool nine = random() % 5 == 0; // runs of nines carry into the next digit
            // The first 'zeros' digits are 0, and each of the last zeros - 1 digits is 0 half the
            // time; with 10 digits and zeros = 3, positions 0 to 2 are zero and positions 8 and 9
            // may be.
            text += d < zeros || (d > digits - zeros && random() % 2) ? '0' : nine ? '9' : "0123456789"[random() % 10];
        }
        if (point == digits) text += '.';
        if (random() % 3 == 0) { // an exponent of one or two digits, as "E+03"
            text += random() % 2 ? 'E' : 'e';
            text += "+-"[random() % 2];
            if (random() % 4 == 0) text.pop_back();
            text += std::to_string(random() % (random() % 2 ? 10 : 100));
        }
        // The reference is strtod followed by RoundToFourDigits, and memcmp compares bits, so +0
        // against -0 counts as a mismatch.
        const double expected = RoundToFourDigits(std::strtod(text.c_str(), nullptr));
        const double got = ReadReportNumber(std::string_view(text));
        // Every mismatch increments wrong, but only the first five are printed.
        if (std::memcmp(&got, &expected, sizeof got) != 0 && wrong++ < 5)
            ADD_FAILURE() << text << " read as " << got << ", expected " << expected;
    }
    // These texts sit around the marker and the signed zeros; both the value and the sign bit must
    // equal the reference's, so '-0' and '-0.0000000E+00' keep whatever sign strtod gives them.
    for (const char* text : {"999999", "999999.000", "-999999.0", "999999.5", "99999.95", "0999999", "-0", "+0.0",
                             "0.9999990E+06", "-0.0000000E+00", "0.7400000E+03", "1.E5", "5e-7"}) {
        const double expected = RoundToFourDigits(std::strtod(text, nullptr));
        EXPECT_EQ(ReadReportNumber(std::string_view(text)), expected) << text;
        EXPECT_EQ(std::signbit(ReadReportNumber(std::string_view(text))), std::signbit(expected)) << text;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(ReadReportNumber, TextThatIsNoNumberFailsNamingTheText) {
    // The thrown EKroBusinessRuleMessage must quote the text it could not read.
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
    // LF, CRLF, lone CR, and a last line with no ending must all give the same three lines. A
    // final line ending adds no empty line, and blanks inside a line are kept.
    for (const char* bytes : {"first\n\n  third line \n", "first\r\n\r\n  third line \r\n", "first\r\r  third line \r",
                              "first\r\n\r\n  third line "}) {
        EXPECT_EQ(SplitReportLines(QByteArray(bytes)), expected) << bytes;
    }
    EXPECT_EQ(SplitReportLines(QByteArray("one line only")), QStringList{QStringLiteral("one line only")});
    // A NUL byte ends the text, so only 'kept' comes back although the array passed holds bytes
    // after it.
    EXPECT_EQ(SplitReportLines(QByteArray("kept\r\n\0after", 13)), QStringList{QStringLiteral("kept")});
}

TEST(MappedReportFile, AKeptBufferGivesEachFileItsOwnBytesAndEndsWithItsScope) {
    QTemporaryDir folder;
    const auto write = [&](const char* name, const QByteArray& bytes) {
        const QString path = folder.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    // The 100000-byte file is read first so that the kept buffer grows to that size; the short
    // file read next must show none of its leftover bytes.
    const QByteArray longText(100000, 'x');
    const QString longPath = write("long.txt", longText);
    const QString shortPath = write("short.txt", "one\r\ntwo\r\n");
    const QString emptyPath = write("empty.txt", QByteArray());
    {
        const KroKeptReportBufferScope scope;
        EXPECT_EQ(MappedReportFile(longPath).Bytes(), longText);
        // A shorter file after a longer one: none of the longer one's bytes.
        const MappedReportFile shortFile(shortPath);
        EXPECT_EQ(shortFile.Bytes(), QByteArray("one\r\ntwo\r\n"));
        // Inside a scope a file's bytes live in the active kept buffer, so Bytes points at that
        // buffer's data.
        EXPECT_EQ(shortFile.Bytes().constData(), KroKeptReportBufferScope::ActiveBuffer()->data());
        EXPECT_TRUE(MappedReportFile(emptyPath).Bytes().isEmpty());
        EXPECT_EQ(ReadReportLines(shortPath), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
        {
            const KroKeptReportBufferScope inner;
            // A nested scope starts with an empty buffer of its own. After it closes, the outer
            // buffer, still at least 100000 bytes, is active again.
            EXPECT_TRUE(KroKeptReportBufferScope::ActiveBuffer()->empty());
        }
        EXPECT_GE(KroKeptReportBufferScope::ActiveBuffer()->size(), size_t(100000));
    }
    // After the outer scope closes no buffer is active, reading still works, and a missing file
    // throws EKroBusinessRuleMessage.
    EXPECT_EQ(KroKeptReportBufferScope::ActiveBuffer(), nullptr);
    EXPECT_EQ(MappedReportFile(longPath).Bytes(), longText);
    EXPECT_THROW(MappedReportFile(folder.filePath(QStringLiteral("missing.txt"))), EKroBusinessRuleMessage);
}

TEST(ReportFields, FlowDurationFieldsAreCutByWidthSoTouchingValuesStayApart) {
    // Value 2158507.000 fills its field and touches the probability before it.
    const std::string line =
        "    123.000      0.0102158507.000      0.146" + std::string(22, ' ') + "999999.000 999999.000";
    std::string_view fields[8];
    // Fields are cut by width, not by blanks: every field in this line takes eleven characters, so
    // '0.0102158507.000' splits into '0.010' and '2158507.000', and the 22 blanks give two empty
    // fields.
    ASSERT_EQ(SplitFlowDurationFields(std::string_view(line), fields, 8), 8);
    const char* const expected[] = {"123.000", "0.010", "2158507.000", "0.146", "", "", "999999.000", "999999.000"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(fields[i], expected[i]) << i;
    // A pair cut short keeps its place; text beyond the capacity is an error.
    EXPECT_EQ(SplitFlowDurationFields(std::string_view("      1.000"), fields, 8), 2);
    EXPECT_TRUE(fields[1].empty());
    // A ninth field does not fit the capacity of 8, so the call throws.
    EXPECT_THROW(SplitFlowDurationFields(std::string_view(line + "      7.000"), fields, 8), EKroBusinessRuleMessage);
    // Latin-1 blanks around a value are cut as in a text line.
    ASSERT_EQ(SplitFlowDurationFields(std::string_view("\xa0     1.000\t 2.000"), fields, 8), 2);
    EXPECT_EQ(fields[0], "1.000");
    EXPECT_EQ(fields[1], "2.000");
}

TEST(ReportFields, FlowDurationSheetCellsKeepTheFieldsAsTheSheetTakesThem) {
    std::string report;
    for (int i = 0; i < 11; ++i) report += i == 8 ? "Annual October\r\n" : "heading\r\n";
    // Eleven heading lines, the ninth reading 'Annual October', are followed by one data line. The
    // data line holds 123.000, 0.010, two blank fields, ' 999999.000', and then '0.12345-100'
    // touching it.
    report += "    123.000      0.010" + std::string(22, ' ') + " 999999.0000.12345-100\r\n";
    TsFDC fdc;
    ParseFlowDurationFile(QByteArray::fromStdString(report), KroResultsLoadContext(), fdc);
    EXPECT_EQ(fdc.LineCount, 12);
    // The marker leaves no cell; an exponent without E stays a text.
    ASSERT_EQ(fdc.Fields.size(), 3u);
    const int columns[] = {1, 2, 6};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(fdc.Fields[i].Line, 11u);
        EXPECT_EQ(fdc.Fields[i].Column, static_cast<std::uint32_t>(columns[i]));
    }
    EXPECT_EQ(fdc.Fields[0].Number, 123.0);
    EXPECT_EQ(fdc.Fields[1].Number, 0.01);
    EXPECT_TRUE(std::isnan(fdc.Fields[2].Number));
    EXPECT_EQ(fdc.FieldTexts, QStringList{QStringLiteral("0.12345-100")});
    // The second field of the data line becomes the probability of the first point of the first
    // series.
    EXPECT_EQ(fdc.Series[0][0].Probability, 0.01);
}

TEST(ReportFields, FieldsLoseTheLatin1BlanksAroundThemWhateverTheirLength) {
    const struct {
        std::string text;
        std::string trimmed;
    } cases[] = {{"", ""},
                 {std::string(8, ' '), ""},
                 {std::string(17, ' '), ""},
                 {std::string(9, ' ') + "x", "x"},
                 {std::string(16, ' ') + "12.5", "12.5"},
                 {"12345678", "12345678"},
                 {"  12 34  ", "12 34"},
                 {"       \t\x85\xa0 1.0\r\n\xa0", "1.0"},
                 {"\xa0       \xa0      -3", "-3"}};
    // Blanks, tabs, '\x85', '\xa0', CR and LF are dropped at both ends of texts of many lengths,
    // all-blank ones included, but the inner blank of '12 34' is kept.
    for (const auto& c : cases) EXPECT_EQ(TrimmedLatin1Text(c.text), c.trimmed) << c.text;
}

TEST(ReportFields, FixedFieldsStopAtTheFirstBlankField) {
    const QString text = QStringLiteral("  0.1000000E+01  0.2000000E+01               0.3000000E+01");
    // The third value follows an all-blank field, so splitting stops before it and only two fields
    // come back.
    EXPECT_EQ(SplitFixedFields(text), (QStringList{QStringLiteral("0.1000000E+01"), QStringLiteral("0.2000000E+01")}));
}
