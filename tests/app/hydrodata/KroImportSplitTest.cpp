// Splitting multi-gauge files into temporary gauge files: blocks with comments
// between them, the real two-site RDB file, batch files and unsafe gauge numbers.
#include "KroImportTestSupport.h"

#include "core/KroErrors.h"
#include "hydrodata/KroImportSplit.h"
#include "hydrodata/KroImportUsgs.h"

#include <gtest/gtest.h>
#include <QDir>

namespace {

using import_test::FirstDate;
using import_test::LastDate;
using import_test::Scratch;

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ImportSplit, TwoGaugesWithCommentsBetweenTheirBlocks) {
    Scratch scratch;
    const QString source =
        scratch.Write(QStringLiteral("two.txt"),
                      "# Sites in this file include:\n#  USGS 01 A\n#  USGS 02 B\n"
                      "agency_cd\tsite_no\tdv_dt\tdv_va\tdv_cd\n"
                      "USGS\t01\t2000-01-01\t10\t\nUSGS\t01\t2000-01-02\t11\t\n"
                      "#\n# comment between the blocks\n"
                      "USGS\t02\t1999-12-31\t20\t\nUSGS\t02\t2000-01-01\t21\t\nUSGS\t02\t2000-01-02\t22\t\n");
    const QString folder = scratch.Path(QStringLiteral("HydroData"));
    QDir().mkpath(folder);
    QString firstGaugeFile;
    {
        const ImportGaugeFiles files = SplitUsgs(source, folder);
        ASSERT_EQ(files.Gauges(), (QStringList{"01", "02"}));
        firstGaugeFile = files.PathOf(QStringLiteral("01"));
        EXPECT_EQ(ReadAll(firstGaugeFile), QByteArray("USGS\t01\t2000-01-01\t10\t\r\nUSGS\t01\t2000-01-02\t11\t\r\n"));
        ImportedDays second;
        ImportUsgs(second, files.PathOf(QStringLiteral("02")), QStringLiteral("02"));
        EXPECT_EQ(second.Count(), 3u);
        EXPECT_EQ(FirstDate(second), "1999-12-31");
    }
    EXPECT_FALSE(QFile::exists(firstGaugeFile));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

TEST(ImportSplit, RealTwoSiteRdbFileGivesOneFilePerSiteWithItsHeader) {
    Scratch scratch;
    const ImportGaugeFiles files =
        SplitUsgsRdb(RealRecord("usgs-rdb-multisite-09070500-09071750-colorado.txt"), scratch.Folder());
    ASSERT_EQ(files.Gauges(), (QStringList{"09070500", "09071750"}));
    ImportedDays dotsero;
    bool provisional = false;
    ImportUsgsRdb(dotsero, files.PathOf(QStringLiteral("09070500")), QStringLiteral("09070500"), provisional);
    EXPECT_EQ(dotsero.Count(), 4018u);
    EXPECT_EQ(FirstDate(dotsero), "2000-01-01");
    EXPECT_EQ(LastDate(dotsero), "2010-12-31");
    EXPECT_FALSE(provisional);
    EXPECT_TRUE(ReadAll(files.PathOf(QStringLiteral("09071750"))).startsWith("agency_cd\tsite_no\tdatetime\t18636_"));
    ImportedDays glenwood; // temperature and conductance only
    EXPECT_THROW(
        ImportUsgsRdb(glenwood, files.PathOf(QStringLiteral("09071750")), QStringLiteral("09071750"), provisional),
        EImportException);
}

TEST(ImportSplit, GaugeNumbersThatCannotNameAFileStopTheSplitAndLeaveNothing) {
    Scratch scratch;
    const QString folder = scratch.Path(QStringLiteral("HydroData"));
    QDir().mkpath(folder);
    for (const char* gauge : {"../escape", "a/b", "a b", "..", "x.krb"}) {
        const QString source = scratch.Write(
            QStringLiteral("bad.txt"), QByteArray("USGS\t01\t2000-01-01\t1\t\nUSGS\t") + gauge + "\t2000-01-01\t1\t\n");
        try {
            SplitUsgs(source, folder);
            FAIL() << gauge;
        } catch (const EImportException& error) {
            EXPECT_EQ(error.Lines().value(1), QStringLiteral("Occurred on or near line # 2")) << gauge;
        }
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty()) << gauge;
        EXPECT_FALSE(QFile::exists(scratch.Path(QStringLiteral("escape.krt"))));
    }
}

TEST(ImportSplit, BatchFileReportsBadLinesByNumberAndSplitsTheGoodOnes) {
    Scratch scratch;
    const QString source = scratch.Write(QStringLiteral("batch.csv"),
                                         "BATCH\nG1,10/1/1950,5\nG1,10/2/1950,x\nG2,10/1/1950,7.25\n"
                                         "G2,10/2/1950,8\nG1,10/3/1950,6\n../up,10/4/1950,6\n");
    ImportReport report;
    const ImportGaugeFiles files = SplitGenericBatch(source, TKroMissingValue::Value999999, scratch.Folder(), report);
    ASSERT_EQ(files.Gauges(), (QStringList{"G1", "G2"}));
    const QStringList lines = report.Lines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Flow value not readable at line # 3"));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(" at line # 7")));
    EXPECT_EQ(ReadAll(files.PathOf(QStringLiteral("G2"))),
              QByteArray("USGS\tG2\t1950-10-01\t7.25\t\r\nUSGS\tG2\t1950-10-02\t8\t\r\n"));
    ImportedDays first;
    ImportUsgs(first, files.PathOf(QStringLiteral("G1")), QStringLiteral("G1"));
    EXPECT_EQ(first.Count(), 2u);
    EXPECT_EQ(LastDate(first), "1950-10-03");
}

} // namespace
