// The project window; see TfrmProject.h. Opening, saving, closing and the
// enabling live here; analyses are made, edited and run in
// TfrmProjectAnalyses.cpp.
#include "ui/projects/TfrmProject.h"

#include "core/KroDateTexts.h"
#include "core/KroErrors.h"
#include "core/TKroApplication.h"
#include "hydrodata/TKroHydroDataFile.h"
#include "projects/KroAnalysisListModel.h"
#include "projects/KroEngineRun.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroProject.h"
#include "results/KroAnalysisRunQueue.h"
#include "results/KroWorkflowRunJob.h"
#include "ui/core/KroHelpRequest.h"
#include "ui/main/TfrmMain.h"
#include "ui/projects/KroAnalysisListPage.h"
#include "ui/projects/KroBusyScope.h"
#include "ui/projects/KroCommandGuard.h"
#include "ui/projects/KroProjectDefinitionPage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The help contexts of the two tabs. The constructor registers them on the pages and HelpContext()
// returns them by the current tab, so both places must use the same values.
constexpr int kDefinitionHelp = 14;
constexpr int kAnalysisListHelp = 15;

// The project window registered with an open project, or none.
TfrmProject* WindowOf(TKroProject* project) { return qobject_cast<TfrmProject*>(project->View()); }

} // namespace

// runQueue_ is built from jobs that use *starter_, so starter_ must be declared, and therefore
// built, before runQueue_.
TfrmProject::TfrmProject(TfrmMain& main, TKroProject* project)
    : main_(main),
      project_(project),
      starter_(std::make_unique<KroEngineStarter>()),
      listModel_(new KroAnalysisListModel(this)),
      runQueue_(new KroAnalysisRunQueue(KroWorkflowRunJobs(*starter_), 0, this)) {
    // The window frees itself after a close. closeEvent detaches it from the project before that
    // happens.
    setAttribute(Qt::WA_DeleteOnClose);
    // Stays true until FillAfterOpen(). Page signals fired while the pages are being filled are
    // ignored, so they do not write back into the project.
    filling_ = true;
    pages_ = new QTabWidget(this);
    definitionPage_ = new KroProjectDefinitionPage(pages_);
    listPage_ = new KroAnalysisListPage(listModel_, pages_);
    pages_->addTab(definitionPage_, QStringLiteral("&Project Definition"));
    pages_->addTab(listPage_, QStringLiteral("&Analysis List"));
    KroSetHelpContext(definitionPage_, kDefinitionHelp);
    KroSetHelpContext(listPage_, kAnalysisListHelp);

    // Creates menuBar_ and toolBar_, which stay null until here. The layout below needs both.
    BuildMenus();
    BuildPopupMenus();
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar_);
    layout->addWidget(toolBar_);
    layout->addWidget(pages_, 1);
    ConnectPages();

    // SetView makes this the window that WindowOf() and OpenByName find. AttachView adds it to the
    // project's views. DetachFromProject() undoes both.
    project_->SetView(this);
    project_->AttachView(this);
    resize(720, 520);
}

// Does nothing when closeEvent already detached, because project_ is then null.
TfrmProject::~TfrmProject() { DetachFromProject(); }

void TfrmProject::DetachFromProject() {
    if (!project_) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Signals are blocked before cancelling, so the cancellations do not reach RunEndedFor or
    // ShowRunState on a window being torn down.
    runQueue_->blockSignals(true);
    runQueue_->CancelAll();
    // Clears the project's window only if it is still this one.
    if (project_->View() == this) project_->SetView(nullptr);
    for (TKroAnalysis* analysis : project_->Analyses()) analysis->DetachView(this);
    project_->DetachView(this);
    // project_ becomes null from here on. Every later path, such as the destructor and closeEvent,
    // tests it before use.
    project_->Release(); // freed unless another window still shows it
    project_ = nullptr;
    QApplication::restoreOverrideCursor();
}

// The new project is unnamed and is not loaded from disk. Its caption comes from the number of
// data files, and RefreshNames() keeps that caption until a name is given.
TfrmProject* TfrmProject::OpenNew(TfrmMain& main, TKroHydroDataFile* first, TKroHydroDataFile* second) {
    TKroWorkingDirectory* working = main.Application().WorkingDirectory();
    working->RequireWorkingDirectory();
    TKroProject* project =
        TKroProject::CreateNew(working->ProjectDirectory(), first, second, main.Application().DefaultWaterYear());
    auto* window = new TfrmProject(main, project);
    const QString caption = KroNewProjectCaption(project->HydroDataFileCount);
    window->setWindowTitle(caption);
    window->definitionPage_->ShowProject(*project, caption, working->Path());
    window->FillAfterOpen();
    window->ShowAsChild();
    return window;
}

