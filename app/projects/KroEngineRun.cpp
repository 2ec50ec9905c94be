// Engine start, time-out and run log, and the run folder chores; see KroEngineRun.h.
#include "projects/KroEngineRun.h"

#include "core/KroErrors.h"
#include "core/KroLocalWait.h"
#include "core/KroWriteLock.h"
#include "core/TKroApplication.h"
#include "projects/KroEngineVersionCache.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

namespace {

// The engine's scorecard file, whose presence after the run sets ScorecardFound.
const char* const kScorecard = "output.sco";
// How long the copy may take to answer "--version" before it is killed.
const int kVersionWaitMs = 3000;

// The comparison is on the lower-cased name, so "AnalysisResults.xlsx" matches. ".tee" is matched
// anywhere in the name, so "flow.tee.bak" is kept too.
bool IsKeptAfterRun(const QString& fileName) {
    const QString lower = fileName.toLower();
    return lower == QLatin1String("analysis.ini") || lower == QLatin1String("graph.par") ||
        lower == QLatin1String("analysisresults.xls") || lower == QLatin1String("analysisresults.xlsx") ||
        lower.contains(QLatin1String(".tee")) || KroWriteLock::IsLockFileName(lower);
}

} // namespace

// Console output wins even without a scorecard. For example, an empty console, no scorecard and
// exit code 3 give "The computation program ended without writing output.sco (exit code 3).".
QString KroEngineRunLog(const QString& console, bool scorecardFound, int exitCode) {
    if (!console.isEmpty()) return console;
    if (!scorecardFound)
        return QStringLiteral("The computation program ended without writing ") + QLatin1String(kScorecard) +
            QStringLiteral(" (exit code ") + QString::number(exitCode) + QStringLiteral(").\r\n");
    return QStringLiteral("No errors found.\r\n");
}

QString KroEngineProgramName() { return TKroApplication::EngineProgramName(); }

QString KroDefaultEnginePath() { return QDir(QCoreApplication::applicationDirPath()).filePath(KroEngineProgramName()); }

KroEngineStarter::KroEngineStarter()
    : EnginePath(KroDefaultEnginePath()), VersionCacheFile(KroDefaultEngineVersionCacheFile()) {}

void KroEngineStarter::CopyEngineInto(const QString& runFolder) const {
    const QString copy = QDir(runFolder).filePath(KroEngineProgramName());
    // Both create_hard_link and QFile::copy fail when the target exists, so any copy left from
    // before is removed first.
    QFile::remove(copy);
    // A second name for the program costs nothing where the file system
    // allows it; the copy is deleted before the outputs leave the folder.
    if (QFileInfo(EnginePath).permissions().testFlags(QFileDevice::ExeOwner | QFileDevice::ReadOwner)) {
        std::error_code error;
        std::filesystem::create_hard_link(QFile::encodeName(EnginePath).toStdString(),
                                          QFile::encodeName(copy).toStdString(), error);
        if (!error) return;
    }
    if (!QFile::copy(EnginePath, copy))
        throw EKroBusinessRuleMessage(QStringLiteral("Unable to copy the computation program ") +
                                      QDir::toNativeSeparators(EnginePath) + QStringLiteral(" to ") +
                                      QDir::toNativeSeparators(runFolder));
    // Owner read and execute are added so that the copy can be started in the run folder.
    QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
}

KroEngineOutcome KroEngineStarter::Start(const QString& runFolder) const {
    KroEngineProcess engine(*this, runFolder);
    KroEngineOutcome outcome;
    // The handler is connected before the wait begins; finished() carries the only outcome this
    // function returns.
    QObject::connect(&engine, &KroEngineProcess::finished, [&](const KroEngineOutcome& ended) { outcome = ended; });
    KroLocalWait wait;
    wait.EndOn(&engine, &KroEngineProcess::finished);
    wait.Run([&] { engine.Start(); });
    return outcome;
}

