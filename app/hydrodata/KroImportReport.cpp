// Collecting and raising import reports.
#include "hydrodata/KroImportReport.h"

#include "core/KroErrors.h"
#include "hydrodata/KroImportFields.h"

// A line up to MaxQuotedLineLength is quoted whole. A longer one keeps its first 1024 characters
// and gives its full length: a 5000-character line becomes its first 1024 characters, then " ...
// (5000 characters)".
QString QuotedImportLine(std::string_view line) {
    if (line.size() <= static_cast<std::size_t>(ImportReport::MaxQuotedLineLength)) return ImportLineText(line);
    return ImportLineText(line.substr(0, ImportReport::MaxQuotedLineLength)) +
        QStringLiteral(" ... (%1 characters)").arg(line.size());
}

void ImportReport::Add(const QString& message, long lineNumber, std::string_view line) {
    ++reportCount_;
    // The count keeps growing past the limit so that Lines can say how many reports were left out.
    // The 1001st report and later ones add no text.
    if (reportCount_ > MaxListedReports) return;
    lines_.append(message + QStringLiteral(" at line # ") + QString::number(lineNumber));
    lines_.append(QStringLiteral("Line reads: ") + QuotedImportLine(line));
}

QStringList ImportReport::Lines() const {
    QStringList lines = lines_;
    // For example, 1500 reports list 1000 pairs of lines, then close with "500 more lines could
    // not be imported and are not listed."
    if (reportCount_ > MaxListedReports)
        lines.append(QStringLiteral("%1 more lines could not be imported and are not listed.")
                         .arg(reportCount_ - MaxListedReports));
    return lines;
}

void ImportReport::RaiseIfAny() const {
    if (!Empty()) throw EImportException(Lines());
}

void ThrowImportLineError(const QString& message, long lineNumber, std::string_view line) {
    throw EImportException({message, QStringLiteral("Occurred on or near line # ") + QString::number(lineNumber),
                            QStringLiteral("Line reads: ") + QuotedImportLine(line)});
}