TfrmProject* TfrmProject::OpenByName(TfrmMain& main, const QString& name) {
    TKroWorkingDirectory* working = main.Application().WorkingDirectory();
    working->RequireWorkingDirectory();
    TKroProjectDirectory* projects = working->ProjectDirectory();
    // Three cases. The project is open and has a window, which is raised. It is open without a
    // window, so it is reused without loading. Or it is not open, so it is created and loaded.
    auto* project = dynamic_cast<TKroProject*>(projects->FindOpenProject(name));
    if (project && WindowOf(project)) {
        main.BringToFront(WindowOf(project));
        return WindowOf(project);
    }
    const bool loaded = project != nullptr;
    if (!project) project = new TKroProject(projects, name);
    // A project already open keeps its own name. Only an unnamed one takes the name asked for.
    project->SetName(project->ProjectName.isEmpty() ? name : project->ProjectName);
    auto* window = new TfrmProject(main, project);
    try {
        if (!loaded) project->Load();
    } catch (...) {
        window->project_ = nullptr;
        delete window;
        if (!loaded) delete project;
        throw;
    }
    window->RefreshNames();
    window->definitionPage_->ShowProject(*project, project->ProjectName, working->Path());
    window->RebuildList();
    window->FillAfterOpen();
    // The opened project starts out as saved and not new, whatever the filling above did to its
    // flags.
    project->SetModified(false);
    project->SetAnalysisModified(false);
    project->IsNew = false;
    window->ShowAsChild();
    main.NoteRecentProject(project->ProjectName);
    return window;
}

// Analyses are attached only now, after the pages are filled. Clearing filling_ lets page edits
// reach the project. The water-year and output-file items are shown only in administrator mode.
void TfrmProject::FillAfterOpen() {
    for (TKroAnalysis* analysis : project_->Analyses()) analysis->AttachView(this);
    filling_ = false;
    const bool admin = main_.AdministratorMode();
    viewByWaterYearAction_->setVisible(admin);
    outputFilesMenu_->menuAction()->setVisible(admin);
    outputFilesSeparator_->setVisible(admin);
    UpdateCommands();
}

void TfrmProject::BuildMenus() {
    menuBar_ = new QMenuBar(this);
    toolBar_ = new QToolBar(this);
    QMenu* menu = menuBar_->addMenu(QStringLiteral("&Project"));
    // Each command runs inside Guarded, so an error is shown instead of escaping the menu handler.
    saveAction_ = menu->addAction(QStringLiteral("&Save"), this, [this] { Guarded([this] { SaveCommand(); }); });
    saveAction_->setToolTip(QStringLiteral("Save Changes to Project"));
    saveAction_->setStatusTip(saveAction_->toolTip());
    saveAsAction_ = menu->addAction(QStringLiteral("Save &As"), this, [this] { Guarded([this] { SaveAsCommand(); }); });
    saveAsAction_->setToolTip(QStringLiteral("Save with a new Project Name"));
    saveAsAction_->setStatusTip(saveAsAction_->toolTip());
    menu->addSeparator();
    // The data editor is another window's; the item waits for it.
    showDataAction_ = menu->addAction(QStringLiteral("Show/Open &Hydro Data File"));
    showDataAction_->setEnabled(false);
    QMenu* closeRelated = menu->addMenu(QStringLiteral("Close all Related Tables and Graphs"));
    closeRelated->addAction(QStringLiteral("for the Project"), this, [this] { CloseRelatedWindows(false); });
    closeRelated->addAction(QStringLiteral("for the Current Analysis"), this, [this] { CloseRelatedWindows(true); });
    viewByWaterYearAction_ = menu->addAction(QStringLiteral("&View Hydro Data by Water Year"));
    viewByWaterYearAction_->setEnabled(false);
    menu->addSeparator();
    deleteAction_ = menu->addAction(QStringLiteral("&Delete"), this, [this] { Guarded([this] { DeleteCommand(); }); });
    deleteAction_->setToolTip(QStringLiteral("Delete the Project"));
    deleteAction_->setStatusTip(deleteAction_->toolTip());
    // Goes through close(), so closeEvent's confirmation applies just as it does for the frame's
    // close button.
    menu->addAction(QStringLiteral("&Close"), this, [this] { close(); });
    toolBar_->addAction(saveAction_);
    toolBar_->addAction(deleteAction_);
}

