// Detection of file kind, column delimiter and date samples.
#include "hydrodata/KroImportDetect.h"

#include "core/KroErrors.h"
#include "hydrodata/KroImportFields.h"
#include "hydrodata/KroImportTextLines.h"

#include <algorithm>

namespace {

// Caps the lines read for kind detection and for samples taken from lines that are not USGS-only.
constexpr int MaxDetectionLines = 100;
constexpr std::size_t MaxDateSamples = 100;
// In USGS-only sampling, other lines do not stop the scan, so it is capped by line count instead.
constexpr long MaxUsgsSampleScanLines = 100000;

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The header of an RDB file names its sites: "# Data for the following 2 site(s) are
// contained in this file"; older files say "... following stations is contained ...".
bool IsRdbSiteListLine(std::string_view line) {
    // Both phrases must appear in the same line, which matches either wording of the site list.
    return Contains(line, "# Data for the following") && Contains(line, "contained in this file");
}

bool IsDigitsOnly(std::string_view text) {
    // An empty text is not digits-only, so a format field needs at least one digit before its type
    // letter.
    if (text.empty()) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The column-name line an RDB file begins with once its "#" lines are removed.
bool IsRdbColumnLine(std::string_view line) { return line.substr(0, 10) == "agency_cd\t"; }

// The RDB format line under the column names: a width and a type letter per column ("5s", "20d", "14n").
bool IsRdbFormatLine(std::string_view line) {
    // Needs at least three fields, each one digits plus s, d or n: "5s<TAB>15s<TAB>20d" passes,
    // and any field such as "x" fails.
    std::vector<std::string_view> fields;
    SplitRdbFields(line, fields);
    return fields.size() >= 3 && std::all_of(fields.begin(), fields.end(), [](std::string_view field) {
               if (field.size() < 2) return false;
               const char type = field.back();
               return (type == 's' || type == 'd' || type == 'n') && IsDigitsOnly(field.substr(0, field.size() - 1));
           });
}

// A comment-less RDB file holds several gauges when its rows name more than one site.
TKroImportKind KindOfBareRdb(ImportLineReader& reader) {
    // Reading goes on from where DetectImportKind stopped and scans the rest of the file. If the
    // first USGS row has no site field, firstSite stays empty and the next row's site becomes the
    // first.
    std::string_view line;
    std::string firstSite;
    std::vector<std::string_view> fields;
    while (reader.ReadLine(line) >= 0) {
        if (line.substr(0, 5) != "USGS\t") continue;
        SplitRdbFields(line, fields);
        const std::string_view site = fields.size() > 1 ? fields[1] : std::string_view();
        if (firstSite.empty())
            firstSite.assign(site);
        else if (site != firstSite)
            return TKroImportKind::UsgsRdbMultiGauge;
    }
    return TKroImportKind::UsgsRdb;
}

bool IsSeparatorCharacter(char c) { return c == ',' || c == '\t' || c == ';' || c == ' '; }

// Kind 2 or 3 from the first line: only years between 1800 and 2999 make a pre-version-7 table.
TKroImportKind KindFromFirstLine(std::string_view line) {
    // Every field must be at most four digits with no sign, from 1800 to 2999: "1990,1991" is a
    // table of the old kind, "1990 x" is Generic, and a line of separators only is NotRecognised.
    line = TrimImportText(line);
    bool anyField = false;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsSeparatorCharacter(line[at])) ++at;
        if (at >= line.size()) break;
        std::size_t end = at;
        while (end < line.size() && !IsSeparatorCharacter(line[end])) ++end;
        const std::string_view field = line.substr(at, end - at);
        anyField = true;
        int year = 0;
        if (!IsDigitsOnly(field) || field.size() > 4 || !ReadImportInteger(field, year) || year < 1800 || year > 2999)
            return TKroImportKind::Generic;
        at = end;
    }
    return anyField ? TKroImportKind::PreVersion7Dat : TKroImportKind::NotRecognised;
}

