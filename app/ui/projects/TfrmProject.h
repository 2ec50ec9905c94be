// The project window: a child window of the main window showing one
// project's definition and its analyses, carrying every command on them.
// Analyses run through the run queue without blocking the window; the list
// shows each run's state and the window offers to cancel.
#pragma once

#include "projects/KroProjectCommandStates.h"
#include "ui/main/KroChildWindow.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class KroAnalysisListModel;
class KroAnalysisListPage;
class KroAnalysisRunQueue;
class KroEngineStarter;
class KroProjectDefinitionPage;
class QAction;
class QMenu;
class QMenuBar;
class QTabWidget;
class QToolBar;
class TfrmMain;
class TKroAnalysis;
class TKroHydroDataFile;
class TKroProject;
enum class KroSaveReason;

class TfrmProject : public QWidget, public KroChildWindow {
    Q_OBJECT
public:
    enum Page { DefinitionTab, AnalysisListTab };

    // A window on a new, unnamed project of one or two data files.
    static TfrmProject* OpenNew(TfrmMain& main, TKroHydroDataFile* first, TKroHydroDataFile* second);
    // The window of a saved project: brought to the front when it is open,
    // else a new window with the project loaded (a failing load closes it and
    // raises the error).
    static TfrmProject* OpenByName(TfrmMain& main, const QString& name);

    ~TfrmProject() override;

    TKroProject& Project() const { return *project_; }
    // The engine runs of this window start with it (tests point it elsewhere).
    KroEngineStarter& EngineStarter() const { return *starter_; }
    KroAnalysisRunQueue& RunQueue() const { return *runQueue_; }
    KroAnalysisListModel& AnalysisList() const { return *listModel_; }
    KroAnalysisListPage& ListPage() const { return *listPage_; }
    KroProjectDefinitionPage& DefinitionPage() const { return *definitionPage_; }
    QTabWidget& Pages() const { return *pages_; }
    QMenu& NewAnalysisMenu() const { return *newAnalysisMenu_; }
    QMenu& ViewResultsMenu() const { return *viewResultsMenu_; }
    QMenuBar& MenuBar() const { return *menuBar_; }
    // The enabling the window shows now.
    const KroProjectCommandStates& CommandStates() const { return states_; }
    int LastDefinitionPage() const { return lastDefinitionPage_; }

    // The analysis of the current row, or none.
    TKroAnalysis* SelectedAnalysis() const;
    // Shows the list page and makes the analysis of that name current;
    // raises when it is not listed.
    void SelectAnalysis(const QString& name);
    // Batch processing: the row of that name (without regard to case) becomes current.
    void SelectAnalysisForBatch(const QString& name);

    // The commands, as the menus, buttons and pop-up items start them.
    void SaveCommand();
    void SaveAsCommand();
    void DeleteCommand();
    void ChangeWaterYear();
    void NewCustomAnalysis();
    void CopyExistingAnalysis();
    // Runs the selected analyses (several in one go, side by side up to the
    // number of cores); false when the save before the run was cancelled.
    bool RunSelectedAnalyses();
    void CancelRuns();
    void DeleteSelectedAnalysis();
    // originIsEfcGraph: the form opens on its flow components page.
    void EditSelectedAnalysis(bool originIsEfcGraph = false);
    // "View &Tables" and "New &Graph": saved first as for viewing, the
    // results brought up to date (a run when stale); false when cancelled.
    bool EnsureSelectedResults();
    void OpenOutputTextFile(const QString& fileName);
    void CloseRelatedWindows(bool ofCurrentAnalysis);

    // The invalid-analysis handling: the note, the window in front, the
    // analysis selected and edited.
    void EditInvalidAnalysis(TKroAnalysis& analysis);
    // Recomputes the enabling of every command.
    void UpdateCommands();

    // KroChildWindow
    KroChildKind ChildKind() const override { return KroChildKind::Project; }
    QString ContextText() const override;
    void RefreshOnActivation() override;
    int HelpContext() const override;
    bool HasChanges() const override;
    bool ChangesNeedDecision() const override;
    void SaveChanges() override;
    bool CanSave() const override { return states_.Save; }
    void Save() override { SaveCommand(); }
    bool CanSaveAs() const override { return true; }
    void SaveAs() override { SaveAsCommand(); }
    bool CanDelete() const override { return !runQueueBusy(); }
    void Delete() override { DeleteCommand(); }

signals:
    // A run of the window ended (finished, failed or cancelled).
    void RunEnded(TKroAnalysis* analysis);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TfrmProject(TfrmMain& main, TKroProject* project);

    void ShowAsChild();
    // Leaves the project and the objects the window registered with.
    void DetachFromProject();
    void BuildMenus();
    void BuildPopupMenus();
    void ConnectPages();
    void FillAfterOpen();
    void RefreshNames();
    void RebuildList();
    // Saves before a run or before viewing: false when the user cancelled the name.
    bool SaveBefore(KroSaveReason reason);
    void AddNewAnalysis(TKroAnalysis* analysis);
    void ShowRunState(TKroAnalysis* analysis, const QString& status);
    void RunEndedFor(TKroAnalysis* analysis);
    void RunFailedFor(TKroAnalysis* analysis, const QString& message);
    void FillViewResultsMenu();
    void OnDeactivated();
    bool runQueueBusy() const;
    int RelatedWindowCount(bool ofCurrentAnalysis) const;
    // Runs a command; an error is shown and leaves the window as it was.
    void Guarded(const std::function<void()>& command);

    TfrmMain& main_;
    TKroProject* project_;
    std::unique_ptr<KroEngineStarter> starter_;
    KroAnalysisListModel* listModel_;
    KroAnalysisRunQueue* runQueue_;
    QMenuBar* menuBar_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QTabWidget* pages_ = nullptr;
    KroProjectDefinitionPage* definitionPage_ = nullptr;
    KroAnalysisListPage* listPage_ = nullptr;
    QMenu* newAnalysisMenu_ = nullptr;
    QMenu* viewResultsMenu_ = nullptr;
    QMenu* outputFilesMenu_ = nullptr;
    QAction* outputFilesSeparator_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QAction* deleteAction_ = nullptr;
    QAction* showDataAction_ = nullptr;
    QAction* viewByWaterYearAction_ = nullptr;
    QAction* useWizard_ = nullptr;
    QAction* customAnalysis_ = nullptr;
    QAction* copyAnalysis_ = nullptr;
    QAction* viewTables_ = nullptr;
    QAction* newGraph_ = nullptr;
    QMenu* openGraphsMenu_ = nullptr;
    QAction* savedGraphs_ = nullptr;
    KroProjectCommandStates states_;
    int lastDefinitionPage_ = 0;
    bool filling_ = false;
    bool closing_ = false;
};
