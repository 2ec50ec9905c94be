// The report field writer: every report and message depends on these widths,
// roundings and overflow rules.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "FieldCases.h"
#include "reports/ReportFields.h"
#include "support/TempFolder.h"

namespace {

struct RealCase {
    double value;
    int width;
    int decimals;
    const char* expected;
};

TEST(ReportFields, FixedFieldsRoundHalfAwayFromZeroAndFollowTheLeadingZeroRule) {
    const RealCase cases[] = {
        {275.0, 5, 0, " 275."},
        {0.0, 6, 2, "  0.00"},
        {0.5, 4, 2, "0.50"},
        {0.5, 3, 2, ".50"}, // no room for the leading 0
        {-0.5, 5, 2, "-0.50"},
        {-0.5, 4, 2, "-.50"},
        {-0.5, 3, 2, "***"},
        {2.5, 4, 0, "  3."}, // exact tie rounds away from zero
        {-2.5, 4, 0, " -3."},
        {0.125, 6, 2, "  0.13"},
        {1.005, 6, 2, "  1.00"}, // the double lies just below 1.005
        {-0.001, 6, 2, "  0.00"}, // rounds to zero: no minus sign
        {99.96, 5, 1, "100.0"}, // carry into a new digit
        {99.96, 4, 1, "****"},
        {999999.0, 10, 2, " 999999.00"},
        {12345.6, 7, 2, "*******"},
        {1234.5678, 10, 3, "  1234.568"},
        {static_cast<double>(0.1f), 8, 3, "   0.100"},
        {0.04, 4, 1, " 0.0"},
        {7.0, 1, 0, "*"},
        {1e300, 12, 2, "************"},
        {DBL_MAX, 5, 1, "*****"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kro::FormatF(c.value, c.width, c.decimals), c.expected)
            << "F" << c.width << "." << c.decimals << " of " << c.value;
    }
}

TEST(ReportFields, ExponentFieldsWriteTwoDigitExponentsWithEAndThreeDigitOnesWithout) {
    const RealCase cases[] = {
        {1234.5, 15, 7, "  0.1234500E+04"},     {0.0, 15, 7, "  0.0000000E+00"},
        {999999.0, 15, 7, "  0.9999990E+06"},   {-1234.5, 15, 7, " -0.1234500E+04"},
        {-999999.0, 15, 7, " -0.9999990E+06"},  {0.000123456789, 15, 7, "  0.1234568E-03"},
        {0.99999999, 15, 7, "  0.1000000E+01"}, // rounding carries into the exponent
        {1.0, 15, 7, "  0.1000000E+01"},        {static_cast<double>(0.1f), 15, 7, "  0.1000000E+00"},
        {1e-120, 15, 7, "  0.1000000-119"},     {1.5e200, 15, 7, "  0.1500000+201"},
        {-2.5e-150, 15, 7, " -0.2500000-149"},  {123456.0, 10, 3, " 0.123E+06"},
        {123500.0, 10, 3, " 0.124E+06"}, // exact tie rounds away from zero
        {-1234.5, 13, 7, "-.1234500E+04"}, // no room for the leading 0
        {-1234.5, 12, 7, "************"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kro::FormatE(c.value, c.width, c.decimals), c.expected)
            << "E" << c.width << "." << c.decimals << " of " << c.value;
    }
}

// Ties, their neighbours, markers and edge-of-width values are a good share
// of the cases; bench_engine_report_fields runs many more.
TEST(ReportFields, EveryFieldEqualsTheReferenceFormattersOnRandomValues) {
    constexpr int Cases = 1000000;
    kro::test::FieldCaseGenerator cases(20240607);
    std::vector<std::string> differences;
    for (int i = 0; i < Cases; ++i) {
        const kro::test::FieldCase c = cases.Next();
        const std::string written = kro::test::WrittenField(c);
        const std::string expected = kro::test::ReferenceField(c);
        if (written != expected && differences.size() < 10) {
            differences.push_back(c.Describe() + ": \"" + written + "\" instead of \"" + expected + "\"");
        }
    }
    for (const auto& d : differences) ADD_FAILURE() << d;
}

// Fields are written a word at a time, and a word may reach past the field's
// end: built into one line, with gaps between them, they must neither spill
// into their neighbours nor leave anything behind.
TEST(ReportFields, FieldsBuiltOneAfterAnotherEqualTheirReferencesSideBySide) {
    kro::test::FieldCaseGenerator cases(5501);
    kro::ReportLine line;
    int differences = 0;
    for (int lineNumber = 0; lineNumber < 20000 && differences < 10; ++lineNumber) {
        line.Clear();
        std::string expected;
        std::string pendingGap;
        std::string described;
        for (int field = 0; field < 1 + lineNumber % 12; ++field) {
            const kro::test::FieldCase c = cases.Next();
            const int gap = (lineNumber + field) % 5 == 0 ? field % 3 : 0;
            line.X(gap);
            pendingGap += std::string(static_cast<std::size_t>(gap), ' ');
            kro::test::AppendField(line, c);
            const std::string reference = kro::test::ReferenceField(c);
            expected += pendingGap + reference;
            pendingGap.clear();
            described += " " + c.Describe();
        }
        line.X(3); // a gap at the end is not part of the line
        if (line.Text() != expected) {
            ++differences;
            ADD_FAILURE() << "fields" << described << ": \"" << line.Text() << "\" instead of \"" << expected << "\"";
        }
    }
}

// A count of units gives the text of its value as a fixed field: every
// probability of the flow duration file (thousandths up to 100 percent) and
// counts past the quick route's reach, in several layouts.
TEST(ReportFields, CountsOfUnitsReadAsTheirValues) {
    kro::ReportLine counted;
    kro::ReportLine fixed;
    const auto check = [&](std::uint32_t units, int width, int decimals) {
        counted.Clear();
        fixed.Clear();
        counted.FixedUnits(units, width, decimals);
        fixed.F(static_cast<double>(units) / std::pow(10.0, decimals), width, decimals);
        return counted.Text() == fixed.Text();
    };
    for (std::uint32_t thousandths = 0; thousandths <= 100000; ++thousandths)
        ASSERT_TRUE(check(thousandths, 11, 3)) << thousandths;
    for (const std::uint32_t units : {0u, 1u, 99999999u, 100000000u, 4294967295u})
        for (const auto& [width, decimals] : {std::pair{10, 1}, {12, 7}, {9, 3}, {14, 8}, {6, 2}})
            EXPECT_TRUE(check(units, width, decimals)) << units << " F" << width << "." << decimals;
}

TEST(ReportFields, IntegerFieldsAreRightJustifiedOrAsterisks) {
    EXPECT_EQ(kro::FormatI(42, 5), "   42");
    EXPECT_EQ(kro::FormatI(-1234, 5), "-1234");
    EXPECT_EQ(kro::FormatI(0, 1), "0");
    EXPECT_EQ(kro::FormatI(123456, 5), "*****");
    EXPECT_EQ(kro::FormatI(-5, 1), "*");
}

TEST(ReportFields, TextLogicalGapAndCentredFieldsBuildALine) {
    kro::ReportLine line;
    line.A("abc", 5).A("abcdef", 3).L(true, 3).L(false, 1).A("ab  ").X(2).I(7, 2);
    EXPECT_EQ(line.Text(), "  abcabc  TFab     7");

    kro::ReportLine trailingGap;
    trailingGap.A("a").X(3);
    EXPECT_EQ(trailingGap.Text(), "a"); // a gap at the end of a line adds nothing
    trailingGap.A("b");
    EXPECT_EQ(trailingGap.Text(), "a   b");

    kro::ReportLine centred;
    centred.Centred("Title   ", 11); // length 5 without trailing blanks: 3 blanks first
    EXPECT_EQ(centred.Text(), "   Title   ");
    kro::ReportLine tooWide;
    tooWide.Centred("Long title", 6);
    EXPECT_EQ(tooWide.Text(), "Long title");
}

TEST(ReportFields, ReportFileEndsEveryLineWithCarriageReturnLineFeedAndReplacesOldContent) {
    kro::test::TempFolder folder;
    const auto path = folder.File("out.txt");
    kro::test::WriteWholeFile(path, "old content that must disappear\n");
    {
        kro::ReportFile file;
        ASSERT_TRUE(file.Open(path));
        kro::ReportLine line;
        line.X(1).A("Title");
        file.WriteLine(line);
        file.WriteEmptyLine();
        file.WriteLine("x");
    }
    EXPECT_EQ(kro::test::ReadWholeFile(path), " Title\r\n\r\nx\r\n");

    kro::ReportFile unopenable;
    EXPECT_FALSE(unopenable.Open(folder.File("no/such/folder/out.txt")));
}

} // namespace
