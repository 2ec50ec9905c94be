// The two USGS importers: one pass over the file, stopping after the gauge's block.
#include "hydrodata/KroImportUsgs.h"

#include "hydrodata/KroImportDates.h"
#include "hydrodata/KroImportDetect.h"
#include "hydrodata/KroImportFields.h"
#include "hydrodata/KroImportLineReader.h"
#include "hydrodata/KroImportReport.h"
#include "hydrodata/KroImportTextLines.h"

#include <string>
#include <vector>

namespace {

constexpr int UsgsDateField = 2; // counted from 0
constexpr int UsgsFlowField = 3;

// The date format of the gauge's lines, found from their date fields.
struct UsgsDateFormat {
    TKroDateSeparator separator = TKroDateSeparator::Dash;
    TKroDateOrder order = TKroDateOrder::YearMonthDay;
};

// Dates are sampled from tab field 2, and only from lines that start with "USGS".
DateSampleRule UsgsDateSampleRule() {
    DateSampleRule rule;
    rule.separator = '\t';
    rule.column = UsgsDateField;
    rule.usgsLinesOnly = true;
    return rule;
}

UsgsDateFormat DetectUsgsDateFormat(const std::vector<std::string>& samples) {
    UsgsDateFormat format;
    format.separator = DetectDateSeparator(samples);
    format.order = DetectDateOrder(samples, format.separator);
    return format;
}

// "USGS", or "USGS" + tab + gauge; with a gauge the gauge field must end there.
class UsgsLineMatcher {
public:
    explicit UsgsLineMatcher(const QString& gauge) {
        prefix_ = "USGS";
        // With an empty gauge, every line starting with "USGS" matches. The first such block in
        // the file is then read, whatever gauge it holds.
        if (!gauge.isEmpty()) {
            prefix_ += '\t';
            prefix_ += gauge.toLatin1().toStdString();
            whole_ = true;
        }
    }
    bool Matches(std::string_view line) const {
        if (!StartsWithNoCase(line, prefix_)) return false;
        // The gauge field must end right after the prefix. For gauge "0123", a line for "01234"
        // fails, because the next character is '4'. A '\r' is accepted, so a line still holding
        // its CR matches.
        if (!whole_ || line.size() == prefix_.size()) return true;
        const char next = line[prefix_.size()];
        return next == '\t' || next == ' ' || next == '\r';
    }

private:
    std::string prefix_;
    bool whole_ = false;
};

qint32 ReadUsgsDate(std::string_view text, const UsgsDateFormat& format, long lineNumber, std::string_view line) {
    qint32 day = 0;
    const ImportDateError error = ReadImportDate(text, format.order, format.separator, day);
    if (error != ImportDateError::None) ThrowImportLineError(ImportDateErrorText(error, text), lineNumber, line);
    return day;
}

void AddUsgsDay(ImportedDays& days, qint32 day, double flow, long lineNumber, std::string_view line) {
    // ImportedDays::Add also refuses days outside the record range, so such a date gets the same
    // "appears more than once" message.
    if (!days.Add(day, flow))
        ThrowImportLineError(
            QStringLiteral("The date %1 appears more than once").arg(QString::fromStdString(ImportIsoDate(day))),
            lineNumber, line);
}

bool IsPlainNumber(std::string_view text) {
    // Only digits and dots count. A sign, a blank or any letter makes the field no number, and the
    // caller then skips the row as a day without a value.
    if (text.empty()) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || c == '.')) return false;
    return true;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The daily mean discharge column of an RDB column-name line, or -1.
int FindRdbFlowColumn(const std::vector<std::string_view>& names) {
    int column = -1;
    for (int i = 0; i < static_cast<int>(names.size()); ++i)
        if (EndsWith(names[static_cast<std::size_t>(i)], "00060_00003")) column = i;
    return column;
}

// The older layout's block of lines of the gauge, from a file or from memory.
template <typename Lines>
void ReadUsgsLines(ImportedDays& days, Lines& reader, const UsgsDateFormat& format, const QString& gauge) {
    const UsgsLineMatcher matcher(gauge);
    const ImportNumberReader numbers;
    std::vector<std::string_view> fields;
    std::string_view line;
    bool inBlock = false;
    while (reader.ReadLine(line) >= 0) {
        // Lines before the block are skipped. The first non-matching line after the block ends the
        // read, so a later block of the same gauge is never read.
        if (!matcher.Matches(line)) {
            if (inBlock) break;
            continue;
        }
        inBlock = true;
        const long lineNumber = reader.LineNumber();
        SplitImportFields(line, '\t', fields);
        if (fields.size() <= static_cast<std::size_t>(UsgsDateField))
            ThrowImportLineError(QStringLiteral("The line holds no date"), lineNumber, line);
        const qint32 day = ReadUsgsDate(fields[UsgsDateField], format, lineNumber, line);
        // The date of such a line is still checked, but nothing is added.
        if (fields.size() <= static_cast<std::size_t>(UsgsFlowField) || fields[UsgsFlowField].empty())
            continue; // a day without a value
        double flow = 0.0;
        if (!numbers.Read(fields[UsgsFlowField], flow))
            ThrowImportLineError(
                QStringLiteral("'%1' is not a valid flow value").arg(ImportLineText(fields[UsgsFlowField])), lineNumber,
                line);
        AddUsgsDay(days, day, flow, lineNumber, line);
    }
}

