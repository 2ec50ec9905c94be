// Result sheets as tables: cells, formats, headers, and the daily EFC sheet of
// a century answering for its cells without writing them all first.
#include <gtest/gtest.h>

#include "../support/CheckedModel.h"
#include "FrenchBroadAnalyses.h"
#include "results/KroSheetTableModel.h"
#include "results/KroWriteSpreadsheet.h"

#include <QSize>

using namespace results_test;

namespace {

// Shown takes the 1-based row and column of the sheet and reads the model at the 0-based index one
// less in each, returning the display text; so Shown(model, 3, 2) reads index(2, 1).
QString Shown(const KroSheetTableModel& model, int row, int column) {
    return model.data(model.index(row - 1, column - 1)).toString();
}

// The sheet's size comes from its furthest written cell, and each number is shown through its
// cell's format or a default text, while the raw number stays available under other roles.
TEST(SheetTable, CellsShowTheirTextOrTheirNumberInTheCellsFormat) {
    KroSheet sheet(QStringLiteral("sco"));
    sheet.SetText(1, 1, QStringLiteral("Title"));
    sheet.SetNumber(3, 2, 1234.5);
    sheet.SetNumber(3, 8, 0);
    sheet.SetNumberFormat(3, 8, QStringLiteral("0.00"));
    sheet.SetNumber(4, 3, 999999); // the missing value leaves the cell empty
    sheet.SetText(5, 28, QStringLiteral("far"));
    sheet.SetColumnWidth(1, 150);

    // Cell (5, 28) is the furthest cell written, so the model spans 5 rows and 28 columns even
    // though most cells in that range are empty.
    KroSheetTableModel model(&sheet);
    const CheckedModel checked(&model);
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.columnCount(), 28);
    EXPECT_EQ(Shown(model, 1, 1), QStringLiteral("Title"));
    // The expected text is built from the current default locale, with its group separator
    // removed, so the check holds whatever locale the test runs under; 1234.5 appears in its
    // shortest form without a thousands separator.
    EXPECT_EQ(Shown(model, 3, 2),
              QLocale().toString(1234.5, 'g', QLocale::FloatingPointShortest).remove(QLocale().groupSeparator()));
    EXPECT_EQ(Shown(model, 3, 8), QLocale().toString(0.0, 'f', 2));
    // Index (2, 7) is sheet cell (3, 8): the format role gives the "0.00" format string, and the
    // edit role gives the stored 0 rather than the formatted text.
    EXPECT_EQ(model.data(model.index(2, 7), KroSheetTableModel::NumberFormatRole).toString(), QStringLiteral("0.00"));
    EXPECT_EQ(model.data(model.index(2, 7), Qt::EditRole).toDouble(), 0.0);
    // Index (3, 2) is sheet cell (4, 3), the one holding 999999, and it must give no display value
    // at all.
    EXPECT_FALSE(model.data(model.index(3, 2)).isValid());
    EXPECT_EQ(Shown(model, 5, 28), QStringLiteral("far"));
    // Number cells are aligned right and centred vertically; index (2, 1) is the 1234.5 cell.
    EXPECT_EQ(model.data(model.index(2, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));

    // Columns are headed with letters in spreadsheet style, so 0 becomes "A" and 27 becomes "AB",
    // while rows are numbered from 1.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("A"));
    EXPECT_EQ(model.headerData(27, Qt::Horizontal).toString(), QStringLiteral("AB"));
    EXPECT_EQ(model.headerData(4, Qt::Vertical).toInt(), 5);
    // Only column 1 was given a width (150), so only header 0 has a size hint; the other headers
    // have none.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::SizeHintRole).toSize().width(), 150);
    EXPECT_FALSE(model.headerData(1, Qt::Horizontal, Qt::SizeHintRole).isValid());
    // SheetColumnName takes a 1-based column and counts in letters with no zero digit: 26 gives Z,
    // 27 gives AA, 52 gives AZ, 53 gives BA, 702 (26·26+26) gives ZZ, and 703 gives AAA.
    for (const auto& [column, name] : {std::pair{26, "Z"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}})
        EXPECT_EQ(SheetColumnName(column), QLatin1String(name));

    KroSheet other(QStringLiteral("msg"));
    // When the model is pointed at a different, empty sheet, its row and column counts go to 0.
    model.SetSheet(&other);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    EXPECT_TRUE(checked.Failures().isEmpty()) << checked.Failures().join(u'\n').toStdString();
}

TEST(SheetTable, TheDailyEfcSheetOfACenturyFormatsOnlyTheCellsAskedFor) {
    const RealAnalysis& analysis = FrenchBroadOnePeriod();
    ASSERT_NE(analysis.Results, nullptr) << analysis.Messages.join(u'\n').toStdString();
    KroBook book;
    // The default locale in place now is saved, set to US English only while the book is written,
    // and restored afterwards, so later tests see the locale they started with.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); // dates as date cells
    analysis.Results->WriteSpreadsheet(book);
    QLocale::setDefault(previous);
    const KroSheet* daily = book.Sheet(QStringLiteral("daily efcs"));
    ASSERT_NE(daily, nullptr);
    // 100 years of 366 day slots, less the 29 February of the 75 common years,
    // below the heading row and an empty row.
    ASSERT_EQ(daily->RowCount(), 2 + 36600 - 75);

    // 2 header rows plus 36525 dated days give 36527 rows, and the model formats no cell until a
    // cell is asked for.
    KroSheetTableModel model(daily);
    EXPECT_EQ(model.rowCount(), 36527);
    EXPECT_EQ(model.columnCount(), 5);
    EXPECT_EQ(model.FormattedCellCount(), 0); // nothing written up front

    // A screenful in the middle of the record: only its number cells are written.
    int numbers = 0;
    // Model rows 20000–20039 are 40 rows of 5 columns; model row r is sheet row r+1, which is why
    // the sheet is read at row + 1, column + 1.
    for (int row = 20000; row < 20040; ++row)
        for (int column = 0; column < 5; ++column) {
            const QVariant shown = model.data(model.index(row, column));
            // A number cell must show its number put through the cell's own number format, while a
            // text cell shows its text as it is.
            if (daily->Cell(row + 1, column + 1).CellKind == KroCell::Kind::Number) {
                ++numbers;
                EXPECT_EQ(shown.toString(),
                          KroNumberFormat(daily->NumberFormat(row + 1, column + 1))
                              .Text(daily->Cell(row + 1, column + 1).Number));
            } else {
                EXPECT_EQ(shown.toString(), daily->Cell(row + 1, column + 1).Text);
            }
        }
    // Three of the five columns hold numbers, and 3 × 40 = 120 cells; the formatted count equals
    // this, so asking for cells formatted only those cells.
    EXPECT_EQ(numbers, 120); // date, flow and EFC code of 40 days
    EXPECT_EQ(model.FormattedCellCount(), 120);
    // Sheet row 20001 is the first row of the screenful, and its date appears in month/day/year
    // order because the book was written under the US locale.
    EXPECT_EQ(Shown(model, 20001, 1), QStringLiteral("7/3/1955"));
    EXPECT_EQ(Shown(model, 1, 1), QStringLiteral("Date"));
    EXPECT_EQ(Shown(model, 3, 5).endsWith(QLatin1String(" Data")), true);
}

TEST(SheetTable, EverySheetOfARealBookHasAModel) {
    const RealAnalysis& analysis = FrenchBroadTwoPeriods();
    ASSERT_NE(analysis.Results, nullptr) << analysis.Messages.join(u'\n').toStdString();
    KroBook book;
    analysis.Results->WriteSpreadsheet(book);
    // A two-period book has these nine sheets, in this order.
    EXPECT_EQ(book.Captions(),
              QStringList({"settings", "ann", "sco", "rva", "baw", "pct", "daily efcs", "fdc", "msg"}));
    for (int i = 0; i < book.SheetCount(); ++i) {
        const KroSheet& sheet = book.SheetAt(i);
        KroSheetTableModel model(&sheet);
        const CheckedModel checked(&model);
        // For every sheet, the model has exactly as many rows as the sheet and at least one
        // column.
        EXPECT_EQ(model.rowCount(), sheet.RowCount()) << sheet.Caption().toStdString();
        EXPECT_GT(model.columnCount(), 0) << sheet.Caption().toStdString();
        EXPECT_TRUE(checked.Failures().isEmpty()) << checked.Failures().join(u'\n').toStdString();
    }
    // The annual sheet: year rows from row 6, the left-out water year 1930 missing.
    const KroSheet& ann = *book.Sheet(QStringLiteral("ann"));
    KroSheetTableModel annual(&ann);
    // Rows 6–39 hold the 34 years 1896–1929, so row 40 holds 1931. The 105 years from 1896 to
    // 2000, less 1930, give 104 year rows below 5 heading rows.
    EXPECT_EQ(Shown(annual, 6, 1), QStringLiteral("1896"));
    EXPECT_EQ(Shown(annual, 6 + 34, 1), QStringLiteral("1931"));
    EXPECT_EQ(annual.rowCount(), 5 + 104);
}

} // namespace
