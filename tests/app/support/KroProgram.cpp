// Starts the kro program built beside the engine.
#include "KroProgram.h"

#include <QProcess>

KroProgramResult RunKro(const QStringList& arguments, const QString& input, int timeoutMs) {
    QProcess process;
    process.start(QStringLiteral(KRO_PATH), arguments);
    KroProgramResult result;
    if (!process.waitForStarted()) return result;
    if (!input.isEmpty()) process.write(input.toUtf8());
    // Closing the write channel even when no input was written lets kro see end of input instead
    // of waiting for more.
    process.closeWriteChannel();
    const bool ended = process.waitForFinished(timeoutMs);
    // A run past the timeout is killed and waited on, and whatever it printed so far is still read
    // below.
    if (!ended) process.kill(), process.waitForFinished();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    // Only a normal exit within the timeout replaces the default status of -1.
    if (ended && process.exitStatus() == QProcess::NormalExit) result.status = process.exitCode();
    return result;
}
