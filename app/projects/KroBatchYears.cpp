// Year choices of batch templates and the plain years sheet.
#include "projects/KroBatchYears.h"

#include <algorithm>

// The years are sorted and deduplicated so that binary_search works. An empty list leaves every
// year at 0.
KroBatchYearChoice KroChooseBatchYears(QList<int> years) {
    std::sort(years.begin(), years.end());
    years.erase(std::unique(years.begin(), years.end()), years.end());
    KroBatchYearChoice choice;
    choice.YearsPresent = years;
    if (years.isEmpty()) return choice;
    const int lo = years.front();
    const int hi = years.back();
    const auto present = [&](int year) { return std::binary_search(years.cbegin(), years.cend(), year); };
    // Example: years 2000, 2001, 2005, 2010 give a start of 2005, which is present. The end then
    // searches down from 2004 and stops at 2001. The upward search always stops, at hi at the
    // latest.
    int middle = lo + (hi - lo) / 2;
    while (!present(middle)) ++middle;
    // When middle is lo, the pre-impact period ends at lo itself. Otherwise the downward search
    // stops at lo at the latest.
    int end = middle != lo ? middle - 1 : middle;
    while (!present(end)) --end;
    choice.LowestYear = lo;
    choice.MiddleYear = middle;
    choice.HighestYear = hi;
    choice.PreImpactEndYear = end;
    return choice;
}

QString KroYearsSheet::Cell(int row, int column) const {
    // Reads outside the filled cells give an empty text rather than failing.
    if (row < 0 || row >= rows_.size() || column < 0 || column >= rows_[row].size()) return {};
    return rows_[row][column];
}

// Rows and cells are padded with empty ones, so any cell can be written.
void KroYearsSheet::SetCell(int row, int column, const QString& text) {
    while (rows_.size() <= row) rows_.append(QStringList());
    QStringList& cells = rows_[row];
    while (cells.size() <= column) cells.append(QString());
    cells[column] = text;
}
