// Looks at the first lines of an import file: which kind of file it is, which
// column delimiter it uses, and the date texts from which the date format is found.
#pragma once

#include "hydrodata/KroImportLineReader.h"
#include "hydrodata/KroImportTextLines.h"
#include "hydrodata/KroImportTypes.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The kind of an import file, from its first lines (at most 100, up to the first empty one).
// An RDB file without its "#" lines (it begins with the column names "agency_cd<TAB>..." and
// the format line "5s<TAB>15s<TAB>...") is RDB too; its rows tell one gauge from several.
TKroImportKind DetectImportKind(const QString& path);

// The column delimiter of a generic file, from its fifth line. Raises EImportException
// "Erroneous column delimiter. ..." when the file has fewer than five lines before an
// empty one or the line holds no delimiter.
TKroColumnDelimiter DetectDelimiter(const QString& path, ImportLineEnd lineEnd);

// The text of the delimiter error.
QString ErroneousDelimiterText();

// Where the date and flow of a table with a header line of column names are.
struct ImportTableColumns {
    char separator = ',';
    int dateColumn = -1; // counted from 0
    int flowColumn = -1;
    QString dateName;
    QString flowName;
};

// The date and flow columns named by a header line, when the line names a date column
// that is not the first column and a discharge column after it.
std::optional<ImportTableColumns> DetectTableColumns(std::string_view headerLine);

// Which lines give date samples and which of their fields is the date.
struct DateSampleRule {
    char separator = '\t';
    int column = 0; // field holding the date, counted from 0
    int dropFirst = 0; // samples dropped at the start (header lines)
    bool usgsLinesOnly = false; // only lines beginning with "USGS" count; empty lines do not stop
};

// Date texts of the first lines (at most 100 samples).
std::vector<std::string> CollectDateSamples(const QString& path, ImportLineEnd lineEnd, const DateSampleRule& rule);
// The same from lines in memory.
std::vector<std::string> CollectDateSamples(const std::vector<ImportTextPiece>& text, const DateSampleRule& rule);
