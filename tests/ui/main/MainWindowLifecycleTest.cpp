// Start-up parameters, status texts, idle work and the shut-down rules.
#include "MainWindowFixture.h"

#include "core/KroErrors.h"
#include "ui/main/KroStatusBar.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace {
// This exact text must be shown when an ordinary run closes. Runs started with a workdir or
// project parameter close without it.
const QString CloseQuestion = QStringLiteral("Close the Kro application ?");
}

TEST_F(MainWindowTest, ClosingAsksFirstAndNoKeepsTheProgramOpen) {
    Open();
    // The queued answer is used by the close question. No makes close() return false, so the
    // window stays open.
    prompter.QueueButton(KroNo);
    EXPECT_FALSE(CloseMainWindow());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, CloseQuestion);
    // The question offers exactly Yes and No.
    EXPECT_EQ(prompter.messages[0].buttons, KroYes | KroNo);
    prompter.QueueButton(KroYes);
    EXPECT_TRUE(CloseMainWindow());
}

TEST_F(MainWindowTest, WorkDirParameterUsesThatFolderForOneRunAndClosesWithoutQuestion) {
    const QString other = folder.filePath(QStringLiteral("Other"));
    // The parameter names the folder "Other", not the working folder stored in the settings. The
    // program builds the HydroData folder under it.
    Open({QStringLiteral("workdir=") + other});
    EXPECT_EQ(window->Application().WorkingDirectory()->Path(), QDir::toNativeSeparators(other));
    EXPECT_TRUE(QDir(other).exists(QStringLiteral("HydroData")));
    window->Start();
    EXPECT_FALSE(window->StartupWizardPending()); // no start-up wizard in such a run
    EXPECT_TRUE(CloseMainWindow());
    EXPECT_TRUE(prompter.messages.empty());
    // The window is destroyed first. Then the settings file must still hold the working folder
    // written in SetUp, so the workdir parameter lasted one run only.
    window.reset();
    EXPECT_EQ(TKroIniFile(SettingsFile()).ReadString(QStringLiteral("KroApp"), QStringLiteral("KroWorkingDir"), {}),
              WorkingFolder());
}

