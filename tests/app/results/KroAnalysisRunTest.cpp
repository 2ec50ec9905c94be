// The run workflow without blocking: a real run reports its stages and
// finishes with its results, a stand-in engine that never ends is cancelled
// and leaves the analysis folder as it was, and two analyses run at once in
// one process without touching each other's files.
#include "../projects/ProjectTestFixture.h"

#include "projects/KroEditAnalysis.h"
#include "results/KroAnalysisRun.h"
#include "results/TKroAnalysisResults.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMap>

namespace {

// A missing file reads as "<missing>", so it never compares equal to an empty file.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every file of a folder with its content, subfolders included.
QMap<QString, QByteArray> FolderContents(const QString& path) {
    QMap<QString, QByteArray> contents;
    const QDir folder(path);
    // Hidden entries count too, and a file in a subfolder is keyed by its path below path, as
    // sub/name.
    for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (entry.isDir()) {
            const QMap<QString, QByteArray> inner = FolderContents(entry.filePath());
            for (auto it = inner.begin(); it != inner.end(); ++it)
                contents.insert(entry.fileName() + '/' + it.key(), *it);
        } else {
            contents.insert(entry.fileName(), ReadFile(entry.filePath()));
        }
    }
    return contents;
}

// What a run told its listeners, in order.
struct RunLog {
    QStringList events;
    QList<KroRunStage> stages;

    // Connects on construction, so it must be built before the run starts to see every signal.
    explicit RunLog(KroAnalysisRun& run) {
        QObject::connect(&run, &KroAnalysisRun::started, [this] { events << QStringLiteral("started"); });
        QObject::connect(&run, &KroAnalysisRun::progress,
                         [this](KroRunStage stage, const QString&) { stages << stage; });
        QObject::connect(&run, &KroAnalysisRun::finished, [this] { events << QStringLiteral("finished"); });
        QObject::connect(&run, &KroAnalysisRun::failed,
                         [this](KroRunFailure, const QString& text) { events << QStringLiteral("failed: ") + text; });
        QObject::connect(&run, &KroAnalysisRun::cancelled, [this] { events << QStringLiteral("cancelled"); });
    }
};

class KroAnalysisRunTest : public ProjectTestFixture {
protected:
    void SetUp() override {
        ProjectTestFixture::SetUp();
        starter.EnginePath = QStringLiteral(KROCALC_PATH);
    }

    // A saved analysis of its own project on the fifty-year file.
    TKroAnalysis* Analysis(const QString& project, int statistics, int impactYear) {
        // Each call makes its own project and data file named after project, so two analyses never
        // share a folder.
        TKroProject* owner = MakeProject(project, MakeFiftyYearFile(project + QStringLiteral("Gauge")));
        TEditAnalysis buffer(owner, nullptr);
        buffer.InitDefaults();
        buffer.AnalysisName = QStringLiteral("Dam");
        buffer.Settings.StatisticsType = statistics;
        // The impact year ends the first period one year earlier and starts the second: 1975 gives
        // a first period ending in 1974 and a second beginning in 1975.
        buffer.Years.TwoPeriodImpactYear = impactYear;
        buffer.Years.TwoPeriodEndYear1 = impactYear - 1;
        buffer.Years.TwoPeriodBeginYear2 = impactYear;
        auto* analysis = new TKroAnalysis(owner, buffer.AnalysisName);
        analysis->SetIsNew(true);
        buffer.Attach(analysis);
        buffer.ApplyTo();
        owner->Save();
        return analysis;
    }

    QTemporaryDir engines;
    KroEngineStarter starter;
    const PrivateTempFolder temp;
};

} // namespace

TEST_F(KroAnalysisRunTest, ARealRunReportsItsStagesAndFinishesWithItsResults) {
    TKroAnalysis* analysis = Analysis(QStringLiteral("River"), KroNonParametricStatistics, 1975);
    KroAnalysisRun run(*analysis, starter);
    RunLog log(run);
    run.Start();
    // Start only schedules the work; Wait carries the run to its end and is true only when it
    // finished.
    EXPECT_TRUE(log.events.isEmpty()); // nothing happens before the event loop runs
    ASSERT_TRUE(run.Wait());

    EXPECT_EQ(log.events, (QStringList{QStringLiteral("started"), QStringLiteral("finished")}));
    EXPECT_EQ(log.stages,
              (QList<KroRunStage>{KroRunStage::Checking, KroRunStage::Computing, KroRunStage::Reading,
                                  KroRunStage::Writing}));
    EXPECT_TRUE(run.EngineRan());
    ASSERT_NE(run.Results(), nullptr);
    EXPECT_TRUE(run.Results()->ScoAvailable);
    EXPECT_TRUE(run.Results()->RvaAvailable);
    EXPECT_EQ(analysis->Results(), run.Results());
    EXPECT_FALSE(analysis->NeedsRun());
    EXPECT_FALSE(analysis->ResultsNeedReading());
    EXPECT_TRUE(QFile::exists(run.BookPath()));
    EXPECT_EQ(ReadFile(analysis->Path() + QStringLiteral("/error.log")), "No errors found.\r\n");
    // No run folder is left behind in the private temporary folder.
    EXPECT_TRUE(temp.RunFolders().isEmpty());

    // A second run finds nothing to compute: it reads and writes only.
    KroAnalysisRun again(*analysis, starter);
    RunLog againLog(again);
    again.Start();
    ASSERT_TRUE(again.Wait());
    EXPECT_FALSE(again.EngineRan());
    EXPECT_EQ(againLog.stages, (QList<KroRunStage>{KroRunStage::Checking, KroRunStage::Reading, KroRunStage::Writing}));
}

