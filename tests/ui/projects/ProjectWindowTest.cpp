// The project window over a real record (imported and set up by kro): the
// enabling of its commands, saving before viewing with a cancelled name, a
// full run that updates Last Run while the window answers, and a cancelled
// run that leaves the analysis as it was.
#include "../main/MainWindowFixture.h"
#include "core/KroDirectories.h"
#include "hydrodata/TKroHydroDataFile.h"
#include "projects/KroAnalysisListModel.h"
#include "projects/KroEditAnalysis.h"
#include "projects/KroEngineRun.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroProject.h"
#include "results/KroAnalysisRunQueue.h"
#include "ui/projects/KroAnalysisListPage.h"
#include "ui/projects/TfrmProject.h"

#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

// Maps each file directly in the folder, hidden files included, to its bytes. A file that cannot
// be opened maps to an empty array. The map lets a test compare the folder byte for byte before
// and after a run.
QMap<QString, QByteArray> FolderContents(const QString& path) {
    QMap<QString, QByteArray> contents;
    for (const QFileInfo& entry : QDir(path).entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden)) {
        QFile file(entry.filePath());
        contents.insert(entry.fileName(), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return contents;
}

// Builds on MainWindowTest, whose window, prompter, folder, Open and Settle these tests use, and
// adds helpers that prepare a project with the kro command line and drive its window.
class ProjectWindowTest : public MainWindowTest {
protected:
    // kro prepares the working directory as a user of the command line would.
    void Kro(QStringList arguments) {
        // Every command is sent to this test's working folder. The arguments are taken by value,
        // so appending to them does not touch the caller's list.
        arguments << QStringLiteral("--workdir") << WorkingFolder();
        QProcess kro;
        kro.start(QStringLiteral(KRO_PATH), arguments);
        // As with any gtest assertion in a void helper, a failure here returns from Kro only. Each
        // command gets up to 60 s, and kro's error output is shown if the exit code is not 0.
        ASSERT_TRUE(kro.waitForFinished(60000));
        ASSERT_EQ(kro.exitCode(), 0) << kro.readAllStandardError().toStdString();
    }
    // The Neuse record below Falls Lake with a project of one analysis of each kind.
    void MakeRiverProject() {
        // The working folder is created before the first kro command runs against it.
        QDir().mkpath(WorkingFolder());
        // Imports the CSV record as "Neuse" in cfs, with 999999 passed as the missing-value
        // marker. The next commands build project River from it.
        Kro({QStringLiteral("import"), QStringLiteral(KRO_REAL_DATA_DIR "/csv-02087500-neuse-clayton-falls-lake.csv"),
             QStringLiteral("--units"), QStringLiteral("cfs"), QStringLiteral("--missing"), QStringLiteral("999999"),
             QStringLiteral("--name"), QStringLiteral("Neuse")});
        Kro({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("River"), QStringLiteral("--data"),
             QStringLiteral("Neuse")});
        // "Dam" is given an impact year. "Whole" is a one-period, parametric analysis. The
        // commands test below relies on these two kinds enabling different output items.
        Kro({QStringLiteral("analysis"), QStringLiteral("new"), QStringLiteral("River"), QStringLiteral("Dam"),
             QStringLiteral("--impact-year"), QStringLiteral("1984")});
        Kro({QStringLiteral("analysis"), QStringLiteral("new"), QStringLiteral("River"), QStringLiteral("Whole"),
             QStringLiteral("--type"), QStringLiteral("one"), QStringLiteral("--statistics"),
             QStringLiteral("parametric")});
    }
    TfrmProject* OpenRiver() {
        Open();
        TfrmProject* project = TfrmProject::OpenByName(*window, QStringLiteral("River"));
        // The real calculation engine is used. Polling every 50 ms for 2400 polls allows 120 s,
        // the same limit WaitForRuns uses.
        project->EngineStarter().EnginePath = QStringLiteral(KROCALC_PATH);
        project->EngineStarter().PollIntervalMs = 50;
        project->EngineStarter().PollCount = 2400;
        Settle();
        return project;
    }
    static void SelectNamed(TfrmProject& project, const QString& name) {
        // The analysis is chosen through the list page, as a user would, after its row is looked
        // up by name.
        project.ListPage().SelectRow(project.AnalysisList().RowOfName(name));
    }
    // Waits for the runs of the window to end, the window answering meanwhile.
    static bool WaitForRuns(TfrmProject& project) {
        QElapsedTimer timer;
        timer.start();
        while (project.RunQueue().IsBusy() && timer.elapsed() < 120000) QTest::qWait(20);
        return !project.RunQueue().IsBusy();
    }
};

} // namespace

