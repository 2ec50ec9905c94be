// The water-year table of a data file: one column per water year holding
// data, one row per water-year day, 18-character cells. It is the engine's
// daily flow file.
#include "hydrodata/TKroHydroDataFile.h"

#include "core/KroDateTime.h"
#include "core/KroErrors.h"
#include "core/KroFileFunctions.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
constexpr int CellWidth = 18;
constexpr int TableLines = 367;

// "%.9E" of a value, by to_chars, which gives printf's digits.
int ScientificText(char* text, size_t capacity, double value) {
    const auto written = std::to_chars(text, text + capacity, value, std::chars_format::scientific, 9);
    for (char* c = text; c != written.ptr; ++c)
        if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
    return static_cast<int>(written.ptr - text);
}

// A whole number of 1 to 10 digits (most flows) goes straight into its cell:
// "d.dddddddddE+k" with k one digit, blanks before it.
bool WriteWholeNumberCell(char* cell, double value) {
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1 && magnitude < 1e10) || magnitude != std::trunc(magnitude)) return false;
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(magnitude)).ptr;
    const auto count = static_cast<int>(end - digits);
    char* out = cell + CellWidth - 14 - (value < 0 ? 1 : 0);
    std::memset(cell, ' ', static_cast<size_t>(out - cell));
    if (value < 0) *out++ = '-';
    *out++ = digits[0];
    *out++ = '.';
    std::memcpy(out, "000000000", 9);
    std::memcpy(out, digits + 1, static_cast<size_t>(count - 1));
    out += 9;
    *out++ = 'E';
    *out++ = '+';
    *out = static_cast<char>('0' + count - 1);
    return true;
}

// Scientific notation with 10 significant digits and a signed exponent of at
// least one digit, right-aligned in its cell.
void WriteNumberCell(char* cell, double value) {
    if (WriteWholeNumberCell(cell, value)) return;
    char text[48];
    int length = ScientificText(text, sizeof text, value);
    int exponent = length - 1;
    while (exponent > 0 && text[exponent] != 'E') --exponent;
    if (text[exponent] == 'E' && exponent + 2 < length) {
        // Leading zeros of the exponent's digits go; its last digit stays.
        const int digits = exponent + 2; // after the sign
        int firstSignificant = digits;
        while (firstSignificant + 1 < length && text[firstSignificant] == '0') ++firstSignificant;
        std::memmove(text + digits, text + firstSignificant, static_cast<size_t>(length - firstSignificant));
        length -= firstSignificant - digits;
    }
    if (length >= CellWidth) {
        std::memcpy(cell, text + length - CellWidth, CellWidth);
        return;
    }
    std::memset(cell, ' ', static_cast<size_t>(CellWidth - length));
    std::memcpy(cell + CellWidth - length, text, static_cast<size_t>(length));
}

void WriteIntegerCell(char* cell, int value) {
    char text[24];
    std::snprintf(text, sizeof text, "%*d", CellWidth, value);
    std::memcpy(cell, text, CellWidth);
}

struct TableLayout {
    std::vector<int> years; // the column years, ascending
    int firstYear = 0; // of the year-to-column map
    std::vector<int> columnOfYear;
    std::vector<TKroJulianDate> recordDays; // packed water-year day of each record
};

// The table's columns; the records' days are kept only when asked for (to fill the cells).
TableLayout ColumnYears(const std::vector<KroFlowRecord>& records, const TKroWaterYear& waterYear,
                        bool keepRecordDays) {
    TableLayout layout;
    if (records.empty()) throw EKroBusinessRuleMessage(QStringLiteral("No data in input file"));
    const int firstYear = PackedYear(ToWaterYear(waterYear, records.front().FlowDate));
    const int lastYear = PackedYear(ToWaterYear(waterYear, records.back().FlowDate));
    if (firstYear > lastYear) throw EKroBusinessRuleMessage(QStringLiteral("Start year cannot be after End year"));
    // A year is a column when any record falls in it: one flag per year.
    std::vector<char> yearHasRecord(static_cast<size_t>(lastYear - firstYear + 1), 0);
    KroWaterYearDays days(waterYear);
    if (keepRecordDays) layout.recordDays.reserve(records.size());
    for (const KroFlowRecord& record : records) {
        const TKroJulianDate day = days.Of(record.FlowDate);
        if (keepRecordDays) layout.recordDays.push_back(day);
        const int year = PackedYear(day);
        if (year < firstYear || year > lastYear)
            throw EKroBusinessRuleMessage(QStringLiteral("Year: %1 is out of bounds").arg(year));
        if (PackedDay(day) < 1 || PackedDay(day) > 366)
            throw EKroBusinessRuleMessage(QStringLiteral("Day %1 is out of bounds").arg(PackedDay(day)));
        yearHasRecord[static_cast<size_t>(year - firstYear)] = 1;
    }
    layout.firstYear = firstYear;
    layout.columnOfYear.assign(static_cast<size_t>(lastYear - firstYear + 1), -1);
    for (int year = firstYear; year <= lastYear; ++year) {
        if (!yearHasRecord[static_cast<size_t>(year - firstYear)]) continue;
        layout.columnOfYear[static_cast<size_t>(year - firstYear)] = static_cast<int>(layout.years.size());
        layout.years.push_back(year);
    }
    if (layout.years.empty()) throw EKroBusinessRuleMessage(QStringLiteral("No data in input file"));
    return layout;
}
} // namespace