TEST_F(KroAnalysisRunTest, AnEngineThatNeverEndsIsCancelledAndTheAnalysisFolderStaysAsItWas) {
    TKroAnalysis* analysis = Analysis(QStringLiteral("River"), KroParametricStatistics, 1975);
    // Outputs of an earlier run, which a cancelled run must not touch.
    for (const char* name : {"output.sco", "graph.par", "error.log", "AnalysisResults.xlsx", "Flows.tee"}) {
        QFile file(analysis->Path() + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("earlier ") + name);
    }
    const QMap<QString, QByteArray> before = FolderContents(analysis->Path());
    const KroDateTime lastRun = analysis->LastRun;
    const KroAnalysisYears years = analysis->Years();

    const QString engine = engines.filePath(QStringLiteral("never-ends"));
    {
        QFile script(engine);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script creates output.sco in its working directory and then sleeps a minute. exec
        // lets sleep take the shell's place, so stopping the process stops the sleep. Because the
        // folder must stay as before, that output.sco must not land in the analysis folder.
        script.write("#!/bin/sh\ntouch output.sco\nexec sleep 60\n");
    }
    // The script needs /bin/sh and the owner execute bit to run.
    QFile::setPermissions(engine, QFile::permissions(engine) | QFileDevice::ExeOwner);
    starter.EnginePath = engine;

    KroRunRequest always;
    always.RunEngine = KroEngineRunRule::Always;
    KroAnalysisRun run(*analysis, starter, always);
    RunLog log(run);
    QObject::connect(&run, &KroAnalysisRun::progress, [&](KroRunStage stage, const QString&) {
        // Let the engine get going, then cancel as a user would.
        if (stage == KroRunStage::Computing) QTimer::singleShot(300, &run, &KroAnalysisRun::Cancel);
    });
    QElapsedTimer timer;
    timer.start();
    run.Start();
    EXPECT_FALSE(run.Wait());
    // The cancelled run must end well before the script's 60-second sleep; ten seconds is the
    // bound.
    EXPECT_LT(timer.elapsed(), 10000);

    EXPECT_EQ(log.events, (QStringList{QStringLiteral("started"), QStringLiteral("cancelled")}));
    // Files, last run time, years and results all stay as they were before the run.
    EXPECT_EQ(FolderContents(analysis->Path()), before);
    EXPECT_EQ(analysis->LastRun, lastRun);
    EXPECT_EQ(analysis->Years(), years);
    EXPECT_EQ(analysis->Results(), nullptr);
    EXPECT_TRUE(temp.RunFolders().isEmpty());
}

TEST_F(KroAnalysisRunTest, TwoAnalysesRunAtOnceInOneProcessWithoutTouchingEachOther) {
    TKroAnalysis* first = Analysis(QStringLiteral("Upstream"), KroNonParametricStatistics, 1970);
    TKroAnalysis* second = Analysis(QStringLiteral("Downstream"), KroParametricStatistics, 1985);
    KroAnalysisRun firstRun(*first, starter);
    KroAnalysisRun secondRun(*second, starter);
    // running goes up when a run reaches Computing and down when its engine ends. mostAtOnce of 2
    // shows both engines were computing at the same time.
    int running = 0;
    int mostAtOnce = 0;
    for (KroAnalysisRun* run : {&firstRun, &secondRun}) {
        QObject::connect(run, &KroAnalysisRun::progress, [&](KroRunStage stage, const QString&) {
            if (stage == KroRunStage::Computing) mostAtOnce = std::max(mostAtOnce, ++running);
        });
        QObject::connect(run, &KroAnalysisRun::engineFinished, [&] { --running; });
    }
    firstRun.Start();
    secondRun.Start();
    ASSERT_TRUE(firstRun.Wait());
    ASSERT_TRUE(secondRun.Wait());
    EXPECT_EQ(mostAtOnce, 2);

    // Each folder holds its own run: its parameter file names its own folder and impact year.
    const QByteArray firstPar = ReadFile(first->Path() + QStringLiteral("/graph.par"));
    const QByteArray secondPar = ReadFile(second->Path() + QStringLiteral("/graph.par"));
    // Each graph.par names its own impact year and its own folder in native separators.
    EXPECT_TRUE(firstPar.contains("ImpactYear=1970\r\n"));
    EXPECT_TRUE(secondPar.contains("ImpactYear=1985\r\n"));
    EXPECT_TRUE(firstPar.contains(QDir::toNativeSeparators(first->Path()).toLocal8Bit()));
    EXPECT_TRUE(secondPar.contains(QDir::toNativeSeparators(second->Path()).toLocal8Bit()));
    // The pct output appears only with non-parametric statistics.
    EXPECT_TRUE(firstRun.Results()->PctAvailable); // non-parametric
    EXPECT_FALSE(secondRun.Results()->PctAvailable); // parametric
    EXPECT_EQ(firstRun.Results()->Context().AnalysisName, QStringLiteral("Dam"));
    EXPECT_TRUE(temp.RunFolders().isEmpty());
}
