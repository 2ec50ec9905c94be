// Dates of the result sheets as the user's locale writes them, with a
// direct path for the formats of days, months (numbers or names) and years
// that daily tables use.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <vector>

class DateCellText {
public:
    DateCellText(const QLocale& locale, const QString& format);

    // The same text as locale.toString(date, format).
    QString Text(QDate date) const;

    // The spreadsheet number format that writes the same text from a day
    // number, for formats of days, months and years with plain separators
    // (month names only where the locale's are the English ones, which the
    // spreadsheet writes); empty when the spreadsheet could write another
    // text (other names, other digits, other pieces).
    const QString& SpreadsheetFormat() const { return spreadsheetFormat_; }

private:
    enum class PieceKind {
        Literal,
        Day,
        TwoDigitDay,
        Month,
        TwoDigitMonth,
        ShortMonthName,
        LongMonthName,
        TwoDigitYear,
        FourDigitYear
    };
    struct Piece {
        PieceKind Kind = PieceKind::Literal;
        QChar Literal;
    };

    // The spreadsheet's code of a piece; none for literals.
    static const char* SpreadsheetCode(PieceKind kind);
    QString SpreadsheetFormatOfPieces() const;

    QLocale locale_;
    QString format_;
    std::vector<Piece> pieces_; // empty when the format needs the locale
    QString monthNames_[2][12]; // short and long, as the locale writes them in dates
    QString spreadsheetFormat_;
};

// Spreadsheets keep a date as its day number counted from 30 December 1899
// and have none before 1 March 1900.
bool HasSpreadsheetDayNumber(QDate date);
double SpreadsheetDayNumber(QDate date);
