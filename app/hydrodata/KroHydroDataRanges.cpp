// Recorded and missing date ranges of a data file, and its CSV export.
#include "hydrodata/TKroHydroDataFile.h"

#include "core/KroFileFunctions.h"
#include "core/TKroIniFile.h"

#include <QLocale>

namespace {
QString DateText(std::int32_t date) { return KroQDateFromDays(date).toString(QStringLiteral("yyyy.MM.dd")); }

QString Counted(int count, const char* word) {
    return QString::number(count) + QLatin1Char(' ') + QLatin1String(word) +
        (count == 1 ? QString() : QStringLiteral("s"));
}

// The system's short date format, with four-digit years.
QString CsvDateFormat() {
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy"))) format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}
} // namespace

QString RangeLengthText(std::int32_t firstDate, std::int32_t lastDate) {
    if (firstDate == lastDate) return QStringLiteral("1 day");
    QDate start = KroQDateFromDays(firstDate);
    const QDate last = KroQDateFromDays(lastDate);
    int years = 0;
    // A year ends on the day before the same date twelve months later
    // (29 February moves to 28 February).
    while (start.addYears(1).addDays(-1) <= last) {
        ++years;
        start = start.addYears(1);
    }
    const auto days = static_cast<int>(start.daysTo(last) + 1);
    QString text;
    if (years > 0) text = Counted(years, "year");
    if (days > 0) text += QLatin1Char(' ') + Counted(days, "day");
    return text.trimmed();
}

QStringList TKroHydroDataFile::MissingRanges() const {
    QStringList lines;
    for (size_t i = 1; i < records_.size(); ++i) {
        const std::int32_t before = records_[i - 1].FlowDate;
        const std::int32_t after = records_[i].FlowDate;
        if (after - before <= 1) continue;
        if (after - before == 2) {
            lines.append(DateText(before + 1) + QStringLiteral(" --> 1 day is missing "));
        } else {
            lines.append(DateText(before + 1) + QStringLiteral(" - ") + DateText(after - 1) + QStringLiteral(" --> ") +
                         RangeLengthText(before + 1, after - 1) + QStringLiteral(" are missing"));
        }
    }
    return lines;
}

QStringList TKroHydroDataFile::RecordedRanges() const {
    QStringList lines;
    size_t runStart = 0;
    for (size_t i = 0; i < records_.size(); ++i) {
        const bool runEnds = i + 1 == records_.size() || records_[i + 1].FlowDate - records_[i].FlowDate != 1;
        if (!runEnds) continue;
        const std::int32_t first = records_[runStart].FlowDate;
        const std::int32_t last = records_[i].FlowDate;
        if (first == last) {
            lines.append(DateText(first) + QStringLiteral(" --> 1 day is recorded"));
        } else {
            lines.append(DateText(first) + QStringLiteral(" - ") + DateText(last) + QStringLiteral(" --> ") +
                         RangeLengthText(first, last) + QStringLiteral(" are recorded"));
        }
        runStart = i + 1;
    }
    return lines;
}

void TKroHydroDataFile::ExportCsv(const QString& path) const {
    const QString format = CsvDateFormat();
    QByteArray text("Date,Flow\r\n");
    const std::vector<KroFlowRecord> ordered =
        activeIndex_ == KroDatasetIndex::KroDatasetIndexPrimary ? records_ : RecordsInOrder(activeIndex_);
    for (const KroFlowRecord& record : ordered) {
        text += KroQDateFromDays(record.FlowDate).toString(format).toUtf8();
        text += ',';
        text += TKroIniFile::FloatText(record.FlowRate).toLatin1();
        text += "\r\n";
    }
    WriteWholeFile(path, text);
}