// Only ASCII letters change case, and other bytes are kept.
std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool NamesDateColumn(std::string_view name) {
    const std::string lower = LowerAscii(name);
    // The comparison is exact apart from case, so "Date" and "DATETIME" match but "date_time" does
    // not.
    return lower == "date" || lower == "datetime";
}

bool NamesDischargeColumn(std::string_view name) {
    const std::string lower = LowerAscii(name);
    // A match is a name ending in "00060_00003", the name "q" or "value", or a name containing
    // "flow" or "discharge", such as "Flow_cfs".
    return EndsWith(lower, "00060_00003") || lower == "q" || lower == "value" || Contains(lower, "flow") ||
        Contains(lower, "discharge");
}

} // namespace

TKroImportKind DetectImportKind(const QString& path) {
    ImportLineReader reader(path);
    std::string_view line;
    std::string firstLine;
    bool rdb = false;
    // A "#  USGS" or "#    USGS" line makes the next line decide between one gauge and several.
    // rdb, set by an earlier site-list line, chooses between the RDB kinds and the plain ones.
    enum class Pending { None, OlderSiteLine, RdbSiteLine } pending = Pending::None;
    auto decided = [&](bool oneGauge) {
        if (rdb) return oneGauge ? TKroImportKind::UsgsRdb : TKroImportKind::UsgsRdbMultiGauge;
        return oneGauge ? TKroImportKind::Usgs : TKroImportKind::UsgsMultiGauge;
    };
    // Detection stops at 100 lines or at the first empty line, since ReadLine must return more
    // than 0.
    for (int index = 0; index < MaxDetectionLines && reader.ReadLine(line) > 0; ++index) {
        if (index == 0) {
            if (StartsWithNoCase(line, "BATCH")) return TKroImportKind::GenericBatch;
            firstLine.assign(line);
        }
        // A bare RDB file is recognised on its second line, from the column-name first line and
        // the format line.
        if (index == 1 && IsRdbColumnLine(firstLine) && IsRdbFormatLine(line)) return KindOfBareRdb(reader);
        // The older header is one gauge when the line after the site line is exactly "#", and the
        // RDB header is one gauge when that line starts with "# ---". Any other line means several
        // gauges.
        if (pending == Pending::OlderSiteLine) return decided(line == "#");
        if (pending == Pending::RdbSiteLine) return decided(line.substr(0, 5) == "# ---");
        if (IsRdbSiteListLine(line))
            rdb = true;
        else if (StartsWithNoCase(line, "#  USGS"))
            pending = Pending::OlderSiteLine;
        else if (StartsWithNoCase(line, "#    USGS"))
            pending = Pending::RdbSiteLine;
    }
    // When the file ends, or 100 lines pass, right after a site line, the file counts as several
    // gauges.
    if (pending != Pending::None) return decided(false);
    const TKroImportKind kind = KindFromFirstLine(firstLine);
    // A Generic first line that names a date column and a flow column makes the file a
    // GenericTable.
    if (kind == TKroImportKind::Generic && DetectTableColumns(firstLine)) return TKroImportKind::GenericTable;
    return kind;
}

QString ErroneousDelimiterText() {
    return QStringLiteral("Erroneous column delimiter.  Column delimiter must be comma, colon, space or tab");
}

