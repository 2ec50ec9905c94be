// Engine runs with stand-in engines (a shell script that hangs, one that
// fails at once) and the folder chores around a run.
#include "ProjectTestFixture.h"

#include "core/KroErrors.h"
#include "projects/KroEngineRun.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace {

// Creates or truncates the file and writes the bytes; ASSERT_TRUE inside a void helper returns
// only from this helper on failure, so the calling test keeps going and fails at its own checks
// instead.
void WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Yields the whole file, or the marker <missing> when it cannot be opened, so a missing file fails
// an equality check instead of passing as empty text.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A stand-in engine program: a shell script with the given body.
QString FakeEngine(const QTemporaryDir& dir, const QByteArray& body) {
    // Every call writes to this same name, so a later call replaces the earlier script; the tests
    // that swap engines partway through rely on that.
    const QString path = dir.filePath(QStringLiteral("fake-engine"));
    WriteFile(path, "#!/bin/sh\n" + body);
    // Adds the owner's execute bit so the script can be started as a program through its #!/bin/sh
    // line.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}

class KroEngineRunTest : public ProjectTestFixture {
protected:
    // Builds a saved project on the fifty-year file with one new two-period analysis named Hangs,
    // the name that the invalid-analysis message is later checked for.
    TKroAnalysis* ReadyAnalysis() {
        TKroProject* project = MakeProject(QStringLiteral("Runs"), MakeFiftyYearFile());
        auto* analysis = new TKroAnalysis(project, QStringLiteral("Hangs"));
        analysis->SetIsNew(true);
        KroAnalysisYears years;
        years.TwoPeriodBeginYear1 = 1950;
        years.TwoPeriodEndYear1 = 1974;
        years.TwoPeriodImpactYear = 1975;
        years.TwoPeriodBeginYear2 = 1975;
        years.TwoPeriodEndYear2 = 2000;
        analysis->SetYears(years);
        project->Save();
        return analysis;
    }

    // QTemporaryDir deletes the folder and every script in it when the fixture is destroyed.
    QTemporaryDir engines;
};

} // namespace

TEST_F(KroEngineRunTest, HangingEngineTimesOutIsStoppedAndTheRunStillCompletes) {
    TKroAnalysis* analysis = ReadyAnalysis();
    // Stands for output left by an earlier run; its absence afterwards shows the analysis folder
    // is cleaned before the new run's files arrive.
    WriteFile(analysis->Path() + QStringLiteral("/old.txt"), "earlier output");
    KroEngineStarter starter;
    // exec replaces the shell with sleep, so the process the run stops is the sleeping one itself;
    // the short poll settings let the run give up long before the 30-second sleep ends.
    starter.EnginePath = FakeEngine(engines, "echo started\nexec sleep 30\n");
    starter.PollIntervalMs = 20;
    starter.PollCount = 10;

    QElapsedTimer timer;
    timer.start();
    analysis->Run(starter);
    // Ten seconds is far below the sleep, so a pass means the engine was stopped rather than
    // waited out.
    EXPECT_LT(timer.elapsed(), 10000);

    // The log opens with the timeout line and still holds what the engine printed before it was
    // stopped.
    const QByteArray log = ReadFile(analysis->Path() + QStringLiteral("/error.log"));
    EXPECT_TRUE(log.startsWith("The process timed out after 45 seconds.\r\n")) << log.constData();
    EXPECT_TRUE(log.contains("started"));
    // After the run the daily flow and parameter files sit in the analysis folder, while no copy
    // of the engine program is left there.
    EXPECT_TRUE(QFileInfo::exists(analysis->Path() + QStringLiteral("/input.dat")));
    EXPECT_TRUE(QFileInfo::exists(analysis->Path() + QStringLiteral("/input.par")));
    EXPECT_FALSE(QFileInfo::exists(analysis->Path() + QStringLiteral("/old.txt")));
    EXPECT_FALSE(QFileInfo::exists(analysis->Path() + QStringLiteral("/") + KroEngineProgramName()));
    // LastRun is set even though the engine timed out, so the run still counts as completed.
    EXPECT_GT(analysis->LastRun, 0);
}

