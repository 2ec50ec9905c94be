// Reading the engine's fixed-column report files: their lines, their numbers
// (rounded to the four significant digits every view shows) and the field
// helpers that find marker lines and cut fixed-width fields.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

#include <string_view>
#include <vector>

#include "core/KroErrors.h"
#include "results/KroOutputDatastructure.h"
#include "results/KroPlainDecimal.h"

// The lines of a report file without their terminators. LF, CR LF and CR
// files give the same lines; reading stops at a zero byte that would begin a
// line. Raises EKroBusinessRuleMessage when the file cannot be opened.
QStringList ReadReportLines(const QString& path);
QStringList SplitReportLines(const QByteArray& bytes);

// The bytes of a report file, mapped from the file rather than copied into
// memory where the system allows it (a long report is read at no cost
// then), or read into the buffer of a KroKeptReportBufferScope active on this
// thread; valid while the object lives and, with a kept buffer, until the
// next report file is read. Raises EKroBusinessRuleMessage when the file
// cannot be opened.
class MappedReportFile {
public:
    explicit MappedReportFile(const QString& path);
    const QByteArray& Bytes() const { return bytes_; }

private:
    QFile file_;
    QByteArray bytes_;
};

// While an object of this class lives on a thread, MappedReportFile reads
// report files into one buffer kept from file to file instead of mapping
// them: for a process that reads the reports of many analyses in turn, such
// as a batch worker, where mapping each long report afresh cost several times
// reading it into memory already in use, and for one whose heap lies on huge
// pages (kro), where a fresh buffer costs less than the mapping's page faults.
class KroKeptReportBufferScope {
public:
    KroKeptReportBufferScope();
    ~KroKeptReportBufferScope();
    KroKeptReportBufferScope(const KroKeptReportBufferScope&) = delete;
    KroKeptReportBufferScope& operator=(const KroKeptReportBufferScope&) = delete;

    // The buffer of the scope active on this thread, or null when none is.
    static std::vector<char>* ActiveBuffer();

private:
    std::vector<char> buffer_;
    KroKeptReportBufferScope* outer_;
};

// Walks the lines of a report file's bytes without copying them, by the same
// rules as ReadReportLines.
class ReportLineCursor {
public:
    explicit ReportLineCursor(const QByteArray& bytes);
    bool Next(std::string_view& line);

private:
    const char* data_;
    qsizetype size_;
    qsizetype position_ = 0;
    char terminator_;
    bool skipAfterTerminator_;
};

// A report number rounded half away from zero to four significant digits;
// 999999 (and the no-day marker -999999) pass unchanged. Raises
// EKroBusinessRuleMessage when the text is no number.
double ReadReportNumber(QStringView text);
double ReadReportNumber(std::string_view text);

// Rounds an already converted value the same way.
double RoundToFourDigits(double value);

// The same rounding of a plain decimal read already (ReadReportNumber's
// value of its text); false when it has more than ten significant digits.
bool FourDigitValue(const KroPlainDecimal& decimal, double& value);

// Integer fields (day numbers, EFC classes, year labels).
int ReadReportInteger(QStringView text);
int ReadReportInteger(std::string_view text);

// An item row: the name from columns 1..nameColumns (trimmed) and exactly
// count fixed fields from column numbersFrom on; otherwise errorText followed
// by the line is raised.
void ReadItemRow(const QString& line, int nameColumns, int numbersFrom, QString& name, double* numbers, int count,
                 const QString& errorText);

// The line at index, raising the list-index error when the file is shorter.
const QString& LineAt(const QStringList& lines, qsizetype index);

// Runs `read` on the line at index; an error it raises then names the line
// (counted from 1), so that a reader can tell which line of a file failed.
template <typename Read>
decltype(auto) AtReportLine(qsizetype index, Read&& read) {
    try {
        return read();
    } catch (const EKroBusinessRuleMessage& error) {
        throw EKroBusinessRuleMessage(QStringLiteral("line %1: ").arg(index + 1) + error.Text());
    }
}

// The field of `width` columns from column `first` (counted from 1), trimmed;
// empty where the line ends before it. The engine writes fixed-width fields,
// and a value that fills its field touches its neighbour without a blank.
QStringView FixedField(QStringView line, qsizetype first, qsizetype width);

// The 11-column fields of a flow duration data line (Latin-1) from column 1
// (a flow, then its exceedance probability, pair after pair), trimmed and
// possibly empty; stores at most capacity of them (rounded up to whole
// pairs) and returns how many it stored. A text beyond the fields the engine
// writes raises an error.
qsizetype SplitFlowDurationFields(std::string_view line, std::string_view* fields, qsizetype capacity);

// The text without the blanks (Latin-1 white space) around it.
std::string_view TrimmedLatin1Text(std::string_view text);

// The text from its first character other than ' '. Report fields are
// right-aligned in spaces: those are passed eight at a time.
std::string_view WithoutLeadingSpaces(std::string_view text);

// Index of the first line from start on that contains marker, or -1.
qsizetype FindMarkerLine(const QString& marker, const QStringList& lines, qsizetype start);

// Like FindMarkerLine, but a missing marker raises "Couldnt find " + marker.
qsizetype RequireMarkerLine(const QString& marker, const QStringList& lines, qsizetype start);

// Consecutive 15-column fields, trimmed, up to the first blank field: as
// views into the text (no copies, for rows of numbers), or as strings.
using KroFixedFieldViews = QVarLengthArray<QStringView, 96>;
KroFixedFieldViews FixedFieldViews(QStringView text);
QStringList SplitFixedFields(QStringView text);

// The trimmed text split at runs of blanks.
QStringList SplitAtBlanks(QStringView text);

// Characters first..last (counted from 1) and from first on.
inline QString Columns(const QString& text, int first, int last) { return text.mid(first - 1, last - first + 1); }
inline QString ColumnsFrom(const QString& text, int first) { return text.mid(first - 1); }

// Two-file projects: a message whose last word is a four-digit year gets the
// real year and the name of the file it belongs to.
QString TranslateMessageLine(const QString& line, const KroResultsLoadContext& context);

// Two-file projects: a post-impact period caption with shifted years gets the
// real years; keepTail keeps what follows the end year.
QString TranslatePeriodCaption(const QString& caption, const KroResultsLoadContext& context, bool keepTail);
