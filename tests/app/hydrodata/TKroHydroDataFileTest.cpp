// The data file: binary and ini round trips, extremes, lazy loading, lookup, merge.
#include <gtest/gtest.h>

#include "../support/ScriptedPrompter.h"
#include "core/KroDirectories.h"
#include "core/KroErrors.h"
#include "core/TKroIniFile.h"
#include "hydrodata/TKroHydroDataFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <limits>

namespace {
// Each test gets a fresh temporary folder holding a working directory, so data files written by
// one test are never seen by another.
class KroHydroDataFileTest : public ::testing::Test {
protected:
    // The working directory is built over the temporary folder and loaded before any test asks it
    // for its HydroData directory.
    void SetUp() override {
        working = new TKroWorkingDirectory(nullptr, folder.path());
        working->Load();
    }
    // Only the working directory is freed here; each test deletes the data files it made.
    void TearDown() override { delete working; }

    // Makes an unsaved data file in the HydroData directory, with its table open and the records
    // appended in the given order. A repeated date in records fails the test, because AppendRecord
    // refuses duplicates. The caller owns the returned file and must delete it.
    TKroHydroDataFile* NewFile(const QString& name, const std::vector<std::pair<int, double>>& records) {
        auto* file = new TKroHydroDataFile(working->HydroDataDirectory());
        file->SetFileName(name);
        file->OpenTable();
        for (const auto& [date, flow] : records) EXPECT_TRUE(file->AppendRecord(date, flow));
        return file;
    }
    // Copies the records as (date, flow) pairs in the order Records() returns them, so a whole
    // table can be compared with one EXPECT_EQ.
    static std::vector<std::pair<int, double>> Snapshot(const TKroHydroDataFile& file) {
        std::vector<std::pair<int, double>> records;
        for (const KroFlowRecord& r : file.Records()) records.emplace_back(r.FlowDate, r.FlowRate);
        return records;
    }

    QTemporaryDir folder;
    TKroWorkingDirectory* working = nullptr;
};
} // namespace

// The expected sizes show the date width is chosen per file. Short's highest date is 65535, so it
// takes 2 + 8 = 10 bytes a record, 30 in all. After holds 65536 and Before an 1899 date, so every
// record needs 4 + 8 = 12 bytes, 24 for two.
TEST_F(KroHydroDataFileTest, ShortAndLongDateFilesReadBackIdentically) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, double>> records;
        qint64 bytesPerRecord;
    };
    const std::vector<Case> cases = {
        {"Short.krb", {{KroEncodeDate(1950, 1, 1), 12.5}, {KroEncodeDate(1950, 1, 2), 0}, {65535, 3.25}}, 10},
        {"Before.krb", {{KroEncodeDate(1899, 12, 29), 1}, {KroEncodeDate(1950, 1, 2), 2}}, 12},
        {"After.krb", {{KroEncodeDate(2000, 1, 1), 1}, {65536, 2}}, 12},
    };
    for (const Case& c : cases) {
        TKroHydroDataFile* file = NewFile(QLatin1String(c.name), c.records);
        file->Save();
        EXPECT_EQ(QFileInfo(file->FilePath()).size(), c.bytesPerRecord * static_cast<qint64>(c.records.size()))
            << c.name;
        // The written object is freed before reloading, so FindOrLoad has to read the file from
        // disk.
        delete file;

        // Read back with the ini, and again after the ini was deleted (rebuilt).
        for (bool deleteIni : {false, true}) {
            // The companion ini sits in HydroData under the data file's name with its
            // four-character ".krb" ending replaced, e.g. Short.krb becomes Short.ini.
            if (deleteIni)
                QFile::remove(
                    folder.filePath(QStringLiteral("HydroData/") + QLatin1String(c.name).chopped(4) + ".ini"));
            TKroHydroDataFile* loaded = TKroHydroDataFile::FindOrLoad(QLatin1String(c.name), working);
            // With the ini present, FindOrLoad may read only the ini and leave the table closed.
            // Without it, the records have to be read to rebuild the ini, so the table must come
            // back open.
            EXPECT_TRUE(loaded->TableIsOpen() || !deleteIni);
            // A lazily loaded file is opened and loaded here, so both passes compare the full
            // table.
            if (!loaded->TableIsOpen()) {
                loaded->OpenTable();
                loaded->Load();
            }
            EXPECT_EQ(Snapshot(*loaded), c.records) << c.name << " ini deleted: " << deleteIni;
            EXPECT_EQ(loaded->LowestDate, c.records.front().first);
            // A freshly loaded file counts as unmodified, even one whose ini was just rebuilt.
            EXPECT_FALSE(loaded->Modified());
            delete loaded;
        }
        // The ini rebuilt in the second pass must record the last record's date as HighestDate,
        // e.g. 65535 for Short.
        const TKroIniFile rebuilt(
            folder.filePath(QStringLiteral("HydroData/") + QLatin1String(c.name).chopped(4) + ".ini"));
        EXPECT_EQ(rebuilt.ReadDate(QStringLiteral("HydroData"), QStringLiteral("HighestDate"), 0),
                  c.records.back().first);
    }
}