TEST_F(KroEngineRunTest, EngineThatFailsAtOnceIsNotWaitedForAndItsOutputIsLogged) {
    QTemporaryDir run;
    KroEngineStarter starter;
    starter.EnginePath = FakeEngine(engines, "echo \"Error opening parameter file. Program stopped.\" >&2\nexit 3\n");
    starter.PollIntervalMs = 5000; // a poll that waited its whole interval would show
    // The engine is copied into the run folder before each Start, an order every direct Start call
    // in these tests keeps.
    starter.CopyEngineInto(run.path());
    QElapsedTimer timer;
    timer.start();
    const KroEngineOutcome outcome = starter.Start(run.path());
    // Finishing in under 4 seconds with a 5-second poll interval shows the exit is noticed before
    // a full interval passes.
    EXPECT_LT(timer.elapsed(), 4000);
    EXPECT_FALSE(outcome.TimedOut);
    EXPECT_FALSE(outcome.ScorecardFound);
    // The log is exactly what the engine wrote to standard error, with no summary line added, and
    // no output.sco was found.
    EXPECT_EQ(outcome.Log, "Error opening parameter file. Program stopped.\n");

    // A quiet engine that leaves no scorecard is named in the log.
    starter.EnginePath = FakeEngine(engines, "exit 0\n");
    // The run folder is reused; this script exits 0 and writes nothing, so the log names the
    // missing output.sco and the exit code and ends in CR LF.
    starter.CopyEngineInto(run.path());
    EXPECT_EQ(starter.Start(run.path()).Log,
              "The computation program ended without writing output.sco (exit code 0).\r\n");
    // A quiet engine that wrote its scorecard.
    starter.EnginePath = FakeEngine(engines, "touch output.sco\n");
    // touch uses a relative name, so the scorecard is found only because the engine runs with the
    // run folder as its working directory; finding it gives the No errors found line.
    starter.CopyEngineInto(run.path());
    EXPECT_EQ(starter.Start(run.path()).Log, "No errors found.\r\n");
}

TEST_F(KroEngineRunTest, AnEngineThatEndedIsAskedForItsVersion) {
    QTemporaryDir run;
    KroEngineStarter starter;
    // The script answers --version with a version line and otherwise acts as a run that writes
    // output.sco, so one script serves both the run and the version query.
    starter.EnginePath =
        FakeEngine(engines, "if [ \"$1\" = --version ]; then echo 'krocalc 9.1.2'; else touch output.sco; fi\n");
    starter.CopyEngineInto(run.path());
    // After an engine that ended normally, the outcome carries both the no-errors log and the
    // version the engine reported.
    const KroEngineOutcome outcome = starter.Start(run.path());
    EXPECT_EQ(outcome.Log, "No errors found.\r\n");
    EXPECT_EQ(outcome.EngineVersion, "krocalc 9.1.2");

    // An engine that answers anything else has no version.
    starter.EnginePath = FakeEngine(engines, "echo 'no such option'\n");
    starter.CopyEngineInto(run.path());
    EXPECT_EQ(starter.Start(run.path()).EngineVersion, "");
}

