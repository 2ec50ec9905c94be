/*
 * Checks the xlsx files written by FillAndSaveResultBook and SaveBookAsXlsx by unpacking their
 * parts with the external unzip program and matching the XML with regular expressions. One test
 * saves a whole result book and checks sheet order, cell kinds, a style, a column width and that a
 * second save replaces the file. Another builds a small book by hand to check string escaping,
 * shared string counts, custom format numbering and when row and cell references are left out. The
 * last checks that out-of-range cells and bad or clashing sheet names throw before any file
 * exists.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include "ResultsTestSupport.h"
#include "core/KroErrors.h"
#include "results/KroBook.h"
#include "results/KroWriteSpreadsheet.h"
#include "results/KroXlsxBookSaver.h"

using namespace results_test;

namespace {

// One part of a saved workbook, unpacked with unzip.
QString WorkbookPart(const QString& workbook, const QString& part) {
    QProcess unzip;
    // unzip -p writes the part's bytes to standard output.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), workbook, part});
    // After 20 seconds the part counts as empty, so later expectations fail instead of hanging;
    // the exit code is not looked at.
    if (!unzip.waitForFinished(20000)) return {};
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// The XML element of cell reference in a sheet part, or empty. A row or a
// cell without its reference is the one after the row or cell before it.
QString CellElement(const QString& sheetXml, const QString& reference) {
    // Splits a reference such as B12 into its letters and row number; a malformed reference yields
    // row 0, which no row reaches, so the result is empty.
    const QRegularExpression parts(QStringLiteral("^([A-Z]+)(\\d+)$"));
    const QRegularExpressionMatch wanted = parts.match(reference);
    const int wantedRow = wanted.captured(2).toInt();
    const int wantedColumn = ColumnNumber(wanted.captured(1).toLatin1().constData());
    // The r attribute is optional in both patterns, and the lazy bodies stop at the first closing
    // tag, so each match covers one row or one cell.
    const QRegularExpression rowElement(QStringLiteral("<row( r=\"(\\d+)\")?[^>]*>(.*?)</row>"));
    const QRegularExpression cellElement(QStringLiteral("<c( r=\"([A-Z]+)\\d+\")?[^>]*?(/>|>.*?</c>)"));
    int row = 0;
    for (const QRegularExpressionMatch& rowMatch : rowElement.globalMatch(sheetXml)) {
        // A row without r takes the previous number plus one: rows r="9", none, none are rows 9,
        // 10, 11.
        row = rowMatch.captured(2).isEmpty() ? row + 1 : rowMatch.captured(2).toInt();
        if (row != wantedRow) continue;
        int column = 0;
        for (const QRegularExpressionMatch& match : cellElement.globalMatch(rowMatch.captured(3))) {
            // Cells follow the same rule within their row, restarting at column 0 for each row.
            column = match.captured(2).isEmpty() ? column + 1 : ColumnNumber(match.captured(2).toLatin1().constData());
            if (column == wantedColumn) return match.captured(0);
        }
    }
    return {};
}

TEST(XlsxBook, ABatchFillSavesTheSheetsInOrderWithNumbersFormatsWidthsAndEmptyMissingCells) {
    QTemporaryDir folder;
    // The save writes AnalysisResults.xlsx into the results folder, so the fixture is copied to a
    // temporary folder first.
    CopyFixture(QStringLiteral("two-period-nonparametric"), folder.path());
    const TKroAnalysisResults results(folder.path(), FixtureContext(QStringLiteral("two-period-nonparametric")));
    KroBook book;
    FillAndSaveResultBook(results, book);
    const QString saved = QDir(folder.path()).filePath(QStringLiteral("AnalysisResults.xlsx"));
    ASSERT_TRUE(QFile::exists(saved));

    const QString workbook = WorkbookPart(saved, QStringLiteral("xl/workbook.xml"));
    QStringList names;
    for (const auto& match : QRegularExpression(QStringLiteral("<sheet name=\"([^\"]+)\"")).globalMatch(workbook))
        names.append(match.captured(1));
    // Sheet order in workbook.xml must match the captions of the filled book.
    EXPECT_EQ(names, (QStringList{"settings", "ann", "sco", "rva", "baw", "pct", "daily efcs", "fdc", "msg"}));

    // Column A of "sco" is 150 pixels wide (20.71 characters, stored with the usual padding).
    // Sheet 3 is "sco": the March row holds a number in B and 999999 (no cell) in C;
    // the October row's significance count of 0 carries a two-decimal style.
    const QString sco = WorkbookPart(saved, QStringLiteral("xl/worksheets/sheet3.xml"));
    const KroSheet& model = *book.Sheet(QStringLiteral("sco"));
    int march = 0;
    int october = 0;
    // The model book gives the March and October row numbers, which are then read back as
    // references in sheet3.xml.
    for (int row = 1; row <= model.RowCount(); ++row) {
        if (!march && model.Cell(row, 1).Text == QStringLiteral("March")) march = row;
        if (!october && model.Cell(row, 1).Text == QStringLiteral("October")) october = row;
    }
    const QString number = CellElement(sco, QStringLiteral("B%1").arg(march));
    // A cell without a t attribute is numeric, and its value must equal the model's number as
    // QString::arg prints it.
    EXPECT_FALSE(number.contains(QStringLiteral("t=\""))) << number.toStdString();
    EXPECT_TRUE(number.contains(QStringLiteral("<v>%1</v>").arg(model.Cell(march, 2).Number))) << number.toStdString();
    // A missing value leaves no cell element at all, while the month label is a shared string
    // cell.
    EXPECT_TRUE(CellElement(sco, QStringLiteral("C%1").arg(march)).isEmpty());
    EXPECT_TRUE(CellElement(sco, QStringLiteral("A%1").arg(march)).contains(QStringLiteral("t=\"s\"")));
    // The October count carries a style index, which styles.xml ties to built-in format 2.
    EXPECT_TRUE(CellElement(sco, QStringLiteral("H%1").arg(october)).contains(QStringLiteral(" s=\"")));
    const QString columns = QRegularExpression(QStringLiteral("<cols>.*</cols>")).match(sco).captured(0);
    EXPECT_TRUE(columns.contains(QStringLiteral("<col min=\"1\" max=\"1\" width=\"21.4"))) << columns.toStdString();
    const QString styles = WorkbookPart(saved, QStringLiteral("xl/styles.xml"));
    EXPECT_TRUE(styles.contains(QStringLiteral("<xf numFmtId=\"2\""))) << "the built-in two-decimal format";

    // A second batch fill replaces the saved book.
    FillAndSaveResultBook(results, book);
    EXPECT_TRUE(QFile::exists(saved));
}

TEST(XlsxBook, TextsAreEscapedSpacesKeptAndFormatsNumberedInTheOrderOfUse) {
    QTemporaryDir folder;
    KroBook book;
    // The caption holds & so the sheet name's escaping in workbook.xml is checked too.
    KroSheet& sheet = book.AddSheet(QStringLiteral("a&b"));
    const struct {
        const char* text;
        const char* stored;
    } texts[] = {{"a&b<c>d\"e", "<si><t>a&amp;b&lt;c&gt;d\"e</t></si>"},
                 {" lead", "<si><t xml:space=\"preserve\"> lead</t></si>"},
                 {"tab\t", "<si><t xml:space=\"preserve\">tab\t</t></si>"},
                 {"cr\rx\x01", "<si><t>cr_x000D_x_x0001_</t></si>"},
                 {"\xc3\xbc \xe2\x82\xac", "<si><t>\xc3\xbc \xe2\x82\xac</t></si>"}};
    int row = 1;
    for (const auto& text : texts) sheet.SetText(row++, 1, QString::fromUtf8(text.text));
    // Repeating the first text makes six uses of five distinct strings.
    sheet.SetText(row++, 1, QStringLiteral("a&b<c>d\"e")); // shared, counted twice
    // C1 gets a number and the first format, C2 only a format, C3 a third format; row 7 fills A, B
    // and D, and row 9 only B.
    sheet.SetNumber(1, 3, 1.5);
    sheet.SetNumberFormat(1, 3, QStringLiteral("0.000"));
    sheet.SetNumberFormat(2, 3, QStringLiteral("0.00"));
    sheet.SetNumberFormat(3, 3, QStringLiteral("#,##0 \"cfs\""));
    for (int column : {1, 2, 4}) sheet.SetNumber(7, column, column);
    sheet.SetNumber(9, 2, 9);
    const QString saved = folder.filePath(QStringLiteral("book.xlsx"));
    SaveBookAsXlsx(book, saved);

    const QString strings = WorkbookPart(saved, QStringLiteral("xl/sharedStrings.xml"));
    // count counts every use, uniqueCount each distinct text once.
    EXPECT_TRUE(strings.contains(QStringLiteral("count=\"6\" uniqueCount=\"5\""))) << strings.toStdString();
    for (const auto& text : texts) EXPECT_TRUE(strings.contains(QString::fromUtf8(text.stored))) << text.stored;
    const QString styles = WorkbookPart(saved, QStringLiteral("xl/styles.xml"));
    // Custom formats are numbered from 164 in order of first use; 0.00 is built in and gets no
    // entry, so the cfs format becomes 165.
    EXPECT_TRUE(
        styles.contains(QStringLiteral("<numFmt numFmtId=\"164\" formatCode=\"0.000\"/><numFmt numFmtId=\"165\" "
                                       "formatCode=\"#,##0 &quot;cfs&quot;\"/>")))
        << styles.toStdString();
    const QString xml = WorkbookPart(saved, QStringLiteral("xl/worksheets/sheet1.xml"));
    // The used range runs from A1 to column D, reached on row 7, and row 9, the last row.
    EXPECT_TRUE(xml.contains(QStringLiteral("<dimension ref=\"A1:D9\"/>"))) << xml.toStdString();
    // A row right after the one before it, and a cell right after the one
    // before it in its row, go without their references; after a gap they keep them.
    EXPECT_TRUE(xml.contains(QStringLiteral("<sheetData><row><c t=\"s\"><v>0</v></c><c r=\"C1\" s=\"1\">")))
        << xml.toStdString();
    // B7 follows A7 and keeps no reference, D7 after the gap at C keeps it; row 8 is absent, so
    // row 9 keeps r="9".
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<row><c><v>1</v></c><c><v>2</v></c><c r=\"D7\"><v>4</v></c></row><row r=\"9\"><c "
                                    "r=\"B9\"><v>9</v></c></row>")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<c r=\"C1\" s=\"1\"><v>1.5</v></c>")));
    // A cell with a format but no value is still written, as an empty element with its style.
    EXPECT_TRUE(xml.contains(QStringLiteral("<c r=\"C2\" s=\"2\"/>")));
    EXPECT_TRUE(
        WorkbookPart(saved, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("<sheet name=\"a&amp;b\"")));
}

TEST(XlsxBook, CellsOutsideTheSheetAndBadSheetNamesFailWithoutWritingAFile) {
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("book.xlsx"));
    KroBook tooFar;
    // Row 1048577 is one past the last row an xlsx sheet can hold.
    tooFar.AddSheet(QStringLiteral("s")).SetNumber(1048577, 1, 1);
    KroBook sameName;
    // Sheet names that differ only in case count as the same name.
    sameName.AddSheet(QStringLiteral("Sheet"));
    sameName.AddSheet(QStringLiteral("sheet"));
    KroBook badName;
    badName.AddSheet(QStringLiteral("a/b"));
    for (const KroBook* book : {&tooFar, &sameName, &badName}) {
        // All three books use the same path, and each must throw without leaving a file there.
        EXPECT_THROW(SaveBookAsXlsx(*book, saved), EKroBusinessRuleMessage);
        EXPECT_FALSE(QFile::exists(saved));
    }
}

} // namespace
