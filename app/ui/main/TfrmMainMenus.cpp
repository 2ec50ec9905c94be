// The main window's menus, tool bar and the rules that enable their items.
#include "core/TKroApplication.h"
#include "ui/main/KroMdiArea.h"
#include "ui/main/KroRecentProjects.h"
#include "ui/main/TfrmMain.h"
#include "ui/main/TfrmMainActions.h"

#include <QActionGroup>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace {
// Pairs a Graph Default Layout caption with the graph kind handed to editDefaultGraph; the caption
// is read as Latin-1 when the menu is built, and the kind, not the menu position, picks the
// layout.
struct GraphKindItem {
    const char* caption;
    int kind;
};
// The default graph layouts in the order of the menu, with their graph kinds.
constexpr GraphKindItem GraphDefaultItems[] = {
    {"Annual Data - Single Period", 5},
    {"Annual Data - Two Period with RVA Boundaries", 4},
    {"Annual Data - Two Period with Variance lines", 3},
    {"Daily Data", 2},
    {"Daily Data - Environmental Flow Components", 1},
    {"Monthly Flow Alterations", 0},
    {"Hydrologic Alterations", 6},
    {"Flow Duration Curves", 7},
};

// Sets the initial check before any handler is connected, so in BuildOptionsMenu the toggled slots
// connected afterwards are not fired by the value read from the application.
QAction* AddCheck(QMenu* menu, const QString& text, bool checked) {
    QAction* action = menu->addAction(text);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}
} // namespace

// The command is copied into the slot, and an empty one makes the item do nothing when triggered;
// UpdateCommands also disables items whose command is empty.
QAction* TfrmMain::AddCommand(QMenu* menu, const QString& text, const KroMainWindowCommands::Command& command) {
    QAction* action = menu->addAction(text);
    connect(action, &QAction::triggered, this, [this, command] {
        if (command) command(*this);
    });
    return action;
}

// actions_ must exist before any Build*Menu runs, since each stores its items there; the order of
// the addMenu calls is the left-to-right order of the menu bar. BuildToolBar reads items created
// here, so it has to run after this.
void TfrmMain::BuildMenus() {
    actions_ = std::make_unique<Actions>();
    BuildKroMenu(menuBar()->addMenu(QStringLiteral("&Kro")));
    BuildOptionsMenu(menuBar()->addMenu(QStringLiteral("&Options")));
    BuildWindowMenu(menuBar()->addMenu(QStringLiteral("&Window")));
    BuildHelpMenu(menuBar()->addMenu(QStringLiteral("&Help")));

    // Save, save as and delete act on the active child window.
    Actions& a = *actions_;
    a.save = new QAction(QStringLiteral("&Save"), this);
    a.save->setShortcut(QKeySequence::Save);
    a.saveAs = new QAction(QStringLiteral("Save &As"), this);
    a.saveAs->setShortcut(QKeySequence::SaveAs);
    a.deleteChild = new QAction(QStringLiteral("&Delete"), this);
    // Save, Save As and Delete sit in no menu; adding them to the main window makes the Save and
    // Save As shortcuts work while the window is active.
    addActions({a.save, a.saveAs, a.deleteChild});
    // Turns a KroChildWindow member into a slot that looks up the active child only when
    // triggered, so the command follows whichever window is active then and does nothing when
    // KroChildWindowOf yields null.
    const auto forward = [this](void (KroChildWindow::*command)()) {
        return [this, command] {
            if (KroChildWindow* child = KroChildWindowOf(ActiveChildWindow())) (child->*command)();
        };
    };
    connect(a.save, &QAction::triggered, this, forward(&KroChildWindow::Save));
    connect(a.saveAs, &QAction::triggered, this, forward(&KroChildWindow::SaveAs));
    connect(a.deleteChild, &QAction::triggered, this, forward(&KroChildWindow::Delete));
}