// The saved bytes are compared with fixed hex, so any change of byte order or field width in Save
// shows up. Two.krb keeps the 2-byte date because 40000 fits, while the date -1 in Four.krb forces
// 4-byte dates on both of its records.
TEST_F(KroHydroDataFileTest, BinaryLayoutIsLittleEndianDateThenDouble) {
    // 40000 = 7 July 2009 as 2 bytes, 12.5; then the same with a date before 1900 in 4 bytes.
    const QByteArray shortRecord = QByteArray::fromHex(
        "409c"
        "0000000000002940");
    const QByteArray longRecords = QByteArray::fromHex(
        "ffffffff"
        "0000000000002940"
        "409c0000"
        "000000000000f0bf");
    struct Case {
        const char* name;
        QByteArray bytes;
        std::vector<std::pair<int, double>> records;
    };
    for (const Case& c :
         {Case{"Two.krb", shortRecord, {{40000, 12.5}}}, Case{"Four.krb", longRecords, {{-1, 12.5}, {40000, -1}}}}) {
        TKroHydroDataFile* written = NewFile(QLatin1String(c.name), c.records);
        written->Save();
        QFile file(written->FilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // readAll compares the whole file, so extra or missing trailing bytes fail too.
        EXPECT_EQ(file.readAll(), c.bytes) << c.name;
        delete written;
    }
}

namespace {
// Raw 4-byte-date records.
QByteArray LongDateRecords(const std::vector<qint32>& dates) {
    QByteArray bytes;
    for (const qint32 date : dates) {
        // Each record is 12 bytes: the date as a little-endian qint32 at offset 0, then the flow
        // 1.5 as a little-endian double at offset 4. This matches the 4-byte layout checked above.
        char record[12];
        qToLittleEndian<qint32>(date, record);
        qToLittleEndian<double>(1.5, record + 4);
        bytes.append(record, 12);
    }
    return bytes;
}
} // namespace

// Each case writes a raw 4-byte-date file with one date outside the accepted range among valid
// neighbours. The load must fail with a message naming the file, the offending date as text and
// the allowed span.
TEST_F(KroHydroDataFileTest, RecordsOutsideTheCalendarRangeAreRefusedNamingFileAndDate) {
    struct Case {
        std::vector<qint32> dates;
        const char* date;
    };
    // Neighbours more than 2^31 days apart, year 1 (water year 1 would begin in year 0), after 9999.
    const Case cases[] = {
        {{std::numeric_limits<qint32>::min(), 40000, std::numeric_limits<qint32>::max()}, "-5877711-06-20"},
        {{KroFirstRecordDay - 1, KroFirstRecordDay}, "0001-12-31"},
        {{40000, KroLastRecordDay + 1}, "10000-01-01"},
    };
    for (const Case& c : cases) {
        // The file is truncated and rewritten on every pass, so no bytes of the previous case
        // remain.
        QFile raw(folder.filePath(QStringLiteral("HydroData/Far.krb")));
        ASSERT_TRUE(raw.open(QIODevice::WriteOnly | QIODevice::Truncate));
        raw.write(LongDateRecords(c.dates));
        raw.close();
        // Removing the ini makes FindOrLoad read the records, where the range check happens,
        // instead of stopping at the ini.
        QFile::remove(folder.filePath(QStringLiteral("HydroData/Far.ini")));
        try {
            // If loading succeeds, the object is freed and the case is recorded as a failure,
            // naming the date that should have been refused.
            delete TKroHydroDataFile::FindOrLoad(QStringLiteral("Far.krb"), working);
            ADD_FAILURE() << c.date;
        } catch (const EKroBusinessRuleMessage& error) {
            const QString text = QString::fromUtf8(error.what());
            EXPECT_TRUE(text.contains(QStringLiteral("Far.krb"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QLatin1String(c.date))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("0002-01-01 to 9999-12-31"))) << text.toStdString();
        }
    }
}

TEST_F(KroHydroDataFileTest, RecordsOfAnotherToolInAnyOrderLoadSortedKeepingTheFirstOfEqualDates) {
    QFile raw(folder.filePath(QStringLiteral("HydroData/Mixed.krb")));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    // Dates -5, -7 and -6 are out of order. The extra -7 appended next has its 8 flow bytes,
    // offsets 4 to 11 of that record, zeroed.
    QByteArray bytes = LongDateRecords({-5, -7, -6});
    bytes += LongDateRecords({-7}).replace(4, 8, QByteArray(8, '\0')); // a second -7 with flow 0
    raw.write(bytes);
    raw.close();
    // The ini's dates say the records have 4-byte dates.
    QFile ini(folder.filePath(QStringLiteral("HydroData/Mixed.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[HydroData]\r\nLowestDate=12/23/1899\r\nHighestDate=12/25/1899\r\n");
    ini.close();
    TKroHydroDataFile* loaded = TKroHydroDataFile::FindOrLoad(QStringLiteral("Mixed.krb"), working);
    if (!loaded->TableIsOpen()) {
        loaded->OpenTable();
        loaded->Load();
    }
    // Loading sorts by date and keeps the first -7 read, whose flow is 1.5, dropping the later
    // zero-flow duplicate: four records go in, three come out.
    EXPECT_EQ(Snapshot(*loaded), (std::vector<std::pair<int, double>>{{-7, 1.5}, {-6, 1.5}, {-5, 1.5}}));
    delete loaded;
}

TEST_F(KroHydroDataFileTest, IniFlowExtremesNoRecordCouldHaveSetAreUnknownAndRecomputed) {
    TKroHydroDataFile* file = NewFile(QStringLiteral("Edited.krb"), {{40000, 5}, {40001, 7}});
    file->Save();
    delete file;
    TKroIniFile ini(folder.filePath(QStringLiteral("HydroData/Edited.ini")));
    // -1e300 lies far beyond the float range the extremes are compared in, and nan is no number,
    // so neither could be a real record's flow. Loading treats both as unknown and recomputes 5
    // and 7 from the two records.
    ini.WriteString(QStringLiteral("HydroData"), QStringLiteral("LowestFlowRate"), QStringLiteral("-1e300"));
    ini.WriteString(QStringLiteral("HydroData"), QStringLiteral("HighestFlowRate"), QStringLiteral("nan"));
    TKroHydroDataFile* loaded = TKroHydroDataFile::FindOrLoad(QStringLiteral("Edited.krb"), working);
    EXPECT_EQ(loaded->LowestFlowRate, 5.0f);
    EXPECT_EQ(loaded->HighestFlowRate, 7.0f);
    delete loaded;
}

TEST_F(KroHydroDataFileTest, LazyLoadReadsOnlyTheIniUntilTheTableIsOpen) {
    TKroHydroDataFile* file = NewFile(QStringLiteral("Lazy.krb"), {{40000, 5}, {40001, 7}});
    file->SetFlowRateUnits(TKroFlowUnits::Cms);
    file->Save();
    const KroDateTime stamp = file->LastEditedDateTime;
    delete file;

    // The lookup ignores letter case: "LAZY.krb" finds the file saved as Lazy.krb, and "lazy.KRB"
    // below returns the same object.
    TKroHydroDataFile* lazy = TKroHydroDataFile::FindOrLoad(QStringLiteral("LAZY.krb"), working);
    EXPECT_FALSE(lazy->TableIsOpen());
    // With the table closed, RecordCount is 0, yet the units, highest flow and edit time are
    // already filled from the ini.
    EXPECT_EQ(lazy->RecordCount(), 0);
    EXPECT_EQ(lazy->FlowRateUnits(), TKroFlowUnits::Cms);
    EXPECT_EQ(lazy->HighestFlowRate, 7.0f);
    // LastEditedDateTime counts in days, so 1.0 / 86400 is a tolerance of one second.
    EXPECT_NEAR(lazy->LastEditedDateTime, stamp, 1.0 / 86400);
    EXPECT_EQ(TKroHydroDataFile::FindOrLoad(QStringLiteral("lazy.KRB"), working), lazy); // shared object
    lazy->OpenTable();
    lazy->Load();
    EXPECT_EQ(lazy->RecordCount(), 2);

    // An empty name is refused with the same exception type as a missing file.
    EXPECT_THROW(TKroHydroDataFile::FindOrLoad(QString(), working), EKroBusinessRuleMessage);
    // Comparing the child count from before the failed lookup shows that the object made for
    // Gone.krb is removed again.
    const int before = working->HydroDataDirectory()->Children().Count();
    QFile::remove(lazy->FilePath());
    QFile::remove(lazy->IniPath());
    try {
        TKroHydroDataFile::FindOrLoad(QStringLiteral("Gone.krb"), working);
        FAIL() << "a missing file loads";
    } catch (const EKroBusinessRuleMessage& error) {
        EXPECT_TRUE(error.Text().startsWith(QStringLiteral("Hydro Data File not found on disk in ")));
    }
    EXPECT_EQ(working->HydroDataDirectory()->Children().Count(), before); // the failed object is freed

    // A table opened for a load that fails is closed again, so the next load tries again.
    lazy->CloseTable();
    // Both files were removed above, so this Load fails. It must leave the table closed, so a
    // later OpenTable and Load start over.
    lazy->OpenTable();
    EXPECT_THROW(lazy->Load(), EKroBusinessRuleMessage);
    EXPECT_FALSE(lazy->TableIsOpen());
}

TEST_F(KroHydroDataFileTest, PostingKeepsUniqueDatesExtremesAndOrders) {
    // The four dates are appended out of order, and 999999 and -999999 serve as marker flows.
    TKroHydroDataFile* file = NewFile(QStringLiteral("Posts.krb"), {{100, 5}, {98, 9}, {99, 999999}, {97, -999999}});
    // The refused append leaves (98, 9) as it was, while the earlier appends have already marked
    // the file modified.
    EXPECT_FALSE(file->AppendRecord(98, 1)); // a date already present is refused
    EXPECT_TRUE(file->Modified());
    // The date extremes cover all four records, 97 to 100, even those carrying marker flows.
    EXPECT_EQ(file->LowestDate, 97);
    EXPECT_EQ(file->HighestDate, 100);
    EXPECT_EQ(file->LowestFlowRate, 5.0f); // the markers leave the flow extremes alone
    EXPECT_EQ(file->HighestFlowRate, 9.0f);
    // Unlike AppendRecord, PostRecord overwrites the flow of an existing date: 98 goes from 9 to
    // 2.
    file->PostRecord(98, 2);
    EXPECT_EQ(file->FindRecord(98)->FlowRate, 2);
    // Ordered by ascending flow: 97 with -999999 comes first, then 98 with 2, ahead of 100's 5 and
    // 99's 999999.
    const auto byFlow = file->RecordsInOrder(KroDatasetIndex::KroDatasetIndexFlowRate);
    EXPECT_EQ(byFlow.front().FlowDate, 97);
    EXPECT_EQ(byFlow[1].FlowDate, 98);
    const auto byJulian = file->RecordsInOrder(KroDatasetIndex::KroDatasetIndexJulian);
    EXPECT_EQ(byJulian.front().Julian, JulianDay(97));
    // RecomputeExtremes rebuilds the extremes from what is left. The only non-marker flow
    // remaining is 100's 5, so HighestFlowRate falls from 9 to 5.
    file->DeleteRecord(98);
    file->RecomputeExtremes();
    EXPECT_EQ(file->HighestFlowRate, 5.0f);
    delete file;
}

TEST_F(KroHydroDataFileTest, SaveReplacesTheOldFileOnlyWhenTheNewOneIsComplete) {
    TKroHydroDataFile* file = NewFile(QStringLiteral("Safe.krb"), {{40000, 1}});
    file->Save();
    file->AppendRecord(40001, 2);
    // A folder in the way of the temporary file makes the write fail.
    QFile::setPermissions(QFileInfo(file->FilePath()).absolutePath(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(folder.filePath(QStringLiteral("HydroData/probe")));
    // Leaving the folder readable and searchable but not writable makes creating any file in it
    // fail. Permission bits do not stop the superuser, so the probe detects that case and the
    // failure check is skipped.
    const bool canStillWrite = probe.open(QIODevice::WriteOnly); // as the superuser
    probe.remove();
    if (!canStillWrite) {
        EXPECT_THROW(file->Save(), EKroBusinessRuleMessage);
        // 10 bytes is the single short-date record saved before the append, so the failed save
        // left the old file in place.
        EXPECT_EQ(QFileInfo(file->FilePath()).size(), 10); // the old record survives
    }
    // Write permission is restored so the same object can then save successfully.
    QFile::setPermissions(QFileInfo(file->FilePath()).absolutePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    file->Save();
    // Two short-date records of 10 bytes each make 20. A successful save also clears Modified and
    // IsNew.
    EXPECT_EQ(QFileInfo(file->FilePath()).size(), 20);
    EXPECT_FALSE(file->Modified());
    EXPECT_FALSE(file->IsNew);
    delete file;
}

TEST_F(KroHydroDataFileTest, MergedSeriesShiftsPostDatesAndConvertsUnits) {
    TKroHydroDataFile* pre = NewFile(QStringLiteral("Pre.krb"), {{30000, 1}, {30001, 2}});
    TKroHydroDataFile* post = NewFile(QStringLiteral("Post.krb"), {{40000, 1}});
    post->SetFlowRateUnits(TKroFlowUnits::Cms);
    // The merged series is a new in-memory file named "temp" in Cfs. Pre's flow 2 stays 2, while
    // post's date is shifted forward by 146097 days and its 1 m³/s becomes about 35.3146667 ft³/s.
    TKroHydroDataFile* merged = TKroHydroDataFile::MergeForTwoPeriods(*pre, *post, TKroFlowUnits::Cfs);
    EXPECT_EQ(merged->FileName(), QStringLiteral("temp"));
    EXPECT_TRUE(merged->IsNew);
    ASSERT_EQ(merged->RecordCount(), 3);
    EXPECT_EQ(merged->Records()[2].FlowDate, 40000 + 146097);
    EXPECT_NEAR(merged->Records()[2].FlowRate, 35.3146667, 1e-6);
    EXPECT_EQ(merged->Records()[1].FlowRate, 2);

    // A user's "temp.krb" keeps its companion ini when the merged series is discarded.
    TKroHydroDataFile* userTemp = NewFile(QStringLiteral("temp.krb"), {{1, 1}});
    // The user's own temp.krb and its ini are saved in the same folder the merged series would
    // use.
    userTemp->Save();
    // Deleting the merged "temp" files must leave the ini of the user's saved temp.krb in place.
    merged->DeleteFiles();
    EXPECT_TRUE(QFile::exists(userTemp->IniPath()));
    delete merged;
    delete userTemp;
    delete pre;
    delete post;
}
