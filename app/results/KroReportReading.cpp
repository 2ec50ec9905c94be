// Line splitting, number rounding and field helpers shared by every report parser.
#include "results/KroReportReading.h"

#include <QFile>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/KroErrors.h"
#include "results/KroPowersOfTen.h"

namespace {

enum class LineEnding { Lf, CrLf, Cr };

LineEnding DetectLineEnding(const char* data, qsizetype size) {
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] == '\n') return LineEnding::Lf;
        if (data[i] == '\r') return (i + 1 < size && data[i + 1] == '\n') ? LineEnding::CrLf : LineEnding::Cr;
    }
    return LineEnding::CrLf;
}

// Copies the trimmed text into buffer as Latin-1; false when it does not fit
// or holds a character that no number can contain.
bool TrimmedLatin1(QStringView text, char* buffer, size_t capacity, size_t& length) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].isSpace()) ++first;
    while (last > first && text[last - 1].isSpace()) --last;
    length = static_cast<size_t>(last - first);
    if (length >= capacity) return false;
    for (qsizetype i = first; i < last; ++i) {
        const char16_t c = text[i].unicode();
        if (c > 0x7f) return false;
        buffer[i - first] = static_cast<char>(c);
    }
    buffer[length] = '\0';
    return true;
}

[[noreturn]] void ThrowNotANumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty() && std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c == u'*'; }))
        throw EKroBusinessRuleMessage(
            QStringLiteral("'%1' is not a valid floating point value (the value did not fit its field)").arg(text));
    throw EKroBusinessRuleMessage(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

// Parses a whole decimal number; the engine writes exponents of three digits
// without the E ("0.1234567-100"), which is read as the same text with the E.
bool ParseWholeNumber(const char* begin, const char* end, double& value) {
    if (begin != end && *begin == '+') ++begin;
    if (begin == end) return false;
    auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (error != std::errc()) return false;
    if (stop != end) {
        if ((*stop != '+' && *stop != '-') || stop + 1 == end || stop == begin) return false;
        char text[64];
        const auto mantissa = static_cast<size_t>(stop - begin);
        const auto exponent = static_cast<size_t>(end - stop);
        if (mantissa + 1 + exponent >= sizeof text) return false;
        std::copy(begin, stop, text);
        text[mantissa] = 'e';
        std::copy(stop, end, text + mantissa + 1);
        const char* textEnd = text + mantissa + 1 + exponent;
        auto [withE, withEError] = std::from_chars(text, textEnd, value, std::chars_format::general);
        if (withEError != std::errc() || withE != textEnd) return false;
    }
    return std::isfinite(value);
}

double ScaleByPowerOfTen(double mantissa, int power) {
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (power >= 0 && power <= 22) return mantissa * powers[power];
    if (power < 0 && power >= -22) return mantissa / powers[-power];
    char text[40];
    std::snprintf(text, sizeof text, "%.0fe%d", mantissa, power);
    return std::strtod(text, nullptr);
}

// Reads a plain decimal ("-12.5", "0.1234500E+04") of at most ten
// significant digits straight into its four-digit rounding: the digits of
// such a text are the ones the double's conversion gives back, so the result
// is the general path's. Anything else (more digits, the exponent without E,
// values near the ends of the double range) answers false.
bool RoundedPlainDecimal(const char* begin, const char* end, double& result) {
    const char* p = begin;
    if (p != end && *p == '+') ++p;
    bool negative = false;
    if (p != end && *p == '-') {
        negative = true;
        ++p;
    }
    char digits[10];
    int count = 0; // significant digits kept (trailing zeros pending)
    int pendingZeros = 0; // zeros after the last non-zero significant digit
    int integerDigits = 0; // significant digits before the point (leading zeros skipped)
    int zerosAfterPoint = 0; // zeros after the point before the first significant digit
    bool seenDigit = false;
    bool afterPoint = false;
    bool started = false;
    for (; p != end; ++p) {
        const char c = *p;
        if (c == '.') {
            if (afterPoint) return false;
            afterPoint = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        seenDigit = true;
        if (!started && c == '0') {
            if (afterPoint) ++zerosAfterPoint;
            continue;
        }
        started = true;
        if (!afterPoint) ++integerDigits;
        if (c == '0') {
            ++pendingZeros;
            continue;
        }
        if (count + pendingZeros + 1 > 10) return false;
        while (pendingZeros > 0) {
            digits[count++] = '0';
            --pendingZeros;
        }
        digits[count++] = c;
    }
    if (!seenDigit) return false;
    int exponent = 0;
    if (p != end) {
        if (*p != 'e' && *p != 'E') return false;
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
        if (p == end || end - p > 3) return false;
        for (; p != end; ++p) {
            if (*p < '0' || *p > '9') return false;
            exponent = exponent * 10 + (*p - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (count == 0) {
        result = negative ? -0.0 : 0.0;
        return true;
    }
    // Decimal exponent of the first significant digit.
    int leadExponent = integerDigits > 0 ? integerDigits - 1 + exponent : -(zerosAfterPoint + 1) + exponent;
    if (leadExponent < -290 || leadExponent > 290) return false;
    std::fill(digits + count, digits + 10, '0');
    if (leadExponent == 5 && count == 6 && std::all_of(digits, digits + 6, [](char c) { return c == '9'; })) {
        result = negative ? -MissingFlowValue : MissingFlowValue;
        return true;
    }
    int leading = (digits[0] - '0') * 1000 + (digits[1] - '0') * 100 + (digits[2] - '0') * 10 + (digits[3] - '0');
    if (digits[4] >= '5') ++leading;
    if (leading == 10000) {
        leading = 1000;
        ++leadExponent;
    }
    const double rounded = ScaleByPowerOfTen(leading, leadExponent - 3);
    result = negative ? -rounded : rounded;
    return true;
}

} // namespace

bool FourDigitValue(const KroPlainDecimal& decimal, double& value) {
    const std::uint64_t digits = decimal.Digits;
    if (digits == 0) {
        value = decimal.Negative ? -0.0 : 0.0;
        return true;
    }
    const int count = KroDigitCount(digits); // significant digits, trailing zeros included
    // More than ten digits once the trailing zeros are gone: a division
    // tells, where counting the zeros took one per zero.
    if (count > 10 && digits % KroPowersOfTen[count - 10] != 0) return false;
    int leadExponent = count - 1 - decimal.Decimals; // of the first significant digit
    // 999999 followed by nothing but zeros
    if (leadExponent == 5 && count >= 6 && digits / KroPowersOfTen[count - 6] == 999999 &&
        digits % KroPowersOfTen[count - 6] == 0) {
        value = decimal.Negative ? -MissingFlowValue : MissingFlowValue;
        return true;
    }
    // The first four digits, rounded by the fifth alone.
    std::uint64_t leading = 0;
    if (count >= 5) {
        const std::uint64_t five = digits / KroPowersOfTen[count - 5];
        leading = five / 10 + (five % 10 >= 5 ? 1 : 0);
    } else {
        leading = digits * KroPowersOfTen[4 - count];
    }
    if (leading == 10000) {
        leading = 1000;
        ++leadExponent;
    }
    const double rounded = ScaleByPowerOfTen(static_cast<double>(leading), leadExponent - 3);
    value = decimal.Negative ? -rounded : rounded;
    return true;
}

ReportLineCursor::ReportLineCursor(const QByteArray& bytes) : data_(bytes.constData()), size_(bytes.size()) {
    const LineEnding ending = DetectLineEnding(data_, size_);
    terminator_ = ending == LineEnding::Lf ? '\n' : '\r';
    skipAfterTerminator_ = ending == LineEnding::CrLf;
}

bool ReportLineCursor::Next(std::string_view& line) {
    if (position_ >= size_ || data_[position_] == '\0') return false;
    const void* found = std::memchr(data_ + position_, terminator_, static_cast<size_t>(size_ - position_));
    const qsizetype stop = found ? static_cast<const char*>(found) - data_ : size_;
    line = std::string_view(data_ + position_, static_cast<size_t>(stop - position_));
    position_ = stop + 1;
    if (skipAfterTerminator_ && stop < size_) ++position_;
    return true;
}

QStringList SplitReportLines(const QByteArray& bytes) {
    QStringList lines;
    ReportLineCursor cursor(bytes);
    std::string_view line;
    while (cursor.Next(line)) lines.append(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
    return lines;
}

namespace {

thread_local KroKeptReportBufferScope* keptReportBuffer = nullptr;

} // namespace

KroKeptReportBufferScope::KroKeptReportBufferScope() : outer_(keptReportBuffer) { keptReportBuffer = this; }

KroKeptReportBufferScope::~KroKeptReportBufferScope() { keptReportBuffer = outer_; }

std::vector<char>* KroKeptReportBufferScope::ActiveBuffer() {
    return keptReportBuffer ? &keptReportBuffer->buffer_ : nullptr;
}

MappedReportFile::MappedReportFile(const QString& path) : file_(path) {
    if (!file_.open(QIODevice::ReadOnly))
        throw EKroBusinessRuleMessage(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file_.errorString()));
    const qint64 size = file_.size();
    if (std::vector<char>* kept = KroKeptReportBufferScope::ActiveBuffer(); kept && size > 0) {
        // Grown only, never shrunk: the next analysis's reports fit in memory already in use.
        if (kept->size() < static_cast<size_t>(size)) kept->resize(static_cast<size_t>(size));
        const qint64 read = file_.read(kept->data(), size);
        if (read < 0)
            throw EKroBusinessRuleMessage(QStringLiteral("Cannot read file \"%1\". %2").arg(path, file_.errorString()));
        bytes_ = QByteArray::fromRawData(kept->data(), static_cast<qsizetype>(read));
        return;
    }
    const uchar* mapped = size > 0 ? file_.map(0, size) : nullptr;
    if (mapped)
        bytes_ = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), static_cast<qsizetype>(size));
    else
        bytes_ = file_.readAll();
}

QStringList ReadReportLines(const QString& path) { return SplitReportLines(MappedReportFile(path).Bytes()); }

namespace {

// The significant digits of a conversion in scientific form, at most
// `capacity` of them, and its decimal exponent.
int ScientificDigits(const char* text, const char* end, char* digits, int capacity, int& count) {
    const char* e = std::find(text, end, 'e');
    count = 0;
    for (const char* c = text; c != e && count < capacity; ++c)
        if (*c != '.') digits[count++] = *c;
    int exponent = 0;
    if (e != end) std::from_chars(e + (e + 1 != end && e[1] == '+' ? 2 : 1), end, exponent);
    return exponent;
}

// The first ten significant digits of a positive value and its decimal
// exponent, as printf's "%.9e" gives them. The shortest round-trip digits
// are those digits whenever there are at most ten of them (the value lies
// far closer to them than half a unit of the tenth digit); longer ones (up
// to seventeen) take the rounding conversion.
int TenDigits(double value, char* digits) {
    char text[40];
    char shortest[24];
    auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    int count = 0;
    int exponent = ScientificDigits(text, written.ptr, shortest, sizeof shortest, count);
    if (count > 10) {
        written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 9);
        exponent = ScientificDigits(text, written.ptr, shortest, sizeof shortest, count);
    }
    std::copy(shortest, shortest + count, digits);
    std::fill(digits + count, digits + 10, '0');
    return exponent;
}

} // namespace

double RoundToFourDigits(double value) {
    if (value == MissingFlowValue || value == -MissingFlowValue || value == 0.0 || !std::isfinite(value)) return value;
    // Ten mantissa digits, then the first four rounded by the fifth.
    char digits[10];
    int exponent = TenDigits(std::fabs(value), digits);
    int leading = (digits[0] - '0') * 1000 + (digits[1] - '0') * 100 + (digits[2] - '0') * 10 + (digits[3] - '0');
    if (digits[4] >= '5') ++leading;
    if (leading == 10000) {
        leading = 1000;
        ++exponent;
    }
    const double rounded = ScaleByPowerOfTen(leading, exponent - 3);
    if (!std::isfinite(rounded)) return value; // rounding up the largest doubles leaves the range
    return value < 0 ? -rounded : rounded;
}

namespace {

// A plain decimal with an exponent of one or two digits after 'E' or 'e'
// ("0.7400000E+03", as the daily EFC report gives its flows), read as the
// decimal with its point moved.
bool ScanDecimalWithExponent(const char* begin, const char* end, KroPlainDecimal& decimal) {
    const char* mark = end;
    for (const char* p = end; p != begin && end - p < 4;) {
        --p;
        if (*p == 'E' || *p == 'e') {
            mark = p;
            break;
        }
    }
    if (mark == end || !KroScanPlainDecimal(begin, mark, decimal)) return false;
    const char* p = mark + 1;
    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '+' || *p == '-')) ++p;
    if (p == end) return false;
    int exponent = 0;
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - '0';
        if (digit > 9) return false;
        exponent = exponent * 10 + static_cast<int>(digit);
    }
    decimal.Decimals += negative ? exponent : -exponent;
    return true;
}