// kroMenu is kept for FillRecentProjects; the recent project items go between the two separators,
// before recentSeparator and above Exit.
void TfrmMain::BuildKroMenu(QMenu* menu) {
    Actions& a = *actions_;
    a.kroMenu = menu;
    QMenu* data = menu->addMenu(QStringLiteral("Hydrologic Data"));
    a.importDataFile = AddCommand(data, QStringLiteral("&Import Data File"), commands_.importDataFile);
    a.openDataFile = AddCommand(data, QStringLiteral("Open Existing File"), commands_.openDataFile);
    QMenu* project = menu->addMenu(QStringLiteral("Project"));
    a.newProject = AddCommand(project, QStringLiteral("Start &New Project"), commands_.newProject);
    a.openProject = AddCommand(project, QStringLiteral("Open Existing &Project"), commands_.openProject);
    QMenu* spreadsheet = menu->addMenu(QStringLiteral("Spreadsheet"));
    a.newSpreadsheet = AddCommand(spreadsheet, QStringLiteral("New"), commands_.newSpreadsheet);
    a.openSpreadsheet = AddCommand(spreadsheet, QStringLiteral("Open"), commands_.openSpreadsheet);
    a.wizard = AddCommand(menu, QStringLiteral("Wizard"), commands_.wizard);
    a.batchProcessing = AddCommand(menu, QStringLiteral("Batch Processing"), commands_.batchProcessing);
    menu->addSeparator();
    a.recentSeparator = menu->addSeparator();
    QAction* exit = menu->addAction(QStringLiteral("E&xit"));
    exit->setShortcut(QKeySequence::Quit);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    // Each opening rebuilds the recent list first and then refreshes the enabled state of every
    // stored item.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        FillRecentProjects();
        UpdateCommands();
    });
}

// The check items start from the application's settings (3D from threeDimensional_) and write each
// change straight back, with no Apply step.
void TfrmMain::BuildOptionsMenu(QMenu* menu) {
    Actions& a = *actions_;
    TKroApplication& app = *application_;
    connect(menu->addAction(QStringLiteral("Set &Working Directory")), &QAction::triggered, this,
            &TfrmMain::SetWorkingDirectory);
    menu->addSeparator();
    a.showWizard = AddCheck(menu, QStringLiteral("Show Kro Wizard at Start-up"), app.ShowKroWizardatStartup);
    a.showToolBar = AddCheck(menu, QStringLiteral("Show Toolbar"), app.ShowToolBar);
    a.showHints = AddCheck(menu, QStringLiteral("Show Hints"), app.ShowHints);
    a.openMaximized = AddCheck(menu, QStringLiteral("Open Maximized"), app.OpenMaximized);
    a.threeDimensional = AddCheck(menu, QStringLiteral("Display in 3D"), threeDimensional_);
    connect(a.showWizard, &QAction::toggled, this, [this](bool on) { application_->ShowKroWizardatStartup = on; });
    // Showing or hiding the bar goes through toolBar_, which BuildToolBar creates, so this toggle
    // needs BuildToolBar to have run before the user can reach it.
    connect(a.showToolBar, &QAction::toggled, this, [this](bool on) {
        application_->ShowToolBar = on;
        toolBar_->setVisible(on);
    });
    connect(a.showHints, &QAction::toggled, this, [this](bool on) { application_->ShowHints = on; });
    connect(a.openMaximized, &QAction::toggled, this, [this](bool on) { application_->OpenMaximized = on; });
    connect(a.threeDimensional, &QAction::toggled, this, &TfrmMain::SetThreeDimensional);
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("Water &Year Definitions Default")), &QAction::triggered, this,
            &TfrmMain::EditDefaultWaterYear);
    QMenu* graphs = menu->addMenu(QStringLiteral("Graph Default Layout"));
    // Each action captures its own kind by value; the menu order differs from the kinds, e.g. the
    // first item passes 5 and the fourth, Daily Data, passes 2. graphDefaults keeps them for
    // UpdateCommands.
    for (const GraphKindItem& item : GraphDefaultItems) {
        QAction* action = graphs->addAction(QString::fromLatin1(item.caption));
        const int kind = item.kind;
        connect(action, &QAction::triggered, this, [this, kind] {
            if (commands_.editDefaultGraph) commands_.editDefaultGraph(*this, kind);
        });
        a.graphDefaults.append(action);
    }
    QMenu* language = menu->addMenu(QStringLiteral("Set Language"));
    // A QActionGroup is exclusive by default, so checking one language unchecks the other two;
    // none starts checked here.
    auto* group = new QActionGroup(this);
    a.languageEnglish = AddCheck(language, QStringLiteral("English"), false);
    a.languageSpanish = AddCheck(language, QStringLiteral("Spanish"), false);
    a.languageAuto = AddCheck(language, QStringLiteral("Auto"), false);
    for (QAction* choice : {a.languageEnglish, a.languageSpanish, a.languageAuto}) group->addAction(choice);
    connect(a.languageEnglish, &QAction::triggered, this, [this] { SetLanguage(KroLanguageEnglish); });
    connect(a.languageSpanish, &QAction::triggered, this, [this] { SetLanguage(KroLanguageSpanish); });
    connect(a.languageAuto, &QAction::triggered, this, [this] { SetLanguage(KroLanguageAuto); });
    connect(menu, &QMenu::aboutToShow, this, &TfrmMain::UpdateCommands);
}

