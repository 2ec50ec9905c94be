// A spreadsheet number format code ("0.00", "#,##0", "0.0%", "0.00E+00",
// "m/d/yyyy", "General") read once, then applied to numbers as a table shows
// them. Dates are day numbers counted from 30 December 1899, as the book and
// the data files keep them.
#pragma once

#include <QLocale>
#include <QString>
#include <vector>

class KroNumberFormat {
public:
    // An empty code or "General" writes the shortest decimal text.
    explicit KroNumberFormat(const QString& code = {}, const QLocale& locale = QLocale());

    QString Text(double value) const;
    bool IsDate() const;

private:
    enum class TokenKind {
        Literal,
        Number, // the digits of a number section
        Year2,
        Year4,
        Month,
        Month2,
        MonthName,
        MonthLongName,
        Day,
        Day2,
        DayName,
        DayLongName,
        Hour,
        Hour2,
        Minute,
        Minute2,
        Second,
        Second2,
        AmPm
    };
    struct Token {
        TokenKind Kind = TokenKind::Literal;
        QString Literal;
    };
    struct Section {
        std::vector<Token> Tokens;
        bool IsDate = false;
        bool General = false;
        int MinIntegerDigits = 0;
        int MinDecimals = 0;
        int MaxDecimals = 0;
        bool Grouping = false;
        bool Percent = false;
        bool Scientific = false;
        int MinExponentDigits = 0;
        bool ExponentPlus = false;
    };

    static Section ParseSection(const QString& code);
    QString NumberText(const Section& section, double magnitude) const;
    QString DateText(const Section& section, double serial) const;

    QLocale locale_;
    std::vector<Section> sections_; // positive; negative; zero
};

// A number as the general format writes it: its shortest decimal text, in
// plain notation from 0.00001 to below 100 billion, otherwise in scientific
// notation; no group separators.
QString KroGeneralNumberText(double value, const QLocale& locale = QLocale());
