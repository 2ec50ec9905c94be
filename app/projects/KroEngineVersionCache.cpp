// The per-user cache of the engine's version; see KroEngineVersionCache.h.
#include "projects/KroEngineVersionCache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace {

// The program file as the cache names it: path, size and modification time,
// one per line; empty when there is no such file.
QString ProgramKey(const QString& enginePath) {
    const QFileInfo program(enginePath);
    if (!program.isFile()) return {};
    return program.absoluteFilePath() + u'\n' + QString::number(program.size()) + u'\n' +
        QString::number(program.lastModified().toMSecsSinceEpoch());
}

} // namespace

QString KroDefaultEngineVersionCacheFile() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("Kro/engine-version"));
}

bool KroIsEngineVersion(const QString& answer) {
    return answer.startsWith(QStringLiteral("krocalc ")) && !answer.contains(u'\n') && !answer.contains(u'\r');
}

QString KroCachedEngineVersion(const QString& cacheFile, const QString& enginePath) {
    if (cacheFile.isEmpty()) return {};
    const QString key = ProgramKey(enginePath);
    QFile file(cacheFile);
    if (key.isEmpty() || !file.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(file.read(64 * 1024));
    if (!text.startsWith(key + u'\n')) return {};
    const QString version = text.mid(key.size() + 1).trimmed();
    return KroIsEngineVersion(version) ? version : QString();
}

void KroCacheEngineVersion(const QString& cacheFile, const QString& enginePath, const QString& version) {
    const QString key = ProgramKey(enginePath);
    if (cacheFile.isEmpty() || key.isEmpty() || !KroIsEngineVersion(version)) return;
    QDir().mkpath(QFileInfo(cacheFile).absolutePath());
    // Written aside and renamed, so that a run at the same time reads the old
    // answer or the new one, never half of one.
    QSaveFile file(cacheFile);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write((key + u'\n' + version + u'\n').toUtf8());
    file.commit();
}