void TfrmProject::ConnectPages() {
    connect(definitionPage_, &KroProjectDefinitionPage::UnitsChosen, this, [this](TKroFlowUnits units) {
        if (filling_) return;
        project_->SetFlowRate(units);
        UpdateCommands();
    });
    connect(definitionPage_, &KroProjectDefinitionPage::PreImpactFileChosen, this, [this](int fileIndex) {
        if (filling_) return;
        // The data-file display is refreshed even when the change failed, so the page shows the
        // file the project really holds.
        Guarded([&] { project_->SetPreImpactHDFFile(fileIndex); });
        definitionPage_->ShowDataFiles(*project_);
        UpdateCommands();
    });
    connect(definitionPage_, &KroProjectDefinitionPage::ChangeWaterYearClicked, this,
            [this] { Guarded([this] { ChangeWaterYear(); }); });
    connect(definitionPage_, &KroProjectDefinitionPage::NameHintWanted, this, [this] {
        definitionPage_->NameLabel()->setToolTip(QStringLiteral("Last edited: ") +
                                                 KroShortDateTimeText(project_->LastEditedDateTime));
    });
    // The data editor is another window's; the buttons wait for it.
    for (int file = 1; file <= 2; ++file) definitionPage_->OpenButton(file)->setEnabled(false);

    connect(listPage_, &KroAnalysisListPage::SelectionChanged, this, &TfrmProject::UpdateCommands);
    connect(listPage_, &KroAnalysisListPage::EditRequested, this, [this] {
        // A double click edits only when the current enabling allows it, the same rule as the Edit
        // button.
        if (SelectedAnalysis() && states_.EditAnalysis) EditSelectedAnalysis();
    });
    connect(listPage_->NewAnalysisButton(), &QPushButton::clicked, this,
            [this] { newAnalysisMenu_->popup(QCursor::pos()); });
    connect(listPage_->RunButton(), &QPushButton::clicked, this,
            [this] { Guarded([this] { RunSelectedAnalyses(); }); });
    connect(listPage_->CancelRunButton(), &QPushButton::clicked, this, &TfrmProject::CancelRuns);
    connect(listPage_->DeleteButton(), &QPushButton::clicked, this,
            [this] { Guarded([this] { DeleteSelectedAnalysis(); }); });
    connect(listPage_->EditButton(), &QPushButton::clicked, this,
            [this] { Guarded([this] { EditSelectedAnalysis(); }); });
    connect(listPage_->ViewResultsButton(), &QPushButton::clicked, this, [this] {
        bool saved = false;
        // An error inside the save leaves saved false, so the results menu opens only after a
        // successful or unneeded save.
        Guarded([&] { saved = SaveBefore(KroSaveReason::BeforeViewing); });
        if (!saved) return;
        FillViewResultsMenu();
        viewResultsMenu_->popup(QCursor::pos());
    });
    connect(pages_, &QTabWidget::currentChanged, this, [this] { UpdateCommands(); });

    // The queue's signals drive the list's run states. Finished and cancelled runs share one
    // handler.
    connect(runQueue_, &KroAnalysisRunQueue::StatusChanged, this, &TfrmProject::ShowRunState);
    connect(runQueue_, &KroAnalysisRunQueue::RunFinished, this, &TfrmProject::RunEndedFor);
    connect(runQueue_, &KroAnalysisRunQueue::RunCancelled, this, &TfrmProject::RunEndedFor);
    connect(runQueue_, &KroAnalysisRunQueue::RunFailed, this, &TfrmProject::RunFailedFor);
}

void TfrmProject::Guarded(const std::function<void()>& command) { KroGuarded(main_.Prompter(), command); }

void TfrmProject::RefreshNames() {
    if (project_->ProjectName.isEmpty()) return;
    setWindowTitle(KroProjectCaption(project_->ProjectName));
    definitionPage_->ShowNames(project_->ProjectName, project_->WorkingDirectory()->Path());
}

