// The questions and rules around a project's commands: names, Save As,
// closing, deleting projects and analyses, and the data-file rules that
// depend on the projects using a file.
#include "projects/TKroProject.h"

#include "core/KroErrors.h"
#include "core/KroFileFunctions.h"
#include "core/KroPrompter.h"
#include "core/KroWaterYearDefinition.h"
#include "hydrodata/TKroHydroDataFile.h"
#include "projects/TKroAnalysis.h"

namespace {

// Carries out a project's user-facing commands through a KroPrompter: name checks, Save As and
// plain save, the questions before closing, the water-year change, deleting a project or an
// analysis, and the data-file rules that depend on the projects using a file. Name checks return
// an error text that is empty when the name may be used, and SaveAs keeps asking until the name
// passes or the user cancels; the prompt text depends on why the save is needed. Deleting asks
// first, then runs the caller's window-closing callback before removing folders. Declining returns
// false, and a forbidden step raises EKroBusinessRuleMessage.
QString SaveAsPrompt(KroSaveReason reason) {
    switch (reason) {
    case KroSaveReason::BeforeRun:
        return QStringLiteral(
            "Before running this analysis, you must save the Project.  "
            "Please enter a name for your new Project.");
    case KroSaveReason::BeforeViewing:
        return QStringLiteral(
            "Before viewing the results for this analysis, you must save the Project.  "
            "Please enter a name for your new Project.");
    case KroSaveReason::Plain: break;
    }
    return QStringLiteral("Please enter a name for your new Project.");
}

} // namespace

QString TKroProject::ValidateProjectName(const TKroProjectDirectory* projectDirectory, const QString& name) {
    // The name is checked after trimming: "  A " is checked as "A".
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("The name cannot be empty");
    if (!NameHasOnlyAllowedCharacters(trimmed))
        return QStringLiteral("A name can contain the following characters: a-z, 0-9, space and -");
    // Without a project directory the uniqueness check is skipped.
    if (projectDirectory && !projectDirectory->NameIsFree(trimmed))
        return QStringLiteral("This project name is already being used");
    return {};
}

QString TKroProject::ValidateNewAnalysisName(const QString& name) const {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("Please give the Analysis a Name");
    // Uniqueness follows FindAnalysis and ignores case: "Base" counts as taken when "base" exists.
    if (FindAnalysis(trimmed))
        return QStringLiteral(
            "The Analysis Name is already used in this Project.  Please give the Analysis a unique Name");
    return {};
}

bool TKroProject::SaveAs(KroPrompter* prompter, KroSaveReason reason) {
    // Without a prompter nothing can be asked, so the save counts as cancelled.
    if (!prompter) return false;
    QString name = ProjectName;
    for (;;) {
        // The prompt starts from the current project name, and after a refused name it shows the
        // last answer again.
        const std::optional<QString> answer = prompter->AskKroText(
            KroQuestion::ProjectName, QStringLiteral("Save Project Dialog"), SaveAsPrompt(reason), name);
        if (!answer) return false;
        name = answer->trimmed();
        const QString error = ValidateProjectName(ProjectDirectory(), name);
        if (error.isEmpty()) break;
        prompter->ShowKroMessage(error, KroMessageKind::Error, KroOk);
    }
    if (!IsNew) {
        // A copy: the whole project is written into the new folder; results are not copied.
        SetModified(true);
        const KroDateTime now = KroNow();
        // Each analysis becomes new and modified, so Save locks it without a digest check and
        // writes it; LastRun 0 marks it as never run.
        for (TKroAnalysis* analysis : Analyses()) {
            analysis->SetIsNew(true);
            analysis->LastEdited = now;
            analysis->LastRun = 0;
            analysis->FreeResults();
            analysis->SetModified(true);
        }
    }
    // A new project is marked modified as well, so that Save writes Project.ini; the name is set
    // before Save, which writes under it.
    SetModified(true);
    SetName(name);
    Save();
    return true;
}

bool TKroProject::SaveOrSaveAs(KroPrompter* prompter, KroSaveReason reason) {
    // A project that was never saved has no name yet, and only Save As can give it one.
    if (IsNew) return SaveAs(prompter, reason);
    Save();
    return true;
}

bool TKroProject::ConfirmClose(KroPrompter* prompter, const QString& windowCaption, int relatedWindows) {
    // A deleted project has nothing left to save, so it closes without questions.
    if (Deleted) return true;
    if (IsNew) {
        // Without a prompter the answer counts as No, and the new project closes unsaved.
        const KroButton answer = prompter
            ? prompter->AskKroQuestion(
                  KroQuestion::SaveNewProjectFirst,
                  QStringLiteral("Save your changes to ") + windowCaption + QStringLiteral(" first?"),
                  KroMessageKind::Confirmation, KroYes | KroNo | KroCancel)
            : KroNo;
        if (answer == KroCancel) return false;
        // Yes closes the window only when Save As succeeded and the project is no longer new.
        if (answer == KroYes && (!SaveAs(prompter) || IsNew)) return false;
    } else if (IsModified()) {
        // An existing project with changes is saved without asking.
        Save();
    }
    // Asked after any saving, so answering No keeps the window open with the save already done.
    if (relatedWindows > 0 && prompter) {
        const KroButton answer = prompter->AskKroQuestion(
            KroQuestion::CloseRelatedWindows,
            QStringLiteral("Closing the project will also close all related graphs and tables. "
                           "Do you still want to continue?"),
            KroMessageKind::Confirmation, KroYes | KroNo);
        if (answer != KroYes) return false;
    }
    return true;
}

