// Reading, editing and writing our INI settings files.
#include "core/TKroIniFile.h"

#include "core/KroErrors.h"
#include "core/KroFileCommitGroup.h"
#include "core/KroFileFunctions.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <charconv>
#include <cmath>

namespace {

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Settings files written elsewhere may be 8-bit text; ours are UTF-8.
QString DecodeText(const QByteArray& bytes) {
    // The whole byte array is decoded once as UTF-8. Any invalid sequence makes the file count as
    // Latin-1 and be decoded again from the raw bytes.
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    if (decoder.hasError()) return QString::fromLatin1(bytes);
    // A leading byte-order mark is dropped so it does not become part of the first key or header.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

// Values in matching quotes lose them when read, as the classic INI readers do.
QString Unquoted(QString value) {
    // The value is always trimmed. Quotes are removed only when they match: "'abc'" gives abc,
    // "'abc\"" stays as it is, and a lone quote (size 1) is kept.
    value = value.trimmed();
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

template <typename Number>
QString ShortestText(Number value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    char buffer[64];
    const Number magnitude = std::fabs(value);
    // Zero and magnitudes from 1e-5 up to, but not including, 1e15 use fixed notation; all others
    // use scientific notation. For example, 0.1 gives "0.1", while 1e20 gives "1e+20".
    const bool fixed = magnitude == 0 || (magnitude >= Number(1e-5) && magnitude < Number(1e15));
    // Without a precision argument, to_chars writes the shortest text that reads back to the same
    // value in the chosen format.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      fixed ? std::chars_format::fixed : std::chars_format::scientific);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

} // namespace

TKroIniFile::TKroIniFile(const QString& fileName) : fileName_(fileName) {
    QFile file(KroFileCommitGroup::ReadPath(fileName_));
    // A file that cannot be opened leaves no sections and no file text. SectionFor adds the
    // leading unnamed section on the first write.
    if (!file.open(QIODevice::ReadOnly)) return;
    // The raw bytes are kept so that TextDigest matches the file as read, not a re-encoding of it.
    fileText_ = file.readAll();
    hasFileText_ = true;
    Parse(DecodeText(fileText_));
}

QByteArray TKroIniFile::TextDigest() const { return hasFileText_ ? KroBytesDigest(fileText_) : QByteArray(); }

void TKroIniFile::Parse(const QString& text) {
    sections_.clear();
    // Section 0 is the unnamed section that collects any lines before the first header.
    sections_.push_back(Section{});
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty()) {
            // Splitting text that ends in a line break leaves one last empty element; it is
            // dropped like the other blank lines.
            if (i + 1 == lines.size()) break; // the text's final line end
            continue; // blank lines are rewritten between sections only
        }
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            sections_.push_back(Section{trimmed.mid(1, trimmed.size() - 2).trimmed(), {}, {}});
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Comments, lines with no '=', and lines with an empty key are kept as keyless lines
        // holding the full text, so UpdateFile writes them back unchanged.
        if (trimmed.startsWith(QLatin1Char(';')) || equals < 0 || line.left(equals).trimmed().isEmpty()) {
            sections_.back().AddLine(Line{QString(), line});
            continue;
        }
        // Only the key is trimmed. "  Year = 1994" stores key "Year" and value " 1994", and the
        // value is trimmed later when read.
        sections_.back().AddLine(Line{line.left(equals).trimmed(), line.mid(equals + 1)});
    }
    IndexSections();
}

std::size_t TKroIniFile::FoldedHash::operator()(const QString& name) const noexcept {
    // A surrogate counts the same whatever it is: case folding of a character
    // outside the first plane gives another one outside it, so names equal
    // without regard to case still hash alike.
    std::size_t hash = 14695981039346656037ULL;
    for (const QChar c : name) {
        const char16_t unit = c.isSurrogate() ? u'\xd800' : c.toCaseFolded().unicode();
        hash = (hash ^ unit) * 1099511628211ULL;
    }
    return hash;
}

bool TKroIniFile::FoldedEqual::operator()(const QString& a, const QString& b) const noexcept { return SameName(a, b); }

void TKroIniFile::Section::AddLine(Line line) {
    // try_emplace keeps the first index, so with a duplicate key the first line is the one read
    // and written. Later ones are still stored and written back.
    if (!line.key.isEmpty()) keys.try_emplace(line.key, lines.size());
    lines.push_back(std::move(line));
}

void TKroIniFile::Section::IndexKeys() {
    keys.clear();
    // Rebuilt after lines are erased, because each later line's index has moved.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].key.isEmpty()) keys.try_emplace(lines[i].key, i);
}

void TKroIniFile::IndexSections() {
    sectionIndex_.clear();
    // Each named section is listed in file order, including repeats of one name. The unnamed
    // leading section is never indexed.
    for (std::size_t i = 0; i < sections_.size(); ++i)
        if (!sections_[i].name.isEmpty()) sectionIndex_[sections_[i].name].push_back(i);
}

const std::vector<std::size_t>* TKroIniFile::SectionsNamed(const QString& section) const {
    const auto found = sectionIndex_.find(section);
    return found == sectionIndex_.end() ? nullptr : &found->second;
}

const TKroIniFile::Line* TKroIniFile::Find(const QString& section, const QString& key) const {
    const std::vector<std::size_t>* named = SectionsNamed(section);
    if (!named) return nullptr;
    // Same-named sections are searched in file order, and the first one that holds the key wins.
    for (const std::size_t index : *named) {
        const Section& candidate = sections_[index];
        const auto line = candidate.keys.find(key);
        if (line != candidate.keys.end()) return &candidate.lines[line->second];
    }
    return nullptr;
}

TKroIniFile::Section& TKroIniFile::SectionFor(const QString& section) {
    // With duplicate sections, writes go to the first one. A missing section is added at the end
    // of the file.
    if (const std::vector<std::size_t>* named = SectionsNamed(section)) return sections_[named->front()];
    if (sections_.empty()) sections_.push_back(Section{});
    sections_.push_back(Section{section, {}, {}});
    if (!section.isEmpty()) sectionIndex_[section].push_back(sections_.size() - 1);
    return sections_.back();
}

QString TKroIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
    const Line* line = Find(section, key);
    return line ? Unquoted(line->value) : defaultValue;
}

int TKroIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    const QString text = ReadString(section, key, QString()).trimmed();
    bool ok = false;
    // A "$" prefix marks hexadecimal, so "$1F" gives 31. Empty or non-numeric text gives the
    // default.
    const int value = text.startsWith(QLatin1Char('$')) ? text.mid(1).toInt(&ok, 16) : text.toInt(&ok);
    return ok ? value : defaultValue;
}

bool TKroIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    // Any non-zero integer counts as true. Text that is not an integer, such as "yes", gives the
    // default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double TKroIniFile::ReadFloat(const QString& section, const QString& key, double defaultValue) const {
    double value = 0;
    return ParseFloat(ReadString(section, key, QString()), value) ? value : defaultValue;
}

KroDateTime TKroIniFile::ReadDate(const QString& section, const QString& key, KroDateTime defaultValue) const {
    KroDateTime value = 0;
    if (!ParseDateTime(ReadString(section, key, QString()), value)) return defaultValue;
    // trunc drops the time of day. Because ParseDateTime subtracts the fraction for negative days,
    // -2.25 truncates back to day -2.
    return std::trunc(value);
}

KroDateTime TKroIniFile::ReadDateTime(const QString& section, const QString& key, KroDateTime defaultValue) const {
    KroDateTime value = 0;
    return ParseDateTime(ReadString(section, key, QString()), value) ? value : defaultValue;
}

void TKroIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    Section& target = SectionFor(section);
    // An empty key never matches, so it always appends a keyless line whose value is written
    // verbatim.
    const auto line = key.isEmpty() ? target.keys.end() : target.keys.find(key);
    if (line != target.keys.end())
        target.lines[line->second].value = value;
    else
        target.AddLine(Line{key, value});
    // Outside an update scope each write rewrites the whole file immediately.
    Changed();
}

void TKroIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void TKroIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    // Writes "1" or "0", which ReadBool turns back into true or false.
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TKroIniFile::WriteFloat(const QString& section, const QString& key, double value) {
    WriteString(section, key, FloatText(value));
}

void TKroIniFile::WriteSingle(const QString& section, const QString& key, float value) {
    WriteString(section, key, SingleText(value));
}

void TKroIniFile::WriteDate(const QString& section, const QString& key, KroDateTime value) {
    WriteString(section, key, DateText(value));
}

void TKroIniFile::WriteDateTime(const QString& section, const QString& key, KroDateTime value) {
    WriteString(section, key, DateTimeText(value));
}

bool TKroIniFile::SectionExists(const QString& section) const { return SectionsNamed(section) != nullptr; }

bool TKroIniFile::ValueExists(const QString& section, const QString& key) const {
    return Find(section, key) != nullptr;
}

QStringList TKroIniFile::ReadSections() const {
    QStringList names;
    for (const Section& candidate : sections_)
        if (!candidate.name.isEmpty()) names.append(candidate.name);
    return names;
}

QStringList TKroIniFile::ReadSection(const QString& section) const {
    QStringList keys;
    const std::vector<std::size_t>* named = SectionsNamed(section);
    if (!named) return keys;
    // Keys are gathered from every section with that name, and duplicates are repeated.
    for (const std::size_t index : *named)
        for (const Line& line : sections_[index].lines)
            if (!line.key.isEmpty()) keys.append(line.key);
    return keys;
}

void TKroIniFile::EraseSection(const QString& section) {
    if (!SectionsNamed(section)) return;
    // Every section with that name is removed, and the whole index is rebuilt because later
    // positions shift.
    std::erase_if(sections_, [&](const Section& s) { return !s.name.isEmpty() && SameName(s.name, section); });
    IndexSections();
    Changed();
}

