// The pre-version-7 table import: 367 rows, water years across.
#include "hydrodata/KroImportDat.h"

#include "core/KroDayCalendar.h"
#include "core/KroErrors.h"
#include "hydrodata/KroImportDates.h"
#include "hydrodata/KroImportFields.h"
#include "hydrodata/KroImportLineReader.h"
#include "hydrodata/KroImportReport.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

// Row 0 holds the water years, and row d, for d from 1 to 366, holds day d of each year. Lines
// after the 367th are never read.
constexpr std::size_t DatRows = 367;
constexpr double DatMissingValue = 999999.0;
constexpr double DatNoDayValue = -999999.0;

// Cells of a row: commas, tabs and semicolons count as blanks, runs of them as one.
void SplitDatCells(std::string_view row, std::vector<std::string_view>& cells) {
    cells.clear();
    auto isSeparator = [](char c) { return c == ' ' || c == ',' || c == '\t' || c == ';' || c == '\r'; };
    std::size_t at = 0;
    while (at < row.size()) {
        while (at < row.size() && isSeparator(row[at])) ++at;
        std::size_t end = at;
        while (end < row.size() && !isSeparator(row[end])) ++end;
        if (end > at) cells.push_back(row.substr(at, end - at));
        at = end;
    }
}

} // namespace

QString DatRowCountText() {
    return QStringLiteral("Kro .DAT file must contain 367 rows.  See Help Import for details");
}

void ImportDat(ImportedDays& days, const QString& path, const QDate& firstDate) {
    std::vector<std::string> rows;
    rows.reserve(DatRows);
    {
        // The rows own copies of the lines, so the cell views cut from them below stay valid after
        // this block ends.
        ImportLineReader reader(path);
        std::string_view line;
        while (rows.size() < DatRows && reader.ReadLine(line) >= 0) rows.emplace_back(line);
    }
    // Reading stops at 367 rows or when ReadLine reports the end. Empty lines still count as rows,
    // so only a file that ends early raises.
    if (rows.size() < DatRows) throw EImportException({DatRowCountText()});

    std::vector<std::string_view> cells;
    SplitDatCells(rows[0], cells);
    std::vector<int> years;
    for (const std::string_view cell : cells) {
        int year = 0;
        if (!ReadImportInteger(cell, year) || year < 1 || year > 9999)
            ThrowImportLineError(QStringLiteral("'%1' is not a water year").arg(ImportLineText(cell)), 1, rows[0]);
        years.push_back(year);
    }
    if (years.empty()) ThrowImportLineError(QStringLiteral("The first row holds no water years"), 1, rows[0]);

    // rowCells[0] stays empty so that the index and the water-year day agree: day d reads
    // rowCells[d].
    std::vector<std::vector<std::string_view>> rowCells(DatRows);
    for (std::size_t row = 1; row < DatRows; ++row) SplitDatCells(rows[row], rowCells[row]);

    // One water year, built from the first column's year and firstDate, serves every column. Each
    // cell is then placed by its own column year and day through FromWaterYear.
    const TKroWaterYear waterYear = MakeWaterYear(years[0], PackDate(KroDaysFromQDate(firstDate)));
    const ImportNumberReader numbers;
    ImportReport report;
    for (std::size_t column = 0; column < years.size(); ++column) {
        for (int day = 1; day <= 366; ++day) {
            const std::vector<std::string_view>& row = rowCells[static_cast<std::size_t>(day)];
            // A row with fewer cells than there are columns skips that cell without a report
            // entry.
            if (column >= row.size()) continue;
            double value = 0.0;
            if (!numbers.Read(row[column], value)) {
                report.Add(QStringLiteral("Flow value not readable"), day + 1, rows[static_cast<std::size_t>(day)]);
                continue;
            }
            // Both marker values are compared exactly and skipped without a report entry.
            if (value == DatMissingValue || value == DatNoDayValue) continue;
            const KroDateTime date = FromWaterYear(waterYear, MakePacked(years[column], day));
            if (date == KroNullDate) continue; // 29 February of a year without one
            if (!KroIsRecordDay(static_cast<long long>(date))) {
                report.Add(OutsideRecordRangeText(QString::fromStdString(ImportIsoDate(static_cast<qint32>(date)))),
                           day + 1, rows[static_cast<std::size_t>(day)]);
                continue;
            }
            // A false result from days.Add is reported as a duplicate, and the loop goes on.
            if (!days.Add(static_cast<qint32>(date), value))
                report.Add(QStringLiteral("Duplicate date ignored"), day + 1, rows[static_cast<std::size_t>(day)]);
        }
    }
    // Problems are collected over the whole table and raised once here. Values added before this
    // point remain in days.
    report.RaiseIfAny();
}