bool TKroProject::EditWaterYear(KroPrompter* prompter) {
    if (!prompter) return false;
    // The notice only informs; the definition question follows in either case.
    if (!Analyses().isEmpty())
        prompter->ShowKroMessage(
            QStringLiteral("Because changing the Water Year definition may alter the year ranges in your existing "
                           "Analysis, we recommend that you re-check the Analysis Years tab after making any changes "
                           "to your Water Year definition."),
            KroMessageKind::Information, KroOk);
    const std::optional<TKroWaterYear> chosen = AskWaterYearDefinition(*prompter, waterYear_);
    // An unchanged definition counts as no change, so the year caches are kept.
    if (!chosen || *chosen == waterYear_) return false;
    SetWaterYear(*chosen);
    return true;
}

bool TKroProject::ConfirmAndDelete(KroPrompter* prompter, const std::function<void()>& closeRelatedWindows) {
    // Without a prompter no question is asked and the deletion goes ahead.
    if (prompter &&
        prompter->AskKroQuestion(KroQuestion::DeleteProject,
                                 QStringLiteral("Are you sure you want to delete this Project and its Analyses?"),
                                 KroMessageKind::Confirmation, KroYes | KroNo) != KroYes)
        return false;
    if (closeRelatedWindows) closeRelatedWindows();
    DeleteFolder();
    // The flags are cleared directly, without notifying views, so a later close has nothing to
    // save; Deleted makes ConfirmClose return true at once.
    modified_ = false;
    analysisModified_ = false;
    Deleted = true;
    return true;
}

bool TKroProject::ConfirmAndDeleteAnalysis(KroPrompter* prompter, TKroAnalysis* analysis,
                                           const std::function<void()>& closeAnalysisWindows) {
    if (!analysis) return false;
    if (prompter &&
        prompter->AskKroQuestion(KroQuestion::DeleteAnalysis,
                                 QStringLiteral("You are about to delete the analysis named ") +
                                     analysis->AnalysisName() + QStringLiteral(" from project ") + ProjectName +
                                     QStringLiteral("."),
                                 KroMessageKind::Confirmation, KroOk | KroCancel) != KroOk)
        return false;
    // Other pending changes of a saved project are written before the analysis is removed; a
    // project that was never saved is not written here.
    if (!IsNew && IsModified()) Save();
    if (closeAnalysisWindows) closeAnalysisWindows();
    analysis->DeleteFolder();
    // The object is destroyed only after its folder is gone; if DeleteFolder throws, the analysis
    // stays in the project.
    delete analysis;
    NotifyChange(KroChangeNotifier::Change::Contents);
    if (!IsNew) Save();
    return true;
}

// The checks run in order and the first failing one gives the text: for example, 2 files offered
// and 3 chosen gives the "No more than 2" text before any units are compared.
QString KroNewProjectStatus(int filesOffered, const QList<TKroFlowUnits>& chosenUnits) {
    if (filesOffered == 0)
        return QStringLiteral(
            "There are no Hydro Data files in this Working Directory.  "
            "Please add one before creating a new Project.");
    if (chosenUnits.isEmpty()) return QStringLiteral("A Hydro Data file must be chosen.");
    if (chosenUnits.size() > 2) return QStringLiteral("No more than 2 Hydro Data files can be related to a Project.");
    if (chosenUnits.size() == 2 && !UnitsAreCompatible(chosenUnits[0], chosenUnits[1]))
        return QStringLiteral("The two Hydro Data files have incompatible flow rate units.");
    return {};
}

bool KroConfirmHydroDataFileDeletion(KroPrompter* prompter, const TKroProjectDirectory* projects,
                                     const QString& baseName) {
    if (prompter &&
        prompter->AskKroQuestion(KroQuestion::DeleteHydroDataFile,
                                 QStringLiteral("Are you sure you want to delete this Hydro Data File?"),
                                 KroMessageKind::Confirmation, KroYes | KroNo) != KroYes)
        return false;
    // Without a project directory no project counts as using the file.
    const QStringList users = projects ? projects->ProjectsUsingHydroDataFile(baseName) : QStringList();
    if (!users.isEmpty()) {
        QString text = QStringLiteral("The Hydro Data file ") + baseName +
            QStringLiteral(" you are about to delete is linked to the following existing project(s) named: ") +
            QStringLiteral("\r\n");
        for (const QString& project : users) text += project + QStringLiteral("\r\n");
        text += QStringLiteral("Before deleting this Hydro Data file you must first delete that/those Project(s).");
        // The refusal comes after the user answered Yes, and lists one project per line.
        throw EKroBusinessRuleMessage(text);
    }
    return true;
}

void KroHydroDataFileSaved(KroPrompter* prompter, const TKroProjectDirectory* projects, TKroHydroDataFile* file) {
    if (!projects || !file) return;
    QStringList users;
    // Every project in the directory that links the file, as its first or second file, loses its
    // year caches and is named in the notice.
    for (TKroProject* project : projects->ChildrenOfClass<TKroProject>()) {
        if (project->HydroDataFile() != file && project->HydroDataFile2() != file) continue;
        project->ClearYearCaches();
        users << project->ProjectName;
    }
    // The notice is shown only when some project uses the file and a prompter is available.
    if (users.isEmpty() || !prompter) return;
    prompter->ShowKroMessage(
        QStringLiteral("Hydro Data File named ") + file->BaseName() + QStringLiteral(" is being saved.  ") +
            QStringLiteral(
                "If you have added or deleted records from your Hydro Data File this may affect the range of "
                "water-years ") +
            QStringLiteral(
                "in your analyses.  Please review the water-years being analyzed in the following projects:") +
            QStringLiteral("\r\n") + users.join(QStringLiteral("\r\n")),
        KroMessageKind::Information, KroOk);
}
