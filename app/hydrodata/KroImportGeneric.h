// Reads generic text files of daily values: two columns (date, flow) and tables
// with a header line of column names. Lines that cannot be used are reported.
#pragma once

#include "hydrodata/KroImportDetect.h"
#include "hydrodata/KroImportFields.h"
#include "hydrodata/KroImportReport.h"
#include "hydrodata/KroImportTypes.h"

#include <QString>
#include <optional>
#include <string_view>

// The rules every line of a generic file is tested with.
struct GenericLineRules {
    TKroDateOrder order = TKroDateOrder::MonthDayYear;
    TKroDateSeparator separator = TKroDateSeparator::Slash;
    TKroMissingValue missing = TKroMissingValue::Value999999;
    ImportNumberReader numbers;
};

// Tests one line's date and flow (a null pointer for a field the line lacks). Returns the
// day when the line is usable; otherwise reports it ("Date not readable", "Flow value not
// readable", "Missing data record ignored", "Negative Flow value ignored") and returns nothing.
// `missingWord` marks a flow field that says it has no value ("NA", empty).
std::optional<ImportedDay> CheckGenericLine(const GenericLineRules& rules, const std::string_view* dateText,
                                            const std::string_view* flowText, bool missingWord, ImportReport& report,
                                            long lineNumber, std::string_view line);

// Two columns, date and flow; a first line whose fields are all words (letters, no digit)
// names the columns and is passed over. Raises EImportException with the report lines at the end
// when some lines were reported; the usable lines are in `days` either way.
void ImportGeneric(ImportedDays& days, const QString& path, TKroMissingValue missing);

// A table with a header line of column names: reads the date and flow columns found
// by DetectTableColumns with the rules of the two-column import.
void ImportGenericTable(ImportedDays& days, const QString& path, TKroMissingValue missing,
                        const ImportTableColumns& columns);
