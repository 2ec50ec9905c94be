// Day, month and year formats written without the locale's general
// formatter; month names are taken once from the locale itself.
#include "results/KroDateCellText.h"

namespace {

// Years from 1000 to 9999 take the direct path, so a four-digit year always fits AppendDigits'
// four-slot buffer; other years go to the locale's formatter.
constexpr int FirstFastYear = 1000;
constexpr int LastFastYear = 9999;

// Collects decimal digits lowest first, pads with zeros up to width, then appends them reversed.
// For example, value 7 with width 2 gives {7}, then {7,0}, then "07". The do-while writes "0" for
// zero. It stops after four digits, so callers pass only a day, a month, a year modulo 100 or a
// year of the direct range.
void AppendDigits(QString& text, int value, int width) {
    char16_t digits[4];
    int count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value > 0 && count < 4);
    while (count < width) digits[count++] = u'0';
    while (count > 0) text.append(QChar(digits[--count]));
}

// Separators that a spreadsheet's date format writes as they are.
bool IsPlainSeparator(QChar c) { return c == u'/' || c == u'-' || c == u'.' || c == u' ' || c == u','; }

// The locale's long names must equal these, and its short names their first three letters, before
// the spreadsheet format may use mmm or mmmm.
const char* const EnglishMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};

// Day 0 of the count. 1 March 1900 is day 61 (2 + 31 + 28 days later).
const QDate ZeroDay(1899, 12, 30);
const QDate FirstSpreadsheetDay(1900, 3, 1);

} // namespace

bool HasSpreadsheetDayNumber(QDate date) { return date.isValid() && date >= FirstSpreadsheetDay; }

// For example, 1 March 1900 gives 61 and 31 December 1899 gives 1.
double SpreadsheetDayNumber(QDate date) { return static_cast<double>(ZeroDay.daysTo(date)); }

DateCellText::DateCellText(const QLocale& locale, const QString& format) : locale_(locale), format_(format) {
    // Locales with other digits keep pieces_ empty, so Text always falls back and
    // spreadsheetFormat_ stays empty.
    if (locale.zeroDigit() != QLatin1String("0")) return;
    std::vector<Piece> pieces;
    // Each step takes a run of one repeated character. For example, "dd/MM/yyyy" gives
    // TwoDigitDay, '/', TwoDigitMonth, '/' and FourDigitYear.
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        Piece piece;
        // Other run lengths, such as "ddd" or "yyy", are letters and reach the early return below.
        if (c == u'd' && run <= 2)
            piece.Kind = run == 1 ? PieceKind::Day : PieceKind::TwoDigitDay;
        else if (c == u'M' && run <= 4)
            piece.Kind = run == 1 ? PieceKind::Month
                : run == 2        ? PieceKind::TwoDigitMonth
                : run == 3        ? PieceKind::ShortMonthName
                                  : PieceKind::LongMonthName;
        else if (c == u'y' && (run == 2 || run == 4))
            piece.Kind = run == 2 ? PieceKind::TwoDigitYear : PieceKind::FourDigitYear;
        else if (c.isLetter() || c == u'\'')
            return; // names, times, quoting: the locale's formatter
        else {
            // A run of a non-letter becomes one piece per character, so "--" gives two literals.
            run = 1;
            piece.Literal = c;
        }
        pieces.push_back(piece);
        i += run;
    }
    // Assigned only after the whole format parses, so any early return leaves pieces_ empty.
    pieces_ = std::move(pieces);
    // Only the month shows in MMM and MMMM, so the day and year of these dates do not matter.
    for (int month = 1; month <= 12; ++month) {
        monthNames_[0][month - 1] = locale.toString(QDate(2000, month, 1), QStringLiteral("MMM"));
        monthNames_[1][month - 1] = locale.toString(QDate(2000, month, 1), QStringLiteral("MMMM"));
    }
    // Must follow the month names, which SpreadsheetFormatOfPieces compares with the English ones.
    spreadsheetFormat_ = SpreadsheetFormatOfPieces();
}

QString DateCellText::SpreadsheetFormatOfPieces() const {
    // The spreadsheet writes month names in English.
    bool englishNames = true;
    for (int month = 0; month < 12; ++month)
        englishNames = englishNames && monthNames_[1][month] == QLatin1String(EnglishMonthNames[month]) &&
            monthNames_[0][month] == QLatin1String(EnglishMonthNames[month], 3);
    QString spreadsheet;
    for (const Piece& piece : pieces_) {
        const bool name = piece.Kind == PieceKind::ShortMonthName || piece.Kind == PieceKind::LongMonthName;
        // A literal that is not a plain separator, or a name piece when the names are not English,
        // makes the whole result empty. For example, "d MMM yyyy" in an English locale gives "d
        // mmm yyyy".
        if (piece.Kind == PieceKind::Literal && IsPlainSeparator(piece.Literal))
            spreadsheet += piece.Literal;
        else if (const char* code = SpreadsheetCode(piece.Kind); code && (!name || englishNames))
            spreadsheet += QLatin1String(code);
        else
            return {};
    }
    return spreadsheet;
}

const char* DateCellText::SpreadsheetCode(PieceKind kind) {
    switch (kind) {
    case PieceKind::Day: return "d";
    case PieceKind::TwoDigitDay: return "dd";
    case PieceKind::Month: return "m";
    case PieceKind::TwoDigitMonth: return "mm";
    case PieceKind::ShortMonthName: return "mmm";
    case PieceKind::LongMonthName: return "mmmm";
    case PieceKind::TwoDigitYear: return "yy";
    case PieceKind::FourDigitYear: return "yyyy";
    case PieceKind::Literal: break;
    }
    return nullptr;
}

QString DateCellText::Text(QDate date) const {
    // Falls back when the format needs the locale, the date is invalid, or the year lies outside
    // 1000 to 9999.
    if (pieces_.empty() || !date.isValid() || date.year() < FirstFastYear || date.year() > LastFastYear)
        return locale_.toString(date, format_);
    QString text;
    text.reserve(12);
    for (const Piece& piece : pieces_) {
        switch (piece.Kind) {
        case PieceKind::Literal: text.append(piece.Literal); break;
        case PieceKind::Day: AppendDigits(text, date.day(), 1); break;
        case PieceKind::TwoDigitDay: AppendDigits(text, date.day(), 2); break;
        case PieceKind::Month: AppendDigits(text, date.month(), 1); break;
        case PieceKind::TwoDigitMonth: AppendDigits(text, date.month(), 2); break;
        // Row 0 holds the short names and row 1 the long ones, indexed by month minus one.
        case PieceKind::ShortMonthName: text.append(monthNames_[0][date.month() - 1]); break;
        case PieceKind::LongMonthName: text.append(monthNames_[1][date.month() - 1]); break;
        // For example, 2005 gives 5, which is written as "05".
        case PieceKind::TwoDigitYear: AppendDigits(text, date.year() % 100, 2); break;
        case PieceKind::FourDigitYear: AppendDigits(text, date.year(), 4); break;
        }
    }
    return text;
}
