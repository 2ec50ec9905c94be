// The main window's own commands: options, language, About box, diagnostic
// window and help.
#include "core/KroWaterYearDefinition.h"
#include "core/TKroApplication.h"
#include "ui/main/KroAboutBox.h"
#include "ui/main/KroDiagnosticWindow.h"
#include "ui/main/KroHelpWindow.h"
#include "ui/main/KroMdiArea.h"
#include "ui/main/TfrmMain.h"
#include "ui/main/TfrmMainActions.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFrame>
#include <QMdiArea>

void TfrmMain::SetWorkingDirectory() {
    const TKroWorkingDirectory* current = application_->WorkingDirectory();
    // The dialog opens at the current working directory, or with no start folder when none is set.
    const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Set Working Directory"),
                                                             current ? current->Path() : QString());
    // The application moves this window's registration to the new folders.
    if (!chosen.isEmpty()) application_->SetWorkingDirectory(chosen);
}

void TfrmMain::EditDefaultWaterYear() { application_->EditDefaultWaterYear(); }

void TfrmMain::SetLanguage(int code) {
    // The code is stored first, so the check shown next reflects the new setting.
    application_->SetLanguageCode(code);
    ShowLanguageCheck();
}

void TfrmMain::ShowLanguageCheck() {
    const Actions& a = *actions_;
    // Only one of the three language actions is checked per code.
    switch (KroLanguageCheckFor(application_->LanguageCode())) {
    case KroLanguageCheck::Auto: a.languageAuto->setChecked(true); break;
    case KroLanguageCheck::English: a.languageEnglish->setChecked(true); break;
    case KroLanguageCheck::Spanish: a.languageSpanish->setChecked(true); break;
    }
}

void TfrmMain::SetThreeDimensional(bool on) {
    threeDimensional_ = on;
    // Sunken frames give controls depth; plain ones draw them flat.
    for (QFrame* frame : findChildren<QFrame*>()) {
        // The MDI area itself and frameless widgets keep their look; every other frame in the
        // window is switched.
        if (frame == mdi_ || frame->frameShape() == QFrame::NoFrame) continue;
        frame->setFrameShadow(on ? QFrame::Sunken : QFrame::Plain);
    }
}

void TfrmMain::ShowAbout() {
    // Runs modally, so the box is gone when this returns.
    KroAboutBox box(KroCollectAboutFacts(programPath_), this);
    box.exec();
}

void TfrmMain::ShowDiagnosticWindow() {
    KroDiagnosticWindow window(*application_, this);
    window.exec();
}

void TfrmMain::ShowHelp(QWidget* from, int helpContext) {
    (void)from;
    // Any language other than Spanish gets English help.
    const KroHelpLanguage language =
        HelpLanguage() == KroLanguage::Spanish ? KroHelpLanguage::Spanish : KroHelpLanguage::English;
    KroHelpWindow* help = helpWindow_;
    // Help opened from a modal dialog gets its own window, deleted on close; otherwise a single
    // shared window is reused.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // A modal dialog blocks every other window: its help opens above it.
        help = new KroHelpWindow(modal);
        help->setAttribute(Qt::WA_DeleteOnClose);
    } else if (!help) {
        // helpWindow_ is a QPointer, so a destroyed help window reads as null and a new one is
        // made.
        helpWindow_ = help = new KroHelpWindow(this);
    }
    help->ShowContext(helpContext, language);
    help->show();
    help->raise();
    help->activateWindow();
}
