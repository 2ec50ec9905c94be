// Runs the data files of a batch in several kro worker processes at once (the
// model objects belong to one thread, so each worker has its own) and hands
// their log blocks back in list order.
#pragma once

#include "results/KroBatchRun.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <istream>

using KroBatchFileStep = std::function<KroBatchFileOutcome(const QString& dataFileName)>;

// Worker side: reads data file names from input, one a line, runs each with
// step and writes its log lines to output, each block closed by an end line;
// returns when the input ends. The files a step saves are written in a commit
// group and put in place (synced to the disk first) while the next step
// runs; a file's log block goes out only once they are. A file that cannot
// be put in place fails its step: the message replaces the last log line of a
// step that succeeded (the one that reports the save).
void KroServeBatchWorker(std::istream& input, QTextStream& output, const KroBatchFileStep& step);

// Parent side. Starts up to jobs workers (program with arguments; each gets a
// private temporary folder for its run folders), hands each the next name as
// soon as it is free, and calls report(index, outcome) in the order of names.
// A worker that dies takes only the file it began last with it: that file is
// logged as failed and a new worker goes on with the rest (a file it had
// finished but not yet put in place runs again). started(k, name)
// is called when a worker begins the k-th file (1-based; again for a file run
// again); workerErrors receives
// what the workers write to standard error. Raises EKroCliFailure when no
// worker can be started.
struct KroBatchWorkerCallbacks {
    std::function<void(int index, const KroBatchFileOutcome& outcome)> report;
    std::function<void(int started, const QString& name)> started;
    std::function<void(const QByteArray& text)> workerErrors;
};
void KroRunBatchInWorkers(const QString& program, const QStringList& arguments, const QStringList& names, int jobs,
                          const KroBatchWorkerCallbacks& callbacks);
