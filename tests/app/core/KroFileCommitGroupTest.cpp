// Files written in a commit group appear, whole, only when it commits; a group
// that ends without a commit still puts its files in place.
#include "core/KroErrors.h"
#include "core/KroFileCommitGroup.h"
#include "core/KroFileFunctions.h"
#include "core/KroWriteLock.h"
#include "core/TKroIniFile.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <memory>
#include <thread>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

TEST(KroFileCommitGroup, FilesReplaceTheirOldTextOnlyAtTheCommit) {
    const QTemporaryDir folder;
    const QString data = folder.filePath(QStringLiteral("a.krb"));
    const QString ini = folder.filePath(QStringLiteral("a.ini"));
    WriteWholeFile(data, "old");
    {
        KroFileCommitGroup group;
        WriteWholeFile(data, "new");
        TKroIniFile settings(ini);
        settings.WriteInteger(QStringLiteral("S"), QStringLiteral("K"), 7);
        settings.UpdateFile();
        EXPECT_EQ(ReadAll(data), "old");
        EXPECT_EQ(ReadAll(ini), "(missing)");
        group.Commit();
        EXPECT_EQ(ReadAll(data), "new");
        EXPECT_EQ(ReadAll(ini), "[S]\r\nK=7\r\n");
        WriteWholeFile(data, "newer"); // after the commit: pending until the group ends
        EXPECT_EQ(ReadAll(data), "new");
    }
    EXPECT_EQ(ReadAll(data), "newer");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{"a.ini", "a.krb"}));
    WriteWholeFile(data, "alone"); // no group: written at once
    EXPECT_EQ(ReadAll(data), "alone");
}

TEST(KroFileCommitGroup, AFileThatCannotBeWrittenIsNamedAndLeavesNoTemporaryFile) {
    const QTemporaryDir folder;
    KroFileCommitGroup group;
    EXPECT_THROW(WriteWholeFile(folder.filePath(QStringLiteral("missing/a.krb")), "x"), EKroBusinessRuleMessage);
    group.Commit();
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

// A save inside a group writes its file only at the commit, so its write lock
// must keep other programs out until then, not only until the save returns.
TEST(KroFileCommitGroup, KeepsTheWriteLocksOfItsFilesUntilTheyAreInPlace) {
    const QTemporaryDir folder;
    const QString data = folder.filePath(QStringLiteral("a.krb"));
    const auto othersCanLock = [&] {
        QLockFile other(KroWriteLock::LockFileName(data));
        other.setStaleLockTime(0);
        return other.tryLock(0);
    };
    KroFileCommitGroup group;
    {
        const KroWriteLock lock(data, 0);
        WriteWholeFile(data, "new");
    }
    EXPECT_FALSE(othersCanLock());
    {
        const KroWriteLock again(data, 0); // the same save goes on: no wait on itself
        WriteWholeFile(data, "newer");
    }
    group.Commit();
    EXPECT_EQ(ReadAll(data), "newer");
    EXPECT_TRUE(othersCanLock());
}

// A batch worker saves a file's settings and reads them back before the
// commit, then commits on another thread while it goes on without the group.
TEST(KroFileCommitGroup, ReadersSeeThePendingTextAndAGroupLeftBehindCommitsOnAnotherThread) {
    const QTemporaryDir folder;
    const QString ini = folder.filePath(QStringLiteral("a.ini"));
    const QString data = folder.filePath(QStringLiteral("a.krb"));
    WriteWholeFile(ini, "[S]\r\nK=1\r\n");
    const QByteArray oldDigest = KroFileDigest(ini);
    auto group = std::make_unique<KroFileCommitGroup>();
    {
        const KroWriteLock lock(ini, 0);
        WriteWholeFile(ini, "[S]\r\nK=2\r\n");
    }
    EXPECT_EQ(TKroIniFile(ini).ReadInteger(QStringLiteral("S"), QStringLiteral("K"), 0), 2);
    EXPECT_NE(KroFileDigest(ini), oldDigest);
    EXPECT_EQ(ReadAll(ini), "[S]\r\nK=1\r\n");

    group->Leave();
    EXPECT_EQ(KroFileCommitGroup::ReadPath(ini), ini);
    WriteWholeFile(data, "alone"); // without the group: at once
    EXPECT_EQ(ReadAll(data), "alone");
    std::thread([&] { group.reset(); }).join(); // commits and gives up the lock there
    EXPECT_EQ(ReadAll(ini), "[S]\r\nK=2\r\n");
    QLockFile other(KroWriteLock::LockFileName(ini));
    EXPECT_TRUE(other.tryLock(0));
}

} // namespace

// An import's staging folder is known to no other program: its files are written without lock files.
TEST(KroUnsharedFolderScope, FilesInsideTheFolderTakeNoLockAndOthersStillDo) {
    QTemporaryDir root;
    const QString staging = root.filePath(QStringLiteral("stage"));
    const QString inside = staging + QStringLiteral("/HydroData/a.krb");
    const QString sibling = root.filePath(QStringLiteral("stage2/a.krb")); // the folder's name is only its prefix
    QDir().mkpath(staging + QStringLiteral("/HydroData"));
    QDir().mkpath(root.filePath(QStringLiteral("stage2")));
    {
        const KroUnsharedFolderScope unshared(staging + QLatin1Char('/'));
        const KroWriteLock insideLock(inside);
        EXPECT_FALSE(QFile::exists(KroWriteLock::LockFileName(inside)));
        const KroWriteLock siblingLock(sibling);
        EXPECT_TRUE(QFile::exists(KroWriteLock::LockFileName(sibling)));
    }
    const KroWriteLock afterwards(inside);
    EXPECT_TRUE(QFile::exists(KroWriteLock::LockFileName(inside)));
}
