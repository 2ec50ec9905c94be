// A lock file: made with exclusive creation, it names the process that holds
// it (process number, program, host, machine and boot identities, one per
// line, the layout Qt's QLockFile reads and writes, so that programs built
// with either honour each other's locks) and is removed on unlock. A lock
// whose holder has died on this machine is taken over.
//
// Unlike QLockFile it does not sync the new lock file to the disk: after a
// power cut no process holds any lock, so a lock file that was lost or left
// empty costs nothing, and the sync was one of the three disk waits of every
// analysis a batch saves.
#pragma once

#include <QString>
#include <optional>

class KroLockFile {
public:
    enum class Outcome { Locked, HeldByAnother, CannotCreate };

    // Who holds a lock, as its file says.
    struct Holder {
        qint64 Pid = 0;
        QString Program;
        QString Host;
    };

    explicit KroLockFile(QString path) : path_(std::move(path)) {}
    ~KroLockFile() { Unlock(); }
    KroLockFile(const KroLockFile&) = delete;
    KroLockFile& operator=(const KroLockFile&) = delete;

    // Takes the lock, trying again for up to waitMs while another process
    // holds it; a lock of a process that has died on this machine is taken over.
    Outcome TryLock(int waitMs);
    void Unlock();

    // The holder named by the lock file; nothing when it names none.
    std::optional<Holder> ReadHolder() const;
    // Removes a lock file that no process holds; false when one does.
    bool RemoveStale() const;

private:
    Outcome TryCreate();
    bool HolderIsGone() const;

    QString path_;
    int handle_ = -1; // the open lock file while this object holds the lock
};