TEST_F(MainWindowTest, ProjParameterOpensTheProjectAndClosesWithoutQuestion) {
    QStringList opened;
    commands.openProjectByName = [&](TfrmMain&, const QString& name) { opened << name; };
    // These tests spell the parameter names in different cases: "PROJ=" here, "Proj=" and
    // "WorkDir=" elsewhere.
    Open({QStringLiteral("PROJ=Neuse River")});
    window->Start();
    EXPECT_EQ(opened, QStringList{QStringLiteral("Neuse River")});
    // A project parameter still leaves the start-up wizard pending, unlike a workdir run.
    EXPECT_TRUE(window->StartupWizardPending());
    EXPECT_TRUE(CloseMainWindow());
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(MainWindowTest, StartupTimerOpensTheWizardOnceWhenTheSettingAsksForIt) {
    int welcomes = 0;
    commands.startupWizard = [&](TfrmMain&) { ++welcomes; };
    Open();
    window->Start();
    ASSERT_TRUE(window->StartupWizardPending());
    // Spins the event loop for up to 5000 ms until the start-up timer has called the wizard
    // command. It must be called once, after which nothing is pending.
    EXPECT_TRUE(QTest::qWaitFor([&] { return welcomes == 1; }, 5000));
    EXPECT_FALSE(window->StartupWizardPending());
}

TEST_F(MainWindowTest, UnsavedNewProjectStopsTheShutDownAtItsWindow) {
    // The WorkDir parameter removes the close question, so only the child windows can stop this
    // shut-down.
    Open({QStringLiteral("WorkDir=") + WorkingFolder()});
    TestChildWindow::Log graphLog, tableLog, namedLog, newLog;
    QPointer<TestChildWindow> graph = AddChild(KroChildKind::Graph, QStringLiteral("graph"), &graphLog);
    QPointer<TestChildWindow> table = AddChild(KroChildKind::Table, QStringLiteral("table"), &tableLog);
    QPointer<TestChildWindow> named = AddChild(KroChildKind::Project, QStringLiteral("Project: Neuse"), &namedLog);
    named->changed = true;
    QPointer<TestChildWindow> unsaved = AddChild(KroChildKind::Project, QStringLiteral("New Project"), &newLog);
    unsaved->changed = true;
    unsaved->neverSaved = true;
    unsaved->refuseClose = true; // its save question is cancelled
    QPointer<TestChildWindow> editor = AddChild(KroChildKind::HydroDataEditor, QStringLiteral("editor"));
    // The graph is put in front, so the unsaved project can only become active through the
    // shut-down itself.
    window->BringToFront(graph);

    // One close walks the children in kind order: graphs and tables are closed, the changed named
    // project is saved and closed, and the refusing unsaved project stops the walk.
    EXPECT_FALSE(CloseMainWindow());
    // Graphs and tables went first, the named project was saved and closed.
    EXPECT_TRUE(graph.isNull());
    EXPECT_TRUE(table.isNull());
    EXPECT_TRUE(named.isNull());
    EXPECT_EQ(namedLog.saves, 1);
    // The unsaved project was asked to close and is the active window; the
    // editor after it was not reached.
    ASSERT_FALSE(unsaved.isNull());
    EXPECT_EQ(newLog.closeRequests, 1);
    EXPECT_EQ(newLog.saves, 0);
    EXPECT_EQ(window->ActiveChildWindow(), unsaved.data());
    EXPECT_FALSE(editor.isNull());

    // Once the project is dealt with, the program closes.
    unsaved->changed = false;
    unsaved->refuseClose = false;
    EXPECT_TRUE(CloseMainWindow());
    EXPECT_TRUE(editor.isNull());
}

TEST_F(MainWindowTest, StatusBarGreetsWithoutChildWindowsAndShowsTheActiveWindowsText) {
    Open();
    const QString welcome = QStringLiteral("Welcome.  Start by opening either a Hydro Data File or a Project");
    EXPECT_EQ(window->Status()->Panel0Text(), welcome);
    // Panel 1 holds a coordinate text that starts with "x:" and ends in seven spaces.
    EXPECT_TRUE(window->Status()->Panel1Text().startsWith(QStringLiteral("x:")));
    EXPECT_TRUE(window->Status()->Panel1Text().endsWith(QStringLiteral("       ")));

    TestChildWindow::Log log;
    TestChildWindow* project = AddChild(KroChildKind::Project, QStringLiteral("Project: Neuse"), &log);
    project->context = QStringLiteral("3 Analyses defined");
    Settle();
    EXPECT_EQ(window->Status()->Panel0Text(), QStringLiteral("3 Analyses defined"));
    // Becoming active refreshes the child once. Setting and clearing a status text later leaves
    // the count at 1, so status texts do not refresh the child.
    EXPECT_EQ(log.refreshes, 1); // refreshed once when it became active

    // A long operation's text wins until it is cleared.
    window->SetStatusText(QStringLiteral("Analysis results are being read.  Please wait."));
    Settle();
    EXPECT_EQ(window->Status()->Panel0Text(), QStringLiteral("Analysis results are being read.  Please wait."));
    // Clearing brings back the active child's context text at once, with no Settle in between.
    window->ClearStatusText();
    EXPECT_EQ(window->Status()->Panel0Text(), QStringLiteral("3 Analyses defined"));
    EXPECT_EQ(log.refreshes, 1);
}

TEST_F(MainWindowTest, DeferredEditorErrorIsRaisedOnceWithTheEditorInFront) {
    Open();
    TestChildWindow* editor = AddChild(KroChildKind::HydroDataEditor, QStringLiteral("editor"));
    AddChild(KroChildKind::Project, QStringLiteral("project"));
    // The error is stored, not thrown. Idle work raises it later.
    window->SetDeferredEditorError(editor, QStringLiteral("Flow value not readable"));
    EXPECT_TRUE(window->HasDeferredEditorError());
    try {
        window->RunIdleWork();
        // This line is reached only if RunIdleWork returned without throwing.
        ADD_FAILURE() << "no error raised";
    } catch (const EKroBusinessRuleMessage& error) {
        EXPECT_EQ(error.Text(), QStringLiteral("Flow value not readable"));
    }
    // The project added after the editor was active. Raising the error brought the editor to the
    // front.
    EXPECT_EQ(window->ActiveChildWindow(), editor);
    EXPECT_FALSE(window->HasDeferredEditorError());
    // The stored error is cleared when raised, so a second idle run throws nothing.
    EXPECT_NO_THROW(window->RunIdleWork());
}

TEST_F(MainWindowTest, RecordFilesAreTakenOnlyWhenAnImportIsRegistered) {
    QFile record(folder.filePath(QStringLiteral("02087500.txt")));
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    record.close();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(record.fileName())});
    // Sends a drag-enter that carries the record file's URL to whatever window exists when the
    // lambda is called. That lets it serve both windows opened below.
    const auto dragAccepted = [&] {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        return enter.isAccepted();
    };
    Open();
    EXPECT_FALSE(dragAccepted());
    // The commands are given to the window when it is built, so a new window is needed once
    // importRecordFile is registered.
    window.reset();

    QStringList imported;
    commands.importRecordFile = [&](TfrmMain&, const QString& path) { imported << path; };
    Open();
    EXPECT_TRUE(dragAccepted());
    // A later start hands over its arguments: the file is imported, the
    // project opened when a project window is registered.
    window->HandleArguments({record.fileName(), QStringLiteral("Proj=Neuse")});
    // Only the record file reaches importRecordFile. No project command is registered here, so the
    // "Proj=Neuse" argument opens nothing.
    EXPECT_EQ(imported, QStringList{record.fileName()});
}
