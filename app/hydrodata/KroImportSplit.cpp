// Splitting multi-gauge files into temporary gauge files, in one pass.
#include "hydrodata/KroImportSplit.h"

#include "core/KroErrors.h"
#include "hydrodata/KroImportDates.h"
#include "hydrodata/KroImportDetect.h"
#include "hydrodata/KroImportFields.h"
#include "hydrodata/KroImportGeneric.h"
#include "hydrodata/KroImportLineReader.h"

#include <QDir>
#include <QFile>
#include <charconv>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

constexpr std::size_t WriteBufferSize = 256 * 1024;

QString GaugeFilePath(const QString& folder, const QString& gauge) {
    return folder + QLatin1Char('/') + gauge + QStringLiteral(".krt");
}

// Writes lines to the file of the current gauge; only one file is open at a time.
class GaugeFileWriter {
public:
    explicit GaugeFileWriter(ImportGaugeFiles& files, const QString& folder) : files_(files), folder_(folder) {}
    ~GaugeFileWriter() { Close(); }
    GaugeFileWriter(const GaugeFileWriter&) = delete;
    GaugeFileWriter& operator=(const GaugeFileWriter&) = delete;

    // Makes `gauge` current; true when its file was created just now.
    bool Switch(std::string_view gauge) {
        if (file_ && gauge == current_) return false;
        Close();
        current_.assign(gauge);
        const QString name = QString::fromLatin1(current_.data(), static_cast<qsizetype>(current_.size()));
        const bool created = known_.insert(current_).second;
        const QString path = GaugeFilePath(folder_, name);
        if (created) files_.Append(name); // listed first, so that it is removed even when opening fails
        file_ = std::fopen(QFile::encodeName(path).constData(), created ? "wb" : "ab");
        if (!file_) throw EImportException({QStringLiteral("Unable to create the temporary file ") + path});
        std::setvbuf(file_, nullptr, _IOFBF, WriteBufferSize);
        return created;
    }

    void WriteLine(std::string_view text) {
        if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fwrite("\r\n", 1, 2, file_) != 2)
            throw EImportException(
                {QStringLiteral("Unable to write the temporary file for gauge ") + QString::fromStdString(current_)});
    }

    void Finish() {
        if (file_ && std::fclose(file_) != 0) {
            file_ = nullptr;
            throw EImportException(
                {QStringLiteral("Unable to write the temporary file for gauge ") + QString::fromStdString(current_)});
        }
        file_ = nullptr;
    }

private:
    void Close() {
        if (file_) std::fclose(file_);
        file_ = nullptr;
    }

    ImportGaugeFiles& files_;
    QString folder_;
    std::FILE* file_ = nullptr;
    std::string current_;
    std::unordered_set<std::string> known_;
};

// The second tab-separated field of a line.
std::string_view SecondField(std::string_view line) {
    const std::size_t first = line.find('\t');
    if (first == std::string_view::npos) return {};
    const std::size_t second = line.find('\t', first + 1);
    const std::size_t length = second == std::string_view::npos ? std::string_view::npos : second - first - 1;
    return TrimImportText(line.substr(first + 1, length));
}

QString BadGaugeText(std::string_view gauge) {
    return QStringLiteral(
               "The gauge number '%1' cannot name a file: only letters, digits, \"-\" and \"_\" are "
               "accepted")
        .arg(QuotedImportLine(gauge));
}

ImportGaugeFiles SplitUsgsLayout(const QString& path, const QString& hydroDirectory, bool withHeaderLines) {
    ImportGaugeFiles files(hydroDirectory);
    GaugeFileWriter writer(files, hydroDirectory);
    ImportLineReader reader(path);
    std::string linesAbove[2]; // the last two lines that were not data lines
    std::string_view line;
    while (reader.ReadLine(line) >= 0) {
        if (line.size() <= 4 || line.substr(0, 4) != "USGS") {
            if (withHeaderLines) {
                linesAbove[0].swap(linesAbove[1]);
                linesAbove[1].assign(line);
            }
            continue;
        }
        const std::string_view gauge = SecondField(line);
        if (!IsValidGaugeId(gauge)) ThrowImportLineError(BadGaugeText(gauge), reader.LineNumber(), line);
        if (writer.Switch(gauge) && withHeaderLines) {
            writer.WriteLine(linesAbove[0]);
            writer.WriteLine(linesAbove[1]);
        }
        writer.WriteLine(line);
    }
    writer.Finish();
    return files;
}

} // namespace

ImportGaugeFiles::~ImportGaugeFiles() {
    for (const QString& gauge : gauges_) QFile::remove(PathOf(gauge));
}

ImportGaugeFiles::ImportGaugeFiles(ImportGaugeFiles&& other) noexcept
    : folder_(std::move(other.folder_)), gauges_(std::move(other.gauges_)) {
    other.gauges_.clear();
}

QString ImportGaugeFiles::PathOf(const QString& gauge) const { return GaugeFilePath(folder_, gauge); }

ImportGaugeFiles SplitUsgs(const QString& path, const QString& hydroDirectory) {
    return SplitUsgsLayout(path, hydroDirectory, false);
}

ImportGaugeFiles SplitUsgsRdb(const QString& path, const QString& hydroDirectory) {
    return SplitUsgsLayout(path, hydroDirectory, true);
}

ImportGaugeFiles SplitGenericBatch(const QString& path, TKroMissingValue missing, const QString& hydroDirectory,
                                   ImportReport& report) {
    const ImportLineEnd lineEnd = DetectLineEnd(path);
    const char separator = DelimiterCharacter(DetectDelimiter(path, lineEnd));
    DateSampleRule sampleRule;
    sampleRule.separator = separator;
    sampleRule.column = 1;
    sampleRule.dropFirst = 2;
    const std::vector<std::string> samples = CollectDateSamples(path, lineEnd, sampleRule);
    GenericLineRules rules;
    rules.separator = DetectDateSeparator(samples);
    rules.order = DetectDateOrder(samples, rules.separator);
    rules.missing = missing;

    ImportGaugeFiles files(hydroDirectory);
    GaugeFileWriter writer(files, hydroDirectory);
    ImportLineReader reader(path, lineEnd);
    std::vector<std::string_view> fields;
    std::string_view line;
    std::string output;
    reader.ReadLine(line); // the "BATCH" line
    while (reader.ReadLine(line) >= 0) {
        SplitImportFields(line, separator, fields);
        if (fields.empty()) continue; // a blank line
        const long lineNumber = reader.LineNumber();
        const auto good = CheckGenericLine(rules, fields.size() > 1 ? &fields[1] : nullptr,
                                           fields.size() > 2 ? &fields[2] : nullptr, false, report, lineNumber, line);
        if (!good) continue;
        if (!IsValidGaugeId(fields[0])) {
            report.Add(BadGaugeText(fields[0]), lineNumber, line);
            continue;
        }
        char flowText[40];
        const auto written = std::to_chars(flowText, flowText + sizeof flowText, good->flow);
        output.assign("USGS\t");
        output.append(fields[0]);
        output.append("\t");
        output.append(ImportIsoDate(good->day));
        output.append("\t");
        output.append(flowText, written.ptr);
        output.append("\t");
        writer.Switch(fields[0]);
        writer.WriteLine(output);
    }
    writer.Finish();
    return files;
}
