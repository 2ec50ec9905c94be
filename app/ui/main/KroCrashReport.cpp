// Fatal signals and unhandled exceptions end in a report file. The signal
// path uses only calls that are safe inside a signal handler: open, write,
// backtrace_symbols_fd, fork and exec, on a stack of its own.
#include "ui/main/KroCrashReport.h"

#include "core/KroErrors.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>
#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

namespace {
// MaxFrames caps the frames a report lists. MaxPath is the size of each path buffer, terminator
// included, so CopyPath keeps at most MaxPath - 1 bytes of a path.
constexpr int MaxFrames = 64;
constexpr std::size_t MaxPath = 4096;
// One list serves both installation and RestoreDefaultHandlers, so every signal that gets a
// handler is also reset to the default.
constexpr std::array FatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Filled at installation: a signal handler must not allocate.
char ReportPath[MaxPath];
// Left empty when there is no notifier program; StartNotifier then does nothing.
char NotifierPath[MaxPath];
// Written into both kinds of report on the "Program:" line.
char ProgramPath[MaxPath];

// Loops because write may take fewer bytes than asked. It stops silently on an error or a
// zero-byte write, so a report can be cut short but the loop never spins.
void WriteText(int fd, const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = ::write(fd, text, left);
        if (written <= 0) return;
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

// The frame buffer is on the stack, and backtrace_symbols_fd writes the symbols straight to the
// file without allocating, so this also serves the signal path.
void WriteStack(int fd) {
    void* frames[MaxFrames];
    const int count = ::backtrace(frames, MaxFrames);
    WriteText(fd, "Stack trace:\n");
    ::backtrace_symbols_fd(frames, count, fd);
}

// The "Error Class" of a signal report. Signals outside FatalSignals get the general "signal".
const char* SignalName(int signal) {
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

const char* SignalMessage(int signal) {
    switch (signal) {
    case SIGSEGV: return "Access violation: the program read or wrote memory it does not own.";
    case SIGBUS: return "Bus error: the program accessed memory that cannot be reached.";
    case SIGFPE: return "Arithmetic error (for example an integer division by zero).";
    case SIGILL: return "Illegal instruction.";
    case SIGABRT: return "The program was aborted.";
    default: return "Fatal signal.";
    }
}

// Starts the notifier, which tells the user where the report is.
void StartNotifier() {
    if (NotifierPath[0] == '\0') return;
    // If fork fails nothing is started. The parent does not wait for the child.
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl(NotifierPath, NotifierPath, KroCrashReportArgument, ReportPath, static_cast<char*>(nullptr));
        ::_exit(127);
    }
}

void RestoreDefaultHandlers() {
    for (int signal : FatalSignals) std::signal(signal, SIG_DFL);
}

// The handlers are reset first, so a second fault while the report is written, and the final
// raise, take the default action instead of coming back here.
void OnFatalSignal(int signal) {
    RestoreDefaultHandlers();
    // O_TRUNC replaces any earlier report at the same path.
    const int fd = ::open(ReportPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        WriteText(fd, "Error Class: ");
        WriteText(fd, SignalName(signal));
        WriteText(fd, "\nMessage: ");
        WriteText(fd, SignalMessage(signal));
        WriteText(fd, "\nProgram: ");
        WriteText(fd, ProgramPath);
        WriteText(fd, "\n\n");
        WriteStack(fd);
        ::close(fd);
    }
    // The notifier is started only after the file is closed, so it finds a complete report.
    StartNotifier();
    // Ends the program as the signal would have.
    ::raise(signal);
}

// __cxa_demangle returns a malloc'd buffer, which the unique_ptr frees. When demangling fails
// (status not 0), the raw name is returned unchanged.
std::string Demangled(const char* name) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                         &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(name);
}

// The class and message of the exception being handled.
std::pair<std::string, std::string> CurrentError() {
    // Without a current exception, std::terminate was reached some other way, and a fixed class
    // and message are reported.
    const std::exception_ptr error = std::current_exception();
    if (!error) return {"std::terminate", "The program ended without an error being raised."};
    const std::type_info* type = abi::__cxa_current_exception_type();
    std::string errorClass = type ? Demangled(type->name()) : std::string("unknown");
    // The exception is rethrown to read its message by type. Business rules give Text(), standard
    // exceptions what(), and anything else an empty message.
    try {
        std::rethrow_exception(error);
    } catch (const EKroBusinessRuleMessage& rule) {
        return {errorClass, rule.Text().toStdString()};
    } catch (const std::exception& other) {
        return {errorClass, other.what()};
    } catch (...) {
        return {errorClass, std::string()};
    }
}

// The report here can allocate, since this runs outside a signal handler. The default handlers are
// restored before abort, so its SIGABRT does not reach OnFatalSignal and overwrite this report
// with a signal report.
[[noreturn]] void OnTerminate() {
    const auto [errorClass, message] = CurrentError();
    KroWriteCrashReport(QString::fromStdString(errorClass), QString::fromStdString(message));
    StartNotifier();
    RestoreDefaultHandlers();
    std::abort();
}

// The path is converted to the file-system encoding and truncated to MaxPath - 1 bytes. The target
// is NUL-terminated in every case.
void CopyPath(char* target, const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(bytes.size()), MaxPath - 1);
    std::memcpy(target, bytes.constData(), length);
    target[length] = '\0';
}
} // namespace

