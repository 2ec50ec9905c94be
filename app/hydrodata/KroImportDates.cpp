// Date detection and parsing of the import.
#include "hydrodata/KroImportDates.h"

#include "core/KroDateTime.h"
#include "core/KroErrors.h"
#include "hydrodata/KroImportFields.h"

#include <algorithm>
#include <cstdio>

namespace {

// Only the first 100 samples are read when the field order is guessed.
constexpr std::size_t MaxOrderSamples = 100;

// Days from 1 January 1970 (civil calendar arithmetic on the proleptic Gregorian calendar).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // The year is counted from March, so January and February belong to the previous year and a
    // leap day falls at its end. For 1970-01-01: y = 1969, era = 4, yoe = 369, doy = 306, doe =
    // 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    // Subtracting 399 before dividing floors the era for negative years, which keeps yoe within 0
    // to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// ImportDayNumber subtracts this, so 30 December 1899 becomes day 0 and 1 January 1970 becomes day
// 25569.
constexpr long long DaysFrom1970To1899Dec30 = -25569;

char SeparatorCharacter(TKroDateSeparator separator) {
    switch (separator) {
    case TKroDateSeparator::Dash: return '-';
    case TKroDateSeparator::Dot: return '.';
    case TKroDateSeparator::Slash: return '/';
    case TKroDateSeparator::None: break;
    }
    return '\0';
}

// Removes only one matching pair, so a text that opens with a quote but does not end with one is
// kept as it is.
std::string_view StripOnePair(std::string_view text, char quote) {
    if (text.size() >= 2 && text.front() == quote && text.back() == quote) return text.substr(1, text.size() - 2);
    return text;
}

// Cuts a date text into its three number texts; the error tells which separator is missing.
ImportDateError CutDate(std::string_view text, TKroDateSeparator separator, std::string_view parts[3]) {
    // Without a separator only exactly eight characters are accepted, cut 4-2-2 year first:
    // "19991231" gives "1999", "12" and "31". Any other length reports NotANumber.
    if (separator == TKroDateSeparator::None) {
        if (text.size() != 8) return ImportDateError::NotANumber;
        parts[0] = text.substr(0, 4);
        parts[1] = text.substr(4, 2);
        parts[2] = text.substr(6, 2);
        return ImportDateError::None;
    }
    const char c = SeparatorCharacter(separator);
    const std::size_t first = FindInField(text, c);
    if (first == std::string_view::npos) return ImportDateError::MissingFirstSeparator;
    const std::size_t second = FindInField(text, c, first + 1);
    if (second == std::string_view::npos) return ImportDateError::MissingSecondSeparator;
    // The parts are trimmed, so "1 / 2 / 2000" gives "1", "2" and "2000". The third part takes
    // everything after the second separator, so "1/2/3/4" gives "3/4", which then fails as a
    // number.
    parts[0] = TrimImportText(text.substr(0, first));
    parts[1] = TrimImportText(text.substr(first + 1, second - first - 1));
    parts[2] = TrimImportText(text.substr(second + 1));
    return ImportDateError::None;
}

bool ReadThreeNumbers(std::string_view text, TKroDateSeparator separator, int numbers[3]) {
    std::string_view parts[3];
    // Any cut or number failure returns false, and DetectDateOrder then skips that sample.
    if (CutDate(text, separator, parts) != ImportDateError::None) return false;
    for (int i = 0; i < 3; ++i)
        if (!ReadImportInteger(parts[i], numbers[i])) return false;
    return true;
}

// Year, month and day of a text of exactly "yyyy?mm?dd" with ? the separator,
// the shape nearly every line of a download has; anything else is left to the
// general reading, which gives the same numbers for this shape.
bool ReadFixedShapeDate(std::string_view text, char separator, int numbers[3]) {
    // Only the exact ten-character year-first shape takes this path. "15.03.2024" has '3' at index
    // 4, so it falls back to the general cut. The numbers come out in text order, and
    // ReadImportDate reorders them afterwards.
    if (text.size() != 10 || text[4] != separator || text[7] != separator) return false;
    // A character below '0' wraps to a large number, so one comparison tells a digit.
    const auto digit = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(text[i])) - '0'; };
    const unsigned y0 = digit(0), y1 = digit(1), y2 = digit(2), y3 = digit(3);
    const unsigned m0 = digit(5), m1 = digit(6), d0 = digit(8), d1 = digit(9);
    const bool digits = (y0 <= 9) & (y1 <= 9) & (y2 <= 9) & (y3 <= 9) & (m0 <= 9) & (m1 <= 9) & (d0 <= 9) & (d1 <= 9);
    if (!digits) return false;
    numbers[0] = static_cast<int>(((y0 * 10 + y1) * 10 + y2) * 10 + y3);
    numbers[1] = static_cast<int>(m0 * 10 + m1);
    numbers[2] = static_cast<int>(d0 * 10 + d1);
    return true;
}

} // namespace