void TfrmMain::BuildWindowMenu(QMenu* menu) {
    Actions& a = *actions_;
    a.windowMenu = menu;
    QMenu* arrange = menu->addMenu(QStringLiteral("&Arrange"));
    // Each arrange item calls a slot of mdi_, either a QMdiArea one or a KroMdiArea one;
    // arrangeCommands collects them so UpdateCommands can enable them together.
    const auto addArrange = [&](const QString& text, auto slot) {
        QAction* action = arrange->addAction(text);
        connect(action, &QAction::triggered, mdi_, slot);
        a.arrangeCommands.append(action);
    };
    addArrange(QStringLiteral("&Cascade"), &QMdiArea::cascadeSubWindows);
    addArrange(QStringLiteral("Tile &Horizontally"), &KroMdiArea::TileHorizontally);
    addArrange(QStringLiteral("Tile &Vertically"), &KroMdiArea::TileVertically);
    addArrange(QStringLiteral("&Minimize All"), &KroMdiArea::MinimizeAll);
    addArrange(QStringLiteral("&Arrange Icons"), &KroMdiArea::ArrangeIcons);
    addArrange(QStringLiteral("&Restore All Icons"), &KroMdiArea::RestoreAll);
    // Next and Previous cycle through the MDI children and are enabled only with at least two of
    // them.
    a.nextWindow = menu->addAction(QStringLiteral("&Next"));
    a.nextWindow->setShortcut(QKeySequence::NextChild);
    a.previousWindow = menu->addAction(QStringLiteral("&Previous"));
    a.previousWindow->setShortcut(QKeySequence::PreviousChild);
    connect(a.nextWindow, &QAction::triggered, mdi_, &KroMdiArea::ActivateNext);
    connect(a.previousWindow, &QAction::triggered, mdi_, &KroMdiArea::ActivatePrevious);
    a.closeWindow = menu->addAction(QStringLiteral("&Close"));
    a.closeWindow->setShortcut(QKeySequence::Close);
    connect(a.closeWindow, &QAction::triggered, mdi_, &QMdiArea::closeActiveSubWindow);
    // FillWindowList appends one item per child after this separator and hides it when there are
    // none.
    a.windowListSeparator = menu->addSeparator();
    connect(menu, &QMenu::aboutToShow, this, [this] {
        FillWindowList();
        UpdateCommands();
    });
}

void TfrmMain::BuildHelpMenu(QMenu* menu) {
    Actions& a = *actions_;
    a.kroHelp = menu->addAction(QStringLiteral("&Kro Help"));
    connect(a.kroHelp, &QAction::triggered, this, [this] { ShowHelp(this, 0); });
    connect(menu->addAction(QStringLiteral("&About")), &QAction::triggered, this, &TfrmMain::ShowAbout);
    a.mdiWindowList = menu->addAction(QStringLiteral("Show MDI Window List"));
    connect(a.mdiWindowList, &QAction::triggered, this, &TfrmMain::ShowDiagnosticWindow);
    // The administrator setting is read from the settings file each time.
    connect(menu, &QMenu::aboutToShow, this, [this] { actions_->mdiWindowList->setVisible(AdministratorMode()); });
    // Also set once at build time, so the item's visibility is right before the menu is first
    // opened.
    a.mdiWindowList->setVisible(AdministratorMode());
}

// The bar reuses the menus' QAction objects, so enabling or disabling an item in UpdateCommands
// changes both places. The object name lets QMainWindow::saveState and restoreState identify the
// bar.
void TfrmMain::BuildToolBar() {
    const Actions& a = *actions_;
    toolBar_ = addToolBar(QStringLiteral("Kro"));
    toolBar_->setObjectName(QStringLiteral("kroToolBar"));
    toolBar_->setMovable(false);
    // Gives the action an icon from the current style's standard set and uses one hint as both
    // tool tip and status bar text.
    const auto add = [this](QAction* action, QStyle::StandardPixmap icon, const QString& hint) {
        action->setIcon(style()->standardIcon(icon));
        action->setToolTip(hint);
        action->setStatusTip(hint);
        toolBar_->addAction(action);
    };
    add(a.importDataFile, QStyle::SP_ArrowDown, QStringLiteral("Import a daily record into a new Hydro Data File"));
    add(a.openDataFile, QStyle::SP_DialogOpenButton, QStringLiteral("Open an existing Hydro Data File"));
    toolBar_->addSeparator();
    add(a.newProject, QStyle::SP_FileDialogNewFolder, QStringLiteral("Start a new Project"));
    add(a.openProject, QStyle::SP_DirOpenIcon, QStringLiteral("Open an existing Project"));
    toolBar_->addSeparator();
    add(a.kroHelp, QStyle::SP_DialogHelpButton, QStringLiteral("Kro Help"));
}

