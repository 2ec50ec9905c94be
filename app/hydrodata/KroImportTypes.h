// The vocabulary of the flow-data import: file kinds, separators, date field
// orders, the missing-value choice and the neutral list of imported days.
#pragma once

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <vector>

// What DetectImportKind found in a file.
enum class TKroImportKind {
    NotRecognised = 0,
    Usgs = 1, // USGS tab-separated daily values, one gauge, older layout
    PreVersion7Dat = 2, // table of 367 rows from older releases (".DAT")
    Generic = 3, // two columns: date, flow
    UsgsMultiGauge = 4, // older USGS layout holding several gauges
    GenericBatch = 5, // three columns: gauge, date, flow; first line "BATCH"
    UsgsRdb = 6, // USGS RDB layout, one gauge
    UsgsRdbMultiGauge = 7,
    GenericTable = 8, // table with a header line of column names, date not first
};

// The name of a kind in the editor's window title ("New " + name + " data Imported from ...").
QString ImportKindTitleName(TKroImportKind kind);

// True for the kinds that hold several gauges and are imported in batch mode.
bool IsBatchImportKind(TKroImportKind kind);

enum class TKroColumnDelimiter { Tab = 0, Comma = 1, Semicolon = 2, Blank = 3 };

enum class TKroDateSeparator { None = 0, Dash = 1, Dot = 2, Slash = 3 };

// Order of the three date fields; the comments name them in reading order.
enum class TKroDateOrder {
    Packed = 0, // yyyymmdd without separators
    YearMonthDay = 1,
    YearDayMonth = 2,
    MonthDayYear = 3,
    DayMonthYear = 4,
    DayYearMonth = 5,
    MonthYearDay = 6,
};

// Which flow value marks a missing day in a generic file.
enum class TKroMissingValue { MinusOne = 0, Value999999 = 1, UseAllData = 2 };

// The marker value of a missing-value choice; "Use all data" gives a value no flow matches.
double MissingMarkerValue(TKroMissingValue choice);

// Units the user can give a generic file (the data file's unit ordinals).
enum class ImportFlowUnits : quint8 { Cfs = 0, Cms = 1 };

// One imported day: whole days since 30 December 1899 and the value.
struct ImportedDay {
    qint32 day = 0;
    double flow = 0.0;
};

// The days of one gauge in file order. Refuses a second value for a date,
// as the data file's table does, so that the import can say which line it was.
class ImportedDays {
public:
    // False when the date already holds a value or lies outside the dates a data
    // file may hold (KroIsRecordDay); nothing is added then.
    bool Add(qint32 day, double flow);

    const std::vector<ImportedDay>& Days() const { return days_; }
    std::size_t Count() const { return days_.size(); }
    bool Empty() const { return days_.empty(); }
    void Clear();

private:
    bool MarkSeen(qint32 day); // false when the day was seen before

    std::vector<ImportedDay> days_;
    // One bit per day a data file may hold, made only when a day arrives out of
    // order: while the days ascend, the last one alone tells a repeat.
    std::vector<std::uint64_t> seen_;
};
