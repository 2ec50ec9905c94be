// An advisory lock a program holds while it writes a data file, a project,
// an analysis or a batch template, so that two programs on one working
// directory never write the same file at once. The lock is a file beside the
// one written (its name + ".lock"); reading never takes it. A lock left by
// a program that died is taken over. While a commit group is active (see
// KroFileCommitGroup) the lock outlives this object until the group has put
// the file in place.
#pragma once

#include <QString>
#include <memory>

class KroLockFile;

class KroWriteLock {
public:
    // How long a second writer waits for the first to finish.
    static constexpr int DefaultWaitMs = 3000;

    // Takes the lock of `path`, waiting up to waitMs. When another program
    // keeps it, raises EKroBusinessRuleMessage naming the file and that program.
    explicit KroWriteLock(const QString& path, int waitMs = DefaultWaitMs);
    ~KroWriteLock();
    KroWriteLock(KroWriteLock&&) noexcept;
    KroWriteLock& operator=(KroWriteLock&&) noexcept;

    static QString LockFileName(const QString& path) { return path + QStringLiteral(".lock"); }
    // True for the name of a lock file: never copied, moved or cleaned away with a folder.
    static bool IsLockFileName(const QString& fileName);

    // Raises when the file at path is no longer the one read or written last
    // (digest from KroFileDigest): another program saved it meanwhile.
    static void CheckUnchangedSince(const QString& path, const QByteArray& digest);

private:
    QString path_;
    std::unique_ptr<KroLockFile> lock_; // none while a commit group keeps this file's lock
};

// While an object of this class lives on a thread, files inside its folder
// are written there without taking their locks: for a folder of this
// program's own that no other program knows of, such as an import's staging
// folder, where a lock file per data file only cost a disk wait each.
class KroUnsharedFolderScope {
public:
    explicit KroUnsharedFolderScope(const QString& folder);
    ~KroUnsharedFolderScope();
    KroUnsharedFolderScope(const KroUnsharedFolderScope&) = delete;
    KroUnsharedFolderScope& operator=(const KroUnsharedFolderScope&) = delete;

    // True when path lies inside the folder of a scope active on this thread.
    static bool Covers(const QString& path);

private:
    QString folder_; // with a trailing separator
    const KroUnsharedFolderScope* outer_;
};
