// The analysis commands of the project window: new, copied, edited, deleted
// and run analyses, the pop-up menus and the run states in the list.
#include "core/KroErrors.h"
#include "core/KroPrompter.h"
#include "core/TKroApplication.h"
#include "projects/KroAnalysisListModel.h"
#include "projects/KroEditAnalysis.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroProject.h"
#include "results/KroAnalysisRun.h"
#include "results/KroAnalysisRunQueue.h"
#include "ui/main/TfrmMain.h"
#include "ui/projects/KroAnalysisListPage.h"
#include "ui/projects/KroBusyScope.h"
#include "ui/projects/TfrmAnalysis.h"
#include "ui/projects/TfrmCopyAnalysis.h"
#include "ui/projects/TfrmProject.h"
#include "ui/projects/TfrmRestrictedNotice.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>
#include <QUrl>
#include <stdexcept>

// Carries out the analysis commands of the project window. Most commands act on SelectedAnalysis()
// and do nothing when that analysis is queued or running in runQueue_. New, copied, edited and
// deleted analyses all end in RebuildList(), so listModel_ matches the project before
// SelectAnalysis looks a row up by name. Runs go through runQueue_, whose progress and endings
// arrive in ShowRunState, RunEndedFor and RunFailedFor; these update the list page, the main
// window's status text and the enabled commands. Menu actions run their handlers inside Guarded.
// The definition page last shown in the analysis form is kept in lastDefinitionPage_ between
// edits.
void TfrmProject::BuildPopupMenus() {
    newAnalysisMenu_ = new QMenu(this);
    useWizard_ = newAnalysisMenu_->addAction(QStringLiteral("Use the Wizard"));
    customAnalysis_ = newAnalysisMenu_->addAction(QStringLiteral("Set up Custom Analysis"), this,
                                                  [this] { Guarded([this] { NewCustomAnalysis(); }); });
    copyAnalysis_ = newAnalysisMenu_->addAction(QStringLiteral("Copy Existing Analysis"), this,
                                                [this] { Guarded([this] { CopyExistingAnalysis(); }); });

    viewResultsMenu_ = new QMenu(this);
    // Both View Tables and New Graph only call EnsureSelectedResults, which queues a run when the
    // selected analysis has no usable results.
    viewTables_ = viewResultsMenu_->addAction(QStringLiteral("View &Tables"), this,
                                              [this] { Guarded([this] { EnsureSelectedResults(); }); });
    newGraph_ = viewResultsMenu_->addAction(QStringLiteral("New &Graph"), this,
                                            [this] { Guarded([this] { EnsureSelectedResults(); }); });
    // The open-graphs and output-file submenus are emptied and refilled by FillViewResultsMenu.
    openGraphsMenu_ = viewResultsMenu_->addMenu(QStringLiteral("View Open Graphs"));
    savedGraphs_ = viewResultsMenu_->addAction(QStringLiteral("View &Saved Graphs"));
    outputFilesSeparator_ = viewResultsMenu_->addSeparator();
    outputFilesMenu_ = viewResultsMenu_->addMenu(QStringLiteral("View Output Text files"));
}

// Does nothing without a selection; otherwise re-selects the analysis by name, which also brings
// the analysis list tab forward, and rebuilds the submenus for it.
void TfrmProject::FillViewResultsMenu() {
    TKroAnalysis* analysis = SelectedAnalysis();
    if (!analysis) return;
    SelectAnalysis(analysis->AnalysisName());
    // Graph windows are later windows: none can be open yet.
    openGraphsMenu_->clear();
    // After clear() the submenu is always empty, so this line always disables it.
    openGraphsMenu_->setEnabled(!openGraphsMenu_->isEmpty());
    outputFilesMenu_->clear();
    // Which files are listed depends on the analysis type and the statistics type; a file that is
    // listed but not enabled stays in the menu greyed out.
    for (const KroOutputTextFile& file :
         KroOutputTextFiles(analysis->Settings().AnalysisType, analysis->Settings().StatisticsType)) {
        QAction* item = outputFilesMenu_->addAction(
            file.Caption, this, [this, name = file.FileName] { Guarded([&] { OpenOutputTextFile(name); }); });
        item->setEnabled(file.Enabled);
    }
}

