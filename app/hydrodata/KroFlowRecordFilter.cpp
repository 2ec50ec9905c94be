// Reading and applying the data editor's record filter.
#include "hydrodata/KroFlowRecordFilter.h"

#include "core/KroErrors.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

namespace {

// Trims, strips one pair of matching single or double quotes, then trims inside them: "
// '1950-01-01' " gives "1950-01-01". Quotes that do not match are kept.
QString Unquoted(QString text) {
    text = text.trimmed();
    if (text.size() >= 2 && (text.front() == u'\'' || text.front() == u'"') && text.back() == text.front())
        text = text.mid(1, text.size() - 2).trimmed();
    return text;
}

// The ISO form is tried first and then M/d/yyyy; when neither fits, the result is an invalid
// QDate.
QDate FilterDate(const QString& text) {
    for (const char* format : {"yyyy-MM-dd", "M/d/yyyy"}) {
        const QDate date = QDate::fromString(text, QLatin1String(format));
        if (date.isValid()) return date;
    }
    return {};
}

[[noreturn]] void Refuse(const QString& reason) {
    throw EKroBusinessRuleMessage(QStringLiteral("Cannot filter the records: ") + reason);
}

} // namespace

// The conditions are split on "and" with whitespace on both sides, in any letter case, and all of
// them must hold. An "and" inside a quoted value is split as well.
KroFlowRecordFilter KroFlowRecordFilter::Parse(const QString& text) {
    KroFlowRecordFilter filter;
    if (text.trimmed().isEmpty()) return filter;
    static const QRegularExpression andWord(QStringLiteral("\\s+and\\s+"), QRegularExpression::CaseInsensitiveOption);
    for (const QString& part : text.trimmed().split(andWord)) filter.conditions_.push_back(ParseCondition(part));
    return filter;
}

KroFlowRecordFilter::Condition KroFlowRecordFilter::ParseCondition(const QString& text) {
    // The two-character operators come before "=", "<" and ">" in the alternation, so "Flow<=5"
    // gives "<=" and the value "5" rather than "<" and "=5".
    static const QRegularExpression shape(QStringLiteral("^\\s*([A-Za-z]+)\\s*(<>|!=|<=|>=|=|<|>)\\s*(.+?)\\s*$"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        Refuse(QStringLiteral("\"%1\" is not a field, a comparison and a value").arg(text.trimmed()));

    Condition condition{};
    const QString field = match.captured(1).toLower();
    if (field == QLatin1String("flowdate") || field == QLatin1String("date"))
        condition.field = Field::FlowDate;
    else if (field == QLatin1String("flowrate") || field == QLatin1String("flow"))
        condition.field = Field::FlowRate;
    else if (field == QLatin1String("julian"))
        condition.field = Field::Julian;
    else
        Refuse(QStringLiteral("there is no field \"%1\" (FlowDate, FlowRate, Julian)").arg(match.captured(1)));

    static const std::pair<const char*, Comparison> comparisons[] = {
        {"=", Comparison::Equal},          {"<>", Comparison::NotEqual},    {"!=", Comparison::NotEqual},
        {"<", Comparison::Less},           {"<=", Comparison::LessOrEqual}, {">", Comparison::Greater},
        {">=", Comparison::GreaterOrEqual}};
    // The regular expression only captures one of these symbols, so exactly one entry matches and
    // sets the comparison.
    for (const auto& [symbol, comparison] : comparisons)
        if (match.captured(2) == QLatin1String(symbol)) condition.comparison = comparison;

    const QString value = Unquoted(match.captured(3));
    if (condition.field == Field::FlowDate) {
        const QDate date = FilterDate(value);
        if (!date.isValid()) Refuse(QStringLiteral("\"%1\" is not a date (yyyy-MM-dd or M/d/yyyy)").arg(value));
        condition.value = KroDaysFromQDate(date);
    } else {
        bool isNumber = false;
        condition.value = value.toDouble(&isNumber);
        if (!isNumber || !std::isfinite(condition.value)) Refuse(QStringLiteral("\"%1\" is not a number").arg(value));
    }
    return condition;
}

// The conditions are checked in order, and the first one that fails rejects the record, so a
// filter without conditions passes every record. Equal and NotEqual compare doubles exactly, which
// suits the whole day numbers held for dates.
bool KroFlowRecordFilter::Passes(const KroFlowRecord& record) const {
    for (const Condition& condition : conditions_) {
        const double field = condition.field == Field::FlowDate ? record.FlowDate
            : condition.field == Field::FlowRate                ? record.FlowRate
                                                                : record.Julian;
        bool passes = false;
        switch (condition.comparison) {
        case Comparison::Equal: passes = field == condition.value; break;
        case Comparison::NotEqual: passes = field != condition.value; break;
        case Comparison::Less: passes = field < condition.value; break;
        case Comparison::LessOrEqual: passes = field <= condition.value; break;
        case Comparison::Greater: passes = field > condition.value; break;
        case Comparison::GreaterOrEqual: passes = field >= condition.value; break;
        }
        if (!passes) return false;
    }
    return true;
}
