#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include "ResultsTestSupport.h"
#include "results/KroBook.h"
#include "results/WriteSpreadsheet.h"

using namespace results_test;

namespace {

// One part of a saved workbook, unpacked with unzip.
QString WorkbookPart(const QString& workbook, const QString& part) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), workbook, part});
    if (!unzip.waitForFinished(20000)) return {};
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// The XML element of cell reference in a sheet part, or empty.
QString CellElement(const QString& sheetXml, const QString& reference) {
    const QRegularExpression cell(QStringLiteral("<c r=\"%1\"[^>]*(/>|>.*?</c>)").arg(reference));
    return cell.match(sheetXml).captured(0);
}

TEST(XlsxBook, ABatchFillSavesTheSheetsInOrderWithNumbersFormatsWidthsAndEmptyMissingCells) {
    QTemporaryDir folder;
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
    EXPECT_EQ(names, (QStringList{"settings", "ann", "sco", "rva", "baw", "pct", "daily efcs", "fdc", "msg"}));

    // Column A of "sco" is 150 pixels wide (20.71 characters, stored with the usual padding).
    // Sheet 3 is "sco": the March row holds a number in B and 999999 (no cell) in C;
    // the October row's significance count of 0 carries a two-decimal style.
    const QString sco = WorkbookPart(saved, QStringLiteral("xl/worksheets/sheet3.xml"));
    const KroSheet& model = *book.Sheet(QStringLiteral("sco"));
    int march = 0;
    int october = 0;
    for (int row = 1; row <= model.RowCount(); ++row) {
        if (!march && model.Cell(row, 1).Text == QStringLiteral("March")) march = row;
        if (!october && model.Cell(row, 1).Text == QStringLiteral("October")) october = row;
    }
    const QString number = CellElement(sco, QStringLiteral("B%1").arg(march));
    EXPECT_FALSE(number.contains(QStringLiteral("t=\""))) << number.toStdString();
    EXPECT_TRUE(number.contains(QStringLiteral("<v>%1</v>").arg(model.Cell(march, 2).Number))) << number.toStdString();
    EXPECT_TRUE(CellElement(sco, QStringLiteral("C%1").arg(march)).isEmpty());
    EXPECT_TRUE(CellElement(sco, QStringLiteral("A%1").arg(march)).contains(QStringLiteral("t=\"s\"")));
    EXPECT_TRUE(CellElement(sco, QStringLiteral("H%1").arg(october)).contains(QStringLiteral(" s=\"")));
    const QString columns = QRegularExpression(QStringLiteral("<cols>.*</cols>")).match(sco).captured(0);
    EXPECT_TRUE(columns.contains(QStringLiteral("<col min=\"1\" max=\"1\" width=\"21.4"))) << columns.toStdString();
    const QString styles = WorkbookPart(saved, QStringLiteral("xl/styles.xml"));
    EXPECT_TRUE(styles.contains(QStringLiteral("<xf numFmtId=\"2\""))) << "the built-in two-decimal format";

    // A second batch fill replaces the saved book.
    FillAndSaveResultBook(results, book);
    EXPECT_TRUE(QFile::exists(saved));
}

} // namespace
