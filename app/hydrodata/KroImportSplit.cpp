// Splitting multi-gauge files into gauge blocks in memory, in one pass.
#include "hydrodata/KroImportSplit.h"

#include "core/KroErrors.h"
#include "hydrodata/KroImportDates.h"
#include "hydrodata/KroImportDetect.h"
#include "hydrodata/KroImportFields.h"
#include "hydrodata/KroImportGeneric.h"
#include "hydrodata/KroImportLineReader.h"

#include <QFile>
#include <charconv>
#include <string>
#include <vector>

namespace {

// The second tab-separated field of a line.
std::string_view SecondField(std::string_view line) {
    // Gives an empty view when the line has no tab. Without a second tab the field runs to the end
    // of the line. "USGS\t01234\t2001-01-01" gives "01234", trimmed.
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

// Makes one pass through the file. For data lines only offsets and lengths are kept, and ReadLines
// reads their text back later. A line of four characters or fewer, or one not starting with
// "USGS", belongs to no gauge.
ImportGaugeBlocks SplitUsgsLayout(const QString& path, bool withHeaderLines) {
    ImportLineReader reader(path);
    ImportGaugeBlocks blocks(path, reader.LineEnd());
    std::string linesAbove[2]; // the last two lines that were not data lines
    std::string_view line;
    while (reader.ReadLine(line) >= 0) {
        if (line.size() <= 4 || line.substr(0, 4) != "USGS") {
            // Such a line ends the current run. The gauge's next data line then starts a new run
            // instead of stretching the old one over this line.
            blocks.EndRun();
            if (withHeaderLines) {
                // The swap followed by assign keeps the two latest non-data lines, the older one
                // in linesAbove[0]. For RDB these are the column-name and format lines.
                linesAbove[0].swap(linesAbove[1]);
                linesAbove[1].assign(line);
            }
            continue;
        }
        const std::string_view gauge = SecondField(line);
        if (!blocks.IsCurrent(gauge)) { // the current gauge was checked at its block's first line
            if (!IsValidGaugeId(gauge)) ThrowImportLineError(BadGaugeText(gauge), reader.LineNumber(), line);
            // Only a gauge seen for the first time gets the two header lines. A gauge coming back
            // after another gauge's lines gets only its data lines.
            if (blocks.Switch(gauge) && withHeaderLines) {
                blocks.AddLine(linesAbove[0]);
                blocks.AddLine(linesAbove[1]);
            }
        }
        // line.size() leaves out the line end. When the next line of the gauge extends this run,
        // AddFileLine measures from the run's start, so the line ends between lines fall inside
        // the run.
        blocks.AddFileLine(reader.LineOffset(), line.size());
    }
    return blocks;
}

} // namespace

bool ImportGaugeBlocks::Switch(std::string_view gauge) {
    if (IsCurrent(gauge)) return false;
    currentGauge_.assign(gauge);
    // try_emplace gives a new gauge the index of the block about to be pushed, and an existing
    // gauge keeps its own index. current_ is taken after emplace_back, because growing blocks_ can
    // move the blocks.
    const auto [at, created] = indexOf_.try_emplace(currentGauge_, blocks_.size());
    if (created) {
        gauges_.append(QString::fromLatin1(gauge.data(), static_cast<qsizetype>(gauge.size())));
        blocks_.emplace_back();
    }
    current_ = &blocks_[at->second];
    // Every switch starts a new run, because the lines between this gauge's previous line and the
    // next one belong to another gauge.
    runContinues_ = false;
    return created;
}

void ImportGaugeBlocks::AddLine(std::string_view line) {
    // When read back, kept lines come before all runs, whatever order they were added in.
    current_->kept.append(line);
    current_->kept.push_back('\n');
}

void ImportGaugeBlocks::AddFileLine(std::uint64_t offset, std::size_t length) {
    // For example, a run at offset 100 of length 40, followed by a line at 142 of length 38 (after
    // a CRLF), becomes length 142 + 38 - 100 = 80.
    if (runContinues_)
        current_->runs.back().length = offset + length - current_->runs.back().offset;
    else
        current_->runs.push_back({offset, length});
    runContinues_ = true;
}

const std::vector<ImportTextPiece>& ImportGaugeBlocks::Lines(qsizetype index) {
    ReadLines(index, text_);
    return text_.pieces;
}

// The kept text becomes one piece, ending with LF. Each run becomes a further piece, ending with
// the file's line end. All runs share one buffer sized to their total, so the views stay valid
// while `into` is neither reused nor destroyed.
void ImportGaugeBlocks::ReadLines(qsizetype index, Text& into) const {
    const Gauge& gauge = blocks_[static_cast<std::size_t>(index)];
    into.pieces.clear();
    if (!gauge.kept.empty()) // without its last LF: the piece ends with its last line
        into.pieces.push_back({std::string_view(gauge.kept).substr(0, gauge.kept.size() - 1), ImportLineEnd::LineFeed});
    if (gauge.runs.empty()) return;
    std::uint64_t total = 0;
    for (const Run& run : gauge.runs) total += run.length;
    // Sizing the buffer once before reading keeps `at` and the earlier views valid. Growing it
    // inside the loop could move the text under them.
    into.buffer.resize(total);
    QFile file(path_);
    const auto changed = [&] {
        return EImportException({QStringLiteral("The file ") + path_ +
                                 QStringLiteral(" could not be read again; was it changed during the import?")});
    };
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) throw changed();
    char* at = into.buffer.data();
    for (const Run& run : gauge.runs) {
        const auto length = static_cast<qint64>(run.length);
        // A failed seek or a short read means the file no longer matches the offsets recorded
        // during the split.
        if (!file.seek(static_cast<qint64>(run.offset)) || file.read(at, length) != length) throw changed();
        into.pieces.push_back({std::string_view(at, run.length), lineEnd_});
        at += run.length;
    }
}

