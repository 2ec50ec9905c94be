/*
 * Tests KroSheet's cell storage and KroTypedTextOf's typing of report texts. The first two tests
 * write cells through SetText, SetNumber, SetNumberFormat and SetListedValue in a scattered order
 * and at the column limits. They read the cells back through Cell, CellKind, NumberFormat,
 * RowCount, ColumnCount and ForEachCell, and unwritten cells must read as Empty with zero and an
 * empty text. The third test compares KroTypedTextOf with a reference reader built on
 * std::from_chars, over a fixed list of edge texts and two million random decimals.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "results/KroBook.h"

namespace {

// Cells written in any order, rows revisited after later rows grew, read
// back as written; a row's column count runs to its last cell written.
TEST(Sheet, CellsWrittenInAnyOrderReadBackAsWritten) {
    KroSheet sheet(QStringLiteral("s"));
    // The reserved 2 by 2 is smaller than the writes below need, which reach row 4 and column 7,
    // so storage must grow past it.
    sheet.Reserve(2, 2);
    // Row 2 is started at column 3 before row 1 holds anything, so rows arrive out of order and
    // column 3 is stored before columns 1 and 2 of its row.
    sheet.SetNumber(2, 3, 23);
    sheet.SetText(1, 5, QStringLiteral("a"));
    sheet.SetNumber(2, 1, 21);
    sheet.SetText(1, 2, QStringLiteral("b")); // row 1 is no longer the last one stored
    sheet.SetNumber(4, 1, 41);
    sheet.SetNumber(2, 2, 22); // between two cells of an earlier row
    sheet.SetNumber(2, 3, 230); // written again
    // Only a format is set at (3,4): the cell still reads Empty below, yet row 3's column count
    // becomes 4 and RowCount reaches past it.
    sheet.SetNumberFormat(3, 4, QStringLiteral("0.00"));
    sheet.SetText(1, 7, QStringLiteral("b"));
    const struct {
        int row;
        int column;
        KroCell::Kind kind;
        double number;
        const char* text;
    } cells[] = {
        {1, 2, KroCell::Kind::Text, 0, "b"},    {1, 5, KroCell::Kind::Text, 0, "a"},
        {1, 7, KroCell::Kind::Text, 0, "b"},    {1, 1, KroCell::Kind::Empty, 0, ""},
        {2, 1, KroCell::Kind::Number, 21, ""},  {2, 2, KroCell::Kind::Number, 22, ""},
        {2, 3, KroCell::Kind::Number, 230, ""}, {3, 4, KroCell::Kind::Empty, 0, ""},
        {4, 1, KroCell::Kind::Number, 41, ""},  {5, 1, KroCell::Kind::Empty, 0, ""},
    };
    // Unwritten cells such as (1,1), and (5,1) beyond the last row, must read as Empty with number
    // 0 and an empty text, like any written cell's unused parts.
    for (const auto& c : cells) {
        const KroCell cell = sheet.Cell(c.row, c.column);
        EXPECT_EQ(cell.CellKind, c.kind) << c.row << "," << c.column;
        EXPECT_EQ(cell.Number, c.number) << c.row << "," << c.column;
        EXPECT_EQ(cell.Text, QLatin1String(c.text)) << c.row << "," << c.column;
    }
    EXPECT_EQ(sheet.NumberFormat(3, 4), QStringLiteral("0.00"));
    // Row 4 is the highest row written, so RowCount is 4, and row 3 counts although it holds only
    // a format.
    EXPECT_EQ(sheet.RowCount(), 4);
    const int columns[] = {7, 3, 4, 1};
    // Each count runs to the last cell written in its row: row 1 reaches 7 after writes at 5, 2
    // and 7, row 2 reaches 3, row 3 reaches 4 from its format alone, and row 4 reaches 1.
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(sheet.ColumnCount(row), columns[row - 1]) << row;
    std::vector<int> visited;
    // ForEachCell must visit row 2 in column order 1, 2, 3, although the cells were written as 3,
    // 1, 2.
    sheet.ForEachCell(2, [&](const KroSheet::CellView& cell) { visited.push_back(cell.Column); });
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3}));
}

// The last column of a spreadsheet keeps each kind and its format as the
// first does; a cell outside the sheet is refused rather than stored.
TEST(Sheet, CellsAtTheEdgesKeepTheirKindAndFormatAndNoneLiesBeyond) {
    KroSheet sheet(QStringLiteral("s"));
    // Column 1 and column MaxColumns are written the same way, so the last allowed column must
    // keep kinds and formats as the first does.
    for (const int column : {1, KroSheet::MaxColumns}) {
        sheet.SetText(1, column, QStringLiteral("t"));
        // NumberFormatIndex turns the code into an index that SetNumber stores with the cell, and
        // NumberFormat gives the code back.
        sheet.SetNumber(2, column, 2.5, sheet.NumberFormatIndex(QStringLiteral("0.0")));
        // An empty QString given as a listed value must leave the cell reading as Empty.
        sheet.SetListedValue(3, column, QString());
    }
    for (const int column : {1, KroSheet::MaxColumns}) {
        EXPECT_EQ(sheet.Cell(1, column).CellKind, KroCell::Kind::Text) << column;
        EXPECT_EQ(sheet.Cell(1, column).Text, QStringLiteral("t")) << column;
        EXPECT_EQ(sheet.Cell(2, column).CellKind, KroCell::Kind::Number) << column;
        EXPECT_EQ(sheet.Cell(2, column).Number, 2.5) << column;
        EXPECT_EQ(sheet.NumberFormat(2, column), QStringLiteral("0.0")) << column;
        EXPECT_EQ(sheet.CellKind(3, column), KroCell::Kind::Empty) << column;
    }
    EXPECT_EQ(sheet.ColumnCount(2), KroSheet::MaxColumns);
    // Column 0, column MaxColumns + 1 and row 0 must each throw std::out_of_range, and RowCount
    // stays 3 afterwards, so a refused write stores nothing.
    for (const auto& [row, column] : {std::pair{1, 0}, {1, KroSheet::MaxColumns + 1}, {0, 1}})
        EXPECT_THROW(sheet.SetNumber(row, column, 1), std::out_of_range) << row << "," << column;
    EXPECT_EQ(sheet.RowCount(), 3);
}

} // namespace

// Report fields are mostly short plain decimals, read by a fast path; every
// text must read as the general reader (from_chars, decimal notation) reads it.
TEST(Sheet, TypedTextsReadAsTheGeneralDecimalReaderReadsThem) {
    // The reference drops one leading '+' and then needs a digit, '-' or '.' first, which keeps
    // out 'inf', 'nan' and leading blanks; the whole text must be consumed and the value must be
    // finite.
    const auto general = [](std::string_view text, double& value) {
        std::string_view rest = text;
        if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
        if (rest.empty() || !(std::isdigit(static_cast<unsigned char>(rest.front())) || rest.front() == '-' ||
                              rest.front() == '.'))
            return false;
        const auto [stop, error] =
            std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
        return error == std::errc() && stop == rest.data() + rest.size() && std::isfinite(value);
    };
    // A text the reference refuses must be typed Text, and one it reads as exactly 999999 must be
    // typed Empty, so '999999.000' is Empty while '-999999' is a Number. Every other number must
    // match the reference bit for bit, so '-0' must keep its sign.
    const auto check = [&](const std::string& text) {
        double expected = 0;
        const bool number = general(text, expected);
        double value = 0;
        const KroTypedText typed = KroTypedTextOf(text, value);
        if (!number) return typed == KroTypedText::Text;
        if (expected == 999999.0) return typed == KroTypedText::Empty;
        return typed == KroTypedText::Number && std::memcmp(&value, &expected, sizeof value) == 0;
    };
    // The list covers a lone sign or point, doubled signs, exponents, values of fifteen and
    // sixteen digits, leading zeros, and texts the reference refuses, such as '5x', ' 5', '0x10',
    // 'inf' and 'nan'.
    for (const char* text : {"0", "-0", "-0.000", ".5", "-.5", "5.", "+5", "+-5", "+.5", "-", ".", "-.", "+", "++5",
                             "--5", "1.2.3", "1e5", "1E-3", "12345678901234.5", "123456789012345",
                             "1234567890123456", "0.000000000000001", "000000000000012.5", "68.585", "999999.000",
                             "999999.0", "-999999", "5x", " 5", "0x10", "inf", "nan"})
        EXPECT_TRUE(check(text)) << text;

    // A fixed seed makes every run produce the same random texts, so a failure can be reproduced.
    std::mt19937_64 random(20261213);
    const char alphabet[] = "0123456789";
    for (int i = 0; i < 2000000; ++i) {
        std::string text;
        if (random() % 4 == 0) text += '-';
        // Each text has 1 to 17 digits and a '-' in about one case of four. The point position
        // runs from -1 to digits: -1 gives no point, and digits puts it after the last digit, so 3
        // digits with point 3 give a text like '123.'.
        const int digits = 1 + static_cast<int>(random() % 17);
        const int point = static_cast<int>(random() % (digits + 2)) - 1; // -1: no point
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += alphabet[random() % 10];
        }
        if (point == digits) text += '.';
        // ASSERT stops at the first mismatch, so two million cases cannot flood the log.
        ASSERT_TRUE(check(text)) << text;
    }
}
