// Reading a number format code into sections of tokens, and writing numbers
// and dates with them.
#include "results/KroNumberFormat.h"

#include <QDate>
#include <QTime>
#include <cmath>

namespace {

// Day 0 of the book's and the data files' date numbers.
const QDate ZeroDate(1899, 12, 30);

// Splits the code at semicolons outside double quotes. A backslash carries the next character into
// the current section, so an escaped ';' neither splits nor toggles quoting. An empty code still
// yields one empty section, because the last section is always appended.
QStringList SplitSections(const QString& code) {
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') quoted = !quoted;
        if (c == u'\\' && i + 1 < code.size()) {
            current += c;
            current += code[++i];
            continue;
        }
        if (c == u';' && !quoted) {
            sections.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    sections.append(current);
    return sections;
}

// Writes a separator before each digit, except the first, whose count of digits from itself to the
// end is a multiple of three: "1234567" becomes "1,234,567".
void AppendGrouped(QString& out, const QString& digits, const QLocale& locale) {
    const QString separator = locale.groupSeparator();
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
}

} // namespace

// Uses fixed notation for zero and for magnitudes in [1e-5, 1e11), and 'g' otherwise, both at the
// shortest round-trip precision. Grouping is turned off on a copy of the locale.
QString KroGeneralNumberText(double value, const QLocale& locale) {
    QLocale plain = locale;
    plain.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    const double magnitude = std::fabs(value);
    const bool fixed = magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e11);
    return plain.toString(value, fixed ? 'f' : 'g', QLocale::FloatingPointShortest);
}

// The kept locale omits group separators because NumberText inserts them itself through
// AppendGrouped. At most three sections are parsed, and at least one is always present.
KroNumberFormat::KroNumberFormat(const QString& code, const QLocale& locale) : locale_(locale) {
    locale_.setNumberOptions(locale_.numberOptions() | QLocale::OmitGroupSeparator);
    for (const QString& section : SplitSections(code)) {
        if (sections_.size() == 3) break; // a fourth section formats texts
        sections_.push_back(ParseSection(section));
    }
}

// Only the first section decides, even if the negative or zero section has a different kind.
bool KroNumberFormat::IsDate() const { return !sections_.empty() && sections_.front().IsDate; }

