// Program times: the desktop program and kro stand for one build, so an
// analysis run by kro is current for the desktop program and the reverse.
#include "../support/KroProgram.h"
#include "ProjectTestFixture.h"

#include "core/KroProgramTimes.h"
#include "projects/KroEditAnalysis.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// An empty file with the given modification time.
void MakeProgram(const QDir& folder, const QString& name, const QDateTime& modified) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

} // namespace

TEST(KroProgramTimes, TheNewerOfTheDesktopProgramAndKroIsTheProgramTime) {
    QTemporaryDir folder;
    const QDir programs(folder.path());
    const QDateTime older(QDate(2024, 3, 1), QTime(10, 0));
    const QDateTime newer(QDate(2024, 3, 1), QTime(10, 5));

    // Neither program there: the running program's own time.
    const KroProgramTimes alone = KroProgramTimesIn(programs.path());
    EXPECT_EQ(alone.Engine, 0);
    EXPECT_EQ(alone.Programs, KroFromQDateTime(QFileInfo(QCoreApplication::applicationFilePath()).lastModified()));

    MakeProgram(programs, KroEngineFileName(), older);
    MakeProgram(programs, KroCommandLineFileName(), newer);
    MakeProgram(programs, KroDesktopProgramFileName(), older);
    const KroProgramTimes times = KroProgramTimesIn(programs.path());
    EXPECT_EQ(times.Engine, KroFromQDateTime(older));
    EXPECT_EQ(times.Programs, KroFromQDateTime(newer));
}

TEST_F(ProjectTestFixture, AnalysisRunByKroIsNotOutOfDateForTheDesktopProgram) {
    TKroProject* project = MakeProject(QStringLiteral("Gauge project"), MakeFiftyYearFile());
    TEditAnalysis buffer(project, nullptr);
    buffer.InitDefaults();
    buffer.AnalysisName = QStringLiteral("Dam");
    auto* analysis = new TKroAnalysis(project, buffer.AnalysisName);
    analysis->SetIsNew(true);
    buffer.Attach(analysis);
    buffer.ApplyTo();
    project->Save();
    delete root; // the desktop program closes the project; kro runs it
    root = nullptr;

    const KroProgramResult run = RunKro({QStringLiteral("run"), QStringLiteral("Gauge project"), QStringLiteral("Dam"),
                                         QStringLiteral("--workdir"), folder.path()});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();

    // The desktop program, installed beside kro, opens the project again.
    root = new ScriptedRoot(&prompter);
    root->SetProgramFolder(QFileInfo(QStringLiteral(KRO_PATH)).absolutePath());
    working = new TKroWorkingDirectory(root, folder.path());
    working->Load();
    auto* reopened = new TKroProject(working->ProjectDirectory(), QStringLiteral("Gauge project"));
    reopened->Load();
    TKroAnalysis* ran = reopened->FindAnalysis(QStringLiteral("Dam"));
    ASSERT_NE(ran, nullptr);
    EXPECT_GE(ran->LastRun, ran->LastEdited); // stored to the second: the same second is possible
    EXPECT_NE(ran->LastRun, 0);
    EXPECT_FALSE(ran->NeedsRun());

    // Programs of another build (here: the test program alone) must run it again.
    root->SetProgramFolder(folder.path());
    EXPECT_TRUE(ran->NeedsRun());
}
