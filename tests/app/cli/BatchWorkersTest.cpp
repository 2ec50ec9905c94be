// The worker pool of parallel batch runs, with small shell workers that speak
// its line protocol: logs in list order whatever order they end in, a worker
// dying on a file costs only that file (also with files handed to it ahead),
// and a program that cannot start.
#include "cli/KroCliBatchWorkers.h"
#include "cli/KroCliCommand.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Answers each name with a start line, then two log lines; "Slow" takes a
// while, "Crash" ends the worker, and "Late" ends only once the next file has
// begun (as a real worker's files are put in place beside the next step).
const QString kWorkerScript = QStringLiteral(
    "late=''\n"
    "finish() { echo \"Processing HDF: $1\"; echo \"  done\"; printf '\\037ok\\n'; }\n"
    "while read name; do\n"
    "  printf '\\036\\n'\n"
    "  case \"$name\" in Crash*) echo \"dying on $name\" >&2; exit 3;; Slow*) sleep 0.4;; esac\n"
    "  if [ -n \"$late\" ]; then finish \"$late\"; late=''; fi\n"
    "  case \"$name\" in Late*) late=$name;; *) finish \"$name\";; esac\n"
    "done\n"
    "if [ -n \"$late\" ]; then finish \"$late\"; fi\n");

struct BatchRecord {
    QList<int> order;
    QStringList lines;
    QList<bool> ok;
    int started = 0;
    QByteArray errors;
};

BatchRecord RunScriptWorkers(const QStringList& names, int jobs) {
    BatchRecord record;
    KroBatchWorkerCallbacks callbacks;
    callbacks.report = [&](int index, const KroBatchFileOutcome& outcome) {
        record.order << index;
        record.lines << outcome.Log;
        record.ok << outcome.Ok;
    };
    callbacks.started = [&](int k, const QString&) { record.started = std::max(record.started, k); };
    callbacks.workerErrors = [&](const QByteArray& text) { record.errors += text; };
    KroRunBatchInWorkers(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), kWorkerScript}, names, jobs, callbacks);
    return record;
}

} // namespace

TEST(BatchWorkers, LogsComeInListOrderAndADyingWorkerCostsOnlyItsFile) {
    const QStringList names = {QStringLiteral("Slow"), QStringLiteral("Bravo"), QStringLiteral("Crash"),
                               QStringLiteral("Delta"), QStringLiteral("Echo")};
    const BatchRecord record = RunScriptWorkers(names, 2);

    EXPECT_EQ(record.order, (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(record.ok, (QList<bool>{true, true, false, true, true}));
    EXPECT_EQ(record.started, 5);
    ASSERT_EQ(record.lines.size(), 10);
    EXPECT_EQ(record.lines[0], QStringLiteral("Processing HDF: Slow"));
    EXPECT_EQ(record.lines[4], QStringLiteral("Processing HDF: Crash"));
    EXPECT_EQ(record.lines[5],
              QStringLiteral("  The batch worker ended unexpectedly while running this data file (exit status 3)"));
    EXPECT_EQ(record.lines[6], QStringLiteral("Processing HDF: Delta"));
    EXPECT_TRUE(record.errors.contains("dying on Crash"));
}

// A worker holds two files while more are left than workers: when it dies on
// the one it began last, the one before it (begun, not yet ended) and the one
// after it (not begun) run again in a new worker.
TEST(BatchWorkers, AWorkerDyingWithFilesAheadCostsOnlyTheFileItBeganLast) {
    const QStringList names = {QStringLiteral("Alpha"), QStringLiteral("Late"), QStringLiteral("Crash"),
                               QStringLiteral("Delta"), QStringLiteral("Echo")};
    const BatchRecord record = RunScriptWorkers(names, 1);

    EXPECT_EQ(record.order, (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(record.ok, (QList<bool>{true, true, false, true, true}));
    ASSERT_EQ(record.lines.size(), 10);
    EXPECT_EQ(record.lines[2], QStringLiteral("Processing HDF: Late"));
    EXPECT_EQ(record.lines[4], QStringLiteral("Processing HDF: Crash"));
    EXPECT_EQ(record.lines[5],
              QStringLiteral("  The batch worker ended unexpectedly while running this data file (exit status 3)"));
    EXPECT_EQ(record.lines[6], QStringLiteral("Processing HDF: Delta"));
}

TEST(BatchWorkers, AProgramThatCannotStartEndsTheRunWithAnError) {
    EXPECT_THROW(KroRunBatchInWorkers(QStringLiteral("/nonexistent/kro"), {}, {QStringLiteral("Alpha")}, 2, {}),
                 EKroCliFailure);
}
