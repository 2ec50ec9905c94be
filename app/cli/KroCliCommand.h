// The commands of kro: how one is described, how it ends, and the lists the
// command files contribute.
#pragma once

#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

class KroCliSession;

// Exit statuses (README lists them).
enum KroExitStatus : int {
    KroExitOk = 0,
    KroExitUsage = 1, // unknown command or option, missing or malformed argument
    KroExitRejected = 2, // the input was refused: missing file, bad name, years outside the data, ...
    KroExitRunFailed = 3, // an analysis run produced no results
    KroExitBatchFailures = 4, // a batch ended, but some data files failed (see its log)
    KroExitInternal = 5, // anything unexpected
};

// A usage error: printed with a pointer to --help, status KroExitUsage.
class EKroUsage : public std::runtime_error {
public:
    explicit EKroUsage(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& Text() const { return text_; }

private:
    QString text_;
};

// A failure with its own status and message (for example a run without results).
class EKroCliFailure : public std::runtime_error {
public:
    EKroCliFailure(int status, const QString& text)
        : std::runtime_error(text.toStdString()), status_(status), text_(text) {}
    int Status() const { return status_; }
    const QString& Text() const { return text_; }

private:
    int status_;
    QString text_;
};

struct KroCliCommand {
    QStringList words; // as typed: {"project", "new"}
    QString summary; // one line in the command list
    QString details; // shown by --help under the usage line; may be empty
    // Adds the command's options and positional arguments (--workdir and
    // --help are added for every command).
    std::function<void(QCommandLineParser&)> define;
    // Runs the command; returns its exit status.
    std::function<int(KroCliSession&, const QCommandLineParser&)> run;
};

// The lists of the command files, and all of them in the order --help shows.
QList<KroCliCommand> KroImportCliCommands();
QList<KroCliCommand> KroDataCliCommands();
QList<KroCliCommand> KroProjectCliCommands();
QList<KroCliCommand> KroAnalysisCliCommands();
QList<KroCliCommand> KroRunCliCommands();
QList<KroCliCommand> KroBatchCliCommands();
QList<KroCliCommand> KroAnalyseCliCommands();
QList<KroCliCommand> KroAllCliCommands();
