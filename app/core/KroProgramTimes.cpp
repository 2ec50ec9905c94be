// Program times of a program folder; see KroProgramTimes.h.
#include "core/KroProgramTimes.h"

#include "core/KroFileFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>

namespace {

// Appends ".exe" only on Windows, so the three names match the program files on each platform.
QString Executable(const char* baseName) {
#ifdef Q_OS_WIN
    return QString::fromLatin1(baseName) + QStringLiteral(".exe");
#else
    return QString::fromLatin1(baseName);
#endif
}

// KroNullDate marks a missing file. Turning it into 0 lets std::max below rank a missing program
// below any file that exists.
KroDateTime ZeroWhenMissing(KroDateTime time) { return time == KroNullDate ? 0 : time; }

} // namespace

QString KroEngineFileName() { return Executable("krocalc"); }
QString KroDesktopProgramFileName() { return Executable("Kro7"); }
QString KroCommandLineFileName() { return Executable("kro"); }

KroProgramTimes KroProgramTimesIn(const QString& programFolder) {
    const QDir folder(programFolder);
    KroProgramTimes times;
    times.Engine = ZeroWhenMissing(FileDateTime(folder.filePath(KroEngineFileName())));
    times.Programs = std::max(ZeroWhenMissing(FileDateTime(folder.filePath(KroDesktopProgramFileName()))),
                              ZeroWhenMissing(FileDateTime(folder.filePath(KroCommandLineFileName()))));
    // Both program files are missing when the maximum is still 0; the running executable's own
    // time stands in then.
    if (times.Programs == 0) times.Programs = ZeroWhenMissing(FileDateTime(QCoreApplication::applicationFilePath()));
    return times;
}
