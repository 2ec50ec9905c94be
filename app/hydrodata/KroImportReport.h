// The report of an import: lines that could not be used, each with its number
// and text, raised at the end as an EImportException carrying the report lines.
#pragma once

#include <QString>
#include <QStringList>
#include <string_view>

class ImportReport {
public:
    // Reports beyond this many are counted but not listed, so that a file of garbage
    // cannot fill the memory with its own text.
    static constexpr int MaxListedReports = 1000;
    // Longest piece of a line quoted in a report.
    static constexpr int MaxQuotedLineLength = 1024;

    // Adds message + " at line # " + number and "Line reads: " + the line.
    void Add(const QString& message, long lineNumber, std::string_view line);

    bool Empty() const { return reportCount_ == 0; }
    int ReportCount() const { return reportCount_; }

    // The report lines, with a closing line when some reports were not listed.
    QStringList Lines() const;

    // Raises EImportException with the report lines when there is anything to report.
    void RaiseIfAny() const;

private:
    QStringList lines_;
    int reportCount_ = 0;
};

// The line of a file quoted in a report, cut to a readable length.
QString QuotedImportLine(std::string_view line);

// Stops an import at a line of a USGS file: the error's message, "Occurred on or near
// line # " + number and "Line reads: " + the line.
[[noreturn]] void ThrowImportLineError(const QString& message, long lineNumber, std::string_view line);
