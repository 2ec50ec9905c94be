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

    QLocale locale_;
    QString format_;
    std::vector<Piece> pieces_; // empty when the format needs the locale
    QString monthNames_[2][12]; // short and long, as the locale writes them in dates
};
