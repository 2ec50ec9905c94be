// Starting the engine program in a private run folder without blocking, its
// time-out and run log, and the folder chores around a run (make, clean,
// copy, delete).
#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <functional>

// File name of the engine program: "krocalc" plus the platform's executable suffix.
QString KroEngineProgramName();
// The engine program in this program's own folder.
QString KroDefaultEnginePath();

// What happened to one start of the engine.
struct KroEngineOutcome {
    bool TimedOut = false; // still running after the last poll (it was then ended)
    bool ScorecardFound = false;
    QString Log; // the text of "error.log"
    QString EngineVersion; // what the engine said of itself after a run ("krocalc 7.0.0"); empty when nothing
};

// The run log ("error.log") of an engine that ended: what it printed, else
// a note when it left no scorecard, else "No errors found.".
QString KroEngineRunLog(const QString& console, bool scorecardFound, int exitCode);

// What an engine run inside this program is handed: the run folder (where
// the reports go) and the text of both input files, which are written there
// as well but not read again.
struct KroEngineInputs {
    QString RunFolder;
    QByteArray Parameters; // "input.par"
    QByteArray DailyFlows; // "input.dat"
};
using KroInProcessEngine = std::function<KroEngineOutcome(const KroEngineInputs& inputs)>;

// How the engine is started: one object serves every run; the engine's path
// and the polling can be changed (tests poll quickly).
class KroEngineStarter {
public:
    KroEngineStarter();

    QString EnginePath; // the program copied into the run folder
    int PollIntervalMs = 500; // wait between two looks at the scorecard
    int PollCount = 91; // looks before the run counts as timed out
    // Where the engine's version is kept between runs (empty: asked every run).
    QString VersionCacheFile;
    // Runs the engine inside this program instead of starting the engine
    // program, when set. Only for a process that is itself expendable (a batch
    // worker): a fault of the engine then ends that process, and there is no
    // time-out.
    KroInProcessEngine InProcess;

    // Copies the engine into runFolder; raises EKroBusinessRuleMessage when it cannot.
    void CopyEngineInto(const QString& runFolder) const;
    // Runs the copy in runFolder on runFolder/input.par and waits for it (a
    // local event loop over KroEngineProcess).
    KroEngineOutcome Start(const QString& runFolder) const;
};

// One engine process in a run folder. The engine gets at most PollCount x
// PollIntervalMs to end; the run ends sooner when the engine does. A run
// still going at the end is stopped, because its folder is about to be
// deleted. After an engine that ended by itself the copy is asked for its
// version ("krocalc --version", a few seconds at most) unless the version
// cache holds the answer for that program file. finished() comes
// once, with the outcome, also when the engine could not be started.
class KroEngineProcess : public QObject {
    Q_OBJECT

public:
    KroEngineProcess(const KroEngineStarter& starter, const QString& runFolder, QObject* parent = nullptr);
    ~KroEngineProcess() override;

    void Start();
    // Stops the engine at once; nothing is reported afterwards.
    void Stop();
    bool IsRunning() const { return running_ || askingVersion_; }

signals:
    void started();
    void finished(const KroEngineOutcome& outcome);

private:
    void End(bool timedOut);
    void AskVersion();
    void VersionAnswered();

    QString runFolder_;
    QString enginePath_;
    QString versionCacheFile_;
    QProcess process_;
    QTimer deadline_;
    QProcess version_;
    QTimer versionDeadline_;
    KroEngineOutcome outcome_;
    bool running_ = false;
    bool askingVersion_ = false; // the engine has ended; its version is awaited
};

// Makes "<temporary folder>/Kro7TMP/T<random 0..9999998>", drawing again while
// the name is taken. Raises EKroBusinessRuleMessage when it cannot be created.
QString KroMakeRunFolder();

// Empties an analysis folder before a run's outputs are copied in. Kept:
// "analysis.ini", "graph.par", "AnalysisResults.xls", "AnalysisResults.xlsx"
// and saved graphs (".tee").
// Files that cannot be deleted (still open elsewhere) are left as they are.
void KroCleanAnalysisFolder(const QString& folder);

// Copies every file of `from`, with its subfolders, into `to`; a file that
// exists there already is kept. Failures are skipped.
void KroCopyFolderWithoutReplacing(const QString& from, const QString& to);

// The same for a folder that is deleted afterwards: files are moved where the
// file system allows it (no second copy of large outputs), else copied.
void KroMoveFolderWithoutReplacing(const QString& from, const QString& to);
