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

// Flushes the written files to the disk: one sync of each file system they lie on
// where the system offers it, else one per file.
bool SyncFiles(const std::vector<std::pair<QString, QString>>& files) {
    bool synced = true;
#ifdef __linux__
    QString lastFolder;
    for (const auto& [temporary, target] : files) {
        const QString folder = QFileInfo(temporary).absolutePath();
        if (folder == lastFolder) continue; // one folder, one file system
        lastFolder = folder;
        const int handle = ::open(QFile::encodeName(temporary).constData(), O_RDONLY | O_CLOEXEC);
        synced = handle >= 0 && ::syncfs(handle) == 0 && synced;
        if (handle >= 0) ::close(handle);
    }
#else
    for (const auto& [temporary, target] : files) {
        const int handle = ::open(QFile::encodeName(temporary).constData(), O_RDONLY | O_CLOEXEC);
        synced = handle >= 0 && ::fsync(handle) == 0 && synced;
        if (handle >= 0) ::close(handle);
    }
#endif
    return synced;
}

} // namespace

KroFileCommitGroup::KroFileCommitGroup() : outer_(activeGroup) { activeGroup = this; }

KroFileCommitGroup::~KroFileCommitGroup() {
    activeGroup = outer_;
    try {
        Commit();
    } catch (const EKroBusinessRuleMessage&) {
        Discard();
    }
    locks_.clear();
}

bool KroFileCommitGroup::Defer(const QString& path, const QByteArray& bytes) {
    if (!activeGroup) return false;
    const QString temporary = path + QStringLiteral(".kro-new");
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
