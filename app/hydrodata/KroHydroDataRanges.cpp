// Recorded and missing date ranges of a data file, and its CSV export.
#include "hydrodata/TKroHydroDataFile.h"

#include "core/KroFileFunctions.h"
#include "core/TKroIniFile.h"

#include <QLocale>
#include <algorithm>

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

// The day a whole number of years after start, as adding one year at a time
// gives it: 29 February becomes 28 February with the first year and stays so.
QDate YearsAfter(const QDate& start, int years) {
    if (years > 0 && start.month() == 2 && start.day() == 29) return QDate(start.year() + years, 2, 28);
    return start.addYears(years);
}

QString RangeLengthText(std::int32_t firstDate, std::int32_t lastDate) {
    if (firstDate == lastDate) return QStringLiteral("1 day");
    const QDate first = KroQDateFromDays(firstDate);
    const QDate last = KroQDateFromDays(lastDate);
    // A year ends on the day before the same date twelve months later. The
    // count is found from the years between the dates, not year by year.
    int years = std::max(0, last.year() - first.year() + 1);
    while (years > 0 && YearsAfter(first, years).addDays(-1) > last) --years;
    const QDate start = YearsAfter(first, years);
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
        const std::int64_t gap = std::int64_t{after} - before;
        if (gap <= 1) continue;
        if (gap == 2) {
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
        const bool runEnds =
            i + 1 == records_.size() || std::int64_t{records_[i + 1].FlowDate} - records_[i].FlowDate != 1;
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
