// Notes to standard error, questions answered from options.
#include "cli/KroCliPrompter.h"

namespace {

// Buttons that only acknowledge: a message offering nothing else is a note.
constexpr KroButtons kAcknowledge = KroOk | KroHelp;

} // namespace

KroButton KroCliPrompter::AskKroQuestion(KroQuestion question, const QString& text, KroMessageKind kind,
                                         KroButtons buttons, int /*helpContext*/) {
    // Removing OK and Help from the offered buttons leaves nothing when the message only asks for
    // acknowledgement. For example, OK|Help gives 0 and is printed as a note, while Yes|No is
    // treated as a question. A note never consults the stored answers.
    if ((buttons & ~kAcknowledge) == 0) {
        const char* prefix = kind == KroMessageKind::Warning ? "kro: warning: " : "kro: ";
        err_ << prefix << text << Qt::endl;
        return KroOk;
    }
    const auto found = buttonAnswers_.find(question);
    // A stored answer counts only if this question offers that button. For example, a stored
    // KroYes for a question offering OK|Cancel falls through to the exception instead of being
    // returned.
    if (found != buttonAnswers_.end() && (buttons & found->second)) return found->second;
    throw EKroCliUnanswered(text + QStringLiteral("\n(no option of this command answers the question)"));
}

void KroCliPrompter::ShowKroLines(const QString& title, const QStringList& lines) {
    err_ << "kro: " << title << Qt::endl;
    for (const QString& line : lines) err_ << "  " << line << Qt::endl;
}

std::optional<QString> KroCliPrompter::AskKroText(KroQuestion question, const QString& caption, const QString& prompt,
                                                  const QString& /*initial*/) {
    const auto found = textAnswers_.find(question);
    // The stored text is returned as it was set. The initial value is ignored, so a text question
    // with no stored answer ends the command rather than taking its default.
    if (found != textAnswers_.end()) return found->second;
    throw EKroCliUnanswered(caption + QStringLiteral(": ") + prompt +
                            QStringLiteral("\n(no option of this command answers the question)"));
}

std::optional<int> KroCliPrompter::ChooseKroOption(KroQuestion question, const QString& caption, const QString& prompt,
                                                   const QStringList& choices, int /*initial*/) {
    const auto found = choiceAnswers_.find(question);
    // A stored index outside 0 to choices.size()-1 is treated as no answer. The message lists the
    // choices so the user can see what the question offered.
    if (found != choiceAnswers_.end() && found->second >= 0 && found->second < choices.size()) return found->second;
    throw EKroCliUnanswered(caption + QStringLiteral(": ") + prompt + QStringLiteral(" (") +
                            choices.join(QStringLiteral(", ")) +
                            QStringLiteral(")\n(no option of this command answers the question)"));
}

void KroCliPrompter::ShowKroProgress(const QString& text) {
    // With no sink set, progress text is dropped.
    if (progress_) progress_(text);
}
