#include <gtest/gtest.h>

#include "results/KroBook.h"

namespace {

// Cells written in any order, rows revisited after later rows grew, read
// back as written; a row's column count runs to its last cell written.
TEST(Sheet, CellsWrittenInAnyOrderReadBackAsWritten) {
    KroSheet sheet(QStringLiteral("s"));
    sheet.Reserve(2, 2);
    sheet.SetNumber(2, 3, 23);
    sheet.SetText(1, 5, QStringLiteral("a"));
    sheet.SetNumber(2, 1, 21);
    sheet.SetText(1, 2, QStringLiteral("b")); // row 1 is no longer the last one stored
    sheet.SetNumber(4, 1, 41);
    sheet.SetNumber(2, 2, 22); // between two cells of an earlier row
    sheet.SetNumber(2, 3, 230); // written again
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
    for (const auto& c : cells) {
        const KroCell cell = sheet.Cell(c.row, c.column);
        EXPECT_EQ(cell.CellKind, c.kind) << c.row << "," << c.column;
        EXPECT_EQ(cell.Number, c.number) << c.row << "," << c.column;
        EXPECT_EQ(cell.Text, QLatin1String(c.text)) << c.row << "," << c.column;
    }
    EXPECT_EQ(sheet.NumberFormat(3, 4), QStringLiteral("0.00"));
    EXPECT_EQ(sheet.RowCount(), 4);
    const int columns[] = {7, 3, 4, 1};
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(sheet.ColumnCount(row), columns[row - 1]) << row;
    std::vector<int> visited;
    sheet.ForEachCell(2, [&](const KroSheet::CellView& cell) { visited.push_back(cell.Column); });
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3}));
}

} // namespace