ImportGaugeBlocks SplitUsgs(const QString& path) { return SplitUsgsLayout(path, false); }

ImportGaugeBlocks SplitUsgsRdb(const QString& path) { return SplitUsgsLayout(path, true); }

ImportGaugeBlocks SplitGenericBatch(const QString& path, TKroMissingValue missing, ImportReport& report) {
    // The line end, the field separator and the date format are found once for the whole file.
    // Every gauge's lines are then checked with the same rules.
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

    ImportGaugeBlocks blocks(path, lineEnd);
    ImportLineReader reader(path, lineEnd);
    std::vector<std::string_view> fields;
    std::string_view line;
    std::string output;
    // The first line is read and dropped without any check.
    reader.ReadLine(line); // the "BATCH" line
    while (reader.ReadLine(line) >= 0) {
        SplitImportFields(line, separator, fields);
        if (fields.empty()) continue; // a blank line
        const long lineNumber = reader.LineNumber();
        // A missing date or flow field is passed as null so that CheckGenericLine can judge the
        // line. When it returns nothing the line is skipped.
        const auto good = CheckGenericLine(rules, fields.size() > 1 ? &fields[1] : nullptr,
                                           fields.size() > 2 ? &fields[2] : nullptr, false, report, lineNumber, line);
        if (!good) continue;
        if (!IsValidGaugeId(fields[0])) {
            report.Add(BadGaugeText(fields[0]), lineNumber, line);
            continue;
        }
        char flowText[40];
        // std::to_chars with no format writes the shortest text that reads back as the same
        // double.
        const auto written = std::to_chars(flowText, flowText + sizeof flowText, good->flow);
        // A good line is rewritten as "USGS", gauge, ISO date and flow, each followed by a tab.
        // This puts the date in field 2 and the flow in field 3, as ImportUsgsBlock reads them.
        // The line is kept in memory, not as a file run.
        output.assign("USGS\t");
        output.append(fields[0]);
        output.append("\t");
        output.append(ImportIsoDate(good->day));
        output.append("\t");
        output.append(flowText, written.ptr);
        output.append("\t");
        blocks.Switch(fields[0]);
        blocks.AddLine(output);
    }
    return blocks;
}
