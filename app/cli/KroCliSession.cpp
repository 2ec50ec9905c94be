// The session of one kro command.
#include "cli/KroCliSession.h"

#include "core/KroDirectories.h"
#include "core/TKroApplication.h"

#include <unistd.h>
#include <QDir>
#include <QFileInfo>

namespace {

// The desktop program's name: kro reads the same settings file beside it.
QString DesktopProgramPath(const QString& executablePath) {
    // The path is absolute and sits in the same folder as the kro executable.
    return QFileInfo(executablePath).absoluteDir().filePath(QStringLiteral("Kro7"));
}

} // namespace

KroCliSession::KroCliSession(const QString& executablePath, const QString& workdir, QTextStream& out, QTextStream& err)
    : executablePath_(QFileInfo(executablePath).absoluteFilePath()),
      workdir_(workdir),
      out_(out),
      err_(err),
      prompter_(err),
      showsProgress_(isatty(STDERR_FILENO) != 0) {
    // The model's progress is routed into the session's single rewritten line. The prompter is a
    // member, so the captured this outlives the sink.
    prompter_.SetProgressSink([this](const QString& text) { Progress(text); });
}

// An open progress line is erased so that later output does not start after it.
KroCliSession::~KroCliSession() { Progress(QString()); }

TKroApplication& KroCliSession::Application() {
    // The application is built on the first call. SetWorkdir has effect only before then, since
    // workdir_ is read only here.
    if (!application_) {
        QStringList arguments;
        // An empty workdir passes no argument. A relative one is made absolute from the process's
        // current directory.
        if (!workdir_.isEmpty())
            arguments << QStringLiteral("WorkDir=") + QDir::toNativeSeparators(QFileInfo(workdir_).absoluteFilePath());
        application_ = std::make_unique<TKroApplication>(DesktopProgramPath(executablePath_), arguments, &prompter_);
    }
    return *application_;
}

TKroWorkingDirectory& KroCliSession::WorkingDirectory() { return *Application().WorkingDirectory(); }

void KroCliSession::Progress(const QString& text) {
    if (!showsProgress_) return;
    if (text.isEmpty()) {
        // Carriage return plus erase-to-end-of-line clears the line, but only when a progress line
        // is actually open.
        if (progressOpen_) err_ << "\r\033[K" << Qt::flush;
        progressOpen_ = false;
        return;
    }
    // Each text overwrites the previous one on the same line. No newline is written, so the flush
    // is needed for it to appear.
    err_ << "\r\033[K" << text << Qt::flush;
    progressOpen_ = true;
}
