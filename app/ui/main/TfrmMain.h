// The main window of Kro7: a multiple-document window holding the project
// windows, data editors, table and graph windows. It owns the application
// object, starts every activity from its menus, shows status texts, keeps the
// active child window up to date when the program is idle, and decides how
// the program shuts down.
#pragma once

#include "ui/main/KroChildWindow.h"
#include "ui/main/KroLanguage.h"
#include "ui/main/KroMainWindowCommands.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <memory>

class KroHelpWindow;
class KroMdiArea;
class KroPrompter;
class KroStatusBar;
class QAction;
class QActionGroup;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class TKroApplication;

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // Creates the application object for the program's folder (reading the
    // settings), registers with it and sets the menu checks from the settings.
    TfrmMain(const QString& programPath, const QStringList& arguments, KroPrompter& prompter,
             KroMainWindowCommands commands, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // After the window is shown: opens a "Proj=" project and record files
    // given on the command line, and starts the start-up wizard timer.
    void Start();
    // Arguments handed over by a later start: the window comes to the front,
    // then opens the project or imports the record file.
    void HandleArguments(const QStringList& arguments);

    TKroApplication& Application() const { return *application_; }
    KroPrompter& Prompter() const { return prompter_; }
    const KroMainWindowCommands& Commands() const { return commands_; }

    // Child windows. AddChildWindow shows the widget as a child window
    // (maximized when "Open Maximized" is checked) and returns its frame.
    QMdiSubWindow* AddChildWindow(QWidget* child);
    QList<QWidget*> ChildWindows() const;
    QWidget* ActiveChildWindow() const;
    void BringToFront(QWidget* child);

    // Status texts of long operations, painted at once; cleared when they end.
    void SetStatusText(const QString& text);
    void ClearStatusText();
    KroStatusBar* Status() const { return status_; }

    // A data editor that must not be left: its message is raised once, at
    // the next idle moment, with the editor brought to the front.
    void SetDeferredEditorError(QWidget* editor, const QString& message);
    bool HasDeferredEditorError() const { return deferredErrorSet_; }

    // "Admin" = 1 in the settings, read at each query.
    bool AdministratorMode() const;
    KroLanguage HelpLanguage() const;
    // Opens a saved project through the registered project window.
    void OpenProjectByName(const QString& name);
    // Adds a project of the current working directory to the recent list.
    void NoteRecentProject(const QString& projectName);
    // Shows help: the page of a help context, or the contents for 0.
    void ShowHelp(QWidget* from, int helpContext);

    // The idle work: deferred editor error, status panels, refresh of a newly
    // active child window, menu enabling. Runs once after user activity.
    void RunIdleWork();
    void UpdateCommands();
    bool StartupWizardPending() const { return startupTimer_.isActive(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Actions;

    void BuildMenus();
    void BuildKroMenu(QMenu* menu);
    void BuildOptionsMenu(QMenu* menu);
    void BuildWindowMenu(QMenu* menu);
    void BuildHelpMenu(QMenu* menu);
    void BuildToolBar();
    void FillWindowList();
    void FillRecentProjects();
    QAction* AddCommand(QMenu* menu, const QString& text, const KroMainWindowCommands::Command& command);

    void SetWorkingDirectory();
    void EditDefaultWaterYear();
    void SetLanguage(int code);
    void ShowLanguageCheck();
    void SetThreeDimensional(bool on);
    void ShowAbout();
    void ShowDiagnosticWindow();
    void ImportRecordFiles(const QStringList& arguments);

    // The shut-down rules; false keeps the program open.
    bool CloseQuery();
    bool CloseChildrenOfKind(KroChildKind kind, bool saveChanges);
    QString ContextText() const;
    void ScheduleIdleWork();
    void RestoreWindowGeometry();
    void SaveWindowGeometry();

    QString programPath_;
    KroPrompter& prompter_;
    KroMainWindowCommands commands_;
    std::unique_ptr<TKroApplication> application_;
    KroMdiArea* mdi_;
    KroStatusBar* status_;
    QToolBar* toolBar_ = nullptr;
    std::unique_ptr<Actions> actions_;
    QTimer idleTimer_;
    QTimer startupTimer_;
    QPointer<QWidget> deferredEditor_;
    QString deferredMessage_;
    bool deferredErrorSet_ = false;
    QPointer<QMdiSubWindow> lastActive_;
    bool threeDimensional_ = true;
    QPointer<KroHelpWindow> helpWindow_;
};
