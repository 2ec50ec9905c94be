// The settings file reader/writer: formats, key order, line ends, write-through.
#include <gtest/gtest.h>

#include "core/KroErrors.h"
#include "core/KroFileCommitGroup.h"
#include "core/KroFileFunctions.h"
#include "core/TKroIniFile.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
// Returns empty bytes for a missing file.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes raw bytes, so the tests can plant line ends and formats that the writer itself never
// produces.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

TEST(KroIniFile, WritesEveryChangeAtOnceInKeyOrderWithCrLfAndFixedFormats) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.ini"));
    TKroIniFile ini(path);
    // Without an update scope or a commit group, each Write call saves the whole file at once.
    ini.WriteString(QStringLiteral("S"), QStringLiteral("Zeta"), QStringLiteral("text"));
    EXPECT_EQ(ReadAll(path), QByteArray("[S]\r\nZeta=text\r\n")); // written through at once

    ini.WriteBool(QStringLiteral("S"), QStringLiteral("Alpha"), true);
    // Dates are written as month/day/year without leading zeros. A date-time of 0 is 12/30/1899,
    // and 0.75 of a day prints as 18:00:00.
    ini.WriteDate(QStringLiteral("T"), QStringLiteral("Date"), KroEncodeDate(1993, 10, 1));
    ini.WriteDateTime(QStringLiteral("T"), QStringLiteral("Zero"), 0);
    ini.WriteDateTime(QStringLiteral("T"), QStringLiteral("Stamp"), KroEncodeDate(2024, 2, 29) + 0.75);
    // 0.1 and the single 12.3 print without extra digits, and 999999 prints without an exponent.
    ini.WriteFloat(QStringLiteral("T"), QStringLiteral("Double"), 0.1);
    ini.WriteSingle(QStringLiteral("T"), QStringLiteral("Single"), 12.3f);
    ini.WriteFloat(QStringLiteral("T"), QStringLiteral("Whole"), 999999);
    // Names match without case, so this overwrites Zeta in place. It keeps Zeta's spelling and its
    // place ahead of Alpha, which shows that keys stay in insertion order rather than sorted
    // order.
    ini.WriteBool(QStringLiteral("s"), QStringLiteral("zeta"), false); // same key, other case

    EXPECT_EQ(ReadAll(path),
              QByteArray("[S]\r\nZeta=0\r\nAlpha=1\r\n\r\n"
                         "[T]\r\nDate=10/1/1993\r\nZero=12/30/1899\r\nStamp=2/29/2024 18:00:00\r\n"
                         "Double=0.1\r\nSingle=12.3\r\nWhole=999999\r\n"));

    // A fresh object reads the file back, and the single, read as a double, narrows back to
    // exactly 12.3f.
    const TKroIniFile again(path);
    EXPECT_DOUBLE_EQ(again.ReadDateTime(QStringLiteral("T"), QStringLiteral("Stamp"), 0),
                     KroEncodeDate(2024, 2, 29) + 0.75);
    EXPECT_EQ(static_cast<float>(again.ReadFloat(QStringLiteral("T"), QStringLiteral("Single"), 0)), 12.3f);
    // ReadSection matches "t" to [T] and returns its six keys.
    EXPECT_EQ(again.ReadSection(QStringLiteral("t")).size(), 6);
}

TEST(KroIniFile, TheNullDateIsWrittenAsZerosAndReadBackAsNoDate) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("n.ini"));
    {
        TKroIniFile ini(path);
        ini.WriteDate(QStringLiteral("S"), QStringLiteral("Date"), KroNullDate);
        ini.WriteDateTime(QStringLiteral("S"), QStringLiteral("Stamp"), KroNullDate);
        // A date before 1 January of year 1 is written the same way as the null date.
        ini.WriteDate(QStringLiteral("S"), QStringLiteral("BeforeYearOne"), KroEncodeDate(1, 1, 1) - 1);
    }
    EXPECT_EQ(ReadAll(path), QByteArray("[S]\r\nDate=0/0/0000\r\nStamp=0/0/0000\r\nBeforeYearOne=0/0/0000\r\n"));
    const TKroIniFile again(path);
    // Every zeroed form reads back as KroNullDate through both date readers.
    for (const char* key : {"Date", "Stamp", "BeforeYearOne"}) {
        EXPECT_EQ(again.ReadDate(QStringLiteral("S"), QLatin1String(key), KroNullDate), KroNullDate) << key;
        EXPECT_EQ(again.ReadDateTime(QStringLiteral("S"), QLatin1String(key), KroNullDate), KroNullDate) << key;
    }
}

