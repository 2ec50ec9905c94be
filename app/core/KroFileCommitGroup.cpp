// One sync for many written files.
#include "core/KroFileCommitGroup.h"

#include "core/KroErrors.h"
#include "core/KroLockFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

thread_local KroFileCommitGroup* activeGroup = nullptr;

QString WriteFailureText(const QString& path) {
    return QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(path);
}

// Up to this many files are synced one by one: a sync of the whole file
// system would also wait for whatever else is waiting to be written.
constexpr std::size_t kMostFilesSyncedAlone = 4;

bool SyncEachFile(const std::vector<std::pair<QString, QString>>& files) {
    bool synced = true;
    for (const auto& [temporary, target] : files) {
        const int handle = ::open(QFile::encodeName(temporary).constData(), O_RDONLY | O_CLOEXEC);
#ifdef __linux__
        synced = handle >= 0 && ::fdatasync(handle) == 0 && synced;
#else
        synced = handle >= 0 && ::fsync(handle) == 0 && synced;
#endif
        if (handle >= 0) ::close(handle);
    }
    return synced;
}

// Flushes the written files to the disk: few files one by one, many with one
// sync of each file system they lie on where the system offers it.
bool SyncFiles(const std::vector<std::pair<QString, QString>>& files) {
#ifdef __linux__
    if (files.size() <= kMostFilesSyncedAlone) return SyncEachFile(files);
    bool synced = true;
    QString lastFolder;
    for (const auto& [temporary, target] : files) {
        const QString folder = QFileInfo(temporary).absolutePath();
        if (folder == lastFolder) continue; // one folder, one file system
        lastFolder = folder;
        const int handle = ::open(QFile::encodeName(temporary).constData(), O_RDONLY | O_CLOEXEC);
        synced = handle >= 0 && ::syncfs(handle) == 0 && synced;
        if (handle >= 0) ::close(handle);
    }
    return synced;
#else
    return SyncEachFile(files);
#endif
}

QString TemporaryPathOf(const QString& path) { return path + QStringLiteral(".kro-new"); }

} // namespace

KroFileCommitGroup::KroFileCommitGroup() : outer_(activeGroup) { activeGroup = this; }

KroFileCommitGroup::~KroFileCommitGroup() {
    Leave();
    try {
        Commit();
    } catch (const EKroBusinessRuleMessage&) {
        Discard();
    }
    locks_.clear();
}

void KroFileCommitGroup::Leave() {
    if (!active_) return;
    active_ = false;
    if (activeGroup == this) activeGroup = outer_;
}

bool KroFileCommitGroup::Defer(const QString& path, const QByteArray& bytes) {
    if (!activeGroup) return false;
    const QString temporary = TemporaryPathOf(path);
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        file.close();
        QFile::remove(temporary);
        throw EKroBusinessRuleMessage(WriteFailureText(path));
    }
    file.close();
    auto& pending = activeGroup->pending_;
    const bool known = std::any_of(pending.begin(), pending.end(), [&](const auto& p) { return p.second == path; });
    if (!known) pending.emplace_back(temporary, path); // a file written again keeps its place
    return true;
}

QString KroFileCommitGroup::ReadPath(const QString& path) {
    if (!activeGroup) return path;
    const auto& pending = activeGroup->pending_;
    const bool known = std::any_of(pending.begin(), pending.end(), [&](const auto& p) { return p.second == path; });
    return known ? TemporaryPathOf(path) : path;
}

bool KroFileCommitGroup::KeepLock(const QString& path, std::unique_ptr<KroLockFile>& lock) {
    if (!activeGroup) return false;
    activeGroup->locks_.emplace_back(path, std::move(lock));
    return true;
}

bool KroFileCommitGroup::KeepsLock(const QString& path) {
    if (!activeGroup) return false;
    const auto& locks = activeGroup->locks_;
    return std::any_of(locks.begin(), locks.end(), [&](const auto& kept) { return kept.first == path; });
}

void KroFileCommitGroup::Commit() {
    if (pending_.empty()) {
        locks_.clear();
        return;
    }
    if (!SyncFiles(pending_)) throw EKroBusinessRuleMessage(WriteFailureText(pending_.front().second));
    std::size_t placed = 0;
    for (; placed < pending_.size(); ++placed) {
        const auto& [temporary, target] = pending_[placed];
        // rename replaces the old file in one step, as the single-file save does
        if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(placed));
            throw EKroBusinessRuleMessage(WriteFailureText(target));
        }
    }
    pending_.clear();
    locks_.clear(); // every guarded file is in place
}

void KroFileCommitGroup::Discard() {
    for (const auto& [temporary, target] : pending_) QFile::remove(temporary);
    pending_.clear();
    locks_.clear();
}
