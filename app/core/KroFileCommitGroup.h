// Commits many small files at once: while a group lives on a thread, each file
// that WriteWholeFile (or the workbook saver) writes there goes to a temporary
// file beside it; Commit() makes them durable (one sync of the file system for
// many files) and then lets each replace its file. A batch that saves
// hundreds of files waits for the disk once instead of once per file. Until
// the commit, readers on the group's thread that open a file through ReadPath
// see its new text. Write locks taken while a group is active are kept until
// its commit, because the files they guard are only written then.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class KroLockFile;

class KroFileCommitGroup {
public:
    KroFileCommitGroup();
    // Commits what is still pending (an error then leaves the old files and removes the
    // temporary ones).
    ~KroFileCommitGroup();
    KroFileCommitGroup(const KroFileCommitGroup&) = delete;
    KroFileCommitGroup& operator=(const KroFileCommitGroup&) = delete;

    // Ends the group's time on its thread (files written later there go
    // without it), so that it can be committed on another thread while this
    // one goes on. Only the group made last on the thread can leave it.
    void Leave();

    // Makes every file written so far durable and puts it in place; raises
    // EKroBusinessRuleMessage naming the first file that could not be put in place.
    void Commit();

    // Writes the file into the group active on this thread; false when there is none.
    static bool Defer(const QString& path, const QByteArray& bytes);
    // Where to read `path` on this thread: its pending new text when the
    // active group holds one, else the path itself.
    static QString ReadPath(const QString& path);

    // Takes over the write lock of `path` until the next commit of the group
    // active on this thread; false (lock untouched) when there is none.
    static bool KeepLock(const QString& path, std::unique_ptr<KroLockFile>& lock);
    // True when the group active on this thread already keeps the lock of `path`.
    static bool KeepsLock(const QString& path);

private:
    void Discard();

    KroFileCommitGroup* outer_;
    bool active_ = true;
    std::vector<std::pair<QString, QString>> pending_; // temporary file, file it replaces
    std::vector<std::pair<QString, std::unique_ptr<KroLockFile>>> locks_; // path, its lock
};
