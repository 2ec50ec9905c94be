#include "KroWriteLock.h"

#include "KroErrors.h"
#include "KroFileCommitGroup.h"
#include "KroFileFunctions.h"
#include "KroLockFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <optional>

namespace {

// How long a lock file that names no program may stand before it counts as left behind.
constexpr qint64 NamelessLockMs = 2000;

// "kro (process 1234 on host)"; nothing when the lock file names no program.
std::optional<QString> Holder(const KroLockFile& lock) {
    const std::optional<KroLockFile::Holder> holder = lock.ReadHolder();
    if (!holder) return std::nullopt;
    const QString program = holder->Program.isEmpty() ? QStringLiteral("another program") : holder->Program;
    QString text = program + QStringLiteral(" (process ") + QString::number(holder->Pid);
    if (!holder->Host.isEmpty()) text += QStringLiteral(" on ") + holder->Host;
    return text + QLatin1Char(')');
}

QString FileText(const QString& path) { return QStringLiteral("The file ") + QDir::toNativeSeparators(path); }

} // namespace

namespace {
thread_local const KroUnsharedFolderScope* unsharedFolder = nullptr;
}

KroUnsharedFolderScope::KroUnsharedFolderScope(const QString& folder)
    : folder_(QDir::cleanPath(folder) + QLatin1Char('/')), outer_(unsharedFolder) {
    unsharedFolder = this;
}

KroUnsharedFolderScope::~KroUnsharedFolderScope() { unsharedFolder = outer_; }

bool KroUnsharedFolderScope::Covers(const QString& path) {
    const QString cleaned = QDir::cleanPath(path);
    for (const KroUnsharedFolderScope* scope = unsharedFolder; scope; scope = scope->outer_)
        if (cleaned.startsWith(scope->folder_)) return true;
    return false;
}

KroWriteLock::KroWriteLock(const QString& path, int waitMs) : path_(path) {
    if (KroUnsharedFolderScope::Covers(path)) return; // no other program knows the folder
    if (KroFileCommitGroup::KeepsLock(path)) return; // taken earlier in this group: still ours
    lock_ = std::make_unique<KroLockFile>(LockFileName(path));
    // Only a dead holder makes a lock stale: a slow save is never taken over.
    KroLockFile::Outcome outcome = lock_->TryLock(waitMs);
    if (outcome == KroLockFile::Outcome::Locked) return;
    // A program killed between making the lock file and writing who it is
    // leaves a file that names nobody; one that stayed so for a while is
    // taken over too.
    if (outcome == KroLockFile::Outcome::HeldByAnother && !Holder(*lock_) &&
        QFileInfo(LockFileName(path)).lastModified().msecsTo(QDateTime::currentDateTime()) > NamelessLockMs &&
        lock_->RemoveStale()) {
        outcome = lock_->TryLock(waitMs);
        if (outcome == KroLockFile::Outcome::Locked) return;
    }
    if (outcome == KroLockFile::Outcome::HeldByAnother)
        throw EKroBusinessRuleMessage(FileText(path) + QStringLiteral(" is in use by ") +
                                      Holder(*lock_).value_or(QStringLiteral("another program")) +
                                      QStringLiteral(", which is saving it. Nothing was changed; try again when it "
                                                     "has finished."));
    throw EKroBusinessRuleMessage(QStringLiteral("Unable to create the lock file ") +
                                  QDir::toNativeSeparators(LockFileName(path)) +
                                  QStringLiteral(". Nothing was changed."));
}

KroWriteLock::~KroWriteLock() {
    // In a commit group the file is written at the commit: keep the lock till then.
    if (lock_) KroFileCommitGroup::KeepLock(path_, lock_);
}
KroWriteLock::KroWriteLock(KroWriteLock&&) noexcept = default;
KroWriteLock& KroWriteLock::operator=(KroWriteLock&&) noexcept = default;

bool KroWriteLock::IsLockFileName(const QString& fileName) {
    return fileName.endsWith(QStringLiteral(".lock"), Qt::CaseInsensitive);
}

void KroWriteLock::CheckUnchangedSince(const QString& path, const QByteArray& digest) {
    if (KroFileDigest(path) == digest) return;
    throw EKroBusinessRuleMessage(FileText(path) +
                                  QStringLiteral(" was changed by another program since it was read. Nothing was "
                                                 "changed; open it again to see the other program's changes."));
}