TEST_F(ProjectWindowTest, CommandsFollowTheListAndTheAnalysisKind) {
    MakeRiverProject();
    TfrmProject* project = OpenRiver();
    EXPECT_EQ(project->windowTitle(), "Project: River");
    EXPECT_EQ(project->Pages().tabText(0), "&Project Definition");
    EXPECT_EQ(project->Pages().tabText(1), "&Analysis List");
    ASSERT_EQ(project->AnalysisList().rowCount(), 2);
    KroAnalysisListPage& list = project->ListPage();

    // One data file: the wizard item waits for the wizard; copying needs a listed analysis.
    EXPECT_FALSE(project->CommandStates().UseTheWizard);
    EXPECT_TRUE(project->CommandStates().CopyExistingAnalysis);
    for (QPushButton* button :
         {list.NewAnalysisButton(), list.RunButton(), list.DeleteButton(), list.EditButton(), list.ViewResultsButton()})
        EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();

    // The "View Output Text files" items follow the analysis kind.
    const auto outputItem = [&](const QString& caption) -> QAction* {
        for (QAction* action : project->ViewResultsMenu().actions())
            if (QMenu* sub = action->menu(); sub && action->text() == "View Output Text files")
                for (QAction* item : sub->actions())
                    if (item->text() == caption) return item;
        return nullptr;
    };
    SelectNamed(*project, QStringLiteral("Whole"));
    // Clicking View Results is what sets the item states for the selected analysis. The menu is
    // hidden straight after so the test can go on.
    list.ViewResultsButton()->click();
    project->ViewResultsMenu().hide();
    // This assertion stops the test before a null item could be dereferenced below.
    ASSERT_NE(outputItem(QStringLiteral("Linear Regression")), nullptr);
    EXPECT_TRUE(outputItem(QStringLiteral("Linear Regression"))->isEnabled());
    EXPECT_FALSE(outputItem(QStringLiteral("RVA Scorecard"))->isEnabled());
    EXPECT_FALSE(outputItem(QStringLiteral("Percentile Distribution"))->isEnabled());
    SelectNamed(*project, QStringLiteral("Dam"));
    list.ViewResultsButton()->click();
    project->ViewResultsMenu().hide();
    EXPECT_FALSE(outputItem(QStringLiteral("Linear Regression"))->isEnabled());
    EXPECT_TRUE(outputItem(QStringLiteral("Box and Whisker"))->isEnabled());
    EXPECT_TRUE(outputItem(QStringLiteral("Percentile Distribution"))->isEnabled());

    // A missing output file is named in the message.
    outputItem(QStringLiteral("Kro Scorecard"))->trigger();
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_TRUE(prompter.messages.back().text.startsWith("File not present: "))
        << prompter.messages.back().text.toStdString();

    // Both analyses deleted: only "&New Analysis" is left, copying is off.
    for (TKroAnalysis* analysis : project->Project().Analyses()) {
        SelectNamed(*project, analysis->AnalysisName());
        project->DeleteSelectedAnalysis();
    }
    EXPECT_EQ(project->AnalysisList().rowCount(), 0);
    EXPECT_TRUE(list.NewAnalysisButton()->isEnabled());
    for (QPushButton* button : {list.RunButton(), list.DeleteButton(), list.EditButton(), list.ViewResultsButton()})
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    EXPECT_FALSE(project->CommandStates().CopyExistingAnalysis);
}

TEST_F(ProjectWindowTest, ViewingAnUnnamedProjectAsksForANameAndACancelChangesNothing) {
    MakeRiverProject();
    Open();
    TKroWorkingDirectory* working = window->Application().WorkingDirectory();
    TKroHydroDataFile* data = TKroHydroDataFile::FindOrLoad(QStringLiteral("Neuse.krb"), working);
    // The project is opened over one data file and has no name yet, hence the "New Project" title.
    TfrmProject* project = TfrmProject::OpenNew(*window, data, nullptr);
    EXPECT_EQ(project->windowTitle(), "New Project");
    // The edit buffer is filled with defaults and applied to a new analysis, as if the user had
    // just defined one. RefreshOnActivation then lists the analysis and selects it.
    TEditAnalysis buffer(&project->Project(), nullptr);
    buffer.InitDefaults();
    auto* analysis = new TKroAnalysis(&project->Project(), QStringLiteral("Dam"));
    analysis->SetIsNew(true);
    buffer.Attach(analysis);
    buffer.ApplyTo();
    project->RefreshOnActivation();
    ASSERT_EQ(project->SelectedAnalysis(), analysis);

    // Counting questions before and after proves that exactly one question, the name prompt, was
    // asked.
    const int questionsBefore = static_cast<int>(prompter.questions.size());
    // Answering the name prompt with nullopt cancels it.
    prompter.QueueText(std::nullopt); // the name dialog is cancelled
    // Viewing results needs a saved project. With the name cancelled nothing is saved or run: the
    // project keeps no name, stays modified, and the title is unchanged.
    EXPECT_FALSE(project->EnsureSelectedResults());
    EXPECT_EQ(static_cast<int>(prompter.questions.size()), questionsBefore + 1);
    EXPECT_TRUE(project->Project().ProjectName.isEmpty());
    EXPECT_TRUE(project->Project().IsModified());
    EXPECT_FALSE(project->RunQueue().IsBusy());
    EXPECT_EQ(analysis->LastRun, 0);
    EXPECT_EQ(project->windowTitle(), "New Project");
}