TEST_F(KroEngineRunTest, TheVersionIsAskedOncePerEngineFileAndAgainWhenTheFileChanges) {
    QTemporaryDir run;
    KroEngineStarter starter;
    // The cache sits in a subfolder that does not exist yet, so the starter has to create it in
    // order to keep the version.
    starter.VersionCacheFile = engines.filePath(QStringLiteral("cache/engine-version"));
    const QString asked = engines.filePath(QStringLiteral("asked"));
    // Each script appends an x to the asked file whenever it is called with --version, so that
    // file counts version queries across runs.
    const auto engine = [&](const QByteArray& version) {
        return FakeEngine(engines,
                          "if [ \"$1\" = --version ]; then echo x >> '" + asked.toUtf8() + "'; echo '" + version +
                              "'; else touch output.sco; fi\n");
    };
    // Copies the current engine into the reused run folder, runs it, and returns the version the
    // outcome reports.
    const auto runOnce = [&] {
        starter.CopyEngineInto(run.path());
        return starter.Start(run.path()).EngineVersion;
    };
    starter.EnginePath = engine("krocalc 9.1.2");
    EXPECT_EQ(runOnce(), "krocalc 9.1.2");
    EXPECT_EQ(runOnce(), "krocalc 9.1.2");
    // Two runs of one engine file leave one x: the second run took its version from the cache.
    EXPECT_EQ(ReadFile(asked), "x\n");

    // Another engine in the same place is asked again.
    starter.EnginePath = engine("krocalc 10.0.0");
    EXPECT_EQ(runOnce(), "krocalc 10.0.0");
    EXPECT_EQ(ReadFile(asked), "x\nx\n");

    // A cache that holds no version line is not believed.
    WriteFile(starter.VersionCacheFile, ReadFile(starter.VersionCacheFile).replace("krocalc 10.0.0", "not a version"));
    EXPECT_EQ(runOnce(), "krocalc 10.0.0");
    EXPECT_EQ(ReadFile(asked), "x\nx\nx\n");
}

TEST_F(KroEngineRunTest, CleaningKeepsSettingsGraphsAndResultBookAndCopyNeverReplaces) {
    QTemporaryDir analysisFolder;
    const QString a = analysisFolder.path();
    // Settings, graph parameters, the result book and .tee graphs are mixed with run outputs;
    // old.tee.bak does not end in .tee yet is kept.
    for (const char* name :
         {"analysis.ini", "GRAPH.PAR", "AnalysisResults.xls", "My Graph.tee", "old.tee.bak", "output.sco", "input.dat"})
        WriteFile(a + QStringLiteral("/") + QLatin1String(name), "kept");
    // A nested folder tree checks that cleaning removes folders as well as files.
    QDir().mkpath(a + QStringLiteral("/sub/deeper"));
    KroCleanAnalysisFolder(a);
    // Without QDir::IgnoreCase the name sort is case-sensitive, so capitalised names come first;
    // output.sco, input.dat and the sub tree are gone.
    EXPECT_EQ(QDir(a).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({"AnalysisResults.xls", "GRAPH.PAR", "My Graph.tee", "analysis.ini", "old.tee.bak"}));

    QTemporaryDir runFolder;
    // The run folder holds a new file, a file that clashes with the existing analysis.ini, and a
    // nested folder.
    WriteFile(runFolder.filePath(QStringLiteral("output.sco")), "new");
    WriteFile(runFolder.filePath(QStringLiteral("analysis.ini")), "from the run");
    QDir().mkpath(runFolder.filePath(QStringLiteral("nested")));
    WriteFile(runFolder.filePath(QStringLiteral("nested/file.txt")), "deep");
    // The clashing analysis.ini keeps its old text, while the new file and the nested one are
    // copied in.
    KroCopyFolderWithoutReplacing(runFolder.path(), a);
    EXPECT_EQ(ReadFile(a + QStringLiteral("/output.sco")), "new");
    EXPECT_EQ(ReadFile(a + QStringLiteral("/analysis.ini")), "kept");
    EXPECT_EQ(ReadFile(a + QStringLiteral("/nested/file.txt")), "deep");
}

