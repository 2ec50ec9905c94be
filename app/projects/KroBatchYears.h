// The year choices a batch template makes for one data file: lowest, middle
// and highest water year with data, and the default periods built on them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct KroBatchYearChoice {
    int LowestYear = 0;
    int MiddleYear = 0;
    int HighestYear = 0;
    int PreImpactEndYear = 0;
    QList<int> YearsPresent; // ascending
};

// From the water years that hold data (any order, duplicates allowed).
// Middle: from Lo + (Hi - Lo) / 2 upward to the first year present; end of the
// pre-impact period: from the middle year - 1 downward to the first year present.
KroBatchYearChoice KroChooseBatchYears(QList<int> years);

// Row index of the first data file's row in the years sheet: the header row
// and an empty row come first.
inline constexpr int KroYearsSheetFirstDataRow = 2;

// A plain table of texts: the years sheet of a batch template, row 0 first.
// Cells beyond a row's end read as empty.
class KroYearsSheet {
public:
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    int RowCount() const { return static_cast<int>(rows_.size()); }
    int ColumnWidth(int column) const { return column == 0 ? 150 : 0; } // pixels; 0 = default

private:
    QList<QStringList> rows_;
};
