// The worker pool of parallel batch runs, with small shell workers that speak
// its line protocol: logs in list order whatever order they end in, a worker
// dying on a file costs only that file, and a program that cannot start.
#include "cli/KroCliBatchWorkers.h"
#include "cli/KroCliCommand.h"

#include <gtest/gtest.h>

namespace {

// Answers each name with two log lines; "Slow" takes a while, "Crash" ends the worker.
const QString kWorkerScript = QStringLiteral(
    "while read name; do\n"
    "  case \"$name\" in Crash*) echo \"dying on $name\" >&2; exit 3;; Slow*) sleep 0.4;; esac\n"
    "  echo \"Processing HDF: $name\"; echo \"  done\"; printf '\\037ok\\n'\n"
    "done\n");

} // namespace

TEST(BatchWorkers, LogsComeInListOrderAndADyingWorkerCostsOnlyItsFile) {
    const QStringList names = {QStringLiteral("Slow"), QStringLiteral("Bravo"), QStringLiteral("Crash"),
                               QStringLiteral("Delta"), QStringLiteral("Echo")};
    QList<int> order;
    QStringList lines;
    QList<bool> ok;
    int started = 0;
    QByteArray errors;
    KroBatchWorkerCallbacks callbacks;
    callbacks.report = [&](int index, const KroBatchFileOutcome& outcome) {
        order << index;
        lines << outcome.Log;
        ok << outcome.Ok;
    };
    callbacks.started = [&](int k, const QString&) { started = k; };
    callbacks.workerErrors = [&](const QByteArray& text) { errors += text; };
    KroRunBatchInWorkers(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), kWorkerScript}, names, 2, callbacks);

    EXPECT_EQ(order, (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(ok, (QList<bool>{true, true, false, true, true}));
    EXPECT_EQ(started, 5);
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], QStringLiteral("Processing HDF: Slow"));
    EXPECT_EQ(lines[4],
              QStringLiteral("  The batch worker ended unexpectedly while running this data file (exit status 3)"));
    EXPECT_EQ(lines[5], QStringLiteral("Processing HDF: Delta"));
    EXPECT_TRUE(errors.contains("dying on Crash"));
}

TEST(BatchWorkers, AProgramThatCannotStartEndsTheRunWithAnError) {
    EXPECT_THROW(KroRunBatchInWorkers(QStringLiteral("/nonexistent/kro"), {}, {QStringLiteral("Alpha")}, 2, {}),
                 EKroCliFailure);
}