TEST_F(KroEngineRunTest, MovingTheRunOutputsNeverReplacesAndTakesNestedFiles) {
    QTemporaryDir analysisFolder;
    const QString a = analysisFolder.path();
    WriteFile(a + QStringLiteral("/analysis.ini"), "kept");
    QTemporaryDir runFolder;
    WriteFile(runFolder.filePath(QStringLiteral("output.sco")), "new");
    WriteFile(runFolder.filePath(QStringLiteral("analysis.ini")), "from the run");
    QDir().mkpath(runFolder.filePath(QStringLiteral("nested")));
    WriteFile(runFolder.filePath(QStringLiteral("nested/file.txt")), "deep");
    // Same rules as the copy, except that the moved file is gone from the run folder afterwards.
    KroMoveFolderWithoutReplacing(runFolder.path(), a);
    EXPECT_EQ(ReadFile(a + QStringLiteral("/output.sco")), "new");
    EXPECT_EQ(ReadFile(a + QStringLiteral("/analysis.ini")), "kept");
    EXPECT_EQ(ReadFile(a + QStringLiteral("/nested/file.txt")), "deep");
    EXPECT_FALSE(QFileInfo::exists(runFolder.filePath(QStringLiteral("output.sco"))));
}

TEST(KroRunFolder, IsMadeUnderTheTemporaryFolderWithARandomName) {
    const PrivateTempFolder temp;
    // Two calls give two different folders, each an existing directory whose path starts with
    // Kro7TMP/T under the system temporary path; the test removes both itself.
    const QString first = KroMakeRunFolder();
    const QString second = KroMakeRunFolder();
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.startsWith(QDir(QDir::tempPath()).filePath(QStringLiteral("Kro7TMP/T"))));
    EXPECT_TRUE(QFileInfo(first).isDir());
    QDir(first).removeRecursively();
    QDir(second).removeRecursively();
}

namespace {

// Stands in for the results reader: remembers when it "read" the files.
class StampResults : public KroAnalysisResultsBase {
public:
    // Reports the moment this object was built, since readTime_ is set from KroNow when it is
    // constructed.
    KroDateTime ReadTime() const override { return readTime_; }

private:
    KroDateTime readTime_ = KroNow();
};

// Counts the reads it is asked for.
class CountingReader : public KroResultsFactory {
public:
    // Counts each request in a mutable field, because the override is const, and hands back a
    // freshly stamped result.
    std::unique_ptr<KroAnalysisResultsBase> ReadResults(TKroAnalysis&) const override {
        ++reads;
        return std::make_unique<StampResults>();
    }
    mutable int reads = 0;
};

} // namespace

TEST_F(KroEngineRunTest, EnsureResultsRunsReadsAndThenFindsTheViewCurrent) {
    TKroAnalysis* analysis = ReadyAnalysis();
    KroEngineStarter starter;
    starter.EnginePath = FakeEngine(engines, "touch output.sco\n");
    CountingReader reader;

    // With no view time, the first call runs the engine and reads the results once and returns 1;
    // afterwards neither a run nor a read is pending.
    EXPECT_EQ(EnsureResults(*analysis, KroNullDate, starter, reader, &prompter), 1);
    EXPECT_EQ(reader.reads, 1);
    EXPECT_FALSE(analysis->NeedsRun());
    EXPECT_FALSE(analysis->ResultsNeedReading());
    // The last progress text is empty, so the status shown during the run is cleared at the end.
    EXPECT_EQ(prompter.progress.last(), QString()); // the status text is cleared
    // A view time just past now is newer than the results, so the view counts as current and the
    // call returns 2.
    EXPECT_EQ(EnsureResults(*analysis, KroNow() + 1.0 / 86400, starter, reader, &prompter), 2);

    // An invalid analysis is sent for editing instead of being run.
    analysis->SetYear(&KroAnalysisYears::TwoPeriodBeginYear1, 1800);
    analysis->LastEdited = KroNow() + 1.0 / 86400;
    TKroAnalysis* edited = nullptr;
    // Instead of running, EnsureResults hands the analysis to the edit callback and still returns
    // 2; the message shown names the analysis, Hangs.
    EXPECT_EQ(EnsureResults(*analysis, KroNullDate, starter, reader, &prompter, [&](TKroAnalysis& a) { edited = &a; }),
              2);
    EXPECT_EQ(edited, analysis);
    EXPECT_TRUE(prompter.MessageTexts().last().startsWith("At least one parameter in the Analysis named Hangs"));
}

