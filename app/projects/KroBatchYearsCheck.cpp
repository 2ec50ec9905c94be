// Checking and confirming the years table of a batch template.
#include "projects/KroBatchYearsCheck.h"

#include "core/KroErrors.h"
#include "core/TKroIniFile.h"
#include "projects/KroBatchYears.h"
#include "projects/KroDataFileScope.h"
#include "projects/TKroBatchAnalysis.h"

#include <QList>
#include <algorithm>

namespace {

bool IsWholeNumber(const QString& text) {
    if (text.isEmpty()) return false;
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QString Failure(const char* text, const QString& name) { return QString::fromLatin1(text) + name; }

// The rules for one row; returns the message of the first that fails, or empty.
QString CheckRow(const TKroIniFile& table, const QStringList& cells, const QString& name) {
    if (!table.SectionExists(name)) return Failure("Hydro Data File does not exist in working directory: ", name);
    QList<int> years;
    for (const QString& cell : cells) {
        bool ok = false;
        const int year = cell.toInt(&ok);
        if (!IsWholeNumber(cell) || !ok) return Failure("Years are not all whole numbers for HDF: ", name);
        years << year;
    }
    // Begin before end in each period; the post-impact period may begin in
    // the year the pre-impact period ends (the impact year).
    if (!std::is_sorted(years.begin(), years.end())) return Failure("Years are not ascending for HDF: ", name);

    const int lowest = table.ReadInteger(name, QStringLiteral("LowestYear"), 0);
    const int highest = table.ReadInteger(name, QStringLiteral("HighestYear"), 0);
    for (const int year : years) {
        if (year < lowest) return Failure("A year is lower than the lowest year in HDF: ", name);
        if (year > highest) return Failure("A year is higher than the highest year in HDF: ", name);
    }
    QList<int> present;
    const int count = table.ReadInteger(name, QStringLiteral("YearsPresent"), 0);
    for (int i = 0; i < count; ++i) present << table.ReadInteger(name, QStringLiteral("Year") + QString::number(i), 0);
    for (const int year : years)
        if (!present.contains(year))
            return QStringLiteral("Year ") + QString::number(year) + QStringLiteral(" is not present in HDF: ") + name;
    return {};
}

} // namespace

void KroCheckYearsSheet(const TKroBatchAnalysis& batch, const KroYearsSheet& sheet) {
    const TKroIniFile table(batch.YearTableFileName());
    // Columns E and F, and G and H for two periods.
    const int lastColumn = batch.Settings().AnalysisType == KroSinglePeriodAnalysis ? 5 : 7;
    for (int row = KroYearsSheetFirstDataRow; !sheet.Cell(row, 0).trimmed().isEmpty(); ++row) {
        QStringList cells;
        for (int column = 4; column <= lastColumn; ++column) cells << sheet.Cell(row, column).trimmed();
        const QString message = CheckRow(table, cells, sheet.Cell(row, 0).trimmed());
        if (!message.isEmpty()) throw EKroBusinessRuleMessage(message);
    }
}

QStringList KroBatchDataFileNames(const TKroBatchAnalysis& batch) {
    const auto* working = dynamic_cast<const TKroWorkingDirectory*>(batch.Owner());
    if (!working || !working->HydroDataDirectory()) return {};
    return working->HydroDataDirectory()->DataFileNames();
}

KroYearsSheet KroPrepareYearsSheet(TKroBatchAnalysis& batch) {
    batch.PrepareYears(KroBatchDataFileNames(batch));
    KroYearsSheet sheet;
    batch.FillYearsSheet(sheet);
    return sheet;
}

void KroConfirmYearsTable(TKroBatchAnalysis& batch, const KroYearsSheet& sheet) {
    KroCheckYearsSheet(batch, sheet);
    batch.ReadYearsSheet(sheet);
    auto* working = dynamic_cast<TKroWorkingDirectory*>(batch.Owner());
    const QStringList names = KroBatchDataFileNames(batch);
    // A data file added since the sheet was filled gets its default years
    // rather than an analysis without any.
    batch.PrepareYears(names);
    const TKroIniFile table(batch.YearTableFileName());
    for (const QString& name : names) {
        if (working) {
            const KroDataFileScope scope(*working);
            batch.ApplyToDataFile(name, table);
        } else {
            batch.ApplyToDataFile(name, table);
        }
    }
}