KroEngineProcess::KroEngineProcess(const KroEngineStarter& starter, const QString& runFolder, QObject* parent)
    : QObject(parent),
      runFolder_(runFolder),
      enginePath_(starter.EnginePath),
      versionCacheFile_(starter.VersionCacheFile) {
    // With the defaults the engine gets 500 × 91 = 45 500 ms, started only once the process has
    // actually started.
    deadline_.setSingleShot(true);
    deadline_.setInterval(starter.PollIntervalMs * starter.PollCount);
    process_.setWorkingDirectory(runFolder);
    // Merged channels let the single readAll in End collect both standard output and standard
    // error for the log.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    connect(&process_, &QProcess::started, this, [this] {
        deadline_.start();
        emit started();
    });
    // The run ends when the engine ends: it writes its reports after the
    // scorecard, so the scorecard alone does not mean the outputs are complete.
    connect(&process_, &QProcess::finished, this, [this] { End(false); });
    // QProcess does not send finished() when the program fails to start, so that case ends the run
    // here; after a crash finished() follows and ends it.
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) End(false);
    });
    connect(&deadline_, &QTimer::timeout, this, [this] { End(true); });
    versionDeadline_.setSingleShot(true);
    versionDeadline_.setInterval(kVersionWaitMs);
    version_.setWorkingDirectory(runFolder);
    // Finishing, failing to start and the time-out all lead to VersionAnswered, which acts only on
    // the first of them.
    connect(&version_, &QProcess::finished, this, &KroEngineProcess::VersionAnswered);
    connect(&version_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) VersionAnswered();
    });
    connect(&versionDeadline_, &QTimer::timeout, this, &KroEngineProcess::VersionAnswered);
}

// Kills any engine or version process still running, so neither outlives this object.
KroEngineProcess::~KroEngineProcess() { Stop(); }

void KroEngineProcess::Start() {
    const QDir folder(runFolder_);
    // Set before start() so that End accepts whichever signal ends this run.
    running_ = true;
    process_.start(folder.filePath(KroEngineProgramName()),
                   {QDir::toNativeSeparators(folder.filePath(QStringLiteral("input.par")))});
}

void KroEngineProcess::Stop() {
    running_ = false;
    // Both flags are cleared before the kills, so the finished() signals the kills cause are
    // ignored by End and VersionAnswered, and nothing is reported.
    askingVersion_ = false;
    deadline_.stop();
    versionDeadline_.stop();
    for (QProcess* process : {&process_, &version_}) {
        if (process->state() == QProcess::NotRunning) continue;
        process->kill();
        process->waitForFinished(5000);
    }
}

void KroEngineProcess::End(bool timedOut) {
    if (!running_) return;
    running_ = false; // also against the finished() that the kill below sends
    deadline_.stop();
    // Read before the kill below, because killing a running process changes its error() to
    // Crashed.
    const bool failedToStart = process_.error() == QProcess::FailedToStart;
    if (timedOut) {
        process_.kill();
        process_.waitForFinished(5000);
    }
    KroEngineOutcome& outcome = outcome_;
    outcome.TimedOut = timedOut;
    outcome.ScorecardFound = QFileInfo::exists(QDir(runFolder_).filePath(QString::fromLatin1(kScorecard)));
    const QString console = QString::fromLocal8Bit(process_.readAll());
    // The "45 seconds" text is fixed and does not follow the configured deadline.
    if (outcome.TimedOut) {
        outcome.Log = QStringLiteral("The process timed out after 45 seconds.\r\n") + console;
    } else if (failedToStart) {
        outcome.Log = QStringLiteral("The computation program could not be started: ") + process_.errorString() +
            QStringLiteral("\r\n");
    } else {
        outcome.Log = KroEngineRunLog(console, outcome.ScorecardFound, process_.exitCode());
    }
    // The version is looked up only for an engine that ended by itself; an empty answer leads to
    // AskVersion.
    if (!timedOut && !failedToStart) outcome.EngineVersion = KroCachedEngineVersion(versionCacheFile_, enginePath_);
    // A time-out, a failed start or a cached version reports at once; otherwise finished() waits
    // for the version answer.
    if (timedOut || failedToStart || !outcome.EngineVersion.isEmpty()) {
        emit finished(outcome_);
        return;
    }
    AskVersion();
}

