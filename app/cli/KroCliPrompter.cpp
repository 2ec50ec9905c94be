// Notes to standard error, questions answered from options.
#include "cli/KroCliPrompter.h"

namespace {

// Buttons that only acknowledge: a message offering nothing else is a note.
constexpr KroButtons kAcknowledge = KroOk | KroHelp;

} // namespace

KroButton KroCliPrompter::ShowKroMessage(const QString& text, KroMessageKind kind, KroButtons buttons,
                                         int /*helpContext*/) {
    if ((buttons & ~kAcknowledge) == 0) {
        const char* prefix = kind == KroMessageKind::Warning ? "kro: warning: " : "kro: ";
        err_ << prefix << text << Qt::endl;
        return KroOk;
    }
    if (questionAnswer_ && (buttons & *questionAnswer_)) return *questionAnswer_;
    throw EKroCliUnanswered(text + QStringLiteral("\n(no option of this command answers the question)"));
}

void KroCliPrompter::ShowKroLines(const QString& title, const QStringList& lines) {
    err_ << "kro: " << title << Qt::endl;
    for (const QString& line : lines) err_ << "  " << line << Qt::endl;
}

std::optional<QString> KroCliPrompter::AskKroText(const QString& caption, const QString& prompt,
                                                  const QString& /*initial*/) {
    const auto found = textAnswers_.constFind(caption);
    if (found != textAnswers_.constEnd()) return *found;
    throw EKroCliUnanswered(caption + QStringLiteral(": ") + prompt +
                            QStringLiteral("\n(no option of this command answers the question)"));
}

std::optional<int> KroCliPrompter::ChooseKroOption(const QString& caption, const QString& prompt,
                                                   const QStringList& choices, int /*initial*/) {
    const auto found = choiceAnswers_.constFind(caption);
    if (found != choiceAnswers_.constEnd() && *found >= 0 && *found < choices.size()) return *found;
    throw EKroCliUnanswered(caption + QStringLiteral(": ") + prompt + QStringLiteral(" (") +
                            choices.join(QStringLiteral(", ")) +
                            QStringLiteral(")\n(no option of this command answers the question)"));
}

void KroCliPrompter::ShowKroProgress(const QString& text) {
    if (progress_) progress_(text);
}
