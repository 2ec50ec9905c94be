// The generic two-column import and the import of tables with named columns.
#include "hydrodata/KroImportGeneric.h"

#include "hydrodata/KroImportDates.h"
#include "hydrodata/KroImportLineReader.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// True when flow lies within 0.1 % of the marker, measured against the larger magnitude: for a
// marker of 999999, a flow of 999998.5 counts (0.5 / 999999 < 0.001) and one of 998000 does not.
// When both are 0 the scale is 0 and the answer is false.
bool IsMissingMarker(double flow, double marker) {
    const double scale = std::max(std::fabs(marker), std::fabs(flow));
    return scale != 0.0 && std::fabs(flow - marker) / scale < 0.001;
}

// "NA" and "NaN" are how scripting packages write a day without a value.
bool SaysNoValue(std::string_view text) {
    // The size tests turn the prefix comparison into an exact match without regard to case, so
    // "na" and "nan" count but "NAME" does not.
    return text.empty() || (text.size() == 2 && StartsWithNoCase(text, "NA")) ||
        (text.size() == 3 && StartsWithNoCase(text, "NAN"));
}

GenericLineRules DetectGenericRules(const QString& path, ImportLineEnd lineEnd, char separator, int dateColumn,
                                    int dropFirst, TKroMissingValue missing) {
    DateSampleRule rule;
    rule.separator = separator;
    rule.column = dateColumn;
    rule.dropFirst = dropFirst;
    const std::vector<std::string> samples = CollectDateSamples(path, lineEnd, rule);
    GenericLineRules rules;
    rules.separator = DetectDateSeparator(samples);
    rules.order = DetectDateOrder(samples, rules.separator);
    rules.missing = missing;
    return rules;
}

// A day that days.Add refuses goes to the report, which is raised only after the whole file, so
// the import goes on.
void AddGenericDay(ImportedDays& days, const ImportedDay& good, ImportReport& report, long lineNumber,
                   std::string_view line) {
    if (!days.Add(good.day, good.flow)) report.Add(QStringLiteral("Duplicate date ignored"), lineNumber, line);
}

// A line of column names ("date,flow", "Date<TAB>Q"): every field is a word, with a letter
// and without a digit, so that it cannot hold a date or a flow.
bool IsColumnNamesLine(const std::vector<std::string_view>& fields) {
    // A word needs at least one ASCII letter and no digit: "Q_cfs" is one, while "Q2" and "-" are
    // not.
    const auto isWord = [](std::string_view field) {
        const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
        const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
        return std::any_of(field.begin(), field.end(), isLetter) && std::none_of(field.begin(), field.end(), isDigit);
    };
    return !fields.empty() && std::all_of(fields.begin(), fields.end(), isWord);
}

// Null for a negative index or one past the last field. CheckGenericLine reads a null date as an
// unreadable date and a null flow as an unreadable flow.
const std::string_view* FieldAt(const std::vector<std::string_view>& fields, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < fields.size() ? &fields[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

} // namespace

std::optional<ImportedDay> CheckGenericLine(const GenericLineRules& rules, const std::string_view* dateText,
                                            const std::string_view* flowText, bool missingWord, ImportReport& report,
                                            long lineNumber, std::string_view line) {
    qint32 day = 0;
    // A date text of fewer than three characters reads as no date at all.
    const ImportDateError dateError =
        dateText ? ReadImportDate(*dateText, rules.order, rules.separator, day) : ImportDateError::TooShort;
    // The checks run date first, so a line with a bad date and a bad flow is reported once, for
    // its date. Only a date outside the record range gets its own text.
    if (dateError == ImportDateError::OutsideRecordRange) {
        report.Add(ImportDateErrorText(dateError, *dateText), lineNumber, line);
        return std::nullopt;
    }
    if (dateError != ImportDateError::None) {
        report.Add(QStringLiteral("Date not readable"), lineNumber, line);
        return std::nullopt;
    }
    // Tested after the date, so a line saying it has no value is reported as missing only when its
    // date is good.
    if (missingWord) {
        report.Add(QStringLiteral("Missing data record ignored"), lineNumber, line);
        return std::nullopt;
    }
    double flow = 0.0;
    if (!flowText || !rules.numbers.Read(*flowText, flow)) {
        report.Add(QStringLiteral("Flow value not readable"), lineNumber, line);
        return std::nullopt;
    }
    if (rules.missing != TKroMissingValue::UseAllData && IsMissingMarker(flow, MissingMarkerValue(rules.missing))) {
        report.Add(QStringLiteral("Missing data record ignored"), lineNumber, line);
        return std::nullopt;
    }
    // Zero is a usable flow; only values below it are refused.
    if (flow >= 0.0) return ImportedDay{day, flow};
    report.Add(QStringLiteral("Negative Flow value ignored"), lineNumber, line);
    return std::nullopt;
}

void ImportGeneric(ImportedDays& days, const QString& path, TKroMissingValue missing) {
    const ImportLineEnd lineEnd = DetectLineEnd(path);
    const char separator = DelimiterCharacter(DetectDelimiter(path, lineEnd));
    // Date column 0 and flow column 1 are fixed. The line end is found first because the delimiter
    // detection and the date sampling both read lines with it.
    const GenericLineRules rules = DetectGenericRules(path, lineEnd, separator, 0, 2, missing);
    ImportReport report;
    ImportLineReader reader(path, lineEnd);
    std::vector<std::string_view> fields;
    std::string_view line;
    while (reader.ReadLine(line) >= 0) {
        SplitImportFields(line, separator, fields);
        if (fields.empty() && TrimImportText(line).empty()) continue; // a blank line holds nothing to lose
        const long lineNumber = reader.LineNumber();
        // The line number counts blank lines too, so a header is passed over only when it is the
        // file's very first line. Anywhere else it is reported as an unreadable date.
        if (lineNumber == 1 && IsColumnNamesLine(fields)) continue; // the header, not a day
        if (const auto good =
                CheckGenericLine(rules, FieldAt(fields, 0), FieldAt(fields, 1), false, report, lineNumber, line))
            AddGenericDay(days, *good, report, lineNumber, line);
    }
    // Raised only after the last line, so every usable day is already in days.
    report.RaiseIfAny();
}

void ImportGenericTable(ImportedDays& days, const QString& path, TKroMissingValue missing,
                        const ImportTableColumns& columns) {
    const ImportLineEnd lineEnd = DetectLineEnd(path);
    const GenericLineRules rules = DetectGenericRules(path, lineEnd, columns.separator, columns.dateColumn, 1, missing);
    ImportReport report;
    ImportLineReader reader(path, lineEnd);
    std::vector<std::string_view> fields;
    std::string_view line;
    // The first line is skipped without being tested. On an empty file both reads return -1 and
    // nothing is added.
    reader.ReadLine(line); // the column names
    while (reader.ReadLine(line) >= 0) {
        SplitImportFields(line, columns.separator, fields);
        if (fields.empty() && TrimImportText(line).empty()) continue;
        const long lineNumber = reader.LineNumber();
        const std::string_view* flowText = FieldAt(fields, columns.flowColumn);
        // A line too short for the flow column counts as saying no value. With a good date it is
        // reported as missing data rather than as an unreadable flow.
        const bool noValue = !flowText || SaysNoValue(*flowText);
        if (const auto good = CheckGenericLine(rules, FieldAt(fields, columns.dateColumn), flowText, noValue, report,
                                               lineNumber, line))
            AddGenericDay(days, *good, report, lineNumber, line);
    }
    report.RaiseIfAny();
}