// A trimmed report number without long digits read by integer arithmetic,
// else by its digits; false for the general conversion. The exponent form
// is tried first: the daily flows are written so, and a text with an
// exponent is never a plain decimal.
bool PlainReportNumber(const char* begin, const char* end, double& value) {
    KroPlainDecimal decimal;
    const char* digits = begin != end && *begin == '+' ? begin + 1 : begin;
    if (ScanDecimalWithExponent(digits, end, decimal) && FourDigitValue(decimal, value)) return true;
    if (KroScanPlainDecimal(digits, end, decimal) && FourDigitValue(decimal, value)) return true;
    return RoundedPlainDecimal(begin, end, value);
}

} // namespace

double ReadReportNumber(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    size_t first = 0;
    size_t last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    double value = 0;
    if (PlainReportNumber(text.data() + first, text.data() + last, value)) return value;
    if (!ParseWholeNumber(text.data() + first, text.data() + last, value))
        ThrowNotANumber(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    return RoundToFourDigits(value);
}

double ReadReportNumber(QStringView text) {
    char buffer[64];
    size_t length = 0;
    double value = 0;
    const bool latin1 = TrimmedLatin1(text, buffer, sizeof buffer, length);
    if (latin1 && PlainReportNumber(buffer, buffer + length, value)) return value;
    if (!latin1 || !ParseWholeNumber(buffer, buffer + length, value)) ThrowNotANumber(text.toString());
    return RoundToFourDigits(value);
}

int ReadReportInteger(std::string_view text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && text[first] == ' ') ++first;
    while (last > first && text[last - 1] == ' ') --last;
    const char* begin = text.data() + first;
    const char* end = text.data() + last;
    if (begin != end && *begin == '+') ++begin;
    int value = 0;
    auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end || begin == end)
        throw EKroBusinessRuleMessage(QStringLiteral("'%1' is not a valid integer value")
                                          .arg(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()))));
    return value;
}

