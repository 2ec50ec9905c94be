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
// returns when the input ends.
void KroServeBatchWorker(std::istream& input, QTextStream& output, const KroBatchFileStep& step);

// Parent side. Starts up to jobs workers (program with arguments; each gets a
// private temporary folder for its run folders), hands each the next name as
// soon as it is free, and calls report(index, outcome) in the order of names.
// A worker that dies takes only its current file with it: that file is
// logged as failed and a new worker goes on with the rest. started(k, name)
// is called when the k-th file (1-based) is handed out; workerErrors receives
// what the workers write to standard error. Raises EKroCliFailure when no
// worker can be started.
struct KroBatchWorkerCallbacks {
    std::function<void(int index, const KroBatchFileOutcome& outcome)> report;
    std::function<void(int started, const QString& name)> started;
    std::function<void(const QByteArray& text)> workerErrors;
};
void KroRunBatchInWorkers(const QString& program, const QStringList& arguments, const QStringList& names, int jobs,
                          const KroBatchWorkerCallbacks& callbacks);