// Rebuilt from scratch on each opening: deleting the old actions also takes them out of the menu,
// then one checkable item per child is appended in subWindowList order, with the active one
// checked.
void TfrmMain::FillWindowList() {
    Actions& a = *actions_;
    qDeleteAll(a.windowList);
    a.windowList.clear();
    const QList<QMdiSubWindow*> frames = mdi_->subWindowList();
    for (qsizetype i = 0; i < frames.size(); ++i) {
        QMdiSubWindow* frame = frames[i];
        // Only the first nine get a keyboard accelerator: the first item reads "&1 Title", the
        // ninth "&9 Title", the tenth plain "10 Title".
        const QString prefix = i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QStringLiteral("%1 ").arg(i + 1);
        auto* item = new QAction(prefix + frame->windowTitle(), a.windowMenu);
        item->setCheckable(true);
        item->setChecked(frame == mdi_->activeSubWindow());
        connect(item, &QAction::triggered, this, [this, frame] { BringToFront(frame->widget()); });
        a.windowMenu->addAction(item);
        a.windowList.append(item);
    }
    a.windowListSeparator->setVisible(!frames.isEmpty());
}

// Same rebuild pattern as the window list; with no working directory or no project directory the
// list stays empty. Names are inserted before recentSeparator one after another, so the first name
// comes first, numbered &1, &2 and so on.
void TfrmMain::FillRecentProjects() {
    Actions& a = *actions_;
    qDeleteAll(a.recentProjects);
    a.recentProjects.clear();
    const TKroWorkingDirectory* folder = application_->WorkingDirectory();
    if (!folder || !folder->ProjectDirectory()) return;
    const QStringList names = KroRecentProjectNames(KroRecentProjectFolders(application_->SettingsFileName()),
                                                    folder->ProjectDirectory()->Path());
    for (qsizetype i = 0; i < names.size(); ++i) {
        auto* item = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(names[i]), a.kroMenu);
        // Items are disabled, not hidden, when no openProjectByName command is set.
        item->setEnabled(static_cast<bool>(commands_.openProjectByName));
        const QString name = names[i];
        connect(item, &QAction::triggered, this, [this, name] { OpenProjectByName(name); });
        a.kroMenu->insertAction(a.recentSeparator, item);
        a.recentProjects.append(item);
    }
}

// Recomputes each stored item's enabled state from two sources: whether commands_ holds a handler
// for it, and the MDI area's current children. The menus built in this file call it as they open.
void TfrmMain::UpdateCommands() {
    Actions& a = *actions_;
    const KroMainWindowCommands& c = commands_;
    // children counts every sub-window, minimized ones included; e.g. with two children and one
    // active, Next, Previous, Close and the arrange items are enabled and Batch Processing is not.
    const qsizetype children = mdi_->subWindowList().size();
    const bool hasActive = mdi_->activeSubWindow() != nullptr;
    a.importDataFile->setEnabled(static_cast<bool>(c.importDataFile));
    a.openDataFile->setEnabled(static_cast<bool>(c.openDataFile));
    a.newProject->setEnabled(static_cast<bool>(c.newProject));
    a.openProject->setEnabled(static_cast<bool>(c.openProject));
    a.newSpreadsheet->setEnabled(static_cast<bool>(c.newSpreadsheet));
    a.openSpreadsheet->setEnabled(static_cast<bool>(c.openSpreadsheet));
    a.wizard->setEnabled(static_cast<bool>(c.wizard));
    // Batch processing works on the working directory alone: no window may be open.
    a.batchProcessing->setEnabled(c.batchProcessing && children == 0);
    for (QAction* item : a.graphDefaults) item->setEnabled(static_cast<bool>(c.editDefaultGraph));
    for (QAction* command : a.arrangeCommands) command->setEnabled(hasActive);
    a.nextWindow->setEnabled(children > 1);
    a.previousWindow->setEnabled(children > 1);
    a.closeWindow->setEnabled(hasActive);
    // Save, Save As and Delete ask the active child itself; with no active child, or one for which
    // KroChildWindowOf yields null, all three are off.
    const KroChildWindow* child = KroChildWindowOf(ActiveChildWindow());
    a.save->setEnabled(child && child->CanSave());
    a.saveAs->setEnabled(child && child->CanSaveAs());
    a.deleteChild->setEnabled(child && child->CanDelete());
}