TEST(KroIniFile, ReadsLfFilesLegacyTimesQuotesAndFallsBackToDefaults) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("legacy.ini"));
    // The text has LF line ends, a comment line, spaces around "=", a quoted value with a trailing
    // space, a 12-hour time with PM, a comma decimal and a value that is not a number.
    WriteAll(path,
             "; comment\n[Details]\nName = \"River Run\" \nCount=12\nFlag=1\n"
             "When=10/27/2006 3:04:05 PM\nDay=4/1/1994\nComma=2,5\nBad=x\n");
    const TKroIniFile ini(path);
    // Section and key lookups ignore case, and the surrounding spaces and quotes are stripped from
    // the value.
    EXPECT_EQ(ini.ReadString(QStringLiteral("DETAILS"), QStringLiteral("name"), QString()),
              QStringLiteral("River Run"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Details"), QStringLiteral("Count"), 0), 12);
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("Details"), QStringLiteral("Flag"), false));
    // 3:04:05 PM is hour 15, and the time is added to the date as a fraction of a day.
    EXPECT_NEAR(ini.ReadDateTime(QStringLiteral("Details"), QStringLiteral("When"), 0),
                KroEncodeDate(2006, 10, 27) + (15 * 3600 + 4 * 60 + 5) / 86400.0, 1e-9);
    EXPECT_EQ(ini.ReadDate(QStringLiteral("Details"), QStringLiteral("Day"), 0), KroEncodeDate(1994, 4, 1));
    EXPECT_DOUBLE_EQ(ini.ReadFloat(QStringLiteral("Details"), QStringLiteral("Comma"), 0), 2.5);
    // Text that does not parse gives the caller's default for integers and dates alike.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Details"), QStringLiteral("Bad"), 7), 7);
    EXPECT_EQ(ini.ReadDate(QStringLiteral("Details"), QStringLiteral("Bad"), KroNullDate), KroNullDate);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Nope"), QStringLiteral("Name"), QStringLiteral("d")), QStringLiteral("d"));

    // Editing keeps the comment and rewrites the file with CR LF.
    TKroIniFile editable(path);
    editable.WriteInteger(QStringLiteral("Details"), QStringLiteral("Count"), 13);
    // The rewrite keeps the comment line and turns every line end into CR LF.
    EXPECT_TRUE(ReadAll(path).startsWith("; comment\r\n[Details]\r\nName="));
}

