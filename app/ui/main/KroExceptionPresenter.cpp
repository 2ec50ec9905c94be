// Presentation of errors that reached the event loop.
#include "ui/main/KroExceptionPresenter.h"

#include "core/KroErrors.h"
#include "ui/core/KroImportNotesWindow.h"
#include "ui/core/KroMessageDialog.h"
#include "ui/main/KroCrashReport.h"

#include <QApplication>
#include <QDir>
#include <typeinfo>

namespace {
void ShowErrorBox(const QString& text, QWidget* parent) {
    const QString title = QApplication::applicationDisplayName();
    // The title is passed to the dialog and also set on it again.
    KroMessageDialog box(text, KroMessageKind::Error, KroOk, 0, title, parent);
    box.setWindowTitle(title);
    box.Ask();
}

// The report is written before the box is shown. An empty message falls back to the class name, so
// "std::bad_alloc" shows as "std::bad_alloc.". The path is added only when a report was written.
void PresentUnexpected(const QString& errorClass, const QString& message, QWidget* parent) {
    const QString report = KroWriteCrashReport(errorClass, message);
    QString text = KroWithFinalFullStop(message.isEmpty() ? errorClass : message);
    if (!report.isEmpty())
        text += QStringLiteral("\n\nA report of this error was written to %1").arg(QDir::toNativeSeparators(report));
    ShowErrorBox(text, parent);
}
} // namespace

// An empty message becomes ".".
QString KroWithFinalFullStop(const QString& message) {
    return message.endsWith(QLatin1Char('.')) ? message : message + QLatin1Char('.');
}

// The first matching clause wins: import notes, then business rules (neither writes a report),
// then standard exceptions, then anything else as "unknown".
void KroPresentException(const std::exception_ptr& error, QWidget* parent) {
    try {
        std::rethrow_exception(error);
    } catch (const EImportException& notes) {
        KroImportNotesWindow window(notes.Text(), parent);
        window.ShowModal();
    } catch (const EKroBusinessRuleMessage& rule) {
        ShowErrorBox(KroWithFinalFullStop(rule.Text()), parent);
    } catch (const std::exception& other) {
        PresentUnexpected(KroErrorClassName(typeid(other)), QString::fromLocal8Bit(other.what()), parent);
    } catch (...) {
        PresentUnexpected(QStringLiteral("unknown"), QString(), parent);
    }
}
