// The crash report: a forced fault in a child process leaves the report file
// with the error class, the message and a stack trace.
#include "ui/main/KroCrashReport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {
QString RunHelper(const QString& reportPath, const QString& mode, QProcess::ExitStatus& status) {
    QProcess helper;
    // In the sanitizer build the program's own handler must see the fault.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(
        QStringLiteral("ASAN_OPTIONS"),
        environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":handle_segv=0:allow_user_segv_handler=1"));
    helper.setProcessEnvironment(environment);
    helper.start(QStringLiteral(KRO_CRASH_HELPER), {reportPath, mode});
    helper.waitForFinished(30000);
    status = helper.exitStatus();
    QFile report(reportPath);
    return report.open(QIODevice::ReadOnly) ? QString::fromUtf8(report.readAll()) : QString();
}
} // namespace

TEST(KroCrashReportTest, AFatalSignalWritesTheReportAndEndsTheProgram) {
    QTemporaryDir folder;
    QProcess::ExitStatus status = QProcess::NormalExit;
    const QString report = RunHelper(folder.filePath(QStringLiteral("Kro7Bug.txt")), QStringLiteral("segv"), status);
    EXPECT_EQ(status, QProcess::CrashExit);
    EXPECT_TRUE(report.startsWith(QStringLiteral("Error Class: SIGSEGV\nMessage: "))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Stack trace:\n")));
    // Frames name the program's functions (exported for the report).
    EXPECT_TRUE(report.contains(QStringLiteral("ui_crash_helper"))) << report.toStdString();
}

TEST(KroCrashReportTest, AnExceptionNothingCaughtWritesItsClassAndMessage) {
    QTemporaryDir folder;
    QProcess::ExitStatus status = QProcess::NormalExit;
    const QString report = RunHelper(folder.filePath(QStringLiteral("Kro7Bug.txt")), QStringLiteral("throw"), status);
    EXPECT_EQ(status, QProcess::CrashExit);
    EXPECT_TRUE(report.startsWith(QStringLiteral("Error Class: std::runtime_error\nMessage: forced failure\n")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Stack trace:\n")));
}

TEST(KroCrashReportTest, TheReportIsNamedAfterTheProgramBesideItOrInTheUsersFolder) {
    QTemporaryDir folder;
    EXPECT_EQ(KroCrashReportPath(folder.filePath(QStringLiteral("Kro7"))),
              folder.filePath(QStringLiteral("Kro7Bug.txt")));
    EXPECT_EQ(KroCrashReportPath(folder.filePath(QStringLiteral("Kro7.exe"))),
              folder.filePath(QStringLiteral("Kro7Bug.txt")));
    // A program folder that cannot be written to (here: one that is gone).
    const QString elsewhere = KroCrashReportPath(folder.filePath(QStringLiteral("gone/Kro7")));
    EXPECT_TRUE(elsewhere.endsWith(QStringLiteral("/Kro/Kro7Bug.txt"))) << elsewhere.toStdString();
    EXPECT_FALSE(elsewhere.startsWith(folder.path()));
}