TKroColumnDelimiter DetectDelimiter(const QString& path, ImportLineEnd lineEnd) {
    ImportLineReader reader(path, lineEnd);
    std::string_view line;
    // Each of the first five reads must return a non-empty line. An empty line or the end of the
    // file raises.
    for (int index = 0; index < 5; ++index)
        if (reader.ReadLine(line) <= 0) throw EImportException({ErroneousDelimiterText()});
    const bool comma = Contains(line, ",");
    const bool semicolon = Contains(line, ";");
    // Checks come in a fixed order: tab, then comma with semicolon, comma, semicolon, and last a
    // blank inside the trimmed line.
    if (Contains(line, "\t")) return TKroColumnDelimiter::Tab;
    // A line with both holds decimal commas between semicolon-separated columns.
    if (comma && semicolon) return TKroColumnDelimiter::Semicolon;
    if (comma) return TKroColumnDelimiter::Comma;
    if (semicolon) return TKroColumnDelimiter::Semicolon;
    if (Contains(TrimImportText(line), " ")) return TKroColumnDelimiter::Blank;
    throw EImportException({ErroneousDelimiterText()});
}

std::optional<ImportTableColumns> DetectTableColumns(std::string_view headerLine) {
    ImportTableColumns columns;
    // The separator is tried as tab, then comma, then semicolon. A header with none of them gives
    // no table.
    if (Contains(headerLine, "\t"))
        columns.separator = '\t';
    else if (Contains(headerLine, ","))
        columns.separator = ',';
    else if (Contains(headerLine, ";"))
        columns.separator = ';';
    else
        return std::nullopt;
    std::vector<std::string_view> names;
    SplitImportFields(headerLine, columns.separator, names);
    // The date column is the first name that matches, and the flow column is the first discharge
    // name after it. Later names are ignored, so "agency,site,datetime,flow" gives date 2 and flow
    // 3.
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        if (columns.dateColumn < 0) {
            if (NamesDateColumn(names[static_cast<std::size_t>(i)])) columns.dateColumn = i;
        } else if (NamesDischargeColumn(names[static_cast<std::size_t>(i)])) {
            columns.flowColumn = i;
            break;
        }
    }
    // A date in the first column is a two-column file with a header line, read as such.
    if (columns.dateColumn <= 0 || columns.flowColumn < 0) return std::nullopt;
    columns.dateName = ImportLineText(names[static_cast<std::size_t>(columns.dateColumn)]);
    columns.flowName = ImportLineText(names[static_cast<std::size_t>(columns.flowColumn)]);
    return columns;
}

namespace {

template <typename Lines>
std::vector<std::string> CollectDateSamplesOf(Lines& reader, const DateSampleRule& rule) {
    std::vector<std::string> samples;
    std::string_view line;
    std::vector<std::string_view> fields;
    int dropped = 0;
    for (long index = 0;; ++index) {
        const long length = reader.ReadLine(line);
        if (length < 0) break;
        if (rule.usgsLinesOnly) {
            if (index >= MaxUsgsSampleScanLines) break;
            // Lines of any other kind are skipped in this mode, including empty ones, and they do
            // not count toward dropFirst.
            if (line.substr(0, 4) != "USGS") continue;
        } else if (length == 0 || index >= MaxDetectionLines) {
            break;
        }
        SplitImportFields(line, rule.separator, fields);
        // dropFirst counts lines that reach this point, including those too short to hold the date
        // column.
        if (dropped < rule.dropFirst) {
            ++dropped; // header lines, with or without a date column
            continue;
        }
        // A line with too few fields gives no sample.
        if (static_cast<int>(fields.size()) <= rule.column) continue;
        samples.emplace_back(fields[static_cast<std::size_t>(rule.column)]);
        if (samples.size() >= MaxDateSamples) break;
    }
    return samples;
}

} // namespace

// Samples are read from the file with the given line end.
std::vector<std::string> CollectDateSamples(const QString& path, ImportLineEnd lineEnd, const DateSampleRule& rule) {
    ImportLineReader reader(path, lineEnd);
    return CollectDateSamplesOf(reader, rule);
}

// Samples are read from text held in memory, with the same rule and limits as the file overload.
std::vector<std::string> CollectDateSamples(const std::vector<ImportTextPiece>& text, const DateSampleRule& rule) {
    ImportTextLines lines(text);
    return CollectDateSamplesOf(lines, rule);
}