void KroEngineProcess::AskVersion() {
    askingVersion_ = true;
    versionDeadline_.start();
    // The copy in the run folder is asked, so that folder must still exist; the answer is cached
    // under enginePath_, the original program.
    version_.start(QDir(runFolder_).filePath(KroEngineProgramName()), {QStringLiteral("--version")});
}

void KroEngineProcess::VersionAnswered() {
    if (!askingVersion_) return;
    askingVersion_ = false;
    versionDeadline_.stop();
    // A version process still running here means the deadline fired, so it is killed and no
    // version is recorded. Otherwise the answer counts only after a normal exit with code 0 and a
    // well-formed version line. finished() is emitted in every case.
    if (version_.state() != QProcess::NotRunning) {
        version_.kill();
        version_.waitForFinished(5000);
    } else if (version_.exitStatus() == QProcess::NormalExit && version_.exitCode() == 0) {
        const QString answer = QString::fromLocal8Bit(version_.readAllStandardOutput()).trimmed();
        if (KroIsEngineVersion(answer)) {
            outcome_.EngineVersion = answer;
            KroCacheEngineVersion(versionCacheFile_, enginePath_, answer);
        }
    }
    emit finished(outcome_);
}

QString KroMakeRunFolder() {
    QDir base(QDir(QDir::tempPath()).filePath(QStringLiteral("Kro7TMP")));
    if (base.mkpath(QStringLiteral("."))) {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            // bounded(9999999) draws from 0 to 9999998.
            const QString name = QStringLiteral("T") + QString::number(QRandomGenerator::global()->bounded(9999999));
            // mkdir fails when the folder exists, so two programs running at
            // once never share a run folder.
            if (base.mkdir(name)) return base.filePath(name);
            // When mkdir fails and the name does not exist, the cause is not a clash, so drawing
            // stops and the error is raised; 1000 clashes in a row raise it as well.
            if (!base.exists(name)) break;
        }
    }
    throw EKroBusinessRuleMessage(QStringLiteral("Unable to create directory ") +
                                  QDir::toNativeSeparators(base.path()));
}

void KroCleanAnalysisFolder(const QString& folder) {
    QDir dir(folder);
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // Subfolders are always removed whole. A symbolic link to a folder goes to the file
        // branch, so the link is removed and its target is left alone.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else if (!IsKeptAfterRun(entry.fileName()))
            QFile::remove(entry.filePath());
    }
}

namespace {

// Copies (or, with move, moves where the file system allows it) every file
// of `from` that `to` lacks, subfolders included.
void TransferFolderWithoutReplacing(const QString& from, const QString& to, bool move) {
    QDir source(from);
    QDir target(to);
    // mkpath creates the target and any missing parents, and succeeds when they already exist.
    target.mkpath(QStringLiteral("."));
    for (const QFileInfo& entry :
         source.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // Another program's lock stays where it is.
        if (KroWriteLock::IsLockFileName(entry.fileName())) continue;
        const QString destination = target.filePath(entry.fileName());
        // Recursion continues into an existing destination folder, so files missing inside it are
        // still added.
        if (entry.isDir() && !entry.isSymLink())
            TransferFolderWithoutReplacing(entry.filePath(), destination, move);
        else if (!QFileInfo::exists(destination) && !(move && QFile::rename(entry.filePath(), destination)))
            QFile::copy(entry.filePath(), destination);
    }
}

} // namespace

void KroCopyFolderWithoutReplacing(const QString& from, const QString& to) {
    TransferFolderWithoutReplacing(from, to, false);
}

void KroMoveFolderWithoutReplacing(const QString& from, const QString& to) {
    TransferFolderWithoutReplacing(from, to, true);
}
