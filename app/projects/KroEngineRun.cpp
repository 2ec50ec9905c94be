// Engine start, polling and the run folder chores; see KroEngineRun.h.
#include "projects/KroEngineRun.h"

#include "core/KroErrors.h"
#include "core/TKroApplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

namespace {

const char* const kScorecard = "output.sco";

bool IsKeptAfterRun(const QString& fileName) {
    const QString lower = fileName.toLower();
    return lower == QLatin1String("analysis.ini") || lower == QLatin1String("graph.par") ||
        lower == QLatin1String("analysisresults.xls") || lower == QLatin1String("analysisresults.xlsx") ||
        lower.contains(QLatin1String(".tee"));
}

} // namespace

QString KroEngineProgramName() { return TKroApplication::EngineProgramName(); }

QString KroDefaultEnginePath() { return QDir(QCoreApplication::applicationDirPath()).filePath(KroEngineProgramName()); }

KroEngineStarter::KroEngineStarter() : EnginePath(KroDefaultEnginePath()) {}

void KroEngineStarter::CopyEngineInto(const QString& runFolder) const {
    const QString copy = QDir(runFolder).filePath(KroEngineProgramName());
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
    QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
}

QString KroEngineStarter::EngineVersion() const {
    QProcess engine;
    engine.start(EnginePath, {QStringLiteral("--version")});
    if (!engine.waitForFinished(3000) || engine.exitStatus() != QProcess::NormalExit || engine.exitCode() != 0) {
        engine.kill();
        engine.waitForFinished(1000);
        return {};
    }
    const QString answer = QString::fromLocal8Bit(engine.readAllStandardOutput()).trimmed();
    return answer.startsWith(QStringLiteral("krocalc ")) && !answer.contains(u'\n') ? answer : QString();
}

KroEngineOutcome KroEngineStarter::Start(const QString& runFolder) const {
    const QDir folder(runFolder);
    const QString scorecard = folder.filePath(QString::fromLatin1(kScorecard));
    QProcess engine;
    engine.setWorkingDirectory(runFolder);
    engine.setProcessChannelMode(QProcess::MergedChannels);
    engine.start(folder.filePath(KroEngineProgramName()),
                 {QDir::toNativeSeparators(folder.filePath(QStringLiteral("input.par")))});

    KroEngineOutcome outcome;
    bool ended = !engine.waitForStarted();
    QString startError = ended ? engine.errorString() : QString();
    // Wait until the engine ends: it writes its reports after the scorecard,
    // so the scorecard alone does not mean the outputs are complete.
    for (int poll = 0; poll < PollCount && !ended; ++poll)
        ended = engine.waitForFinished(PollIntervalMs) || engine.state() == QProcess::NotRunning;
    outcome.TimedOut = !ended;
    if (outcome.TimedOut) {
        engine.kill();
        engine.waitForFinished(5000);
    }
    outcome.ScorecardFound = QFileInfo::exists(scorecard);

    const QString console = QString::fromLocal8Bit(engine.readAll());
    if (outcome.TimedOut) {
        outcome.Log = QStringLiteral("The process timed out after 45 seconds.\r\n") + console;
    } else if (!startError.isEmpty()) {
        outcome.Log =
            QStringLiteral("The computation program could not be started: ") + startError + QStringLiteral("\r\n");
    } else if (!console.isEmpty()) {
        outcome.Log = console;
    } else if (!outcome.ScorecardFound) {
        outcome.Log = QStringLiteral("The computation program ended without writing ") + QLatin1String(kScorecard) +
            QStringLiteral(" (exit code ") + QString::number(engine.exitCode()) + QStringLiteral(").\r\n");
    } else {
        outcome.Log = QStringLiteral("No errors found.\r\n");
    }
    return outcome;
}

QString KroMakeRunFolder() {
    QDir base(QDir(QDir::tempPath()).filePath(QStringLiteral("Kro7TMP")));
    if (base.mkpath(QStringLiteral("."))) {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            const QString name = QStringLiteral("T") + QString::number(QRandomGenerator::global()->bounded(9999999));
            // mkdir fails when the folder exists, so two programs running at
            // once never share a run folder.
            if (base.mkdir(name)) return base.filePath(name);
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
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else if (!IsKeptAfterRun(entry.fileName()))
            QFile::remove(entry.filePath());
    }
}

void KroCopyFolderWithoutReplacing(const QString& from, const QString& to) {
    QDir source(from);
    QDir target(to);
    target.mkpath(QStringLiteral("."));
    for (const QFileInfo& entry :
         source.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString destination = target.filePath(entry.fileName());
        if (entry.isDir() && !entry.isSymLink())
            KroCopyFolderWithoutReplacing(entry.filePath(), destination);
        else if (!QFileInfo::exists(destination))
            QFile::copy(entry.filePath(), destination);
    }
}

void KroMoveFolderWithoutReplacing(const QString& from, const QString& to) {
    QDir source(from);
    QDir target(to);
    target.mkpath(QStringLiteral("."));
    for (const QFileInfo& entry :
         source.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString destination = target.filePath(entry.fileName());
        if (entry.isDir() && !entry.isSymLink())
            KroMoveFolderWithoutReplacing(entry.filePath(), destination);
        else if (!QFileInfo::exists(destination) && !QFile::rename(entry.filePath(), destination))
            QFile::copy(entry.filePath(), destination);
    }
}
