/*
 * Checks the result workbook built from analysis fixtures: which sheets each analysis kind gets
 * and in what order, that a lean book drops only the daily EFC and flow duration sheets, and where
 * particular texts, numbers, empty cells, formats and widths land on the sco, rva, fdc, lsq, ann,
 * daily efcs and settings sheets. Most tests read a fixture into TKroAnalysisResults and fill a
 * KroBook through FilledBook. The lean test goes through WriteResultBook, and the date test fills
 * one daily sheet directly with WriteDailyEfcSheet. Rows and columns count from 1, and column
 * letters go through ColumnNumber.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ResultsTestSupport.h"
#include "results/KroBook.h"
#include "results/KroNumberFormat.h"
#include "results/KroResultSheets.h"
#include "results/KroWriteSpreadsheet.h"

using namespace results_test;

namespace {

// Reads the named fixture's folder and context and writes every sheet into a fresh book, returned
// by value; tests then look sheets up by caption.
KroBook FilledBook(const QString& fixture) {
    const TKroAnalysisResults results(FixtureFolder(fixture), FixtureContext(fixture));
    KroBook book;
    results.WriteSpreadsheet(book);
    return book;
}

// A cell as the table shows it: its text, or its number in its format.
QString ShownText(const KroSheet& sheet, int row, int column) {
    const KroCell& cell = sheet.Cell(row, column);
    // Only number cells are rendered through their format, so a date serial of 61 with format
    // dd.mm.yyyy comes back as 01.03.1900; text and empty cells return their Text unchanged.
    if (cell.CellKind != KroCell::Kind::Number) return cell.Text;
    return KroNumberFormat(sheet.NumberFormat(row, column)).Text(cell.Number);
}

// The row whose column A holds text, searched from row from on.
int RowOf(const KroSheet& sheet, const QString& text, int from = 1) {
    // Scans column A from row from up to RowCount inclusive and returns the first exact match, or
    // -1 when no row holds the text.
    for (int row = from; row <= sheet.RowCount(); ++row)
        if (sheet.Cell(row, 1).Text == text) return row;
    return -1;
}

TEST(ResultBook, KeepsTheSheetsOfTheAnalysisKindInOrderAfterTheSettingsSheet) {
    struct Case {
        const char* fixture;
        QStringList sheets;
    };
    // The lists differ by period count and statistics type: the one-period cases carry lsq, the
    // two-period and two-file cases carry rva and baw, and the nonparametric cases add pct.
    const Case cases[] = {
        {"two-period-nonparametric", {"settings", "ann", "sco", "rva", "baw", "pct", "daily efcs", "fdc", "msg"}},
        {"one-period-parametric", {"settings", "ann", "sco", "lsq", "daily efcs", "fdc", "msg"}},
        {"one-period-nonparametric", {"settings", "ann", "sco", "lsq", "pct", "daily efcs", "fdc", "msg"}},
        {"two-file-parametric", {"settings", "ann", "sco", "rva", "baw", "daily efcs", "fdc", "msg"}},
    };
    // The fixture name goes out with a failure so the failing case is named.
    for (const Case& c : cases) EXPECT_EQ(FilledBook(QLatin1String(c.fixture)).Captions(), c.sheets) << c.fixture;
}

// Every cell of two sheets, with its kind, value, text and number format, and the column widths.
void ExpectSameSheet(const KroSheet& expected, const KroSheet& actual) {
    // An ASSERT in a void helper ends only this helper, so a row count mismatch skips the cell
    // loop rather than reading past the shorter sheet.
    ASSERT_EQ(actual.RowCount(), expected.RowCount()) << expected.Caption().toStdString();
    EXPECT_EQ(actual.ColumnWidths(), expected.ColumnWidths()) << expected.Caption().toStdString();
    for (int row = 1; row <= expected.RowCount(); ++row) {
        ASSERT_EQ(actual.ColumnCount(row), expected.ColumnCount(row)) << expected.Caption().toStdString() << row;
        for (int column = 1; column <= expected.ColumnCount(row); ++column) {
            const KroCell& want = expected.Cell(row, column);
            const KroCell& got = actual.Cell(row, column);
            // NaN never equals itself, so two NaN numbers are accepted by their own check; kind,
            // text and number format must match as well.
            EXPECT_TRUE(got.CellKind == want.CellKind && got.Text == want.Text &&
                        (got.Number == want.Number || (std::isnan(got.Number) && std::isnan(want.Number))) &&
                        actual.NumberFormat(row, column) == expected.NumberFormat(row, column))
                << expected.Caption().toStdString() << " row " << row << " column " << column;
        }
    }
}

TEST(ResultBook, ALeanBookLeavesOutTheDailyEfcAndFlowDurationSheetsAndKeepsEveryOtherSheetAsItIs) {
    for (const char* fixture : {"two-period-nonparametric", "one-period-parametric", "two-file-parametric"}) {
        const TKroAnalysisResults results(FixtureFolder(QLatin1String(fixture)),
                                          FixtureContext(QLatin1String(fixture)));
        KroBook full;
        WriteResultBook(results, full);
        // A lean run does not read the two daily reports at all.
        TKroAnalysisResults summary(FixtureFolder(QLatin1String(fixture)), FixtureContext(QLatin1String(fixture)),
                                    nullptr, nullptr, KroReportSelection::WithoutDailyReports);
        // The two reads may fall in different seconds; the settings sheet shows when results were read.
        summary.LoadedAt = results.LoadedAt;
        // With WithoutDailyReports both availability flags stay false and the first flow duration
        // series and the daily days stay empty.
        EXPECT_FALSE(summary.EfcDailyAvailable || summary.FdcAvailable) << fixture;
        EXPECT_TRUE(summary.Fdc.Series[0].empty() && summary.EfcDaily.Days.empty()) << fixture;
        KroBook lean;
        WriteResultBook(summary, lean, KroBookContents::Lean);
        // Removing the two captions from the full list must give the lean list exactly, so every
        // other sheet keeps its place.
        QStringList kept = full.Captions();
        kept.removeAll(QStringLiteral("daily efcs"));
        kept.removeAll(QStringLiteral("fdc"));
        ASSERT_EQ(lean.Captions(), kept) << fixture;
        // removeAll does nothing for an absent caption, so this count proves both sheets were in
        // the full book.
        ASSERT_EQ(full.SheetCount(), lean.SheetCount() + 2) << fixture;
        for (const QString& caption : kept) ExpectSameSheet(*full.Sheet(caption), *lean.Sheet(caption));
    }
}

TEST(ResultBook, MissingValuesLeaveCellsEmptyAndSignificanceCountsOfNoneShowTwoDecimals) {
    const KroBook book = FilledBook(QStringLiteral("two-period-nonparametric"));
    const KroSheet& sco = *book.Sheet(QStringLiteral("sco"));
    // Rows are found by month name rather than by a fixed row number.
    const int march = RowOf(sco, QStringLiteral("March"));
    // Only March is guarded; a missing October would make the next lines read row -1.
    ASSERT_GT(march, 0);
    EXPECT_EQ(sco.Cell(march, ColumnNumber("B")).CellKind, KroCell::Kind::Number);
    EXPECT_EQ(sco.Cell(march, ColumnNumber("C")).CellKind, KroCell::Kind::Empty); // 0.9999990E+06 in the file
    const int october = RowOf(sco, QStringLiteral("October"));
    EXPECT_EQ(sco.Cell(october, ColumnNumber("H")).Number, 0.0);
    EXPECT_EQ(sco.NumberFormat(october, ColumnNumber("H")), QStringLiteral("0.00"));
    EXPECT_EQ(sco.NumberFormat(october, ColumnNumber("I")), QString());
    // Widths are in pixels; the xlsx test finds the same 150 stored as 21.4 characters.
    EXPECT_EQ(sco.ColumnWidth(1), 150);

    const KroSheet& rva = *book.Sheet(QStringLiteral("rva"));
    // These rva rows are checked at fixed positions, so any row added or removed above them shifts
    // every expectation here.
    EXPECT_EQ(rva.Cell(11, 1).Text, QStringLiteral("Parameter Group #1"));
    EXPECT_EQ(rva.Cell(12, 1).Text, QStringLiteral("October"));
    EXPECT_EQ(rva.Cell(51, 1).Text, QStringLiteral("Parameter Group #5"));
    EXPECT_EQ(rva.Cell(48, 1).Text, QStringLiteral("The low pulse threshold is"));
    EXPECT_DOUBLE_EQ(rva.Cell(48, 4).Number, 123.5);
    EXPECT_EQ(rva.Cell(97, 1).Text, QStringLiteral("Parameter Group #5"));
    EXPECT_EQ(rva.Cell(100, 1).Text, QStringLiteral("Number of reversals"));

    const KroSheet& fdc = *book.Sheet(QStringLiteral("fdc"));
    // The second period's block starts at column AA, beside the first.
    EXPECT_EQ(fdc.Cell(9, 1).Text, QStringLiteral("Pre-impact period: 1975-1976 (2 years )"));
    EXPECT_EQ(fdc.Cell(9, ColumnNumber("AA")).Text, QStringLiteral("Post-impact period: 1984-1985 (2 years )"));
    EXPECT_DOUBLE_EQ(fdc.Cell(12, 1).Number, 5000.0);
    const int lastRow = fdc.RowCount(); // beyond the monthly series: the annual pairs of both periods
    EXPECT_EQ(fdc.Cell(lastRow, 1).CellKind, KroCell::Kind::Number);
    EXPECT_EQ(fdc.Cell(lastRow, ColumnNumber("AA")).CellKind, KroCell::Kind::Empty); // the shorter period: 999999.000
}

TEST(ResultBook, ScorecardSheetFollowsTheSummaryWithGroupsThresholdsAndBottomLines) {
    const KroBook book = FilledBook(QStringLiteral("two-period-nonparametric"));
    const KroSheet& sco = *book.Sheet(QStringLiteral("sco"));
    // The period heading sits on row 6, the normalization label on row 7 with its trailing space
    // kept, and its value in column E of row 8.
    EXPECT_EQ(sco.Cell(6, 1).Text, QStringLiteral("Pre-impact period: 1975-1976 (2 years)"));
    EXPECT_EQ(sco.Cell(7, 1).Text, QStringLiteral("NormalizationFactor "));
    EXPECT_DOUBLE_EQ(sco.Cell(8, ColumnNumber("E")).Number, 987.7);
    const int group4 = RowOf(sco, QStringLiteral("Parameter Group #4"));
    // The low pulse threshold lies five rows below the group 4 heading, and an empty row precedes
    // the heading.
    EXPECT_EQ(sco.Cell(group4 + 5, 1).Text, QStringLiteral("Low Pulse Threshold"));
    EXPECT_EQ(sco.Cell(group4 - 1, 1).CellKind, KroCell::Kind::Empty);
    const int large = RowOf(sco, QStringLiteral("EFC large flood minimum peak flow:"));
    // The large flood line must be the sheet's very last row.
    EXPECT_EQ(large, sco.RowCount());
    EXPECT_DOUBLE_EQ(sco.Cell(large, 3).Number, 12350.0);
    // This threshold has no value, so column C stays empty.
    EXPECT_EQ(sco.Cell(RowOf(sco, QStringLiteral("EFC extreme low flow threshold:")), 3).CellKind,
              KroCell::Kind::Empty);
}

TEST(ResultBook, TwoFileProjectShowsRealYearsAndDatesWithOneEmptyRowBetweenTheFiles) {
    const KroBook book = FilledBook(QStringLiteral("two-file-parametric"));
    const KroSheet& ann = *book.Sheet(QStringLiteral("ann"));
    // Years are number cells; row 8 has no cells at all, the one empty row between the two files.
    EXPECT_EQ(ann.Cell(6, 1).Number, 1990.0);
    EXPECT_EQ(ann.Cell(7, 1).Number, 1991.0);
    EXPECT_EQ(ann.ColumnCount(8), 0);
    EXPECT_EQ(ann.Cell(9, 1).Number, 2005.0);
    EXPECT_EQ(ann.Cell(10, 1).Number, 2006.0);

    // Water years 1990 and 1991 have no 29 February: 365 rows each from row 3.
    const KroSheet& daily = *book.Sheet(QStringLiteral("daily efcs"));
    // Two non-leap water years give 365 rows each, rows 3 to 732, so row 733 is the empty
    // separator and row 734 starts water year 2005 on a 2004 date.
    EXPECT_TRUE(ShownText(daily, 3, 1).contains(QStringLiteral("1989"))); // 1 October 1989
    EXPECT_TRUE(ShownText(daily, 732, 1).contains(QStringLiteral("1991")));
    EXPECT_EQ(daily.ColumnCount(733), 0);
    EXPECT_TRUE(ShownText(daily, 734, 1).contains(QStringLiteral("2004")));
    EXPECT_EQ(daily.Cell(734, 4).Text, QStringLiteral("small flood")); // slot 733 of the file: class 3
}

TEST(ResultBook, LeapYearsGetTheir29FebruaryAndOtherYearsNot) {
    const KroBook book = FilledBook(QStringLiteral("two-period-nonparametric")); // water years 1975, 1976, ...
    const KroSheet& daily = *book.Sheet(QStringLiteral("daily efcs"));
    // Row 367 is the last day of water year 1975, 30 September 1975; row 368 is 1 October 1975,
    // the first day of leap water year 1976.
    EXPECT_TRUE(ShownText(daily, 2 + 365, 1).contains(QStringLiteral("1975")));
    EXPECT_TRUE(ShownText(daily, 2 + 366, 1).contains(QStringLiteral("1975"))); // 1 October 1975 starts 1976
    // Water year 1976 holds 29 February, so its 366 rows end at row 733; row 734 is already 1
    // October 1983, with no empty row between the two periods of one file.
    EXPECT_TRUE(ShownText(daily, 2 + 365 + 366, 1).contains(QStringLiteral("1976")));
    EXPECT_TRUE(ShownText(daily, 2 + 365 + 367, 1).contains(QStringLiteral("1983")));
}

TEST(ResultBook, DailyDatesAreDateCellsShowingTheLocalesTextFromMarch1900AndTextsBefore) {
    // The default locale is restored right after the write; the stored format string was fixed
    // then, so ShownText afterwards still gives German-style dates.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TsEFC efc;
    efc.WaterYearKroDaysDiff = 0; // calendar years
    // Four days of calendar year 1900, at slots 59, 60, 61 and 366.
    for (const int waterDay : {59, 60, 61, 366}) efc.Days.push_back({0, 1.5, 1, false, 1900, std::int16_t(waterDay)});
    KroSheet sheet(QStringLiteral("daily efcs"));
    WriteDailyEfcSheet(efc, {}, sheet);
    QLocale::setDefault(previous);

    // Slot 59, 28 February, lies before the first date the sheet writes as a number, so it stays
    // text in the locale's short form.
    EXPECT_EQ(sheet.Cell(3, 1).CellKind, KroCell::Kind::Text); // before the spreadsheet's first date
    EXPECT_EQ(sheet.Cell(3, 1).Text, QStringLiteral("28.02.1900"));
    // Slot 60 is skipped in non-leap 1900, so slot 61, 1 March, lands on row 4 as serial 61; slot
    // 366 gives 31 December on row 5, making four slots yield three rows.
    EXPECT_EQ(sheet.Cell(4, 1).CellKind, KroCell::Kind::Number); // 29 February 1900 does not exist
    EXPECT_EQ(sheet.Cell(4, 1).Number, 61.0);
    EXPECT_EQ(sheet.NumberFormat(4, 1), QStringLiteral("dd.mm.yyyy"));
    EXPECT_EQ(ShownText(sheet, 4, 1), QStringLiteral("01.03.1900"));
    EXPECT_EQ(ShownText(sheet, 5, 1), QStringLiteral("31.12.1900"));
    EXPECT_EQ(sheet.RowCount(), 5);
    EXPECT_GT(sheet.ColumnWidth(1), 0); // wide enough for the whole date
}

TEST(ResultBook, RegressionSheetSeparatesTheTwoSeasonsWithTitledRows) {
    const KroBook book = FilledBook(QStringLiteral("one-period-parametric"));
    const KroSheet& lsq = *book.Sheet(QStringLiteral("lsq"));
    // The lsq layout is checked at fixed rows, including the season text exactly as the sheet
    // writes it.
    EXPECT_EQ(lsq.Cell(3, 1).Text, QStringLiteral("Season from Julian date 275.to 108."));
    EXPECT_EQ(lsq.Cell(5, 2).Text, QStringLiteral("Slope"));
    EXPECT_EQ(lsq.Cell(6, 1).Text, QStringLiteral("October"));
    EXPECT_EQ(lsq.Cell(52, 1).Text, QStringLiteral("EFC First Season Parameters"));
    EXPECT_EQ(lsq.Cell(54, 1).Text, QStringLiteral("Extreme low peak"));
    EXPECT_EQ(lsq.Cell(77, 1).Text, QStringLiteral("EFC Second Season Parameters"));
    EXPECT_EQ(lsq.Cell(100, 1).Text, QStringLiteral("Large flood fallrate"));
    EXPECT_EQ(lsq.RowCount(), 100);
}

TEST(ResultBook, SettingsSheetSaysHowTheNumbersWereMade) {
    const KroBook book = FilledBook(QStringLiteral("one-period-parametric"));
    const KroSheet& settings = *book.Sheet(QStringLiteral("settings"));
    QStringList names;
    // Column A is gathered so a label can be found on any row.
    for (int row = 1; row <= settings.RowCount(); ++row) names.append(settings.Cell(row, 1).Text);
    // KRO_VERSION is joined to the literal at compile time, so the program row must name this
    // build's version.
    EXPECT_EQ(settings.Cell(RowOf(settings, QStringLiteral("Program")), 2).Text, QStringLiteral("Kro7 " KRO_VERSION));
    EXPECT_EQ(settings.Cell(RowOf(settings, QStringLiteral("Statistics type")), 2).Text,
              QStringLiteral("Parametric Statistics"));
    // Excluded years are stored as numbers, the flag as the text T.
    EXPECT_EQ(settings.Cell(RowOf(settings, QStringLiteral("PreExcludedYears")), 2).Number, 1991.0);
    EXPECT_EQ(settings.Cell(RowOf(settings, QStringLiteral("ParametricAnalysisFlag")), 2).Text, QStringLiteral("T"));
    EXPECT_TRUE(names.contains(QStringLiteral("Engine parameters (graph.par)")));
}

} // namespace
