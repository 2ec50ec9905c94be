// The scripted prompter of the model tests.
#include "ScriptedPrompter.h"

#include "core/KroMessageButtons.h"

// Answers are strictly ordered: a front answer of another type is left in place and counted in
// mismatchedAnswers, so this question goes unanswered and the queue does not advance.
template <typename T>
bool ScriptedPrompter::Take(T& answer) {
    if (answers_.empty()) return false;
    if (!std::holds_alternative<T>(answers_.front())) {
        ++mismatchedAnswers;
        return false;
    }
    answer = std::get<T>(answers_.front());
    answers_.pop_front();
    return true;
}

KroButton ScriptedPrompter::AskKroQuestion(KroQuestion question, const QString& text, KroMessageKind kind,
                                           KroButtons buttons, int) {
    // The message is recorded before any answer is looked up, so an unanswered box is still
    // listed.
    messages.push_back(Message{text, kind, buttons, question});
    KroButton button = KroNoButton;
    if (Take(button)) return button;
    // Without a matching queued button, the box falls back to the default that KroDefaultButton
    // picks from the buttons offered.
    return KroDefaultButton(buttons);
}

void ScriptedPrompter::ShowKroLines(const QString& title, const QStringList& lines) {
    // A line list is recorded twice: as a message whose text is the title, and as its lines in
    // lineLists, so MessageTexts includes the title.
    messages.push_back(Message{title, KroMessageKind::Custom, KroOk});
    lineLists.push_back(lines);
}

std::optional<QString> ScriptedPrompter::AskKroText(KroQuestion question, const QString& caption, const QString& prompt,
                                                    const QString&) {
    questions.push_back(Question{caption, prompt, question});
    TextAnswer answer;
    // A queued text answer with given false cancels the same way as a missing or mismatched one.
    if (!Take(answer) || !answer.given) return std::nullopt;
    return answer.text;
}

std::optional<int> ScriptedPrompter::ChooseKroOption(KroQuestion question, const QString& caption,
                                                     const QString& prompt, const QStringList&, int) {
    questions.push_back(Question{caption, prompt, question});
    ChoiceAnswer answer;
    return Take(answer) ? answer.choice : std::nullopt;
}

std::optional<QDate> ScriptedPrompter::AskKroWaterYearStart(const KroWaterYearQuestion& question) {
    questions.push_back(Question{question.caption, question.prompt, KroQuestion::WaterYearStart});
    DateAnswer answer;
    return Take(answer) ? answer.date : std::nullopt;
}

QStringList ScriptedPrompter::MessageTexts() const {
    QStringList texts;
    for (const Message& message : messages) texts.append(message.text);
    return texts;
}