int ReadReportInteger(QStringView text) {
    char buffer[32];
    size_t length = 0;
    if (!TrimmedLatin1(text, buffer, sizeof buffer, length))
        throw EKroBusinessRuleMessage(QStringLiteral("'%1' is not a valid integer value").arg(text.toString()));
    return ReadReportInteger(std::string_view(buffer, length));
}

void ReadItemRow(const QString& line, int nameColumns, int numbersFrom, QString& name, double* numbers, int count,
                 const QString& errorText) {
    name = line.left(nameColumns).trimmed();
    const KroFixedFieldViews fields = FixedFieldViews(QStringView(line).mid(numbersFrom - 1));
    if (fields.size() != count) throw EKroBusinessRuleMessage(errorText + line);
    for (int i = 0; i < count; ++i) numbers[i] = ReadReportNumber(fields[i]);
}

const QString& LineAt(const QStringList& lines, qsizetype index) {
    if (index < 0 || index >= lines.size())
        throw EKroBusinessRuleMessage(QStringLiteral("List index out of bounds (%1)").arg(index));
    return lines[index];
}

QStringView FixedField(QStringView line, qsizetype first, qsizetype width) {
    if (first - 1 >= line.size()) return {};
    return line.mid(first - 1, width).trimmed();
}

namespace {

// White space as QChar::isSpace sees the Latin-1 characters.
bool IsLatin1Space(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code == ' ' || (code >= '\t' && code <= '\r') || code == 0x85 || code == 0xa0;
}

// Eight spaces as one word: report fields are right-aligned in spaces.
constexpr std::uint64_t EightSpaces = 0x2020202020202020ULL;

// True when the eleven characters at text are all blanks: two overlapping
// eight-byte words. Most fields of the flow duration report's later lines
// are blank (the months' series end long before the annual ones).
bool ElevenBlanks(const char* text) {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::memcpy(&head, text, sizeof head);
    std::memcpy(&tail, text + 3, sizeof tail);
    return head == EightSpaces && tail == EightSpaces;
}

} // namespace

