// Errors of window commands; see KroCommandGuard.h.
#include "ui/projects/KroCommandGuard.h"

#include "core/KroErrors.h"
#include "core/KroPrompter.h"
#include "ui/main/KroExceptionPresenter.h"

#include <exception>

// Clauses are tried top to bottom: import notes are listed under one heading, business rules get a
// final full stop, and any other std::exception shows its what() text; other throws leave this
// function.
void KroGuarded(KroPrompter& prompter, const std::function<void()>& command) {
    try {
        command();
    } catch (const EImportException& error) {
        prompter.ShowKroLines(QStringLiteral("Notes from Import process"), error.Lines());
    } catch (const EKroBusinessRuleMessage& error) {
        prompter.ShowKroMessage(KroWithFinalFullStop(error.Text()), KroMessageKind::Error, KroOk);
    } catch (const std::exception& error) {
        // what() gives a narrow string, read here in the local 8-bit encoding.
        prompter.ShowKroMessage(QString::fromLocal8Bit(error.what()), KroMessageKind::Error, KroOk);
    }
}
