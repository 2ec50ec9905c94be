// Kro7: the desktop program. Hands its arguments to a running copy when there
// is one; otherwise installs the crash report, opens the main window and runs.
#include "core/KroLargeAllocator.h"
#include "ui/core/KroDialogPrompter.h"
#include "ui/core/KroMessageDialog.h"
#include "ui/main/KroCrashReport.h"
#include "ui/main/KroGuiApplication.h"
#include "ui/main/KroMainResources.h"
#include "ui/main/KroProgramCommands.h"
#include "ui/main/KroSingleInstance.h"
#include "ui/main/TfrmMain.h"

#include <QDir>
#include <QIcon>

namespace {
// The crash notice mode: the program tells the user where a report is.
int ShowCrashNotice(const QString& reportPath) {
    KroMessageDialog box(KroCrashNotice(reportPath), KroMessageKind::Error, KroOk, 0, QStringLiteral("Kro"));
    box.setWindowTitle(QStringLiteral("Kro"));
    box.Ask();
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    // Analysis runs fill arrays of megabytes; see KroKeepHeapOnHugePages.
    KroKeepHeapOnHugePages(std::size_t{128} << 20);
    KroGuiApplication application(argc, argv);
    KroLoadMainResources();
    application.setWindowIcon(QIcon(QStringLiteral(":/kro/KroIcon.png")));
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() == 2 && arguments[0] == QLatin1String(KroCrashReportArgument))
        return ShowCrashNotice(arguments[1]);

    KroSingleInstance instance(KroSingleInstance::DefaultServerName());
    if (instance.HandOver(KroAbsoluteArguments(arguments, QDir::currentPath()))) return 0;
    instance.Listen();

    const QString programPath = QCoreApplication::applicationFilePath();
    KroInstallCrashReporter(KroCrashReportPath(programPath), programPath);

    KroDialogPrompter prompter;
    TfrmMain window(programPath, arguments, prompter, KroProgramCommands());
    prompter.SetParentWindow(&window);
    prompter.SetProgressHandler([&window](const QString& text) { window.SetStatusText(text); });
    QObject::connect(&instance, &KroSingleInstance::ArgumentsReceived, &window, &TfrmMain::HandleArguments);
    application.CloseOnTermination(&window);

    window.show();
    window.Start();
    return application.exec();
}