KroNumberFormat::Section KroNumberFormat::ParseSection(const QString& code) {
    Section section;
    // A blank or "General" section gets one Number token and the General flag; Text then writes it
    // through KroGeneralNumberText.
    if (code.trimmed().isEmpty() || code.trimmed().compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) {
        section.General = true;
        section.Tokens.push_back({TokenKind::Number, {}});
        return section;
    }
    // Joins consecutive literal text into one token, so a quoted run and the characters after it
    // stay together.
    const auto literal = [&section](const QString& text) {
        if (!section.Tokens.empty() && section.Tokens.back().Kind == TokenKind::Literal)
            section.Tokens.back().Literal += text;
        else
            section.Tokens.push_back({TokenKind::Literal, text});
    };
    const auto isPlaceholder = [](QChar c) { return c == u'0' || c == u'#' || c == u'?'; };
    bool numberStarted = false;
    bool inDecimals = false;
    bool inExponent = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        const QChar lower = c.toLower();
        // Counts repeats of the same letter, ignoring case. Only the date-letter branch uses it,
        // to pick the token width, so "mmm" gives run 3, which is MonthName.
        qsizetype run = 1;
        while (i + run < code.size() && code[i + run].toLower() == lower) ++run;
        if (c == u'"') {
            const qsizetype end = code.indexOf(u'"', i + 1);
            // An unclosed quote takes the rest of the section as literal text.
            literal(code.mid(i + 1, (end < 0 ? code.size() : end) - i - 1));
            i = end < 0 ? code.size() : end;
        } else if (c == u'\\' && i + 1 < code.size()) {
            literal(code[++i]);
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i);
            // Bracketed text is skipped whole; an unclosed '[' ends the section.
            i = end < 0 ? code.size() : end; // colours and conditions
        } else if (c == u'_' && i + 1 < code.size()) {
            // '_' plus the following character becomes a single space.
            literal(QStringLiteral(" "));
            ++i;
        } else if (c == u'*' && i + 1 < code.size()) {
            ++i; // fill characters
        } else if (isPlaceholder(c)) {
            // The first placeholder inserts the section's only Number token; later placeholders
            // just count. MinIntegerDigits counts only '0's before the point. MinDecimals is the
            // position of the last '0' after it, so "0.0##" gives MaxDecimals 3 and MinDecimals 1.
            if (!numberStarted) section.Tokens.push_back({TokenKind::Number, {}});
            numberStarted = true;
            if (inExponent)
                ++section.MinExponentDigits;
            else if (inDecimals) {
                ++section.MaxDecimals;
                if (c == u'0') section.MinDecimals = section.MaxDecimals;
            } else if (c == u'0')
                ++section.MinIntegerDigits;
        } else if (c == u'.' && !inDecimals && !inExponent &&
                   (numberStarted || (i + 1 < code.size() && isPlaceholder(code[i + 1])))) {
            if (!numberStarted) section.Tokens.push_back({TokenKind::Number, {}});
            numberStarted = inDecimals = true;
        } else if (c == u',' && numberStarted) {
            // A comma inside a number writes nothing; it turns on grouping only before the
            // decimals and when a placeholder follows, as in "#,##0".
            if (!inDecimals && i + 1 < code.size() && isPlaceholder(code[i + 1])) section.Grouping = true;
        } else if (lower == u'e' && numberStarted && i + 1 < code.size() &&
                   (code[i + 1] == u'+' || code[i + 1] == u'-')) {
            // The sign after 'e' or 'E' is consumed here. It decides whether positive exponents
            // get a '+', and later placeholders count exponent digits.
            section.Scientific = inExponent = true;
            section.ExponentPlus = code[i + 1] == u'+';
            ++i;
        } else if (code.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            section.Tokens.push_back({TokenKind::AmPm, {}});
            section.IsDate = true;
            // Skips the rest of "AM/PM"; the match ignores case.
            i += 4;
        } else if (lower == u'y' || lower == u'm' || lower == u'd' || lower == u'h' || lower == u's') {
            TokenKind kind = TokenKind::Literal;
            // y, yy give a two-digit year; three or more y's give the full year. For m and d, runs
            // of one to four pick number, padded number, short name, or long name. One h or s is
            // unpadded, and more are two digits.
            if (lower == u'y') kind = run <= 2 ? TokenKind::Year2 : TokenKind::Year4;
            if (lower == u'm')
                kind = run == 1 ? TokenKind::Month
                    : run == 2  ? TokenKind::Month2
                    : run == 3  ? TokenKind::MonthName
                                : TokenKind::MonthLongName;
            if (lower == u'd')
                kind = run == 1 ? TokenKind::Day
                    : run == 2  ? TokenKind::Day2
                    : run == 3  ? TokenKind::DayName
                                : TokenKind::DayLongName;
            if (lower == u'h') kind = run == 1 ? TokenKind::Hour : TokenKind::Hour2;
            if (lower == u's') kind = run == 1 ? TokenKind::Second : TokenKind::Second2;
            section.Tokens.push_back({kind, {}});
            section.IsDate = true;
            i += run - 1;
        } else {
            // '%' is written as a literal and also makes NumberText multiply by 100.
            if (c == u'%') section.Percent = true;
            literal(c);
        }
    }
    // "m" next to hours or seconds counts minutes.
    std::vector<Token>& tokens = section.Tokens;
    // A Month or Month2 token becomes minutes when the nearest non-literal token before it is an
    // hour or the nearest one after it is a second. So "h:mm" and "mm:ss" give minutes, while
    // "m/d" keeps the month.
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].Kind != TokenKind::Month && tokens[i].Kind != TokenKind::Month2) continue;
        const auto near = [&tokens](size_t from, int step) {
            for (auto j = static_cast<long>(from) + step; j >= 0 && j < static_cast<long>(tokens.size()); j += step)
                if (tokens[static_cast<size_t>(j)].Kind != TokenKind::Literal)
                    return tokens[static_cast<size_t>(j)].Kind;
            return TokenKind::Literal;
        };
        const TokenKind before = near(i, -1);
        const TokenKind after = near(i, 1);
        if (before == TokenKind::Hour || before == TokenKind::Hour2 || after == TokenKind::Second ||
            after == TokenKind::Second2)
            tokens[i].Kind = tokens[i].Kind == TokenKind::Month ? TokenKind::Minute : TokenKind::Minute2;
    }
    return section;
}

