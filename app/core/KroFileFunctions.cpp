// File, folder and disk functions shared by the model.
#include "core/KroFileFunctions.h"

#include "core/KroErrors.h"
#include "core/KroFileCommitGroup.h"
#include "core/KroPrompter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStorageInfo>

// Adds exactly one separator between base and name. For example, "C:\Work" and "HydroData" give
// "C:/Work/HydroData", which is then shown with native separators. An empty name returns the base
// alone.
QString ComposePath(const QString& base, const QString& name) {
    if (name.isEmpty()) return QDir::toNativeSeparators(base);
    QString path = QDir::fromNativeSeparators(base);
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return QDir::toNativeSeparators(path + name);
}

// One trailing slash is stripped. Paths of two characters or fewer, such as "/" or "C:", are taken
// as existing roots and left alone. mkpath also succeeds when the folder already exists.
void ForceFolders(const QString& path) {
    if (path.isEmpty()) throw EKroBusinessRuleMessage(QStringLiteral("Unable to create directory"));
    QString folder = QDir::fromNativeSeparators(path);
    if (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    if (folder.size() <= 2) return;
    if (!QDir().mkpath(folder)) throw EKroBusinessRuleMessage(QStringLiteral("Unable to create directory"));
}

// Recurses depth-first. A symbolic link to a folder is removed as a link and not followed. The
// first failure returns false and leaves the entries already deleted gone. A missing folder also
// gives false.
bool DeleteFolderTree(const QString& path) {
    QDir folder(path);
    if (!folder.exists()) return false;
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir() && !entry.isSymLink()) {
            if (!DeleteFolderTree(entry.absoluteFilePath())) return false;
        } else if (!QFile::remove(entry.absoluteFilePath())) {
            return false;
        }
    }
    return QDir().rmdir(folder.absolutePath());
}

bool FolderExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

bool KroFileExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

// Appends the native separator only when the native form lacks one, so calling it twice adds
// nothing.
QString IncludeTrailingBackslash(const QString& path) {
    const QString native = QDir::toNativeSeparators(path);
    return native.endsWith(QDir::separator()) ? native : native + QDir::separator();
}

QString TempFolder() { return IncludeTrailingBackslash(QDir::tempPath()); }

// An exact match is tried first. Otherwise it takes the first file whose name matches ignoring
// case. With no match, the given name comes back unchanged.
QString FileNameIgnoringCase(const QString& folder, const QString& name) {
    if (QFileInfo::exists(ComposePath(folder, name))) return name;
    const QStringList present = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& candidate : present)
        if (candidate.compare(name, Qt::CaseInsensitive) == 0) return candidate;
    return name;
}

// KroNullDate for a missing path; otherwise the last modification time.
KroDateTime FileDateTime(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return KroNullDate;
    return KroFromQDateTime(info.lastModified());
}

// A negative freeBytes gives no warning. For example, 52,428,800 free bytes show as "50.0"
// megabytes. The group separator is forced on, giving "1,234.5".
std::optional<QString> LowDiskSpaceWarningText(const QString& driveName, qint64 freeBytes, qint64 minimumBytes) {
    if (freeBytes < 0 || freeBytes >= minimumBytes) return std::nullopt;
    QLocale locale = QLocale::system();
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    const double megabytes = static_cast<double>(freeBytes) / 1024.0 / 1024.0;
    return QStringLiteral("Drive ") + driveName.toUpper() + QStringLiteral(" has only ") +
        locale.toString(megabytes, 'f', 1) + QStringLiteral(" Megabytes of space available.  ") +
        QStringLiteral("We recommend that you clear some additional space before proceding.");
}

// Network paths beginning with two slashes are skipped. A drive-letter path probes that drive's
// root; an empty path probes the current folder. Otherwise the nearest existing folder up the path
// decides the volume.
void WarnLowDiskSpace(KroPrompter* prompter, const QString& path, qint64 minimumBytes) {
    if (!prompter) return;
    const QString native = QDir::toNativeSeparators(path);
    if (native.startsWith(QStringLiteral("\\\\")) || native.startsWith(QStringLiteral("//"))) return;
    QString driveName;
    QString probe = path;
    if (path.size() >= 2 && path[0].isLetter() && path[1] == QLatin1Char(':')) {
        driveName = path.left(1);
        probe = path.left(2) + QLatin1Char('/');
    } else if (path.isEmpty()) {
        probe = QDir::currentPath();
    }
    // The volume of the nearest existing folder on the path.
    QFileInfo info(probe);
    while (!info.exists() && info.absolutePath() != info.absoluteFilePath()) info = QFileInfo(info.absolutePath());
    // An invalid or unready volume gives no warning. Without a drive letter, the volume's root
    // path names the drive in the text.
    const QStorageInfo storage(info.absoluteFilePath());
    if (!storage.isValid() || !storage.isReady()) return;
    if (driveName.isEmpty()) driveName = QDir::toNativeSeparators(storage.rootPath());
    if (const auto warning = LowDiskSpaceWarningText(driveName, storage.bytesAvailable(), minimumBytes))
        prompter->ShowKroMessage(*warning, KroMessageKind::Warning, KroOk);
}

// Only ASCII letters, digits, space and hyphen are allowed, so any accented letter is rejected.
bool NameHasOnlyAllowedCharacters(const QString& name) {
    for (const QChar c : name) {
        const ushort u = c.unicode();
        const bool allowed =
            (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ' || u == '-';
        if (!allowed) return false;
    }
    return true;
}

// An empty result means the name is acceptable. Only files are checked, using the trimmed name
// plus the extension, so a folder of that name does not block it.
QString ValidateNewName(const QString& folder, const QString& name, const QString& extension) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("The name cannot be empty");
    if (!NameHasOnlyAllowedCharacters(trimmed))
        return QStringLiteral("A name can contain the following characters: a-z, 0-9, space and -");
    // Compared without regard to case, so that a working directory can move
    // between file systems that differ in this.
    const QStringList present = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    if (present.contains(trimmed + extension, Qt::CaseInsensitive))
        return QStringLiteral("This name is already being used");
    return QString();
}

// Reads the pending temporary file when this thread's commit group holds one, so the digest
// matches the new text. An unreadable file gives an empty array.
QByteArray KroFileDigest(const QString& path) {
    QFile file(KroFileCommitGroup::ReadPath(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(&file);
    return hash.result();
}

// Writes straight to the path, bypassing both the commit group and QSaveFile, so a failed write
// can leave a partial file.
void KroWriteScratchFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        throw EKroBusinessRuleMessage(QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(path));
}

QByteArray KroBytesDigest(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

// Inside an active commit group, the bytes go to a temporary file committed later. Otherwise
// QSaveFile replaces the file only when the whole write succeeds.
void WriteWholeFile(const QString& path, const QByteArray& bytes) {
    if (KroFileCommitGroup::Defer(path, bytes)) return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EKroBusinessRuleMessage(QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(path));
}
