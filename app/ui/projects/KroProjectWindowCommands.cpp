// Project commands of the main window; see KroProjectWindowCommands.h.
#include "ui/projects/KroProjectWindowCommands.h"

#include "core/KroDirectories.h"
#include "core/TKroApplication.h"
#include "hydrodata/TKroHydroDataFile.h"
#include "ui/main/KroMainWindowCommands.h"
#include "ui/main/TfrmMain.h"
#include "ui/projects/KroCommandGuard.h"
#include "ui/projects/TfrmNewProject.h"
#include "ui/projects/TfrmOpenProject.h"
#include "ui/projects/TfrmProject.h"

namespace {

void StartNewProject(TfrmMain& main) {
    TKroWorkingDirectory* working = main.Application().WorkingDirectory();
    // The working directory is required before any dialog opens; anything thrown here is reported
    // by the KroGuarded wrapper.
    working->RequireWorkingDirectory();
    TfrmNewProject dialog(working, &main);
    if (dialog.exec() != QDialog::Accepted) return;
    const QStringList files = dialog.ChosenFiles();
    // Cancelling or choosing no file ends the command without opening a project.
    if (files.isEmpty()) return;
    // Each chosen name gets the ".krb" extension before being found or loaded; with only one name
    // chosen, the second file is nullptr.
    const auto load = [&](int index) -> TKroHydroDataFile* {
        if (index >= files.size()) return nullptr;
        return TKroHydroDataFile::FindOrLoad(files[index] + QStringLiteral(".krb"), working);
    };
    TfrmProject::OpenNew(main, load(0), load(1));
}

void OpenExistingProject(TfrmMain& main) {
    TKroWorkingDirectory* working = main.Application().WorkingDirectory();
    working->RequireWorkingDirectory();
    TfrmOpenProject dialog(working->ProjectDirectory()->ProjectNames(), &main);
    // A cancel or an empty project name ends the command without opening anything.
    if (dialog.exec() != QDialog::Accepted || dialog.ChosenProject().isEmpty()) return;
    TfrmProject::OpenByName(main, dialog.ChosenProject());
}

} // namespace

void KroAddProjectWindowCommands(KroMainWindowCommands& commands) {
    // Each command runs inside KroGuarded, so an error is shown through the main window's prompter
    // and the program goes on; main is only used for the length of the call.
    commands.newProject = [](TfrmMain& main) { KroGuarded(main.Prompter(), [&] { StartNewProject(main); }); };
    commands.openProject = [](TfrmMain& main) { KroGuarded(main.Prompter(), [&] { OpenExistingProject(main); }); };
    commands.openProjectByName = [](TfrmMain& main, const QString& name) {
        KroGuarded(main.Prompter(), [&] { TfrmProject::OpenByName(main, name); });
    };
}
