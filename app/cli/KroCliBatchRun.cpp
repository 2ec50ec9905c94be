// The batch run command: which data files, how many at once, the log in list
// order on standard output and the exit status.
#include "cli/KroCliBatchRun.h"

#include "cli/KroCliBatchCommon.h"
#include "cli/KroCliBatchShard.h"
#include "cli/KroCliBatchWorkers.h"
#include "cli/KroCliBatchYears.h"
#include "cli/KroCliInProcessEngine.h"
#include "cli/KroCliMain.h"
#include "cli/KroCliRun.h"
#include "cli/KroCliSession.h"
#include "core/KroDirectories.h"
#include "projects/TKroBatchAnalysis.h"
#include "results/KroBatchRun.h"
#include "results/KroReportReading.h"

#include <QCommandLineOption>
#include <QThread>
#include <iostream>

namespace {

const QString kJobs = QStringLiteral("jobs");
const QString kShard = QStringLiteral("shard");
const QString kConfirm = QStringLiteral("confirm");
const QString kWorker = QStringLiteral("worker");
const QString kLeanOption = QStringLiteral("--lean");
constexpr int kMostJobs = 256;

void Define(QCommandLineParser& parser) {
    parser.addPositionalArgument(QStringLiteral("NAME"), QStringLiteral("The batch analysis."));
    parser.addOption({kJobs,
                      QStringLiteral("Engine runs at once (default: the number of cores, here ") +
                          QString::number(QThread::idealThreadCount()) + QStringLiteral(")."),
                      QStringLiteral("N")});
    parser.addOption({kShard,
                      QStringLiteral("Only every N-th data file of the sorted list, starting with the I-th "
                                     "(to spread a batch over machines)."),
                      QStringLiteral("I/N")});
    parser.addOption({kConfirm, QStringLiteral("Confirm the stored years table first (as 'kro batch confirm').")});
    KroAddLeanBookOption(parser);
    QCommandLineOption worker(kWorker, QStringLiteral("Internal: run the data files named on standard input."));
    worker.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(worker);
}

// A worker is a process of its own for this batch: a fault of the engine
// costs the data file it ran, and the parent logs it and goes on with a fresh
// worker. So the engine runs inside the worker, without a process per run.
int ServeAsWorker(KroCliSession& session, TKroBatchAnalysis& batch, KroBookContents contents) {
    KroEngineStarter& starter = session.EngineStarter();
    starter.InProcess = KroRunEngineInProcess;
    const KroKeptReportBufferScope keptReportBuffer; // the worker reads one analysis's reports after another
    KroServeBatchWorker(std::cin, session.Out(), [&](const QString& name) {
        return KroProcessBatchDataFile(session.WorkingDirectory(), batch, name, starter, contents);
    });
    return KroExitOk;
}

int Run(KroCliSession& session, const QCommandLineParser& parser) {
    const QString name = KroBatchNameArgument(parser);
    const int jobs =
        parser.isSet(kJobs) ? KroIntegerOption(parser, kJobs, 1, kMostJobs) : std::max(1, QThread::idealThreadCount());
    const KroBatchShard shard = parser.isSet(kShard) ? KroParseBatchShard(parser.value(kShard)) : KroBatchShard{};
    TKroBatchAnalysis& batch = KroFindBatchTemplate(session, name);
    const KroBookContents contents = KroBookContentsOption(parser);
    if (parser.isSet(kWorker)) return ServeAsWorker(session, batch, contents);
    if (parser.isSet(kConfirm)) {
        // Shards run on several machines at once: each would remake every project.
        if (shard.Count > 1)
            throw EKroUsage(
                QStringLiteral("--confirm cannot be combined with --shard; confirm once with "
                               "'kro batch confirm' before the shards run"));
        KroConfirmStoredYears(batch);
    }

    TKroWorkingDirectory& working = session.WorkingDirectory();
    const QStringList names = KroShardOf(working.HydroDataDirectory()->DataFileNames(), shard.Index, shard.Count);
    if (names.isEmpty()) {
        session.Err() << "kro: no data files to run in " << working.HydroDataDirectory()->Path() << Qt::endl;
        return KroExitOk;
    }

    int failed = 0;
    const auto progress = [&](int k, const QString& file) {
        session.Progress(QStringLiteral("[%1/%2] %3").arg(k).arg(names.size()).arg(file));
    };
    const auto report = [&](int, const KroBatchFileOutcome& outcome) {
        for (const QString& line : outcome.Log) session.Out() << line << '\n';
        session.Out().flush();
        if (!outcome.Ok) ++failed;
    };
    // Even one job runs in a worker: this process only hands out the files
    // and keeps the log, so a fault in one file never ends the batch.
    KroBatchWorkerCallbacks callbacks;
    callbacks.report = report;
    callbacks.started = progress;
    callbacks.workerErrors = [&](const QByteArray& text) {
        session.Progress(QString());
        session.Err() << QString::fromUtf8(text) << Qt::flush;
    };
    QStringList arguments = {QStringLiteral("--workdir"), working.Path(),  QStringLiteral("batch"),
                             QStringLiteral("run"),       batch.BatchName, QStringLiteral("--") + kWorker};
    if (contents == KroBookContents::Lean) arguments << kLeanOption;
    KroRunBatchInWorkers(session.ExecutablePath(), arguments, names, jobs, callbacks);
    session.Progress(QString());
    if (failed == 0) return KroExitOk;
    session.Err() << "kro: " << failed << " of " << names.size() << " data files failed (see the log)" << Qt::endl;
    return KroExitBatchFailures;
}

} // namespace

KroCliCommand KroBatchRunCliCommand() {
    return {{QStringLiteral("batch"), QStringLiteral("run")},
            QStringLiteral("Runs a batch analysis over every data file and saves each result book."),
            QStringLiteral("Runs the analysis of each data file's project (made by 'kro batch confirm') and saves\n"
                           "AnalysisResults.xlsx in its folder. The log goes to standard output in the order of\n"
                           "the data files, whatever order the runs end in. A data file that fails is logged\n"
                           "and the batch goes on; the exit status is then 4."),
            Define,
            Run};
}