void TKroIniFile::DeleteKey(const QString& section, const QString& key) {
    const std::vector<std::size_t>* named = key.isEmpty() ? nullptr : SectionsNamed(section);
    if (!named) return;
    const auto sameKey = [&](const Line& line) { return !line.key.isEmpty() && SameName(line.key, key); };
    bool removed = false;
    for (const std::size_t index : *named) {
        Section& candidate = sections_[index];
        // Every line with that key is removed from every same-named section; the file is rewritten
        // only if something was removed.
        if (std::erase_if(candidate.lines, sameKey) == 0) continue;
        candidate.IndexKeys();
        removed = true;
    }
    if (removed) Changed();
}

void TKroIniFile::BeginUpdate() { ++updateDepth_; }

void TKroIniFile::EndUpdate() {
    // Writes wait until the outermost update ends. An EndUpdate with no open update is ignored.
    if (updateDepth_ > 0 && --updateDepth_ == 0 && pendingWrite_) UpdateFile();
}

void TKroIniFile::Changed() {
    if (updateDepth_ > 0)
        pendingWrite_ = true;
    else
        UpdateFile();
}

void TKroIniFile::UpdateFile() {
    pendingWrite_ = false;
    QString text;
    // The leading unnamed section has no header. Each named section after the first is preceded by
    // one blank line, and lines end in CRLF.
    bool afterSection = false; // a blank line separates named sections
    for (const Section& section : sections_) {
        if (!section.name.isEmpty()) {
            if (afterSection) text += QStringLiteral("\r\n");
            text += QLatin1Char('[') + section.name + QStringLiteral("]\r\n");
            afterSection = true;
        }
        for (const Line& line : section.lines) {
            text += line.key.isEmpty() ? line.value : line.key + QLatin1Char('=') + line.value;
            text += QStringLiteral("\r\n");
        }
    }
    // The text is written as UTF-8 without a byte-order mark. fileText_ is replaced only after the
    // write returns, so the digest follows the file.
    const QByteArray bytes = text.toUtf8();
    WriteWholeFile(fileName_, bytes);
    fileText_ = bytes;
    hasFileText_ = true;
}

QString TKroIniFile::DateText(KroDateTime value) {
    // The null date (and any date before year 1) as "0/0/0000", which every
    // M/d/yyyy reader, this one included, takes for no date.
    const QDate date = KroDateOf(value);
    if (value == KroNullDate || !date.isValid() || date.year() < 1) return QStringLiteral("0/0/0000");
    // Month and day have no leading zeros: March 7th, 1994 gives "3/7/1994".
    return date.toString(QStringLiteral("M/d/yyyy"));
}

QString TKroIniFile::DateTimeText(KroDateTime value) {
    if (value == KroNullDate) return DateText(value);
    const QTime time = KroTimeOf(value);
    const QString date = DateText(value);
    // Times under one second are dropped. A time at or above one second is written like "3/7/1994
    // 14:05:09".
    if (time.msecsSinceStartOfDay() < 1000) return date;
    return date + QLatin1Char(' ') + time.toString(QStringLiteral("H:mm:ss"));
}

QString TKroIniFile::FloatText(double value) { return ShortestText(value); }

QString TKroIniFile::SingleText(float value) { return ShortestText(value); }

bool TKroIniFile::ParseFloat(const QString& text, double& value) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return false;
    bool ok = false;
    value = trimmed.toDouble(&ok);
    // A decimal comma is accepted only as the sole comma with no point: "3,5" gives 3.5, while
    // "1,234.5" fails.
    if (!ok && trimmed.count(QLatin1Char(',')) == 1 && !trimmed.contains(QLatin1Char('.')))
        value = QString(trimmed).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}

bool TKroIniFile::ParseDateTime(const QString& text, KroDateTime& value) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{1,4})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?(?:\.\d*)?\s*([AaPp][Mm])?)?\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return false;
    // The year is taken as written, so "3/7/94" gives year 94, not 1994. "0/0/0000" is not a valid
    // date and fails.
    const QDate date(match.captured(3).toInt(), match.captured(1).toInt(), match.captured(2).toInt());
    if (!date.isValid()) return false;
    const int days = KroDaysFromQDate(date);
    double fraction = 0;
    if (match.hasCaptured(4)) {
        int hour = match.captured(4).toInt();
        const QString half = match.captured(7).toUpper();
        // The AM and PM marks adjust a 12-hour clock: "1:15 PM" gives 13:15 and "12:30 AM" gives
        // 0:30. Fractions of a second are matched but ignored.
        if (half == QLatin1String("PM") && hour < 12) hour += 12;
        if (half == QLatin1String("AM") && hour == 12) hour = 0;
        const QTime time(hour, match.captured(5).toInt(), match.captured(6).toInt());
        if (!time.isValid()) return false;
        // The time becomes a fraction of a day, so 6:00 gives 0.25.
        fraction = time.msecsSinceStartOfDay() / 86400000.0;
    }
    value = days < 0 ? days - fraction : days + fraction;
    return true;
}
