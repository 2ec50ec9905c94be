#include "core/KroLockFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The name of the program running as process pid; empty when none runs or
// the system does not say.
QString ProgramOfProcess(qint64 pid) {
    QString target = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    target.remove(QStringLiteral(" (deleted)")); // the program file was replaced since it started
    return target.isEmpty() ? QString() : QFileInfo(target).fileName();
}

QString ThisProgram() {
    const QString program = ProgramOfProcess(QCoreApplication::applicationPid());
    return program.isEmpty() ? QCoreApplication::applicationName() : program;
}

// The lock file's text: process, program, host, machine, boot; one per line.
const QByteArray& LockText() {
    static const QByteArray text = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
        ThisProgram().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() +
        '\n' + QSysInfo::bootUniqueId() + '\n';
    return text;
}

QList<QByteArray> LockLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.read(4096).split('\n');
}

bool ProcessIsGone(qint64 pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

} // namespace

KroLockFile::Outcome KroLockFile::TryLock(int waitMs) {
    const QDeadlineTimer deadline(std::max(waitMs, 0));
    int pauseMs = 5;
    for (;;) {
        const Outcome outcome = TryCreate();
        if (outcome != Outcome::HeldByAnother) return outcome;
        if (HolderIsGone() && RemoveStale()) continue;
        if (deadline.hasExpired()) return Outcome::HeldByAnother;
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(pauseMs, deadline.remainingTime() + 1)));
        pauseMs = std::min(2 * pauseMs, 100);
    }
}

KroLockFile::Outcome KroLockFile::TryCreate() {
    if (handle_ >= 0) return Outcome::Locked;
    const QByteArray name = QFile::encodeName(path_);
    const int handle = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (handle < 0) return errno == EEXIST ? Outcome::HeldByAnother : Outcome::CannotCreate;
    // A held lock file also carries the system's lock, which keeps another
    // program from removing it as left behind.
    ::flock(handle, LOCK_EX | LOCK_NB);
    const QByteArray& text = LockText();
    if (::write(handle, text.constData(), static_cast<size_t>(text.size())) != text.size()) {
        ::unlink(name.constData());
        ::close(handle);
        return Outcome::CannotCreate;
    }
    handle_ = handle;
    return Outcome::Locked;
}

void KroLockFile::Unlock() {
    if (handle_ < 0) return;
    ::unlink(QFile::encodeName(path_).constData());
    ::close(handle_);
    handle_ = -1;
}

namespace {

// The holder of the lock file's lines; nothing when they name none.
std::optional<KroLockFile::Holder> HolderOf(const QList<QByteArray>& lines) {
    bool ok = false;
    KroLockFile::Holder holder;
    holder.Pid = lines.value(0).toLongLong(&ok);
    if (!ok || holder.Pid <= 0) return std::nullopt;
    holder.Program = QString::fromUtf8(lines.value(1));
    holder.Host = QString::fromUtf8(lines.value(2));
    return holder;
}

} // namespace

std::optional<KroLockFile::Holder> KroLockFile::ReadHolder() const { return HolderOf(LockLines(path_)); }

bool KroLockFile::HolderIsGone() const {
    const QList<QByteArray> lines = LockLines(path_);
    const std::optional<Holder> holder = HolderOf(lines);
    if (!holder) return false; // it names nobody (yet): the caller decides by its age
    const QByteArray machine = lines.value(3);
    const QByteArray boot = lines.value(4);
    const bool thisMachine = (holder->Host.isEmpty() || holder->Host == QSysInfo::machineHostName()) &&
        (machine.isEmpty() || machine == QSysInfo::machineUniqueId());
    if (!thisMachine) return false; // another machine's processes cannot be seen from here
    if (!boot.isEmpty() && boot != QSysInfo::bootUniqueId()) return true; // made before a restart
    if (ProcessIsGone(holder->Pid)) return true;
    // The process number taken again by another program.
    const QString running = ProgramOfProcess(holder->Pid);
    return !running.isEmpty() && !holder->Program.isEmpty() && running != holder->Program;
}

bool KroLockFile::RemoveStale() const {
    const QByteArray name = QFile::encodeName(path_);
    const int handle = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) return errno == ENOENT;
    const bool free = ::flock(handle, LOCK_EX | LOCK_NB) == 0; // no live holder keeps the system's lock
    const bool removed = free && (::unlink(name.constData()) == 0 || errno == ENOENT);
    ::close(handle);
    return removed;
}
