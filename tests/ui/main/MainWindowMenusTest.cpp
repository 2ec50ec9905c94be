// The main window's menus: every item, and the rules that enable them.
#include "MainWindowFixture.h"

#include <QMdiSubWindow>
#include <QMenu>

TEST_F(MainWindowTest, MenusHoldEveryItemWithItsCaption) {
    Open();
    // Each entry is a caption path from the menu bar down. Ampersands are part of the captions and
    // must match exactly.
    const QList<QStringList> items = {
        {"&Kro", "Hydrologic Data", "&Import Data File"},
        {"&Kro", "Hydrologic Data", "Open Existing File"},
        {"&Kro", "Project", "Start &New Project"},
        {"&Kro", "Project", "Open Existing &Project"},
        {"&Kro", "Spreadsheet", "New"},
        {"&Kro", "Spreadsheet", "Open"},
        {"&Kro", "Wizard"},
        {"&Kro", "Batch Processing"},
        {"&Kro", "E&xit"},
        {"&Options", "Set &Working Directory"},
        {"&Options", "Show Kro Wizard at Start-up"},
        {"&Options", "Show Toolbar"},
        {"&Options", "Show Hints"},
        {"&Options", "Open Maximized"},
        {"&Options", "Display in 3D"},
        {"&Options", "Water &Year Definitions Default"},
        {"&Options", "Graph Default Layout", "Annual Data - Single Period"},
        {"&Options", "Graph Default Layout", "Flow Duration Curves"},
        {"&Options", "Set Language", "English"},
        {"&Options", "Set Language", "Spanish"},
        {"&Options", "Set Language", "Auto"},
        {"&Window", "&Arrange", "&Cascade"},
        {"&Window", "&Arrange", "Tile &Horizontally"},
        {"&Window", "&Arrange", "Tile &Vertically"},
        {"&Window", "&Arrange", "&Minimize All"},
        {"&Window", "&Arrange", "&Arrange Icons"},
        {"&Window", "&Arrange", "&Restore All Icons"},
        {"&Window", "&Next"},
        {"&Window", "&Previous"},
        {"&Help", "&Kro Help"},
        {"&Help", "&About"},
        {"&Help", "Show MDI Window List"},
    };
    // On a miss, the failure names the path joined with " > ".
    for (const QStringList& path : items)
        EXPECT_NE(MenuAction(*window, path), nullptr) << path.join(QStringLiteral(" > ")).toStdString();
    // With no child window, the title is just "Kro".
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kro"));
}

TEST_F(MainWindowTest, ItemsOfWindowsNotRegisteredStayDisabledAndRegisteredOnesAreEnabled) {
    int newProjects = 0;
    // Only newProject is registered. Items whose commands are left empty must stay disabled, while
    // Exit needs no registered command.
    commands.newProject = [&](TfrmMain&) { ++newProjects; };
    Open();
    EXPECT_TRUE(Enabled({"&Kro", "Project", "Start &New Project"}));
    EXPECT_FALSE(Enabled({"&Kro", "Project", "Open Existing &Project"}));
    EXPECT_FALSE(Enabled({"&Kro", "Hydrologic Data", "&Import Data File"}));
    EXPECT_FALSE(Enabled({"&Kro", "Wizard"}));
    // "Daily Data" is not in the caption list above. Enabled still expects the action to exist, so
    // this also checks that it is present.
    EXPECT_FALSE(Enabled({"&Options", "Graph Default Layout", "Daily Data"}));
    EXPECT_TRUE(Enabled({"&Kro", "E&xit"}));
    // Triggering the enabled item calls the registered lambda exactly once.
    MenuAction(*window, {"&Kro", "Project", "Start &New Project"})->trigger();
    EXPECT_EQ(newProjects, 1);
}

