// What every command of kro works on: the program's settings and working
// directory (opened on first use), the prompter, the engine starter, the two
// output streams and a progress line for terminals.
#pragma once

#include "cli/KroCliPrompter.h"
#include "projects/KroEngineRun.h"

#include <QString>
#include <QTextStream>
#include <memory>

class TKroApplication;
class TKroWorkingDirectory;

class KroCliSession {
public:
    // executablePath: the kro program (its folder holds the engine and the
    // settings file it shares with the desktop program); workdir: the
    // --workdir option, empty for the configured working directory.
    KroCliSession(const QString& executablePath, const QString& workdir, QTextStream& out, QTextStream& err);
    ~KroCliSession();

    TKroApplication& Application();
    TKroWorkingDirectory& WorkingDirectory();
    KroCliPrompter& Prompter() { return prompter_; }
    KroEngineStarter& EngineStarter() { return engineStarter_; }
    QString ExecutablePath() const { return executablePath_; }
    QString WorkdirOption() const { return workdir_; }
    // Chooses the working directory of a command that makes its own (before
    // the first use of Application()).
    void SetWorkdir(const QString& workdir) { workdir_ = workdir; }

    QTextStream& Out() { return out_; }
    QTextStream& Err() { return err_; }

    // A progress line on standard error, rewritten in place; only when standard
    // error is a terminal (scripts see nothing). Empty text ends the line.
    void Progress(const QString& text);
    bool ShowsProgress() const { return showsProgress_; }

private:
    QString executablePath_;
    QString workdir_;
    QTextStream& out_;
    QTextStream& err_;
    KroCliPrompter prompter_;
    KroEngineStarter engineStarter_;
    std::unique_ptr<TKroApplication> application_;
    bool showsProgress_ = false;
    bool progressOpen_ = false;
};
