// Each question of the model answered by a modal dialog.
#include "ui/core/KroDialogPrompter.h"

#include "ui/core/KroMessageDialog.h"
#include "ui/core/KroMessageListWindow.h"
#include "ui/core/KroWaterYearDialog.h"
#include "ui/core/KroWindowPlacement.h"
#include "ui/main/help/KroHelpContexts.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// A few choices read best as radio buttons, all in view at once.
std::optional<int> AskChoice(QWidget* parent, const QString& caption, const QString& prompt, const QStringList& choices,
                             int initial) {
    // The dialog lives on the stack, and the widgets parented to it go with it. The button group
    // is not owned by the dialog; it ties each radio button to its index in choices, so checkedId
    // is the answer.
    QDialog dialog(parent);
    dialog.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(prompt, &dialog);
    label->setWordWrap(true);
    layout->addWidget(label);
    QButtonGroup group;
    for (int i = 0; i < choices.size(); ++i) {
        auto* choice = new QRadioButton(choices[i], &dialog);
        // An initial index outside choices leaves every button unchecked.
        choice->setChecked(i == initial);
        group.addButton(choice, i);
        layout->addWidget(choice);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // Centred on the parent's screen, or on the primary screen when there is no parent.
    KroCentreOnScreen(&dialog, KroScreenOf(parent));
    // Cancel, closing the window, and OK with nothing checked all return no answer.
    if (dialog.exec() != QDialog::Accepted || group.checkedId() < 0) return std::nullopt;
    return group.checkedId();
}
} // namespace

// The title is handed to every message box, which uses it for the caption of custom boxes.
KroDialogPrompter::KroDialogPrompter(QString applicationTitle) : applicationTitle_(std::move(applicationTitle)) {}

KroButton KroDialogPrompter::ShowKroMessage(const QString& text, KroMessageKind kind, KroButtons buttons,
                                            int helpContext) {
    // Parent() turns null once the main window is destroyed, because parent_ is a QPointer;
    // dialogs are then shown without a parent.
    KroMessageDialog box(text, kind, buttons, helpContext, applicationTitle_, Parent());
    return box.Ask();
}

void KroDialogPrompter::ShowKroLines(const QString& title, const QStringList& lines) {
    KroMessageListWindow window(title, lines, Parent());
    window.ShowModal();
}

std::optional<QString> KroDialogPrompter::AskKroText(const QString& caption, const QString& prompt,
                                                     const QString& initial) {
    bool ok = false;
    // ok is false only on cancel. OK with an empty field returns an empty string, not an empty
    // optional.
    const QString text = QInputDialog::getText(Parent(), caption, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return text;
}

std::optional<int> KroDialogPrompter::ChooseKroOption(const QString& caption, const QString& prompt,
                                                      const QStringList& choices, int initial) {
    return AskChoice(Parent(), caption, prompt, choices, initial);
}

std::optional<QDate> KroDialogPrompter::AskKroWaterYearStart(const KroWaterYearQuestion& question) {
    KroWaterYearDialog dialog(question, KroHelpContextWaterYear, Parent());
    KroCentreOnScreen(&dialog, KroScreenOf(Parent()));
    // The chosen start is returned only when the dialog is accepted.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Start();
}

void KroDialogPrompter::ShowKroProgress(const QString& text) {
    // Progress texts are dropped when no handler has been set.
    if (progress_) progress_(text);
}