TEST_F(MainWindowTest, BatchProcessingIsAvailableOnlyWithoutChildWindows) {
    // An empty lambda is enough to register the command. What remains is the rule about child
    // windows.
    commands.batchProcessing = [](TfrmMain&) {};
    Open();
    const QStringList batch = {"&Kro", "Batch Processing"};
    EXPECT_TRUE(Enabled(batch));
    TestChildWindow* child = AddChild(KroChildKind::Project, QStringLiteral("Project: Neuse"));
    EXPECT_FALSE(Enabled(batch));
    // Closing the child schedules its deletion. Settle runs deferred deletes, so the list of child
    // windows becomes empty.
    child->close();
    Settle();
    EXPECT_TRUE(window->ChildWindows().isEmpty());
    EXPECT_TRUE(Enabled(batch));
}

TEST_F(MainWindowTest, WindowCommandsFollowTheChildWindows) {
    Open();
    const QStringList cascade = {"&Window", "&Arrange", "&Cascade"};
    const QStringList next = {"&Window", "&Next"};
    // With no child windows, arranging, moving to the next window and restoring icons are all
    // disabled.
    EXPECT_FALSE(Enabled(cascade));
    EXPECT_FALSE(Enabled(next));
    EXPECT_FALSE(Enabled({"&Window", "&Arrange", "&Restore All Icons"}));

    TestChildWindow* first = AddChild(KroChildKind::Table, QStringLiteral("first"));
    EXPECT_TRUE(Enabled(cascade));
    EXPECT_TRUE(Enabled({"&Window", "&Arrange", "Tile &Vertically"}));
    // One child enables the arrange items. Next and Previous need at least two children.
    EXPECT_FALSE(Enabled(next));
    EXPECT_FALSE(Enabled({"&Window", "&Previous"}));

    TestChildWindow* second = AddChild(KroChildKind::Graph, QStringLiteral("second"));
    EXPECT_TRUE(Enabled(next));
    EXPECT_TRUE(Enabled({"&Window", "&Previous"}));

    // A minimized child window that becomes active is shown again.
    auto* firstFrame = qobject_cast<QMdiSubWindow*>(first->parentWidget());
    ASSERT_NE(firstFrame, nullptr);
    firstFrame->showMinimized();
    window->BringToFront(second);
    Settle();
    ASSERT_EQ(window->ActiveChildWindow(), second);
    // With two children, Next from the second goes to the first. Activating the minimized first
    // child must restore its frame.
    MenuAction(*window, next)->trigger();
    Settle();
    EXPECT_EQ(window->ActiveChildWindow(), first);
    EXPECT_FALSE(firstFrame->isMinimized());

    // The window list names the open children, the active one checked.
    QMenu* menu = OpenedMenu(*window, QStringLiteral("&Window"));
    ASSERT_NE(menu, nullptr);
    QStringList listed;
    for (QAction* action : menu->actions())
        if (action->isCheckable()) listed << action->text() + (action->isChecked() ? QStringLiteral("*") : QString());
    EXPECT_EQ(listed, (QStringList{QStringLiteral("&1 first*"), QStringLiteral("&2 second")}));

    MenuAction(*window, {"&Window", "&Arrange", "&Minimize All"})->trigger();
    // Minimize All acts on every child's frame. Restore All Icons undoes it for every frame.
    for (QWidget* child : window->ChildWindows()) EXPECT_TRUE(child->parentWidget()->isMinimized());
    MenuAction(*window, {"&Window", "&Arrange", "&Restore All Icons"})->trigger();
    for (QWidget* child : window->ChildWindows()) EXPECT_FALSE(child->parentWidget()->isMinimized());
}

TEST_F(MainWindowTest, ShowMdiWindowListIsVisibleOnlyInAdministratorMode) {
    Open();
    // The menu is opened before each check. After Admin=1 is written to the settings file,
    // reopening the menu shows the item, so its visibility follows the setting at the time the
    // menu opens.
    OpenedMenu(*window, QStringLiteral("&Help"));
    EXPECT_FALSE(MenuAction(*window, {"&Help", "Show MDI Window List"})->isVisible());
    TKroIniFile(SettingsFile()).WriteInteger(QStringLiteral("KroApp"), QStringLiteral("Admin"), 1);
    OpenedMenu(*window, QStringLiteral("&Help"));
    EXPECT_TRUE(MenuAction(*window, {"&Help", "Show MDI Window List"})->isVisible());
}