std::string_view WithoutLeadingSpaces(std::string_view text) {
    if constexpr (std::endian::native == std::endian::little) {
        while (text.size() >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data(), sizeof word);
            const std::uint64_t others = word ^ EightSpaces; // zero bytes where the spaces are
            if (others != 0) return text.substr(static_cast<size_t>(std::countr_zero(others) / 8));
            text.remove_prefix(8);
        }
    }
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

std::string_view TrimmedLatin1Text(std::string_view text) {
    text = WithoutLeadingSpaces(text);
    while (!text.empty() && IsLatin1Space(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsLatin1Space(text.back())) text.remove_suffix(1);
    return text;
}

qsizetype SplitFlowDurationFields(std::string_view line, std::string_view* fields, qsizetype capacity) {
    constexpr size_t Width = 11;
    const auto count = static_cast<qsizetype>((line.size() + Width - 1) / Width);
    const auto capacityColumns = static_cast<size_t>(capacity) * Width;
    if (count > capacity && !TrimmedLatin1Text(line.substr(capacityColumns)).empty())
        throw EKroBusinessRuleMessage(QStringLiteral("more than %1 values in the line").arg(capacity));
    const qsizetype stored = std::min(count + count % 2, capacity);
    for (qsizetype i = 0; i < stored; ++i) {
        const auto first = static_cast<size_t>(i) * Width;
        if (first + Width <= line.size() && ElevenBlanks(line.data() + first))
            fields[i] = std::string_view();
        else
            fields[i] = first < line.size() ? TrimmedLatin1Text(line.substr(first, Width)) : std::string_view();
    }
    return stored;
}

qsizetype FindMarkerLine(const QString& marker, const QStringList& lines, qsizetype start) {
    for (qsizetype i = qMax<qsizetype>(start, 0); i < lines.size(); ++i)
        if (lines[i].contains(marker)) return i;
    return -1;
}

qsizetype RequireMarkerLine(const QString& marker, const QStringList& lines, qsizetype start) {
    const qsizetype found = FindMarkerLine(marker, lines, start);
    if (found < 0) throw EKroBusinessRuleMessage(QStringLiteral("Couldnt find ") + marker);
    return found;
}

KroFixedFieldViews FixedFieldViews(QStringView text) {
    KroFixedFieldViews fields;
    for (qsizetype position = 0; position < text.size(); position += 15) {
        const QStringView field = text.mid(position, 15).trimmed();
        if (field.isEmpty()) break;
        fields.append(field);
    }
    return fields;
}

QStringList SplitFixedFields(QStringView text) {
    QStringList fields;
    for (const QStringView field : FixedFieldViews(text)) fields.append(field.toString());
    return fields;
}

QStringList SplitAtBlanks(QStringView text) {
    QStringList words;
    const QStringView trimmed = text.trimmed();
    qsizetype position = 0;
    while (position < trimmed.size()) {
        while (position < trimmed.size() && trimmed[position] == u' ') ++position;
        qsizetype stop = position;
        while (stop < trimmed.size() && trimmed[stop] != u' ') ++stop;
        if (stop > position) words.append(trimmed.mid(position, stop - position).toString());
        position = stop;
    }
    return words;
}

QString TranslateMessageLine(const QString& line, const KroResultsLoadContext& context) {
    if (!context.IsTwoFileProject) return line;
    QStringList words = SplitAtBlanks(line);
    if (words.isEmpty()) return line;
    const QString& last = words.last();
    if (last.size() != 4 || !std::all_of(last.begin(), last.end(), [](QChar c) { return c.isDigit(); })) return line;
    const int year = last.toInt();
    words.last() = year < context.ShiftedPostBeginYear
        ? QStringLiteral("%1 (%2)").arg(year).arg(context.PreFileName)
        : QStringLiteral("%1 (%2)").arg(year - KroSecondRecordYearOffset).arg(context.PostFileName);
    return words.join(u' ');
}

QString TranslatePeriodCaption(const QString& caption, const KroResultsLoadContext& context, bool keepTail) {
    if (!context.IsTwoFileProject) return caption;
    bool beginIsYear = false;
    bool endIsYear = false;
    const int begin = Columns(caption, 21, 24).toInt(&beginIsYear);
    const int end = Columns(caption, 26, 29).toInt(&endIsYear);
    if (!beginIsYear || begin < context.ShiftedPostBeginYear) return caption;
    QString translated = Columns(caption, 1, 20) + QString::number(begin - KroSecondRecordYearOffset) + u'-' +
        (endIsYear ? QString::number(end - KroSecondRecordYearOffset) : Columns(caption, 26, 29));
    if (keepTail) translated += ColumnsFrom(caption, 30);
    return translated;
}