TEST_F(KroEngineRunTest, TwoFileRunMergesTheRecordsWithThePostImpactYearsShifted) {
    // The dates give the years 1980 and 1981 for the post-impact record and 1950 and 1951 for the
    // pre-impact one, the years seen in the merged table.
    TKroHydroDataFile* post = MakeDataFile(QStringLiteral("After"), QDate(1979, 10, 1), QDate(1981, 9, 30));
    TKroHydroDataFile* pre = MakeDataFile(QStringLiteral("Before"), QDate(1949, 10, 1), QDate(1951, 9, 30));
    TKroProject* project = MakeProject(QStringLiteral("Dam"), post, pre);
    // File number 2, the second file passed to MakeProject, is the pre-impact record.
    project->SetPreImpactHDFFile(2);
    auto* analysis = new TKroAnalysis(project, QStringLiteral("Compare"));
    analysis->SetIsNew(true);
    KroAnalysisYears years;
    years.TwoHDFPreImpactBeginYear = 1900; // moved to the pre-impact file's first year
    years.TwoHDFPreImpactEndYear = 1951;
    years.TwoHDFPostImpactBeginYear = 1980;
    years.TwoHDFPostImpactEndYear = 1981;
    analysis->SetYears(years);
    project->Save();
    // Counted before the run so the end can check that the merged series added no lasting child.
    const int loadedFiles = working->HydroDataDirectory()->Children().Count();

    KroEngineStarter starter;
    starter.EnginePath = FakeEngine(engines, "touch output.sco\n");
    analysis->Run(starter);

    const QByteArray table = ReadFile(analysis->Path() + QStringLiteral("/input.dat"));
    // The first line of input.dat, with spaces collapsed, lists the pre-impact years unchanged and
    // the post-impact years plus 400, so 1980 becomes 2380.
    EXPECT_EQ(table.left(table.indexOf("\r\n")).simplified(), "1950 1951 2380 2381");
    const QByteArray parameters = ReadFile(analysis->Path() + QStringLiteral("/input.par"));
    // ImpactYear is the shifted post-impact begin year minus one (2380 − 1 = 2379), and the
    // pre-impact begin year moved from 1900 to the data's 1950.
    for (const char* line : {"ImpactYear=2379\r\n", "PreImpactBeginYear=1950\r\n", "PostImpactBeginYear=2380\r\n",
                             "PostImpactEndYear=2381\r\n", "DataNormalizationFactor2=1\r\n"})
        EXPECT_TRUE(parameters.contains(line)) << line;
    // The fitted year is written back into the analysis, which is then marked modified.
    EXPECT_EQ(analysis->Years().TwoHDFPreImpactBeginYear, 1950);
    EXPECT_TRUE(analysis->Modified()); // the moved year is saved with the project
    EXPECT_EQ(working->HydroDataDirectory()->Children().Count(), loadedFiles); // merged series freed
}

TEST_F(KroEngineRunTest, FailedPreparationStopsTheRunAndRemovesTheRunFolder) {
    TKroAnalysis* analysis = ReadyAnalysis();
    analysis->Project()->HydroDataFile()->EmptyTable(); // no data: the daily flow file cannot be written
    // Reset so the final check can show that a failed run leaves LastRun untouched.
    analysis->LastRun = 0;
    const PrivateTempFolder temp;
    KroEngineStarter starter;
    starter.EnginePath = FakeEngine(engines, "touch output.sco\n");
    // Run has to throw the business-rule message; FAIL is reached only if it returns normally.
    try {
        analysis->Run(starter);
        FAIL() << "a record without data cannot run";
    } catch (const EKroBusinessRuleMessage& error) {
        EXPECT_EQ(error.Text(), "No data in input file");
    }
    // No run folder survives the failed preparation.
    EXPECT_TRUE(temp.RunFolders().isEmpty());
    EXPECT_EQ(analysis->LastRun, 0);
}
