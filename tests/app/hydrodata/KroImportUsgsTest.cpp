// The two USGS importers on every real single-gauge file and on the rows the
// RDB rules pass over, and errors that stop an import at a named line.
#include "KroImportTestSupport.h"

#include "core/KroErrors.h"
#include "hydrodata/KroImportDetect.h"
#include "hydrodata/KroImportUsgs.h"

#include <gtest/gtest.h>

namespace {

using import_test::FirstDate;
using import_test::FixtureFile;
using import_test::LastDate;
using import_test::Scratch;

// A real record and what importing it must give: rdb picks the RDB importer over the older layout,
// and provisional is the flag the RDB importer must set.
struct RealFile {
    QString path;
    bool rdb;
    std::size_t days;
    const char* first;
    const char* last;
    bool provisional;
};

TEST(ImportUsgs, EveryRealSingleGaugeFileImportsItsDays) {
    const RealFile cases[] = {
        {FixtureFile("usgs-rdb-02177000-chattooga-example.txt"), true, 31, "2012-09-01", "2012-10-01", true},
        {RealRecord("usgs-rdb-09506000-verde-camp-verde.txt"), true, 11977, "1989-01-01", "2021-10-16", true},
        // 305 rows without discharge in 1947-1948
        {RealRecord("usgs-rdb-04174500-huron-ann-arbor-multiparam.txt"), true, 37213 - 305, "1914-01-01", "2015-11-19",
         true},
        // 12 067 rows without a value (the station was not operated for 33 years)
        {RealRecord("usgs-rdb-03062500-deckers-creek-gap.txt"), true, 26577 - 12067, "1946-03-03", "2018-12-06", true},
        {RealRecord("usgs-rdb-03451500-french-broad-multiparam.txt"), true, 4018, "2000-01-01", "2010-12-31", false},
        {RealRecord("usgs-rdb-08057000-trinity-dallas-zero-flow.txt"), true, 42190, "1903-10-01", "2019-04-04", true},
        {RealRecord("usgs-olddv-03451500-french-broad-1895-2000.txt"), false, 38351, "1895-10-01", "2000-09-30", false},
        // two days have an empty value
        {FixtureFile("usgs-olddv-03451500-french-broad-2000-edited-subset.txt"), false, 272, "2000-01-01", "2000-09-30",
         false},
    };
    for (const RealFile& c : cases) {
        ImportedDays days;
        bool provisional = false;
        // The empty gauge name imports a single-gauge RDB file whole.
        if (c.rdb)
            ImportUsgsRdb(days, c.path, QString(), provisional);
        else
            ImportUsgs(days, c.path);
        EXPECT_EQ(days.Count(), c.days) << c.path.toStdString();
        EXPECT_EQ(FirstDate(days), c.first) << c.path.toStdString();
        EXPECT_EQ(LastDate(days), c.last) << c.path.toStdString();
        EXPECT_EQ(provisional, c.provisional) << c.path.toStdString();
    }
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, so the following checks fail instead of the
    // test stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The record as other tools save it: without its "#" lines.
QByteArray WithoutCommentLines(const QString& path) {
    // The lines are split on LF alone; empty lines, including the piece after the final LF, are
    // dropped along with the # lines.
    QByteArray kept;
    for (const QByteArray& line : ReadAll(path).split('\n'))
        if (!line.startsWith('#') && !line.isEmpty()) kept += line + '\n';
    return kept;
}

TEST(ImportUsgs, RdbFilesWithoutTheirCommentLinesImportAsTheOriginals) {
    struct Case {
        const char* name;
        TKroImportKind kind;
    };
    const Case cases[] = {
        {"usgs-rdb-02177000-chattooga-example.txt", TKroImportKind::UsgsRdb},
        // discharge maximum, minimum and mean, then three gauge height columns
        {"usgs-rdb-03451500-french-broad-multiparam.txt", TKroImportKind::UsgsRdb},
        {"usgs-rdb-multisite-09070500-09071750-colorado.txt", TKroImportKind::UsgsRdbMultiGauge},
    };
    Scratch scratch;
    for (const Case& c : cases) {
        const QString original = RealRecord(c.name);
        const QString bare = scratch.Write(QLatin1String(c.name), WithoutCommentLines(original));
        ASSERT_TRUE(ReadAll(bare).startsWith("agency_cd\tsite_no\tdatetime\t")) << c.name;
        EXPECT_EQ(DetectImportKind(bare), c.kind) << c.name;
        // The multi-gauge record is only checked for its detected kind; single-gauge records are
        // also imported from both files and compared day by day.
        if (c.kind != TKroImportKind::UsgsRdb) continue;
        ImportedDays expected;
        ImportedDays days;
        bool provisional = false;
        ImportUsgsRdb(expected, original, QString(), provisional);
        ImportUsgsRdb(days, bare, QString(), provisional);
        // Exact equality on both day and flow, so dropping the comments must change no value.
        ASSERT_EQ(days.Count(), expected.Count()) << c.name;
        for (std::size_t i = 0; i < days.Count(); ++i) {
            EXPECT_EQ(days.Days()[i].day, expected.Days()[i].day) << c.name << " " << i;
            EXPECT_EQ(days.Days()[i].flow, expected.Days()[i].flow) << c.name << " " << i;
        }
    }
}

TEST(ImportUsgs, ATornRdbRowStopsTheImportNamingItsLine) {
    const QByteArray record = ReadAll(RealRecord("usgs-rdb-09506000-verde-camp-verde.txt"));
    // Cut inside row 1990-01-02 (line 397 of the file): after its date, or inside its value.
    const qsizetype row = record.indexOf("USGS\t09506000\t1990-01-02");
    ASSERT_GT(row, 0);
    Scratch scratch;
    for (const int kept : {24, 27}) {
        const QString torn = scratch.Write(QStringLiteral("torn%1.txt").arg(kept), record.left(row + kept));
        ImportedDays days;
        bool provisional = false;
        try {
            ImportUsgsRdb(days, torn, QString(), provisional);
            ADD_FAILURE() << "a torn row was imported";
        } catch (const EImportException& error) {
            // The error holds the message, the line it occurred near, and a third entry.
            ASSERT_EQ(error.Lines().size(), 3);
            EXPECT_TRUE(error.Lines()[0].contains(QStringLiteral("cut short"))) << error.Text().toStdString();
            EXPECT_EQ(error.Lines()[1],
                      QStringLiteral("Occurred on or near line # %1").arg(record.left(row).count('\n') + 1));
        }
    }
}

TEST(ImportUsgs, RdbTakesTheMeanDischargeColumnAndItsValues) {
    ImportedDays trinity; // mean discharge is the third value column
    bool provisional = false;
    ImportUsgsRdb(trinity, RealRecord("usgs-rdb-08057000-trinity-dallas-zero-flow.txt"), QString(), provisional);
    EXPECT_DOUBLE_EQ(trinity.Days().front().flow, 910.0);
    std::size_t zeroDays = 0;
    // Adding the bool counts the days whose mean flow is exactly zero.
    for (const ImportedDay& day : trinity.Days()) zeroDays += day.flow == 0.0;
    EXPECT_EQ(zeroDays, 1068u);
}

TEST(ImportUsgs, RdbRowsWithoutAPlainNumberArePassedOverAndPMarksProvisional) {
    Scratch scratch;
    const QByteArray rdb =
        "# Data for the following 1 site(s) are contained in this file\n"
        "agency_cd\tsite_no\tdatetime\t01_00060_00003\t01_00060_00003_cd\n"
        "5s\t15s\t20d\t14n\t10s\n"
        "USGS\t01\t2000-01-01\t10\tA\n"
        "USGS\t01\t2000-01-02\tIce\tA\n"
        "USGS\t01\t2000-01-03\t\t\n"
        "USGS\t01\t2000-01-04\t-5\tA\n"
        "USGS\t01\t2000-01-05\t12.5\tA:e\n";
    ImportedDays days;
    bool provisional = false;
    ImportUsgsRdb(days, scratch.Write(QStringLiteral("a.txt"), rdb), QString(), provisional);
    // Of the five rows only 10 and 12.5 are kept: Ice is not a number, the empty value is passed
    // over and so is -5.
    ASSERT_EQ(days.Count(), 2u);
    EXPECT_DOUBLE_EQ(days.Days()[1].flow, 12.5);
    // The codes A and A:e carry no P, so nothing is marked provisional.
    EXPECT_FALSE(provisional);

    // P alone, a lower-case p before another code, and P after A each mark the import provisional.
    for (const char* code : {"P", "p:e", "A:P"}) {
        ImportedDays more;
        bool flagged = false;
        const QByteArray withCode = rdb + "USGS\t01\t2000-01-06\t13\t" + code + "\n";
        ImportUsgsRdb(more, scratch.Write(QStringLiteral("b.txt"), withCode), QString(), flagged);
        EXPECT_TRUE(flagged) << code;
    }
}

TEST(ImportUsgs, AnUnreadableLineStopsTheImportNamingItAndKeepsTheDaysBefore) {
    Scratch scratch;
    const QString path = scratch.Write(QStringLiteral("o.txt"),
                                       "#\nUSGS\t01\t2001-02-27\t5\t\nUSGS\t01\t2001-02-28\t6\t\n"
                                       "USGS\t01\t2001-02-30\t7\t\nUSGS\t01\t2001-03-01\t8\t\n");
    ImportedDays days;
    try {
        ImportUsgs(days, path);
        FAIL();
    } catch (const EImportException& error) {
        ASSERT_EQ(error.Lines().size(), 3);
        EXPECT_EQ(error.Lines()[1], QStringLiteral("Occurred on or near line # 4"));
        EXPECT_EQ(error.Lines()[2], QStringLiteral("Line reads: USGS\t01\t2001-02-30\t7\t"));
    }
    // The two days before the bad line are kept, and the 2001-03-01 day after it is never read.
    EXPECT_EQ(days.Count(), 2u);

    const QString badFlow = scratch.Write(QStringLiteral("f.txt"), "USGS\t01\t2001-02-27\t5x\t\n");
    // A flow with letters after its digits is not a number and stops the import too.
    EXPECT_THROW(ImportUsgs(days, badFlow), EImportException);
}

TEST(ImportUsgs, AGaugeReadsOnlyItsOwnBlock) {
    Scratch scratch;
    const QString path = scratch.Write(QStringLiteral("g.txt"),
                                       "USGS\t012\t2001-01-01\t1\t\nUSGS\t01\t2001-01-01\t2\t\n"
                                       "USGS\t01\t2001-01-02\t3\t\nUSGS\t02\t2001-01-03\t4\t\n"
                                       "USGS\t01\t2001-01-04\t5\t\n");
    ImportedDays days;
    ImportUsgs(days, path, QStringLiteral("01"));
    // Gauge 01 matches neither 012 nor 02, and its row after gauge 02 is not taken: only the two
    // rows of its first block are read.
    ASSERT_EQ(days.Count(), 2u);
    // The first kept day is the 01 row with flow 2, so the 012 row with flow 1 was not matched.
    EXPECT_DOUBLE_EQ(days.Days()[0].flow, 2.0);
}

TEST(ImportUsgs, RdbWithoutAMeanDischargeColumnIsAnImportError) {
    Scratch scratch;
    const QString path = scratch.Write(QStringLiteral("t.txt"),
                                       "agency_cd\tsite_no\tdatetime\t18636_00010_00001\t18636_00010_00001_cd\n"
                                       "5s\t15s\t20d\t14n\t10s\nUSGS\t09071750\t2000-01-01\t0.1\tA\n");
    ImportedDays days;
    bool provisional = false;
    // The only value column is temperature, so the RDB import finds no mean discharge to read.
    EXPECT_THROW(ImportUsgsRdb(days, path, QString(), provisional), EImportException);
    // The failure comes before any day is added.
    EXPECT_TRUE(days.Empty());
}

} // namespace
