// Answers the model's questions on the command line: notes and warnings go to
// standard error, questions are answered from the command's options, and a
// question no option answers ends the command with a clear message.
#pragma once

#include "core/KroPrompter.h"

#include <QTextStream>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

class EKroCliUnanswered : public std::runtime_error {
public:
    explicit EKroCliUnanswered(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& Text() const { return text_; }

private:
    QString text_;
};

class KroCliPrompter : public KroPrompter {
public:
    explicit KroCliPrompter(QTextStream& err) : err_(err) {}

    // Answers a question by its identity (--yes answers DeleteBatch with KroYes).
    void SetButtonAnswer(KroQuestion question, KroButton button) { buttonAnswers_[question] = button; }
    void SetTextAnswer(KroQuestion question, const QString& text) { textAnswers_[question] = text; }
    void SetChoiceAnswer(KroQuestion question, int choice) { choiceAnswers_[question] = choice; }
    // Where progress goes (the session shows it only on a terminal).
    void SetProgressSink(std::function<void(const QString&)> sink) { progress_ = std::move(sink); }

    // A message offering only OK is a note on standard error; a question is
    // answered by its identity or ends the command.
    KroButton AskKroQuestion(KroQuestion question, const QString& text, KroMessageKind kind, KroButtons buttons,
                             int helpContext = 0) override;
    void ShowKroLines(const QString& title, const QStringList& lines) override;
    std::optional<QString> AskKroText(KroQuestion question, const QString& caption, const QString& prompt,
                                      const QString& initial) override;
    std::optional<int> ChooseKroOption(KroQuestion question, const QString& caption, const QString& prompt,
                                       const QStringList& choices, int initial) override;
    void ShowKroProgress(const QString& text) override;

private:
    QTextStream& err_;
    std::map<KroQuestion, KroButton> buttonAnswers_;
    std::map<KroQuestion, QString> textAnswers_;
    std::map<KroQuestion, int> choiceAnswers_;
    std::function<void(const QString&)> progress_;
};
