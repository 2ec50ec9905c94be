// The import report window shown by the last-chance error handler.
#include "ui/core/KroImportNotesWindow.h"

#include "ui/core/KroWindowPlacement.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The text box is parented to the dialog and is deleted with it.
KroImportNotesWindow::KroImportNotesWindow(const QString& notes, QWidget* parent)
    : QDialog(parent), notes_(new QPlainTextEdit(notes, this)) {
    setWindowTitle(QStringLiteral("Notes from Import process"));
    notes_->setReadOnly(true);
    // No wrapping keeps each report line on one row; long lines scroll sideways.
    notes_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notes_);
    layout->addWidget(buttons);
    resize(300, 400);
    // Focus goes to OK so that a single key press dismisses the report.
    buttons->button(QDialogButtonBox::Ok)->setFocus();
}

QString KroImportNotesWindow::Notes() const { return notes_->toPlainText(); }

void KroImportNotesWindow::ShowModal() {
    // Centred on the parent's screen, then exec blocks until the window closes.
    KroCentreOnScreen(this, KroScreenOf(parentWidget()));
    exec();
}
