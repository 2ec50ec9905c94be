// A prompter for tests: answers are queued in the order the model will ask,
// and every message, list and question shown is recorded for inspection.
#pragma once

#include "core/KroPrompter.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <variant>
#include <vector>

class ScriptedPrompter : public KroPrompter {
public:
    struct Message {
        QString text;
        KroMessageKind kind;
        KroButtons buttons;
        KroQuestion question = KroQuestion::None;
    };
    struct Question {
        QString caption;
        QString prompt;
        KroQuestion question = KroQuestion::None;
    };

    // Answers, taken in order by the next question of the matching type.
    // A message box without a queued button presses its default button
    // (OK, else Yes, else Retry); other questions without an answer cancel.
    void QueueButton(KroButton button) { answers_.emplace_back(button); }
    void QueueText(std::optional<QString> text) {
        answers_.emplace_back(TextAnswer{text.has_value(), text.value_or(QString())});
    }
    void QueueChoice(std::optional<int> choice) { answers_.emplace_back(ChoiceAnswer{choice}); }
    void QueueDate(std::optional<QDate> date) { answers_.emplace_back(DateAnswer{date}); }

    KroButton AskKroQuestion(KroQuestion question, const QString& text, KroMessageKind kind, KroButtons buttons,
                             int helpContext = 0) override;
    void ShowKroLines(const QString& title, const QStringList& lines) override;
    std::optional<QString> AskKroText(KroQuestion question, const QString& caption, const QString& prompt,
                                      const QString& initial) override;
    std::optional<int> ChooseKroOption(KroQuestion question, const QString& caption, const QString& prompt,
                                       const QStringList& choices, int initial) override;
    std::optional<QDate> AskKroWaterYearStart(const KroWaterYearQuestion& question) override;
    void ShowKroProgress(const QString& text) override { progress.append(text); }

    // What was shown, in order.
    std::vector<Message> messages;
    std::vector<Question> questions;
    std::vector<QStringList> lineLists;
    QStringList progress;
    // Questions of a type that found a different answer first in the queue.
    int mismatchedAnswers = 0;

    QStringList MessageTexts() const;
    bool AllAnswersUsed() const { return answers_.empty(); }

private:
    struct TextAnswer {
        bool given = false;
        QString text;
    };
    struct ChoiceAnswer {
        std::optional<int> choice;
    };
    struct DateAnswer {
        std::optional<QDate> date;
    };
    using Answer = std::variant<KroButton, TextAnswer, ChoiceAnswer, DateAnswer>;

    // Takes the next answer when it is of type T.
    template <typename T>
    bool Take(T& answer);

    std::deque<Answer> answers_;
};