// Remembers the selected analysis, rebuilds the model and selects it again. When it is gone (RowOf
// below 0), row 0 is selected instead.
void TfrmProject::RebuildList() {
    TKroAnalysis* remembered = SelectedAnalysis();
    listModel_->Rebuild(project_);
    const int row = listModel_->RowOf(remembered);
    listPage_->SelectRow(row >= 0 ? row : 0);
    UpdateCommands();
}

TKroAnalysis* TfrmProject::SelectedAnalysis() const { return listPage_->CurrentAnalysis(); }

bool TfrmProject::runQueueBusy() const { return runQueue_->IsBusy(); }

// Counts the views that are widgets, leaving out this window. It is the number of other windows
// that a close would take along.
int TfrmProject::RelatedWindowCount(bool ofCurrentAnalysis) const {
    int count = 0;
    const auto countViews = [&](const std::vector<KroView*>& views) {
        for (KroView* view : views)
            if (view != this && qobject_cast<QWidget*>(view)) ++count;
    };
    if (ofCurrentAnalysis) {
        if (TKroAnalysis* analysis = SelectedAnalysis()) countViews(analysis->Views());
    } else {
        countViews(project_->Views());
    }
    return count;
}

// Gathers the facts about the project, the current row and the queue, and lets the model's rule
// decide every enabling. The results are kept in states_ for later checks.
void TfrmProject::UpdateCommands() {
    KroProjectWindowFacts facts;
    facts.ProjectModified = project_->IsModified();
    facts.TwoDataFiles = project_->IsTwoFileProject();
    facts.Admin = main_.AdministratorMode();
    facts.WizardAvailable = false; // the wizard is another window's, not there yet
    TKroAnalysis* current = SelectedAnalysis();
    facts.AnalysisListed = current != nullptr;
    if (current) {
        facts.AnalysisType = current->Settings().AnalysisType;
        facts.StatisticsType = current->Settings().StatisticsType;
        facts.HasSavedGraphs = !current->SavedGraphNames().isEmpty();
        facts.CurrentRunGoing = runQueue_->IsQueuedOrRunning(current);
    }
    // True if at least one selected analysis is idle. For example, with two selected and one
    // running, it is true.
    for (TKroAnalysis* selected : listPage_->SelectedAnalyses())
        if (!runQueue_->IsQueuedOrRunning(selected)) facts.SelectedIdle = true;
    facts.AnyRunGoing = runQueue_->IsBusy();
    states_ = KroProjectCommandEnabling(facts);

    saveAction_->setEnabled(states_.Save);
    saveAsAction_->setEnabled(states_.SaveAs);
    deleteAction_->setEnabled(states_.Delete);
    listPage_->ApplyStates(states_);
    useWizard_->setEnabled(states_.UseTheWizard);
    customAnalysis_->setEnabled(states_.SetUpCustomAnalysis);
    copyAnalysis_->setEnabled(states_.CopyExistingAnalysis);
    // Table and graph windows are later windows: their items only bring
    // the results up to date.
    viewTables_->setEnabled(states_.ViewTables);
    newGraph_->setEnabled(states_.NewGraph);
    openGraphsMenu_->setEnabled(states_.ViewOpenGraphs);
    // The saved-graphs item is disabled whatever the facts are.
    savedGraphs_->setEnabled(false);
}

// For example, 1 gives "1 Analysis defined", and both 0 and 3 give the plural.
QString TfrmProject::ContextText() const {
    const int count = static_cast<int>(project_->Analyses().size());
    return QString::number(count) +
        (count == 1 ? QStringLiteral(" Analysis defined") : QStringLiteral(" Analyses defined"));
}

void TfrmProject::RefreshOnActivation() {
    // Skipped while the project has no data file.
    if (!project_->HydroDataFile()) return;
    definitionPage_->ShowDataFiles(*project_);
    RebuildList();
}

int TfrmProject::HelpContext() const {
    return pages_->currentIndex() == DefinitionTab ? kDefinitionHelp : kAnalysisListHelp;
}

bool TfrmProject::HasChanges() const { return project_->IsModified(); }

// An unnamed project cannot be saved silently. Saving it needs a name, so the user must decide.
bool TfrmProject::ChangesNeedDecision() const { return project_->ProjectName.isEmpty(); }