QStringList TKroHydroDataFile::WaterYearsWithData(const TKroWaterYear& waterYear) const {
    QStringList years;
    if (records_.empty()) return years;
    for (int year : ColumnYears(records_, waterYear, false).years) years.append(QString::number(year));
    return years;
}

QByteArray TKroHydroDataFile::WaterYearTableText(const TKroWaterYear& waterYear, TKroFlowUnits units) const {
    const TableLayout layout = ColumnYears(records_, waterYear, true);
    const int columns = static_cast<int>(layout.years.size());
    const int lineLength = columns * CellWidth + 2;
    QByteArray text(static_cast<qsizetype>(lineLength) * TableLines, ' ');
    char* data = text.data();

    char missingCell[CellWidth];
    char noDayCell[CellWidth];
    WriteNumberCell(missingCell, MissingFlowValue);
    WriteNumberCell(noDayCell, KroNoDayValue);

    // Which day lines of each column's year exist in the calendar. A line is
    // missing only on 29 February of a common year, and a water year reaches
    // at most into the years on either side, so inside the calendar's range
    // a year's lines follow from which of the three are leap years: eight
    // patterns at most, each worked out once. Years at the range's ends are
    // worked out on their own.
    const auto existingLines = [&](int year, std::vector<char>& lines) {
        lines.assign(TableLines, 0);
        for (int line = 1; line < TableLines; ++line)
            lines[static_cast<size_t>(line)] = FromWaterYear(waterYear, MakePacked(year, line)) != KroNullDate;
    };
    const bool yearsShareLines = std::abs(waterYear.KroDaysDiff) <= 366;
    std::array<std::vector<char>, 8> sharedLines;
    std::vector<std::vector<char>> ownLines;
    ownLines.reserve(static_cast<size_t>(columns));
    std::vector<const char*> linesOfColumn;
    for (const int year : layout.years) {
        if (!yearsShareLines || year <= 2 || year >= 9998) {
            existingLines(year, ownLines.emplace_back());
            linesOfColumn.push_back(ownLines.back().data());
            continue;
        }
        const int leaps = (IsLeapYear(year - 1) ? 4 : 0) + (IsLeapYear(year) ? 2 : 0) + (IsLeapYear(year + 1) ? 1 : 0);
        std::vector<char>& lines = sharedLines[static_cast<size_t>(leaps)];
        if (lines.empty()) existingLines(year, lines);
        linesOfColumn.push_back(lines.data());
    }

    for (int line = 0; line < TableLines; ++line) {
        char* lineStart = data + static_cast<qsizetype>(line) * lineLength;
        for (int column = 0; column < columns; ++column) {
            char* cell = lineStart + column * CellWidth;
            if (line == 0) {
                WriteIntegerCell(cell, layout.years[static_cast<size_t>(column)]);
            } else {
                const bool dayExists = linesOfColumn[static_cast<size_t>(column)][line] != 0;
                std::memcpy(cell, dayExists ? missingCell : noDayCell, CellWidth);
            }
        }
        lineStart[lineLength - 2] = '\r';
        lineStart[lineLength - 1] = '\n';
    }
    for (size_t i = 0; i < records_.size(); ++i) {
        const KroFlowRecord& record = records_[i];
        const TKroJulianDate day = layout.recordDays[i];
        const int column = layout.columnOfYear[static_cast<size_t>(PackedYear(day) - layout.firstYear)];
        const qsizetype offset = static_cast<qsizetype>(lineLength) * PackedDay(day) + column * CellWidth;
        WriteNumberCell(data + offset, ConvertFlow(flowRateUnits_, units, record.FlowRate));
    }
    return text;
}

void TKroHydroDataFile::WriteWaterYearTable(const QString& path, const TKroWaterYear& waterYear,
                                            TKroFlowUnits units) const {
    WriteWholeFile(path, WaterYearTableText(waterYear, units));
}

TFlowArray TKroHydroDataFile::ReadWaterYearTable(const TKroWaterYear& waterYear, TKroFlowUnits units) const {
    const QByteArray text = WaterYearTableText(waterYear, units);
    const int lineLength = static_cast<int>(text.indexOf('\n')) + 1;
    const int columns = (lineLength - 2) / CellWidth;
    TFlowArray table(static_cast<size_t>(columns));
    for (int line = 0; line < TableLines; ++line) {
        for (int column = 0; column < columns; ++column) {
            const qsizetype offset = static_cast<qsizetype>(line) * lineLength + column * CellWidth;
            table[static_cast<size_t>(column)][static_cast<size_t>(line)] =
                text.mid(offset, CellWidth).trimmed().toFloat();
        }
    }
    return table;
}
