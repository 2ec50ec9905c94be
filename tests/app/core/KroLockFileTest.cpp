// Lock files: who holds one is read back, and a lock is taken over only when
// its holder is gone from this machine.
#include <gtest/gtest.h>

#include "core/KroLockFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

namespace {

// Builds lock file text, one value per line ending in a newline: process id, program name, host
// name, this machine's unique id and the boot id.
QByteArray LockText(qint64 pid, const QByteArray& program, const QByteArray& host, const QByteArray& boot) {
    return QByteArray::number(pid) + '\n' + program + '\n' + host + '\n' + QSysInfo::machineUniqueId() + '\n' + boot +
        '\n';
}

// Each case writes a lock file by hand and checks whether TryLock takes it over. A takeover must
// record this process as the holder, and Unlock must then delete the file.
TEST(KroLockFile, ALockIsTakenOverOnlyWhenItsHolderIsGoneFromThisMachine) {
    QProcess running; // a live holder
    running.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(running.waitForStarted());
    QProcess ended; // a holder that has died
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForStarted());
    // The id is read before the process ends, so the "died" case names a process that is no longer
    // running.
    const qint64 dead = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    const qint64 live = running.processId();
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray boot = QSysInfo::bootUniqueId();
    // A holder on another host is kept even with a dead process id, and an empty file naming
    // nobody is also kept.
    const struct {
        const char* name;
        QByteArray text;
        bool takenOver;
    } cases[] = {
        {"a running holder", LockText(live, "sleep", host, boot), false},
        {"a holder that died", LockText(dead, "true", host, boot), true},
        {"its number taken by another program", LockText(live, "kro", host, boot), true},
        {"made before the machine restarted", LockText(live, "sleep", host, "another-boot"), true},
        {"another machine's", LockText(dead, "kro", "elsewhere", boot), false},
        {"naming nobody", QByteArray(), false},
    };
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.ini.lock"));
    for (const auto& c : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.text);
        file.close();
        KroLockFile lock(path);
        EXPECT_EQ(lock.TryLock(0) == KroLockFile::Outcome::Locked, c.takenOver) << c.name;
        if (c.takenOver) {
            ASSERT_TRUE(lock.ReadHolder()) << c.name;
            EXPECT_EQ(lock.ReadHolder()->Pid, QCoreApplication::applicationPid()) << c.name;
            lock.Unlock();
            EXPECT_FALSE(QFile::exists(path)) << c.name << ": unlocking removes the file";
        } else {
            EXPECT_TRUE(QFile::exists(path)) << c.name;
            // A case that is not taken over leaves its file behind, so the file is removed before
            // the next case writes its own.
            QFile::remove(path);
        }
    }
    // The live holder has served every case, so it is stopped here instead of running out its
    // 30-second sleep.
    running.kill();
    running.waitForFinished();
}

TEST(KroLockFile, TheHolderIsReadBackAndASecondLockWaitsForTheFirst) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("b.ini.lock"));
    KroLockFile first(path);
    ASSERT_EQ(first.TryLock(0), KroLockFile::Outcome::Locked);
    KroLockFile second(path);
    // While the first lock is held, a second one with a wait of 30 reports HeldByAnother.
    EXPECT_EQ(second.TryLock(30), KroLockFile::Outcome::HeldByAnother);
    const std::optional<KroLockFile::Holder> holder = second.ReadHolder();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->Pid, QCoreApplication::applicationPid());
    EXPECT_EQ(holder->Host, QSysInfo::machineHostName());
    // RemoveStale leaves a lock whose holder, this very process, is still running.
    EXPECT_FALSE(second.RemoveStale()) << "a held lock is not removed";
    first.Unlock();
    EXPECT_EQ(second.TryLock(0), KroLockFile::Outcome::Locked);
    // A lock in a folder that does not exist reports CannotCreate, not HeldByAnother.
    EXPECT_EQ(KroLockFile(folder.filePath(QStringLiteral("no/such/folder.lock"))).TryLock(0),
              KroLockFile::Outcome::CannotCreate);
}

} // namespace