TEST_F(ProjectWindowTest, ARunFromTheWindowUpdatesLastRunWhileTheWindowAnswers) {
    MakeRiverProject();
    TfrmProject* project = OpenRiver();
    SelectNamed(*project, QStringLiteral("Dam"));
    TKroAnalysis* dam = project->SelectedAnalysis();
    ASSERT_NE(dam, nullptr);
    // Before any run, the Last Run cell of Dam is empty.
    EXPECT_TRUE(project->AnalysisList()
                    .data(project->AnalysisList().index(project->AnalysisList().RowOf(dam),
                                                        KroAnalysisListModel::LastRunColumn))
                    .toString()
                    .isEmpty());
    // The spy is made before the click so the signal at the end of the run is counted.
    QSignalSpy ended(project, &TfrmProject::RunEnded);
    project->ListPage().RunButton()->click();

    // While the engine runs: another run of it cannot start, cancelling is offered,
    // and the window takes input.
    EXPECT_TRUE(project->RunQueue().IsQueuedOrRunning(dam));
    EXPECT_FALSE(project->ListPage().RunButton()->isEnabled());
    EXPECT_TRUE(project->ListPage().CancelRunButton()->isEnabled());
    EXPECT_FALSE(project->ListPage().RunText().isEmpty());
    // Switching tabs and processing events shows that the event loop is not blocked during the
    // run.
    project->Pages().setCurrentIndex(TfrmProject::DefinitionTab);
    QApplication::processEvents();
    EXPECT_EQ(project->Pages().currentIndex(), TfrmProject::DefinitionTab);

    // This assertion stops the test before the later checks could read a run that never ended.
    ASSERT_TRUE(WaitForRuns(*project));
    EXPECT_EQ(ended.count(), 1);
    EXPECT_GT(dam->LastRun, 0);
    // A finished run leaves output.sco in the analysis folder, fills the Last Run cell, enables
    // Run again and clears NeedsRun.
    EXPECT_TRUE(QFileInfo::exists(QDir(dam->Path()).filePath(QStringLiteral("output.sco"))));
    const int row = project->AnalysisList().RowOf(dam);
    EXPECT_FALSE(project->AnalysisList()
                     .data(project->AnalysisList().index(row, KroAnalysisListModel::LastRunColumn))
                     .toString()
                     .isEmpty());
    EXPECT_TRUE(project->ListPage().RunButton()->isEnabled());
    EXPECT_FALSE(dam->NeedsRun());
}

TEST_F(ProjectWindowTest, ACancelledRunLeavesTheAnalysisAsItWas) {
    MakeRiverProject();
    TfrmProject* project = OpenRiver();
    SelectNamed(*project, QStringLiteral("Dam"));
    TKroAnalysis* dam = project->SelectedAnalysis();
    // This snapshot of the folder and of Last Run is what the cancelled run must leave unchanged.
    const QMap<QString, QByteArray> before = FolderContents(dam->Path());
    const KroDateTime lastRun = dam->LastRun;

    // The fake engine creates output.sco in the folder it runs in, then sleeps 60 s, so it is
    // still running when Cancel is clicked.
    const QString engine = folder.filePath(QStringLiteral("never-ends"));
    {
        QFile script(engine);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ntouch output.sco\nexec sleep 60\n");
    }
    // The owner execute bit lets the script be started as a program through its /bin/sh line.
    QFile::setPermissions(engine, QFile::permissions(engine) | QFileDevice::ExeOwner);
    project->EngineStarter().EnginePath = engine;

    project->ListPage().RunButton()->click();
    // The 300 ms wait gives the queue time to start the script before it is cancelled.
    QTest::qWait(300);
    ASSERT_TRUE(project->RunQueue().IsBusy());
    project->ListPage().CancelRunButton()->click();
    ASSERT_TRUE(WaitForRuns(*project));
    // After the cancel, the folder matches the snapshot byte for byte, Last Run is unchanged and
    // the run text is cleared.
    EXPECT_EQ(FolderContents(dam->Path()), before);
    EXPECT_EQ(dam->LastRun, lastRun);
    EXPECT_TRUE(project->ListPage().RunText().isEmpty());
}