QString KroNumberFormat::Text(double value) const {
    // Non-finite values are written by the locale alone, ignoring the format.
    if (sections_.empty() || !std::isfinite(value)) return locale_.toString(value);
    const Section* section = &sections_[0];
    bool minusSign = value < 0;
    // A negative value with a negative section is written by that section from its magnitude, so
    // no minus sign is added. Negative zero does not compare below zero and goes to the first
    // section.
    if (value < 0 && sections_.size() >= 2) {
        section = &sections_[1]; // its own sign, if any, is a literal
        minusSign = false;
    } else if (value == 0 && sections_.size() >= 3) {
        section = &sections_[2];
    }
    if (section->General) return KroGeneralNumberText(value, locale_);
    // Date sections receive the signed serial unchanged.
    if (section->IsDate) return DateText(*section, value);
    const QString text = NumberText(*section, std::fabs(value));
    // With "0.00", -1.5 becomes the locale's minus sign followed by "1.50".
    return minusSign ? locale_.negativeSign() + text : text;
}

QString KroNumberFormat::NumberText(const Section& section, double magnitude) const {
    QString digits;
    if (section.Scientific) {
        // Takes the exponent of the leading digit and lowers it so MinIntegerDigits digits stand
        // before the point. With "00.0E+00", 12345 gets exponent 4 - 1 = 3 and mantissa 12.345,
        // giving "12.3E+03".
        int exponent = magnitude == 0 ? 0 : static_cast<int>(std::floor(std::log10(magnitude)));
        const int integerDigits = std::max(1, section.MinIntegerDigits);
        exponent -= integerDigits - 1;
        double mantissa = magnitude / std::pow(10.0, exponent);
        QString fixed = QString::number(mantissa, 'f', section.MaxDecimals);
        // With "0.0E+00", 9.96 first prints as "10.0", which has too many integer digits. The
        // exponent rises to 1 and the text is redone as "1.0".
        if (fixed.indexOf(u'.') > integerDigits || (fixed.indexOf(u'.') < 0 && fixed.size() > integerDigits)) {
            ++exponent; // rounding reached the next power of ten
            mantissa = magnitude / std::pow(10.0, exponent);
            fixed = QString::number(mantissa, 'f', section.MaxDecimals);
        }
        digits = fixed.replace(u'.', locale_.decimalPoint());
        // The exponent's digits are zero-padded to the number of placeholders after the E.
        QString power = QString::number(std::abs(exponent)).rightJustified(section.MinExponentDigits, u'0');
        digits += QStringLiteral("E") +
            (exponent < 0               ? QStringLiteral("-")
                 : section.ExponentPlus ? QStringLiteral("+")
                                        : QString()) +
            power;
    } else {
        // Percent scaling happens before rounding and applies only to the non-scientific path.
        if (section.Percent) magnitude *= 100;
        // Halves round away from zero, as spreadsheets round.
        const double scale = std::pow(10.0, section.MaxDecimals);
        // For example, 0.125 with two decimals scales to 12.5, which rounds to 13 and gives
        // "0.13". From 1e15 up, the scaled value is left to QString::number's rounding.
        if (magnitude * scale < 1e15) magnitude = std::round(magnitude * scale) / scale;
        QString fixed = QString::number(magnitude, 'f', section.MaxDecimals);
        QString integer = fixed.section(u'.', 0, 0);
        QString decimals = fixed.section(u'.', 1);
        while (decimals.size() > section.MinDecimals && decimals.endsWith(u'0')) decimals.chop(1);
        // With no '0' before the point, a zero integer part disappears, so "#.00" writes 0.5 as
        // ".50".
        if (integer == QLatin1String("0") && section.MinIntegerDigits == 0) integer.clear();
        integer = integer.rightJustified(section.MinIntegerDigits, u'0');
        if (section.Grouping)
            AppendGrouped(digits, integer, locale_);
        else
            digits = integer;
        // The point is written whenever the format has decimals, even if all were dropped: "0.##"
        // writes 3 as "3.".
        if (section.MaxDecimals > 0) digits += locale_.decimalPoint() + decimals;
    }
    QString text;
    // Every Number token receives the same digits; other tokens contribute their literal text.
    for (const Token& token : section.Tokens) text += token.Kind == TokenKind::Number ? digits : token.Literal;
    return text;
}