// The RDB layout's block of rows of the gauge, from a file or from memory.
template <typename Lines>
void ReadUsgsRdbLines(ImportedDays& days, Lines& reader, const UsgsDateFormat& format, const QString& gauge,
                      bool& provisional) {
    const UsgsLineMatcher matcher(gauge);
    const ImportNumberReader numbers;
    std::vector<std::string_view> fields;
    std::string_view line;
    std::string linesAbove[2]; // the two lines before the current one, until the block starts
    bool inBlock = false;
    int flowColumn = -1;
    std::size_t columnCount = 0;
    while (reader.ReadLine(line) >= 0) {
        if (!matcher.Matches(line)) {
            if (inBlock) break;
            // At the first data line, linesAbove[0] holds the column-name line and linesAbove[1]
            // the line just above the data.
            linesAbove[0] = linesAbove[1];
            linesAbove[1].assign(line);
            continue;
        }
        const long lineNumber = reader.LineNumber();
        if (!inBlock) {
            inBlock = true;
            // The column names come from the line two above the first data line. Their count is
            // the number of fields every row must reach.
            SplitRdbFields(linesAbove[0], fields);
            columnCount = fields.size();
            flowColumn = FindRdbFlowColumn(fields);
            if (flowColumn < 0)
                ThrowImportLineError(QStringLiteral("No daily mean discharge column (a name ending in 00060_00003) "
                                                    "in the column names: ") +
                                         QuotedImportLine(linesAbove[0]),
                                     lineNumber, line);
        }
        SplitRdbFields(line, fields);
        // Every row has a field per column; fewer is a row cut short, as a torn download leaves
        // its last one: the record would silently end there.
        if (fields.size() < columnCount)
            ThrowImportLineError(QStringLiteral("The line is cut short: it has %1 of the %2 fields that the column "
                                                "names announce (an incomplete download?)")
                                     .arg(fields.size())
                                     .arg(columnCount),
                                 lineNumber, line);
        if (fields.size() <= static_cast<std::size_t>(UsgsDateField))
            ThrowImportLineError(QStringLiteral("The line holds no date"), lineNumber, line);
        const auto flowAt = static_cast<std::size_t>(flowColumn);
        // The field after the flow column is taken as its code. Any 'P' or 'p' sets provisional.
        // It is never cleared here, so a true value from the caller stays true.
        if (flowAt + 1 < fields.size()) {
            const std::string_view code = fields[flowAt + 1];
            for (const char c : code) provisional = provisional || c == 'P' || c == 'p';
        }
        // This test comes before the date is read, so the date of a row without a plain numeric
        // value is never checked.
        if (flowAt >= fields.size() || !IsPlainNumber(fields[flowAt])) continue; // no value on this day
        const qint32 day = ReadUsgsDate(fields[UsgsDateField], format, lineNumber, line);
        double flow = 0.0;
        if (!numbers.Read(fields[flowAt], flow))
            ThrowImportLineError(QStringLiteral("'%1' is not a valid flow value").arg(ImportLineText(fields[flowAt])),
                                 lineNumber, line);
        AddUsgsDay(days, day, flow, lineNumber, line);
    }
}

} // namespace

void ImportUsgs(ImportedDays& days, const QString& path, const QString& gauge) {
    // The line end and the date samples are taken from the file before the reading pass. A 'P' in
    // an RDB code makes the data count as provisional only in the RDB importers.
    const ImportLineEnd lineEnd = DetectLineEnd(path);
    const UsgsDateFormat format = DetectUsgsDateFormat(CollectDateSamples(path, lineEnd, UsgsDateSampleRule()));
    ImportLineReader reader(path, lineEnd);
    ReadUsgsLines(days, reader, format, gauge);
}

void ImportUsgsBlock(ImportedDays& days, const std::vector<ImportTextPiece>& text, const QString& gauge) {
    // Same as ImportUsgs, except that the date samples and the lines come from the pieces in
    // memory. The pieces' text must stay alive during the call.
    const UsgsDateFormat format = DetectUsgsDateFormat(CollectDateSamples(text, UsgsDateSampleRule()));
    ImportTextLines lines(text);
    ReadUsgsLines(days, lines, format, gauge);
}

void ImportUsgsRdb(ImportedDays& days, const QString& path, const QString& gauge, bool& provisional) {
    const ImportLineEnd lineEnd = DetectLineEnd(path);
    const UsgsDateFormat format = DetectUsgsDateFormat(CollectDateSamples(path, lineEnd, UsgsDateSampleRule()));
    ImportLineReader reader(path, lineEnd);
    // `provisional` is only ever set to true here, so the caller must start it at false to learn
    // whether any row was marked.
    ReadUsgsRdbLines(days, reader, format, gauge, provisional);
}

void ImportUsgsRdbBlock(ImportedDays& days, const std::vector<ImportTextPiece>& text, const QString& gauge,
                        bool& provisional) {
    // Like ImportUsgsRdb, over pieces in memory. A block made by SplitUsgsRdb starts with the
    // gauge's two header lines, so the column names are found as they would be in the file.
    const UsgsDateFormat format = DetectUsgsDateFormat(CollectDateSamples(text, UsgsDateSampleRule()));
    ImportTextLines lines(text);
    ReadUsgsRdbLines(days, lines, format, gauge, provisional);
}
