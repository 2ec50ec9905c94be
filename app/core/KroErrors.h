// Errors that carry the text the user is shown. Business-rule violations
// raise EKroBusinessRuleMessage; import reports raise EImportException with
// the lines of the report.
#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

class EKroBusinessRuleMessage : public std::runtime_error {
public:
    explicit EKroBusinessRuleMessage(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& Text() const { return text_; }

private:
    QString text_;
};

class EImportException : public EKroBusinessRuleMessage {
public:
    explicit EImportException(const QStringList& lines)
        : EKroBusinessRuleMessage(lines.join(QLatin1Char('\n'))), lines_(lines) {}
    const QStringList& Lines() const { return lines_; }

private:
    QStringList lines_;
};