void TfrmProject::SaveChanges() {
    // Saves only a named, modified project. An unnamed one is left untouched.
    if (!project_->ProjectName.isEmpty() && project_->IsModified()) project_->Save();
}

// An unnamed project goes to Save As. The busy scope ends right after the save, before the list
// and names are refreshed.
void TfrmProject::SaveCommand() {
    if (project_->ProjectName.isEmpty()) {
        SaveAsCommand();
        return;
    }
    {
        KroBusyScope busy(main_);
        project_->Save();
    }
    RebuildList();
    RefreshNames();
    UpdateCommands();
}

void TfrmProject::SaveAsCommand() {
    // Names are refreshed and the project recorded as recent only when Save As went through. A
    // cancel changes only the enabling.
    if (project_->SaveAs(&main_.Prompter())) {
        RebuildList();
        RefreshNames();
        main_.NoteRecentProject(project_->ProjectName);
    }
    UpdateCommands();
}

// Returns true without saving when nothing changed, and saves a named project under its name. An
// unnamed one asks for a name with the reason shown, and a cancel returns false. Errors from the
// save reach the caller's Guarded.
bool TfrmProject::SaveBefore(KroSaveReason reason) {
    if (!project_->IsModified()) return true;
    if (!project_->ProjectName.isEmpty()) {
        SaveCommand();
        return true;
    }
    const bool saved = project_->SaveAs(&main_.Prompter(), reason);
    if (saved) {
        RebuildList();
        RefreshNames();
        main_.NoteRecentProject(project_->ProjectName);
    }
    UpdateCommands();
    return saved;
}

void TfrmProject::DeleteCommand() {
    // Deleting is refused while any run is queued or running.
    if (runQueue_->IsBusy()) return;
    // Related windows are closed as part of the deletion. Afterwards close() skips the
    // confirmation because the project is marked Deleted.
    if (project_->ConfirmAndDelete(&main_.Prompter(), [this] { CloseRelatedWindows(false); })) close();
}

void TfrmProject::ChangeWaterYear() {
    if (project_->EditWaterYear(&main_.Prompter())) definitionPage_->ShowWaterYear(*project_);
    UpdateCommands();
}

// Walks a local vector of the views rather than the project's own list, and leaves out this
// window.
void TfrmProject::CloseRelatedWindows(bool ofCurrentAnalysis) {
    std::vector<KroView*> views;
    if (ofCurrentAnalysis) {
        if (TKroAnalysis* analysis = SelectedAnalysis()) views = analysis->Views();
    } else {
        views = project_->Views();
    }
    for (KroView* view : views)
        if (auto* window = qobject_cast<QWidget*>(view); window && window != this) window->close();
}

void TfrmProject::OnDeactivated() {
    // No save while this window is closing, or while the main window holds a deferred editor
    // error.
    if (closing_ || main_.HasDeferredEditorError()) return;
    // Leaving the window saves a named, modified project. An unnamed one waits for an explicit
    // Save As.
    if (!project_->ProjectName.isEmpty() && project_->IsModified()) Guarded([this] { project_->Save(); });
}

void TfrmProject::ShowAsChild() {
    QMdiSubWindow* frame = main_.AddChildWindow(this);
    // Another child window becoming active deactivates this one.
    connect(frame, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        // Reacts only to the change from active to inactive, not to other state changes such as
        // minimizing while inactive.
        if ((before & Qt::WindowActive) && !(now & Qt::WindowActive)) OnDeactivated();
    });
}

void TfrmProject::closeEvent(QCloseEvent* event) {
    // Already detached, for example after a failed load or when the program ends, so there is
    // nothing to confirm.
    if (!project_) {
        event->accept();
        return;
    }
    if (!project_->Deleted) {
        bool mayClose = false;
        // An error while confirming leaves mayClose false, so the window stays open.
        Guarded(
            [&] { mayClose = project_->ConfirmClose(&main_.Prompter(), windowTitle(), RelatedWindowCount(false)); });
        if (!mayClose) {
            event->ignore();
            return;
        }
    }
    // Set before the runs are cancelled and windows closed, so a deactivation during the close
    // does not start a save.
    closing_ = true;
    runQueue_->CancelAll();
    CloseRelatedWindows(false);
    event->accept();
    // The window is freed later; the project may go first (the program ends).
    DetachFromProject();
}
