// The crash report: a fatal signal or an exception that nothing caught writes
// "<program>Bug.txt" with the error class, the message and a stack trace, and
// starts the program again in a mode that only tells the user where it is.
#pragma once

#include <QString>
#include <typeinfo>

// The argument that starts the program as the crash notice: "<program> --crash-report <path>".
inline constexpr char KroCrashReportArgument[] = "--crash-report";

// The report's file: the program file's name with "Bug.txt" in place of its
// extension, next to the program, or in the user's configuration folder when
// the program's folder cannot be written to.
QString KroCrashReportPath(const QString& programPath);

// Installs the handlers for fatal signals and unhandled exceptions. With a
// notifier program, it is started to tell the user; without one, nothing is shown.
void KroInstallCrashReporter(const QString& reportPath, const QString& notifierProgram);

// Writes a report of an error caught by the last-chance handler, with the
// stack at this point; returns the report's path, empty when none was written.
QString KroWriteCrashReport(const QString& errorClass, const QString& message);

// The readable name of an error's class ("std::runtime_error").
QString KroErrorClassName(const std::type_info& type);

// What the user is told about a report.
QString KroCrashNotice(const QString& reportPath);
