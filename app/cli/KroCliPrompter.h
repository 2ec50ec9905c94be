// Answers the model's questions on the command line: notes and warnings go to
// standard error, questions are answered from the command's options, and a
// question no option answers ends the command with a clear message.
#pragma once

#include "core/KroPrompter.h"

#include <QHash>
#include <QTextStream>
#include <functional>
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

    // The button that answers every question offering it (--yes: KroYes).
    void AnswerQuestionsWith(KroButton button) { questionAnswer_ = button; }
    // Answers to AskKroText and ChooseKroOption, by the question's caption.
    void SetTextAnswer(const QString& caption, const QString& text) { textAnswers_.insert(caption, text); }
    void SetChoiceAnswer(const QString& caption, int choice) { choiceAnswers_.insert(caption, choice); }
    // Where progress goes (the session shows it only on a terminal).
    void SetProgressSink(std::function<void(const QString&)> sink) { progress_ = std::move(sink); }

    KroButton ShowKroMessage(const QString& text, KroMessageKind kind, KroButtons buttons,
                             int helpContext = 0) override;
    void ShowKroLines(const QString& title, const QStringList& lines) override;
    std::optional<QString> AskKroText(const QString& caption, const QString& prompt, const QString& initial) override;
    std::optional<int> ChooseKroOption(const QString& caption, const QString& prompt, const QStringList& choices,
                                       int initial) override;
    void ShowKroProgress(const QString& text) override;

private:
    QTextStream& err_;
    std::optional<KroButton> questionAnswer_;
    QHash<QString, QString> textAnswers_;
    QHash<QString, int> choiceAnswers_;
    std::function<void(const QString&)> progress_;
};