// Example: "/opt/kro/kro.bin" gives "kroBug.txt" in /opt/kro when that folder is writable, else
// "<config>/Kro/kroBug.txt". completeBaseName drops only the last suffix.
QString KroCrashReportPath(const QString& programPath) {
    const QFileInfo program(programPath);
    const QString fileName = program.completeBaseName() + QStringLiteral("Bug.txt");
    const QFileInfo folder(program.absolutePath());
    if (folder.isDir() && folder.isWritable()) return QDir(folder.absoluteFilePath()).filePath(fileName);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config + QStringLiteral("/Kro")).filePath(fileName);
}

void KroInstallCrashReporter(const QString& reportPath, const QString& notifierProgram) {
    // The folder is made now because the signal handler cannot create it.
    QDir().mkpath(QFileInfo(reportPath).absolutePath());
    // The paths are converted now because the handler must not touch QString or allocate.
    CopyPath(ReportPath, reportPath);
    CopyPath(NotifierPath, notifierProgram);
    CopyPath(ProgramPath, QCoreApplication::applicationFilePath());

    // A stack overflow leaves no stack for the handler: it gets one of its own.
    static std::array<char, 64 * 1024> alternateStack;
    // The buffer is static so it outlives this call. A failing sigaltstack is not checked.
    stack_t stack{};
    stack.ss_sp = alternateStack.data();
    stack.ss_size = alternateStack.size();
    ::sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    // SA_ONSTACK runs the handler on the alternate stack. No SA_RESETHAND is used; the handler
    // resets the handlers itself.
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : FatalSignals) ::sigaction(signal, &action, nullptr);
    // backtrace loads its unwinder on first use, which must not happen in a handler.
    void* warmUp[1];
    ::backtrace(warmUp, 1);
    // Exceptions that nothing catches end in std::terminate, which now writes a report first.
    std::set_terminate(OnTerminate);
}

// Returns empty before KroInstallCrashReporter has filled ReportPath, or when the file cannot be
// opened. It uses the same file as the signal path and truncates it.
QString KroWriteCrashReport(const QString& errorClass, const QString& message) {
    if (ReportPath[0] == '\0') return QString();
    const int fd = ::open(ReportPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return QString();
    const QString head =
        QStringLiteral("Error Class: %1\nMessage: %2\nProgram: %3\nVersion: %4\nTime: %5\nSystem: %6\n\n")
            .arg(errorClass, message, QString::fromLocal8Bit(ProgramPath), QStringLiteral(KRO_VERSION),
                 QDateTime::currentDateTime().toString(Qt::ISODate), QSysInfo::prettyProductName());
    WriteText(fd, head.toUtf8().constData());
    WriteStack(fd);
    ::close(fd);
    // decodeName reverses the encodeName of CopyPath.
    return QFile::decodeName(ReportPath);
}

QString KroErrorClassName(const std::type_info& type) { return QString::fromStdString(Demangled(type.name())); }

QString KroCrashNotice(const QString& reportPath) {
    return QStringLiteral(
               "Kro stopped because of an unexpected error.  A report of the error was written to\n%1\n\n"
               "Please send this file with a description of what you were doing to the Kro support team.")
        .arg(QDir::toNativeSeparators(reportPath));
}