// Sections and keys are found through indexes that edits keep up to date: a
// repeated section is searched in file order, and removals shift the rest.
TEST(KroIniFile, RepeatedSectionsAndRemovalsKeepLookupsRight) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("r.ini"));
    // Holds two sections whose names differ only in case, plus a section name with a non-ASCII
    // capital letter.
    WriteAll(path, "[One]\nA=1\n[two]\nB=2\n[ONE]\nA=9\nC=3\n[\xc3\x84rger]\nK=v\n");
    TKroIniFile ini(path);
    const auto read = [&](const char* section, const char* key) {
        return ini.ReadString(QString::fromUtf8(section), QString::fromUtf8(key), QStringLiteral("-"));
    };
    EXPECT_EQ(read("one", "a"), QStringLiteral("1"));
    EXPECT_EQ(read("One", "C"), QStringLiteral("3")); // found in the second [ONE]
    // Case folding also covers non-ASCII letters, so "äRGER" finds [Ärger].
    EXPECT_EQ(read("\xc3\xa4RGER", "k"), QStringLiteral("v"));
    // ReadSection gathers keys from every matching section in file order, duplicates included.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("one")), (QStringList{"A", "A", "C"}));

    // DeleteKey removes A from both [One] and [ONE], so no A is left to find.
    ini.DeleteKey(QStringLiteral("ONE"), QStringLiteral("a"));
    EXPECT_EQ(read("one", "A"), QStringLiteral("-"));
    // EraseSection removes [two] with its key, and the lookup that follows still finds C in [ONE].
    ini.EraseSection(QStringLiteral("TWO"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("two")));
    EXPECT_EQ(read("one", "c"), QStringLiteral("3"));
    // A missing key is added to the first matching section, spelled as passed.
    ini.WriteString(QStringLiteral("one"), QStringLiteral("a"), QStringLiteral("4")); // into the first [One]
    // A section that no longer exists is appended at the end, spelled as passed.
    ini.WriteString(QStringLiteral("Two"), QStringLiteral("B"), QStringLiteral("5"));
    EXPECT_EQ(read("two", "b"), QStringLiteral("5"));
    // Sections are separated by a blank line, and the appended [Two] comes last.
    EXPECT_EQ(ReadAll(path),
              QByteArray("[One]\r\na=4\r\n\r\n[ONE]\r\nC=3\r\n\r\n[\xc3\x84rger]\r\nK=v\r\n\r\n"
                         "[Two]\r\nB=5\r\n"));
}

TEST(KroIniFile, UpdateScopeWritesOnceAndFailedWritesRaise) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("b.ini"));
    TKroIniFile ini(path);
    {
        // KroIniUpdate holds writes back: nothing reaches disk until the scope ends, and then the
        // file is written once.
        KroIniUpdate update(ini);
        ini.WriteInteger(QStringLiteral("S"), QStringLiteral("A"), 1);
        EXPECT_FALSE(QFile::exists(path));
    }
    EXPECT_EQ(ReadAll(path), QByteArray("[S]\r\nA=1\r\n"));

    TKroIniFile nowhere(folder.filePath(QStringLiteral("missing/folder/c.ini")));
    // A file whose folder is missing raises EKroBusinessRuleMessage on the write itself.
    EXPECT_THROW(nowhere.WriteInteger(QStringLiteral("S"), QStringLiteral("A"), 1), EKroBusinessRuleMessage);
}

// The digest an edit is later checked against is that of the text the
// settings came from: not of the file read again after another program saved
// it, and not of the old file while a commit group still holds the new text.
TEST(KroIniFile, TextDigestIsOfTheTextReadOrWrittenByThisObject) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.ini"));
    // With no file there is no text, so the digest is empty.
    EXPECT_TRUE(TKroIniFile(path).TextDigest().isEmpty()); // nothing to read

    WriteAll(path, "[S]\r\nKey=first\r\n");
    TKroIniFile ini(path);
    // The digest equals KroFileDigest of the file as it was read.
    EXPECT_EQ(ini.TextDigest(), KroFileDigest(path));
    const QByteArray asRead = ini.TextDigest();
    WriteAll(path, "[S]\r\nKey=other\r\n"); // another program saves
    // The object keeps the digest of what it read, even after the file changes on disk.
    EXPECT_EQ(ini.TextDigest(), asRead);
    EXPECT_NE(KroFileDigest(path), asRead);

    ini.WriteString(QStringLiteral("S"), QStringLiteral("Key"), QStringLiteral("mine"));
    // A write updates the digest to match the saved file.
    EXPECT_EQ(ini.TextDigest(), KroFileDigest(path));
    {
        KroFileCommitGroup group;
        ini.WriteString(QStringLiteral("S"), QStringLiteral("Key"), QStringLiteral("later"));
        // Inside a commit group the digest is of the pending text, while the file on disk still
        // holds "mine".
        EXPECT_EQ(ini.TextDigest(), KroBytesDigest("[S]\r\nKey=later\r\n"));
        group.Commit();
    }
    // After the commit, the file on disk matches the digest again.
    EXPECT_EQ(ini.TextDigest(), KroFileDigest(path));
}