TEST_F(MainWindowTest, OptionChecksFollowTheSettingsAndAreWrittenAtExit) {
    // ShowHints is written as false before the window opens. Show Toolbar and Open Maximized are
    // left to their defaults: checked and unchecked.
    TKroIniFile(SettingsFile()).WriteBool(QStringLiteral("KroApp"), QStringLiteral("ShowHints"), false);
    Open();
    EXPECT_FALSE(MenuAction(*window, {"&Options", "Show Hints"})->isChecked());
    EXPECT_TRUE(MenuAction(*window, {"&Options", "Show Toolbar"})->isChecked());
    EXPECT_FALSE(MenuAction(*window, {"&Options", "Open Maximized"})->isChecked());
    MenuAction(*window, {"&Options", "Open Maximized"})->trigger();
    MenuAction(*window, {"&Options", "Show Toolbar"})->trigger();
    // Without a workdir or project parameter, the close asks its question, and Yes answers it.
    prompter.QueueButton(KroYes);
    ASSERT_TRUE(CloseMainWindow());
    // The settings are read after the window is destroyed. The two toggled options are written as
    // changed, and ShowHints keeps its false.
    window.reset();
    const TKroIniFile ini(SettingsFile());
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("KroApp"), QStringLiteral("OpenMaximized"), false));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("KroApp"), QStringLiteral("ShowToolBar"), true));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("KroApp"), QStringLiteral("ShowHints"), true));
}

TEST_F(MainWindowTest, OpenMaximizedMaximizesNewChildWindows) {
    Open();
    MenuAction(*window, {"&Options", "Open Maximized"})->trigger();
    TestChildWindow* child = AddChild(KroChildKind::Project, QStringLiteral("Project: Neuse"));
    // Open Maximized takes effect on a child added afterwards: its frame is maximized.
    EXPECT_TRUE(child->parentWidget()->isMaximized());
}

TEST_F(MainWindowTest, LanguageChecksAndHelpLanguageFollowTheLanguageCode) {
    struct Case {
        int code;
        const char* checked;
        KroLanguage help;
    };
    // Two codes map to Spanish. The other three, including 1031, map to English for both the menu
    // check and the help language.
    const Case cases[] = {
        {3082, "Spanish", KroLanguage::Spanish}, {2058, "Spanish", KroLanguage::Spanish},
        {1033, "English", KroLanguage::English}, {2057, "English", KroLanguage::English},
        {1031, "English", KroLanguage::English}, // German: English pages
    };
    for (const Case& c : cases) {
        // The key is spelled "LanuageCode" in the settings, and the test uses it as it stands.
        TKroIniFile(SettingsFile()).WriteInteger(QStringLiteral("KroApp"), QStringLiteral("LanuageCode"), c.code);
        Open();
        EXPECT_TRUE(MenuAction(*window, {"&Options", "Set Language", QLatin1String(c.checked)})->isChecked()) << c.code;
        EXPECT_EQ(window->HelpLanguage(), c.help) << c.code;
        // Each round destroys the window, so the next Open reads the newly written code.
        window.reset();
    }
    Open();
    MenuAction(*window, {"&Options", "Set Language", "Auto"})->trigger();
    // Auto writes 0. With 0, KroLanguageFor decides by locale: a Spanish locale gives Spanish, and
    // French falls back to English.
    EXPECT_EQ(TKroIniFile(SettingsFile()).ReadInteger(QStringLiteral("KroApp"), QStringLiteral("LanuageCode"), -1), 0);
    EXPECT_EQ(KroLanguageFor(0, QLocale(QLocale::Spanish, QLocale::Chile)), KroLanguage::Spanish);
    EXPECT_EQ(KroLanguageFor(0, QLocale(QLocale::French, QLocale::France)), KroLanguage::English);
    MenuAction(*window, {"&Options", "Set Language", "Spanish"})->trigger();
    // Choosing Spanish writes 2058 and switches the help language at once, without reopening.
    EXPECT_EQ(TKroIniFile(SettingsFile()).ReadInteger(QStringLiteral("KroApp"), QStringLiteral("LanuageCode"), -1),
              2058);
    EXPECT_EQ(window->HelpLanguage(), KroLanguage::Spanish);
}