bool IsImportableDate(int year, int month, int day) {
    // Years run from 1 to 9999, with the Gregorian leap rule: 1900-02-29 is refused, while
    // 2000-02-29 is accepted.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= lengths[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Days since 1970 are shifted to the 1899 base, so 1970-01-01 gives 25569. The month and day are
// cast to unsigned without checks, so callers validate first, as ReadImportDate does with
// IsImportableDate.
qint32 ImportDayNumber(int year, int month, int day) {
    return static_cast<qint32>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                               DaysFrom1970To1899Dec30);
}

void ImportCalendarDate(qint32 dayNumber, int& year, int& month, int& day) {
    // This undoes ImportDayNumber. Day 25569 gives z = 719468, era 4, doe 135080, yoe 369, doy 306
    // and mp 10, hence day 1, month 1 and year 369 + 1600 + 1 = 1970.
    long long z = static_cast<long long>(dayNumber) + DaysFrom1970To1899Dec30 + 719468;
    // Floors the era for day numbers before year 0, as in DaysFromCivil.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (month <= 2 ? 1 : 0));
}

std::string ImportIsoDate(qint32 dayNumber) {
    int year = 0, month = 0, day = 0;
    ImportCalendarDate(dayNumber, year, month, day);
    char text[16];
    // The fields are zero-padded, so day 25569 becomes "1970-01-01".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

QString OutsideRecordRangeText(const QString& date) {
    return date + QStringLiteral(" lies outside the dates a data file may hold (") + QLatin1String(KroRecordRangeText) +
        QLatin1Char(')');
}

TKroDateSeparator DetectDateSeparator(const std::vector<std::string>& samples) {
    // Only the first sample is looked at. A sample holding both "/" and "-" counts as Slash, and
    // an empty list gives None.
    if (samples.empty()) return TKroDateSeparator::None;
    const std::string& first = samples.front();
    if (first.find('/') != std::string::npos) return TKroDateSeparator::Slash;
    if (first.find('-') != std::string::npos) return TKroDateSeparator::Dash;
    if (first.find('.') != std::string::npos) return TKroDateSeparator::Dot;
    return TKroDateSeparator::None;
}

TKroDateOrder DetectDateOrder(const std::vector<std::string>& samples, TKroDateSeparator separator) {
    // The largest value seen at each position across the samples. All three stay -1 when no sample
    // reads, which ends in the month-first default.
    int largest[3] = {-1, -1, -1};
    const std::size_t count = std::min(samples.size(), MaxOrderSamples);
    for (std::size_t i = 0; i < count; ++i) {
        int numbers[3];
        if (!ReadThreeNumbers(samples[i], separator, numbers)) continue; // "Import Read error": sample skipped
        for (int k = 0; k < 3; ++k) largest[k] = std::max(largest[k], numbers[k]);
    }
    const int a = largest[0], b = largest[1], c = largest[2];
    TKroDateOrder order = TKroDateOrder::MonthDayYear;
    // For "13/01/2020" and "02/01/2020" the largest values are 13, 1 and 2020: c is above 31 and a
    // is above 12, so the order is DayMonthYear. When the days never pass 12, as in "01/02/2020",
    // the result stays MonthDayYear.
    if (a > 31)
        order = b > 12 ? TKroDateOrder::YearDayMonth : TKroDateOrder::YearMonthDay;
    else if (b > 31)
        order = a > 12 ? TKroDateOrder::DayYearMonth : TKroDateOrder::MonthYearDay;
    else if (c > 31)
        order = a > 12 ? TKroDateOrder::DayMonthYear : TKroDateOrder::MonthDayYear;
    // Without a separator CutDate always cuts year first, and ReadImportDate then ignores the
    // order. Packed marks that case.
    if (order == TKroDateOrder::YearMonthDay && separator == TKroDateSeparator::None) order = TKroDateOrder::Packed;
    return order;
}

ImportDateError ReadImportDate(std::string_view text, TKroDateOrder order, TKroDateSeparator separator, qint32& day) {
    // The length is checked before quotes are stripped, so a two-character text such as "''" is
    // TooShort, which ParseDate turns into 0.
    if (text.size() < 3) return ImportDateError::TooShort;
    text = StripOnePair(StripOnePair(text, '"'), '\'');
    int numbers[3];
    // The fixed-shape path needs a separator. Without one, or when the shape does not match, the
    // general cut and integer reading run.
    if (separator == TKroDateSeparator::None || !ReadFixedShapeDate(text, SeparatorCharacter(separator), numbers)) {
        std::string_view parts[3];
        if (const ImportDateError cut = CutDate(text, separator, parts); cut != ImportDateError::None) return cut;
        for (int i = 0; i < 3; ++i)
            if (!ReadImportInteger(parts[i], numbers[i])) return ImportDateError::NotANumber;
    }
    int y = numbers[0], m = numbers[1], d = numbers[2];
    // With no separator the numbers stay year, month and day, whatever the order says.
    if (separator != TKroDateSeparator::None) {
        switch (order) {
        case TKroDateOrder::Packed:
        case TKroDateOrder::YearMonthDay: break;
        case TKroDateOrder::YearDayMonth: d = numbers[1], m = numbers[2]; break;
        case TKroDateOrder::MonthDayYear: m = numbers[0], d = numbers[1], y = numbers[2]; break;
        case TKroDateOrder::DayMonthYear: d = numbers[0], m = numbers[1], y = numbers[2]; break;
        case TKroDateOrder::DayYearMonth: d = numbers[0], y = numbers[1], m = numbers[2]; break;
        case TKroDateOrder::MonthYearDay: m = numbers[0], y = numbers[1], d = numbers[2]; break;
        }
    }
    // The range is checked only after reordering. Then the record-day limit applies, and day is
    // written only when both pass.
    if (!IsImportableDate(y, m, d)) return ImportDateError::Impossible;
    const qint32 number = ImportDayNumber(y, m, d);
    if (!KroIsRecordDay(number)) return ImportDateError::OutsideRecordRange;
    day = number;
    return ImportDateError::None;
}

QString ImportDateErrorText(ImportDateError error, std::string_view text) {
    switch (error) {
    case ImportDateError::MissingFirstSeparator: return QStringLiteral("Date format error 1");
    case ImportDateError::MissingSecondSeparator: return QStringLiteral("Date format error 2");
    case ImportDateError::TooShort:
    // TooShort and NotANumber share a message. None falls through to an empty string.
    case ImportDateError::NotANumber: return QStringLiteral("'%1' is not a valid date").arg(ImportLineText(text));
    case ImportDateError::Impossible:
        return QStringLiteral("'%1' is not a date of the calendar").arg(ImportLineText(text));
    case ImportDateError::OutsideRecordRange:
        return OutsideRecordRangeText(QLatin1Char('\'') + ImportLineText(text) + QLatin1Char('\''));
    case ImportDateError::None: break;
    }
    return QString();
}

double ParseDate(const QString& text, TKroDateOrder order, TKroDateSeparator separator) {
    // The text becomes Latin-1 bytes for the byte-based reader. bytes must outlive view, which
    // points into it.
    const QByteArray bytes = text.toLatin1();
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    qint32 day = 0;
    const ImportDateError error = ReadImportDate(view, order, separator, day);
    // A text that is too short gives 0 instead of an error. Every other failure raises with the
    // message of ImportDateErrorText.
    if (error == ImportDateError::TooShort) return 0.0;
    if (error != ImportDateError::None) throw EKroBusinessRuleMessage(ImportDateErrorText(error, view));
    return day;
}