QString KroNumberFormat::DateText(const Section& section, double serial) const {
    const double wholeDays = std::floor(serial);
    const QDate date = ZeroDate.addDays(static_cast<qint64>(wholeDays));
    // The day fraction is rounded to whole seconds and wrapped at one day. So 0.5 gives 12:00:00,
    // and a fraction that rounds to 86400 seconds shows 00:00:00 of the same date.
    const int seconds = static_cast<int>(std::lround((serial - wholeDays) * 86400.0)) % 86400;
    const QTime time = QTime(0, 0).addSecs(seconds);
    bool twelveHours = false;
    for (const Token& token : section.Tokens) twelveHours = twelveHours || token.Kind == TokenKind::AmPm;
    // With AM/PM present, hour 0 shows as 12 and hour 13 as 1.
    const int hour = twelveHours ? (time.hour() + 11) % 12 + 1 : time.hour();
    const auto two = [](int n) { return QString::number(n).rightJustified(2, u'0'); };
    QString text;
    for (const Token& token : section.Tokens) {
        switch (token.Kind) {
        case TokenKind::Literal: text += token.Literal; break;
        // Digit placeholders write nothing in a date section.
        case TokenKind::Number: break;
        case TokenKind::Year2: text += two(date.year() % 100); break;
        case TokenKind::Year4: text += QString::number(date.year()); break;
        case TokenKind::Month: text += QString::number(date.month()); break;
        case TokenKind::Month2: text += two(date.month()); break;
        case TokenKind::MonthName: text += locale_.monthName(date.month(), QLocale::ShortFormat); break;
        case TokenKind::MonthLongName: text += locale_.monthName(date.month(), QLocale::LongFormat); break;
        case TokenKind::Day: text += QString::number(date.day()); break;
        case TokenKind::Day2: text += two(date.day()); break;
        case TokenKind::DayName: text += locale_.dayName(date.dayOfWeek(), QLocale::ShortFormat); break;
        case TokenKind::DayLongName: text += locale_.dayName(date.dayOfWeek(), QLocale::LongFormat); break;
        case TokenKind::Hour: text += QString::number(hour); break;
        case TokenKind::Hour2: text += two(hour); break;
        case TokenKind::Minute: text += QString::number(time.minute()); break;
        case TokenKind::Minute2: text += two(time.minute()); break;
        case TokenKind::Second: text += QString::number(time.second()); break;
        case TokenKind::Second2: text += two(time.second()); break;
        // AM/PM is chosen from the 24-hour hour, not from the converted one.
        case TokenKind::AmPm: text += time.hour() < 12 ? locale_.amText() : locale_.pmText(); break;
        }
    }
    return text;
}
