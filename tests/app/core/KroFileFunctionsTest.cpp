// Shared file and disk functions and the name rule of data files.
#include <gtest/gtest.h>

#include "../support/ScriptedPrompter.h"
#include "core/KroErrors.h"
#include "core/KroFileFunctions.h"
#include "core/KroTexts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// ForceFolders creates every missing level of a path that ends in a separator. DeleteFolderTree
// removes a folder together with its files, and it returns false once the folder is already gone.
TEST(KroFileFunctions, ForceFoldersAndDeleteFolderTree) {
    QTemporaryDir root;
    const QString deep = root.filePath(QStringLiteral("a/b/c/"));
    ForceFolders(deep);
    EXPECT_TRUE(FolderExists(root.filePath(QStringLiteral("a/b/c"))));
    QFile file(root.filePath(QStringLiteral("a/b/data.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // An empty path is refused with EKroBusinessRuleMessage.
    EXPECT_THROW(ForceFolders(QString()), EKroBusinessRuleMessage);
    EXPECT_NO_THROW(ForceFolders(QStringLiteral("C:"))); // too short to touch

    // The file planted at a/b/data.txt shows that the tree is removed with its contents, not only
    // its empty folders.
    EXPECT_TRUE(DeleteFolderTree(root.filePath(QStringLiteral("a"))));
    EXPECT_FALSE(FolderExists(root.filePath(QStringLiteral("a"))));
    EXPECT_FALSE(DeleteFolderTree(root.filePath(QStringLiteral("a"))));
}

// ValidateNewName returns an error text for a name it refuses and an empty QString for an
// acceptable one.
TEST(KroFileFunctions, ValidateNewNameRules) {
    QTemporaryDir folder;
    QFile existing(folder.filePath(QStringLiteral("Neuse River.krb")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    const QString krb = QStringLiteral(".krb");
    EXPECT_EQ(ValidateNewName(folder.path(), QStringLiteral("   "), krb), QStringLiteral("The name cannot be empty"));
    EXPECT_EQ(ValidateNewName(folder.path(), QStringLiteral("under_score"), krb),
              QStringLiteral("A name can contain the following characters: a-z, 0-9, space and -"));
    // " neuse river " matches the existing "Neuse River.krb" once trimmed and compared without
    // case, so the name counts as used.
    EXPECT_EQ(ValidateNewName(folder.path(), QStringLiteral(" neuse river "), krb),
              QStringLiteral("This name is already being used"));
    // Capitals, digits, a space and a hyphen are all accepted together.
    EXPECT_EQ(ValidateNewName(folder.path(), QStringLiteral("Gauge 12-b"), krb), QString());
}

TEST(KroFileFunctions, LowDiskSpaceWarningOnlyBelowTheMinimum) {
    // 3 MB free, below KroMinimumFreeDiskBytes, gives a warning that shows the size in megabytes
    // with one decimal and the drive letter in capitals.
    const auto warning = LowDiskSpaceWarningText(QStringLiteral("c"), 3 * 1024 * 1024, KroMinimumFreeDiskBytes);
    ASSERT_TRUE(warning.has_value());
    EXPECT_TRUE(
        warning->startsWith(QStringLiteral("Drive C has only 3.0 Megabytes of space available.  We recommend")));
    // Exactly the minimum gives no warning, so only less than the minimum does.
    EXPECT_FALSE(LowDiskSpaceWarningText(QStringLiteral("c"), KroMinimumFreeDiskBytes, KroMinimumFreeDiskBytes));

    // No disk has this much room: a local path warns, a network path is not tested.
    ScriptedPrompter prompter;
    // At 2^62 bytes no real disk has enough room, so every local path checked here falls short.
    const qint64 enormous = qint64(1) << 62;
    // A path starting with a double backslash is not tested, so the prompter records no message.
    WarnLowDiskSpace(&prompter, QStringLiteral("\\\\server\\share\\folder"), enormous);
    EXPECT_TRUE(prompter.messages.empty());
    QTemporaryDir folder;
    // The folder does not exist yet, and a warning about its drive is still given.
    WarnLowDiskSpace(&prompter, folder.filePath(QStringLiteral("not/yet/made")), enormous);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].kind, KroMessageKind::Warning);
    EXPECT_TRUE(prompter.messages[0].text.startsWith(QStringLiteral("Drive ")));
}

TEST(KroTexts, SharedTexts) {
    EXPECT_EQ(MonthName(QStringLiteral("sep")), QStringLiteral("September"));
    EXPECT_EQ(MonthName(QStringLiteral("Decimal")), QStringLiteral("December"));
    EXPECT_EQ(MonthName(QStringLiteral("XY")), QStringLiteral("???"));
    EXPECT_EQ(DefaultGraphFileName(0x80 | 7), QStringLiteral("DefaultFDC26.tee"));
    // Quoted wraps the text in single quotes and leaves an inner apostrophe as it is.
    EXPECT_EQ(Quoted(QStringLiteral("it's")), QStringLiteral("'it's'"));
    EXPECT_EQ(BoolText(false), QStringLiteral("F"));
    EXPECT_EQ(ThresholdUnitName(3), QStringLiteral("ReturnInterval"));
}

// The second, shorter text must replace the whole file, because any tail of the first text would
// show in the read-back.
TEST(KroFileFunctions, ScratchFilesAreWrittenWholeInPlaceAndFailuresNameThePath) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("input.par"));
    KroWriteScratchFile(path, "a longer first text\r\n");
    KroWriteScratchFile(path, "short\r\n");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("short\r\n"));

    // The folder "gone" does not exist, so the path cannot be written.
    const QString missing = folder.filePath(QStringLiteral("gone/input.dat"));
    try {
        KroWriteScratchFile(missing, "text");
        FAIL() << "no error";
    } catch (const EKroBusinessRuleMessage& error) {
        // The error text names the failing path with native separators.
        EXPECT_EQ(error.Text(), QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(missing));
    }
}
