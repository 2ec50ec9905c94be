// Renders the program's windows offscreen to PNG files, so that anyone can
// look at them without running the program:  kro-screenshots <folder>.
// Each window gets a file named after it; see scripts/screenshots.
#include "core/KroWaterYearDefinition.h"
#include "ui/core/KroDialogPrompter.h"
#include "ui/core/KroWaterYearDialog.h"
#include "ui/main/KroAboutBox.h"
#include "ui/main/KroHelpWindow.h"
#include "ui/main/KroMainWindowCommands.h"
#include "ui/main/TfrmMain.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

namespace {
// Shows the widget and processes pending events before grabbing it. The PNG is written to
// <folder>/<name>.png, and the path, or "could not write" and the path, goes to stdout.
bool Save(QWidget& widget, const QDir& folder, const QString& name) {
    widget.show();
    QApplication::processEvents();
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    const bool saved = widget.grab().save(path);
    QTextStream(stdout) << (saved ? path : QStringLiteral("could not write ") + path) << Qt::endl;
    return saved;
}

// Settings and working folder live in scratch, so no user settings are read or changed.
bool SaveMainWindow(const QDir& folder, const QTemporaryDir& scratch) {
    KroDialogPrompter prompter;
    const QString work = QStringLiteral("WorkDir=") + scratch.filePath(QStringLiteral("KroWorkingDir"));
    TfrmMain window(scratch.filePath(QStringLiteral("Kro7")), {work}, prompter, KroMainWindowCommands());
    window.resize(1000, 700);
    bool saved = Save(window, folder, QStringLiteral("main-window"));
    // Each menu as it drops down.
    for (QAction* top : window.menuBar()->actions()) {
        QMenu* menu = top->menu();
        if (!menu) continue;
        menu->popup(window.mapToGlobal(window.menuBar()->actionGeometry(top).bottomLeft()));
        const QString name = QStringLiteral("menu-") + top->text().remove(QLatin1Char('&')).toLower();
        saved = Save(*menu, folder, name) && saved;
        menu->hide();
    }
    return saved;
}
} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is chosen before QApplication is built, and only when QT_QPA_PLATFORM
    // is unset, so a caller's own choice is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Kro"));
    if (argc != 2) {
        std::fputs("usage: kro-screenshots <folder>\n", stderr);
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath also makes missing parent folders; if it fails, the program ends with status 1 before
    // any shot is taken.
    if (!QDir().mkpath(folder.path())) return 1;
    QTemporaryDir scratch;

    bool saved = SaveMainWindow(folder, scratch);

    KroAboutBox about(KroCollectAboutFacts(QCoreApplication::applicationFilePath()));
    saved = Save(about, folder, QStringLiteral("about-box")) && saved;

    // The dialog asks its question for the date 15 October 1993.
    KroWaterYearDialog waterYear(WaterYearQuestion(QDate(1993, 10, 15)));
    saved = Save(waterYear, folder, QStringLiteral("water-year-dialog")) && saved;
    KroHelpWindow help;
    help.ShowContext(KroHelpContextWaterYear, KroHelpLanguage::English);
    help.Search(QStringLiteral("water year"));
    saved = Save(help, folder, QStringLiteral("help-page")) && saved;
    // Every shot is still attempted; the exit status is 1 if any one of them failed.
    return saved ? 0 : 1;
}