// Builds the path from the analysis folder and the file name. For example, folder C:/Kro/Dam and
// a.txt give C:\Kro\Dam\a.txt in the message on Windows.
void TfrmProject::OpenOutputTextFile(const QString& fileName) {
    TKroAnalysis* analysis = SelectedAnalysis();
    if (!analysis) return;
    const QString path = QDir(analysis->Path()).filePath(fileName);
    // A missing file raises a business-rule message showing the full path with native separators;
    // nothing is opened.
    if (!QFileInfo::exists(path))
        throw EKroBusinessRuleMessage(QStringLiteral("File not present: ") + QDir::toNativeSeparators(path));
    // The desktop's program for text files, never a command line.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Always switches to the analysis list tab first, even when the named analysis is already
// selected. A name with no row raises a business-rule message.
void TfrmProject::SelectAnalysis(const QString& name) {
    pages_->setCurrentIndex(AnalysisListTab);
    if (TKroAnalysis* current = SelectedAnalysis(); current && current->AnalysisName() == name) return;
    // Linear search through the model's rows; the first row whose analysis has the name wins.
    for (int row = 0; row < listModel_->rowCount(); ++row) {
        if (listModel_->AnalysisAt(row)->AnalysisName() == name) {
            listPage_->SelectRow(row);
            return;
        }
    }
    throw EKroBusinessRuleMessage(QStringLiteral("The Analysis \"") + name + QStringLiteral("\" could not be found."));
}

// Unlike SelectAnalysis, this leaves the current tab alone and reports a missing name as
// std::runtime_error, with the project name in the text.
void TfrmProject::SelectAnalysisForBatch(const QString& name) {
    const int row = listModel_->RowOfName(name);
    if (row < 0)
        throw std::runtime_error((QStringLiteral("  Couldnt find Analysis named ") + name +
                                  QStringLiteral(" in Project ") + project_->ProjectName)
                                     .toStdString());
    listPage_->SelectRow(row);
}

// SelectAnalysis must come after RebuildList, because it throws when no row carries the name yet.
void TfrmProject::AddNewAnalysis(TKroAnalysis* analysis) {
    analysis->SetIsNew(true);
    analysis->AttachView(this);
    RebuildList();
    SelectAnalysis(analysis->AnalysisName());
}

// The form edits a buffer with no analysis behind it. The analysis object is only made after the
// form is accepted, so a cancelled form leaves the project unchanged.
void TfrmProject::NewCustomAnalysis() {
    TEditAnalysis buffer(project_, nullptr);
    buffer.InitDefaults();
    TfrmAnalysis form(buffer, main_.Prompter(), TfrmAnalysis::Mode::Normal, this);
    const int result = form.exec();
    // The page is kept even on cancel; the next edit opens the form on it.
    lastDefinitionPage_ = form.CurrentPage();
    if (result != QDialog::Accepted) return;
    auto* analysis = new TKroAnalysis(project_, buffer.AnalysisName);
    // The buffer is attached before ApplyTo so that ApplyTo writes into the new analysis;
    // LastEdited and LastRun are set on the buffer first, so ApplyTo carries them along.
    buffer.Attach(analysis);
    buffer.LastEdited = KroNow();
    buffer.LastRun = 0;
    buffer.ApplyTo();
    analysis->SetModified(true);
    AddNewAnalysis(analysis);
}

void TfrmProject::CopyExistingAnalysis() {
    TKroAnalysis* current = SelectedAnalysis();
    // The dialog starts from the selected analysis, or from an empty name when nothing is
    // selected.
    TfrmCopyAnalysis dialog(project_, current ? current->AnalysisName() : QString(), &main_.Prompter(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    AddNewAnalysis(project_->CopyAnalysis(dialog.SourceName(), dialog.NewName()));
}

void TfrmProject::DeleteSelectedAnalysis() {
    TKroAnalysis* analysis = SelectedAnalysis();
    // A queued or running analysis cannot be deleted; the command silently does nothing.
    if (!analysis || runQueue_->IsQueuedOrRunning(analysis)) return;
    // The view is reattached only when ConfirmAndDeleteAnalysis returns false, so a declined
    // delete leaves the analysis as it was. The project is given CloseRelatedWindows(true) to
    // call.
    analysis->DetachView(this);
    if (!project_->ConfirmAndDeleteAnalysis(&main_.Prompter(), analysis, [this] { CloseRelatedWindows(true); })) {
        analysis->AttachView(this);
        return;
    }
    RebuildList();
}

void TfrmProject::EditSelectedAnalysis(bool originIsEfcGraph) {
    TKroAnalysis* analysis = SelectedAnalysis();
    if (!analysis || runQueue_->IsQueuedOrRunning(analysis)) return;
    // Any open related window makes the edit restricted. The notice only appears while the program
    // setting allows it, and the notice's checkbox is stored back as that setting.
    const bool restricted = RelatedWindowCount(true) > 0;
    TKroApplication& application = main_.Application();
    if (restricted && application.ShowRestricedAnalysisWindow()) {
        TfrmRestrictedNotice notice(this);
        // The notice is captured by reference; it lives until this function returns, which is
        // after exec() ends.
        connect(&notice, &TfrmRestrictedNotice::HelpRequested, this,
                [this, &notice](int context) { main_.ShowHelp(&notice, context); });
        notice.exec();
        application.SetShowRestricedAnalysisWindow(notice.ContinueToDisplay());
    }
    TEditAnalysis buffer(project_, analysis);
    buffer.LoadFrom();
    buffer.IsNewAnalysis = false; // listed already: its name stays
    TfrmAnalysis form(buffer, main_.Prompter(),
                      restricted ? TfrmAnalysis::Mode::Restricted : TfrmAnalysis::Mode::Normal, this);
    // Coming from an EFC graph always opens the flow-components page; otherwise the form reopens
    // on the page last used.
    form.ShowPage(originIsEfcGraph ? static_cast<int>(KroAnalysisPage::FlowComponents) : lastDefinitionPage_);
    const int result = form.exec();
    lastDefinitionPage_ = form.CurrentPage();
    if (result != QDialog::Accepted) return;
    // Results are dropped on every accepted edit, even one that changes nothing. The analysis is
    // then saved and its row rebuilt.
    analysis->FreeResults();
    buffer.ApplyTo();
    SaveCommand();
    RebuildList();
}

// Shows why the analysis is invalid, then opens the editor on it. EditSelectedAnalysis still does
// nothing if the analysis is queued or running.
void TfrmProject::EditInvalidAnalysis(TKroAnalysis& analysis) {
    main_.Prompter().ShowKroNote(analysis.InvalidMessage());
    main_.BringToFront(this);
    SelectAnalysis(analysis.AnalysisName());
    EditSelectedAnalysis();
}

// Returns false only when nothing is selected or the save before the run is refused. Otherwise it
// returns true, even if nothing was queued.
bool TfrmProject::RunSelectedAnalyses() {
    const QList<TKroAnalysis*> chosen = listPage_->SelectedAnalyses();
    if (chosen.isEmpty() || !SaveBefore(KroSaveReason::BeforeRun)) return false;
    TKroAnalysis* invalid = nullptr;
    {
        // The busy scope closes before UpdateCommands and before any editor opens.
        KroBusyScope busy(main_, KroRunStageText(KroRunStage::Checking));
        for (TKroAnalysis* analysis : chosen) {
            if (runQueue_->IsQueuedOrRunning(analysis)) continue;
            if (!analysis->IsValid()) {
                // Only the first invalid analysis is kept. For example, selecting A (valid), B and
                // C (both invalid) queues A and opens the editor on B alone.
                if (!invalid) invalid = analysis;
                continue;
            }
            runQueue_->Enqueue(analysis);
        }
    }
    UpdateCommands();
    if (invalid) EditInvalidAnalysis(*invalid);
    return true;
}

// Returns true when the results are coming or are already there, and false when nothing is
// selected, the save is refused or the analysis is invalid.
bool TfrmProject::EnsureSelectedResults() {
    TKroAnalysis* analysis = SelectedAnalysis();
    if (!analysis || !SaveBefore(KroSaveReason::BeforeViewing)) return false;
    // An analysis that is already queued or running is left as it is; its run will supply the
    // results.
    if (runQueue_->IsQueuedOrRunning(analysis)) return true;
    if (!analysis->IsValid()) {
        EditInvalidAnalysis(*analysis);
        return false;
    }
    // The table and graph windows will open on the results read by the run.
    if (analysis->NeedsRun() || analysis->ResultsNeedReading() || !analysis->Results()) runQueue_->Enqueue(analysis);
    UpdateCommands();
    return true;
}

// Each selected analysis is cancelled first. The check below runs after those cancels, so a
// selected analysis still reported queued or running prevents CancelAll.
void TfrmProject::CancelRuns() {
    for (TKroAnalysis* analysis : listPage_->SelectedAnalyses()) runQueue_->Cancel(analysis);
    if (!runQueue_->IsBusy()) return;
    // Nothing selected is running: the cancel button stops every run.
    bool selectedRunning = false;
    for (TKroAnalysis* analysis : listPage_->SelectedAnalyses())
        selectedRunning = selectedRunning || runQueue_->IsQueuedOrRunning(analysis);
    // Example: A is running and only idle B is selected. Cancelling B changes nothing, the queue
    // is still busy and B is not running, so CancelAll stops A.
    if (!selectedRunning) runQueue_->CancelAll();
}

// The list row always gets the status. The progress display and the status bar follow the whole
// queue: busy with text shows the text, busy with empty text leaves the status bar alone, and idle
// clears it.
void TfrmProject::ShowRunState(TKroAnalysis* analysis, const QString& status) {
    listModel_->SetRunStatus(analysis, status);
    const bool running = runQueue_->IsBusy();
    listPage_->ShowRunProgress(running ? status : QString(), running);
    if (running && !status.isEmpty())
        main_.SetStatusText(status);
    else if (!running)
        main_.ClearStatusText();
    UpdateCommands();
}

void TfrmProject::RunEndedFor(TKroAnalysis* analysis) {
    RebuildList();
    emit RunEnded(analysis);
}

// Handled like a finished run, plus an error box prefixed with the analysis name, for example "Dam
// 1984: <message>"; it is shown after RunEnded is emitted.
void TfrmProject::RunFailedFor(TKroAnalysis* analysis, const QString& message) {
    RebuildList();
    emit RunEnded(analysis);
    main_.Prompter().ShowKroMessage(analysis->AnalysisName() + QStringLiteral(": ") + message, KroMessageKind::Error,
                                    KroOk);
}
