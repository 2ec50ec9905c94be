// kro import and kro data list end to end: every real record, the options that
// answer the import's questions, files of several gauges and refused input.
#include "KroCliWorkdir.h"

#include "../support/TestFixture.h"

#include <gtest/gtest.h>

namespace {

// Joins names one per line with a trailing newline, as kro prints them; {"a", "b"} becomes
// "a\nb\n".
QString Lines(const QStringList& lines) { return lines.join(QLatin1Char('\n')) + QLatin1Char('\n'); }

// A table of an older release: a row of water years 1950 and 1951, then 366 rows.
QByteArray DatTable() {
    // Two water years of 365 days make the 730 days listed for "old" below, so not every one of
    // the 366 rows becomes a day.
    QByteArray table = "1950 1951\n";
    for (int day = 1; day <= 366; ++day) table += "5 6\n";
    return table;
}

// All the records are imported into one working directory, so the final list also checks that no
// import overwrote another.
TEST(KroImportCommand, ImportsEveryRealRecordAndListsItsDays) {
    const KroCliWorkdir work;
    struct Case {
        const char* file;
        QStringList options;
        QStringList saved;
    };
    // For kinds of file that do not state a missing-day marker or units, these options give them;
    // the list ends at "--units" so that each case appends its own unit.
    const QStringList generic{QStringLiteral("--missing"), QStringLiteral("999999"), QStringLiteral("--units")};
    // USGS RDB records are saved under their site number, the old daily-value files under the
    // given --name, and the rest under their file's base name unless --name is given.
    const Case cases[] = {
        {"usgs-rdb-02177000-chattooga-example.txt", {}, {"02177000"}},
        {"usgs-rdb-09506000-verde-camp-verde.txt", {}, {"09506000"}},
        {"usgs-rdb-04174500-huron-ann-arbor-multiparam.txt", {}, {"04174500"}},
        {"usgs-rdb-03062500-deckers-creek-gap.txt", {}, {"03062500"}},
        {"usgs-rdb-03451500-french-broad-multiparam.txt", {}, {"03451500"}},
        {"usgs-rdb-multisite-09070500-09071750-colorado.txt", {}, {"09070500"}},
        {"usgs-olddv-03451500-french-broad-1895-2000.txt", {"--name", "French Broad 1895"}, {"French Broad 1895"}},
        {"usgs-olddv-03451500-french-broad-2000-edited-subset.txt",
         {"--name", "french-broad-2000"},
         {"french-broad-2000"}},
        {"twocol-01491000-choptank-cms.txt", generic + QStringList{"cms"}, {"twocol-01491000-choptank-cms"}},
        {"csv-02087500-neuse-clayton-falls-lake.csv",
         generic + QStringList{"cfs"},
         {"csv-02087500-neuse-clayton-falls-lake"}},
        {"usgs-rdb-08057000-trinity-dallas-zero-flow.txt", {}, {"08057000"}},
        {"csv-07141220-arkansas-larned-intermittent.csv", generic + QStringList{"cfs", "--name", "Larned"}, {"Larned"}},
    };
    // A successful import prints each saved name on its own line and nothing else on standard
    // output.
    for (const Case& c : cases) {
        const KroProgramResult result = work.Kro(QStringList{QStringLiteral("import"), RealRecord(c.file)} + c.options);
        EXPECT_EQ(result.status, 0) << c.file << ": " << result.err.toStdString();
        EXPECT_EQ(result.out, Lines(c.saved)) << c.file;
    }
    const KroProgramResult list = work.Kro({QStringLiteral("data"), QStringLiteral("list")});
    EXPECT_EQ(list.status, 0) << list.err.toStdString();
    // Columns are name, first day, last day, day count and units, sorted without regard to case,
    // so "csv-…" comes before "French Broad 1895" and "Larned". Water years 2000..2011 give twelve
    // years of 365 days plus the three leap days of 2000, 2004 and 2008, which is 4383. The
    // french-broad-2000 span of 274 days is listed as 272.
    EXPECT_EQ(list.out.toStdString(),
              Lines({
                        "02177000\t2012-09-01\t2012-10-01\t31\tcfs",
                        "03062500\t1946-03-03\t2018-12-06\t14510\tcfs",
                        "03451500\t2000-01-01\t2010-12-31\t4018\tcfs",
                        "04174500\t1914-01-01\t2015-11-19\t36908\tcfs",
                        "08057000\t1903-10-01\t2019-04-04\t42190\tcfs",
                        "09070500\t2000-01-01\t2010-12-31\t4018\tcfs",
                        "09506000\t1989-01-01\t2021-10-16\t11977\tcfs",
                        "csv-02087500-neuse-clayton-falls-lake\t1930-10-01\t2017-09-03\t31750\tcfs",
                        "French Broad 1895\t1895-10-01\t2000-09-30\t38351\tcfs",
                        "french-broad-2000\t2000-01-01\t2000-09-30\t272\tcfs",
                        "Larned\t1998-10-01\t2021-09-30\t8401\tcfs",
                        "twocol-01491000-choptank-cms\t1999-10-01\t2011-09-30\t4383\tcms",
                    })
                  .toStdString());
}

// These notices go to standard error and leave the status at 0; the several-gauge file still saves
// the gauge it can read.
TEST(KroImportCommand, ProvisionalDataAndGaugesWithoutDischargeAreReportedOnStandardError) {
    const KroCliWorkdir work;
    const KroProgramResult provisional =
        work.Kro({QStringLiteral("import"), RealRecord("usgs-rdb-02177000-chattooga-example.txt")});
    EXPECT_EQ(provisional.status, 0);
    EXPECT_TRUE(provisional.err.contains(QStringLiteral("provisional data"))) << provisional.err.toStdString();
    const KroProgramResult colorado =
        work.Kro({QStringLiteral("import"), RealRecord("usgs-rdb-multisite-09070500-09071750-colorado.txt")});
    EXPECT_EQ(colorado.status, 0);
    EXPECT_EQ(colorado.out, QStringLiteral("09070500\n"));
    EXPECT_TRUE(colorado.err.contains(QStringLiteral("Gauge 09071750 was not imported"))) << colorado.err.toStdString();
}

// Reads the record from the examples folder rather than the test data folder.
TEST(KroImportCommand, NeuseExampleImportsEveryDay) {
    const KroCliWorkdir work;
    const KroProgramResult result = work.Kro(
        {QStringLiteral("import"), QStringLiteral(KRO_EXAMPLES_DIR "/neuse-clayton/neuse-clayton-02087500.csv"),
         QStringLiteral("--missing"), QStringLiteral("999999"), QStringLiteral("--units"), QStringLiteral("cfs"),
         QStringLiteral("--name"), QStringLiteral("Neuse Clayton")});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QStringLiteral("Neuse Clayton\n"));
    // The header line names the columns: no line is reported.
    EXPECT_FALSE(result.err.contains(QStringLiteral("line #"))) << result.err.toStdString();
    const KroProgramResult show =
        work.Kro({QStringLiteral("data"), QStringLiteral("show"), QStringLiteral("neuse clayton")});
    EXPECT_EQ(show.status, 0) << show.err.toStdString();
    // The day count matches the one that data list gives for the same record imported from the
    // test data.
    EXPECT_TRUE(show.out.contains(QStringLiteral("days: 31750\n")));
    EXPECT_TRUE(show.out.contains(QStringLiteral("missing days: 0\n")));
    EXPECT_TRUE(show.out.contains(QStringLiteral("lowest flow: 45\n")));
    EXPECT_TRUE(show.out.contains(QStringLiteral("highest flow: 22500\n"))) << show.out.toStdString();
}

TEST(KroImportCommand, QuestionsOfTheFileKindAreAnsweredByOptionsOrNamedWhenAbsent) {
    const KroCliWorkdir work;
    // The generic file's five rows hold both candidate markers, -1 and 999999, so each --missing
    // choice changes how many days are kept.
    const QString dat = work.Write(QStringLiteral("old.dat"), DatTable());
    const QString generic =
        work.Write(QStringLiteral("flows.csv"),
                   "date,flow\n10/1/2000,5\n10/2/2000,-1\n10/3/2000,999999\n10/4/2000,7\n10/5/2000,8\n");
    struct Case {
        QStringList arguments;
        int status;
        QStringList named; // options the error must name
        QStringList notNamed; // options it must not name
    };
    // Without an answer the import stops with status 2 and names exactly the options still
    // missing; with every answer given, and a --name, it succeeds.
    const Case cases[] = {
        {{"import", dat}, 2, {"--first-date"}, {}},
        {{"import", generic}, 2, {"--missing", "--units"}, {}},
        {{"import", generic, "--missing", "-1"}, 2, {"--units"}, {"--missing"}},
        {{"import", generic, "--units", "cms"}, 2, {"--missing"}, {"--units"}},
        {{"import", dat, "--first-date", "1949-10-01", "--name", "old"}, 0, {}, {}},
        {{"import", generic, "--missing", "-1", "--units", "cms", "--name", "minus one"}, 0, {}, {}},
        {{"import", generic, "--missing=all", "--units", "cfs", "--name", "all"}, 0, {}, {}},
        {{"import", generic, "--missing", "999999", "--units", "cfs", "--name", "nines"}, 0, {}, {}},
    };
    for (const Case& c : cases) {
        const KroProgramResult result = work.Kro(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments.join(' ').toStdString() << ": " << result.err.toStdString();
        for (const QString& option : c.named) EXPECT_TRUE(result.err.contains(option)) << result.err.toStdString();
        for (const QString& option : c.notNamed) EXPECT_FALSE(result.err.contains(option)) << result.err.toStdString();
    }
    // The marker chosen is passed over; -1 is never a flow, 999999 is one unless it marks missing days.
    const KroProgramResult list = work.Kro({QStringLiteral("data"), QStringLiteral("list")});
    // Of the five rows, "minus one" drops only -1 and keeps 4 days in cms, while "nines" drops
    // both -1 and 999999 and keeps 3.
    EXPECT_EQ(list.out.toStdString(),
              Lines({
                        "all\t2000-10-01\t2000-10-05\t4\tcfs",
                        "minus one\t2000-10-01\t2000-10-05\t4\tcms",
                        "nines\t2000-10-01\t2000-10-05\t3\tcfs",
                        "old\t1949-10-01\t1951-09-30\t730\tcfs",
                    })
                  .toStdString());
}

// Usage errors, such as a missing or extra argument, an unknown option or a bad option value, end
// with status 1; input that cannot be imported ends with status 2.
TEST(KroImportCommand, BadInputIsRefusedWithAClearMessageAndSavesNothing) {
    const KroCliWorkdir work;
    const QString good =
        work.Write(QStringLiteral("good.csv"), "date,flow\n10/1/2000,5\n10/2/2000,6\n10/3/2000,7\n10/4/2000,8\n");
    // Bytes that are not text, under a data file's extension.
    const QString binary =
        work.Write(QStringLiteral("binary.krb"), QByteArray("\x01\x00\x02\x00\x00\x00\x00\x00\x40\x14", 10));
    const QString headerOnly = work.Write(QStringLiteral("header.csv"), "date,flow\n");
    // A USGS record that stops at an impossible date half way.
    QFile real(RealRecord("usgs-rdb-02177000-chattooga-example.txt"));
    EXPECT_TRUE(real.open(QIODevice::ReadOnly));
    const QByteArray chattooga = real.readAll();
    const QString broken =
        work.Write(QStringLiteral("broken.txt"), QByteArray(chattooga).replace("2012-09-15", "2012-09-45"));
    // A download that ended inside a row.
    const QString torn = work.Write(QStringLiteral("torn.txt"), chattooga.left(chattooga.indexOf("2012-09-20") + 12));
    const QStringList answers{QStringLiteral("--missing"), QStringLiteral("999999"), QStringLiteral("--units"),
                              QStringLiteral("cfs")};
    struct Case {
        QStringList arguments;
        int status;
        const char* message;
    };
    // The torn file appears three times so that each of its three messages is checked on its own.
    const Case cases[] = {
        {{"import", work.Path() + "/no-such-file.txt"}, 2, "no such file"},
        {{"import", work.Path()}, 2, "is a folder"},
        {{"import"}, 1, "needs exactly one file"},
        {{"import", good, "--frobnicate"}, 1, "frobnicate"},
        {QStringList{"import", good, "--name", "bad_name"} + answers, 2, "A name can contain the following characters"},
        {QStringList{"import", good, "--name", "../escape"} + answers, 2,
         "A name can contain the following characters"},
        {{"import", good, "--missing", "0", "--units", "cfs"}, 1, "--missing needs 999999, -1 or all"},
        {{"import", good, "--missing", "-1", "--units", "gallons"}, 1, "--units needs cfs or cms"},
        {{"import", binary}, 2, "not a text file"},
        {QStringList{"import", headerOnly} + answers, 2, "no daily flow could be read"},
        {{"import", broken}, 2, "stopped; nothing was saved"},
        {{"import", torn}, 2, "stopped; nothing was saved"},
        {{"import", torn}, 2, "The line is cut short"},
        {{"import", torn}, 2, "Occurred on or near line # "},
    };
    // No refused case writes to standard output.
    for (const Case& c : cases) {
        const KroProgramResult result = work.Kro(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments.join(' ').toStdString() << ": " << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(QLatin1String(c.message))) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    }
    // After every refusal the working directory still holds no data file.
    EXPECT_TRUE(work.Kro({QStringLiteral("data"), QStringLiteral("list")}).out.isEmpty());

    // An existing name is refused (whatever its case) unless --replace.
    EXPECT_EQ(work.Kro(QStringList{"import", good, "--name", "Gauge"} + answers).status, 0);
    // Importing header.csv under "gauge" is refused with status 2 once "Gauge" exists.
    const KroProgramResult again = work.Kro(QStringList{"import", headerOnly, "--name", "gauge"} + answers);
    EXPECT_EQ(again.status, 2);
    const KroProgramResult taken = work.Kro(QStringList{"import", good, "--name", "gauge"} + answers);
    EXPECT_EQ(taken.status, 2);
    EXPECT_TRUE(taken.err.contains(QStringLiteral("--replace"))) << taken.err.toStdString();
    // With --replace the import succeeds, and the printed and listed name keeps the spelling of
    // the existing file, "Gauge", not the "gauge" that was given.
    const KroProgramResult replaced = work.Kro(QStringList{"import", good, "--name", "gauge", "--replace"} + answers);
    EXPECT_EQ(replaced.status, 0) << replaced.err.toStdString();
    EXPECT_EQ(replaced.out, QStringLiteral("Gauge\n"));
    // With --names, data list prints only the names, one per line.
    EXPECT_EQ(work.Kro({QStringLiteral("data"), QStringLiteral("list"), QStringLiteral("--names")}).out,
              QStringLiteral("Gauge\n"));
}

// The column choice is reported on standard error while the import still succeeds.
TEST(KroImportCommand, SaysWhichColumnsItReadsAndNamesTheKindOfUnusedOptions) {
    const KroCliWorkdir work;
    const KroProgramResult table = work.Kro(
        {QStringLiteral("import"), RealRecord("csv-02087500-neuse-clayton-falls-lake.csv"), QStringLiteral("--missing"),
         QStringLiteral("999999"), QStringLiteral("--units"), QStringLiteral("cfs")});
    EXPECT_EQ(table.status, 0) << table.err.toStdString();
    EXPECT_TRUE(
        table.err.contains(QStringLiteral("dates will be read from column \"datetime\" and the flows from "
                                          "column \"MeanFlow_cfs\".")))
        << table.err.toStdString();
    EXPECT_FALSE(table.err.contains(QStringLiteral("Before importing"))) << table.err.toStdString();
    const KroProgramResult colorado =
        work.Kro({QStringLiteral("import"), RealRecord("usgs-rdb-multisite-09070500-09071750-colorado.txt"),
                  QStringLiteral("--missing"), QStringLiteral("999999")});
    // An option that a kind of file does not use is named with that kind in a warning, and the
    // import still succeeds.
    EXPECT_EQ(colorado.status, 0) << colorado.err.toStdString();
    EXPECT_TRUE(
        colorado.err.contains(QStringLiteral("--missing is not used for this kind of file (USGS RDB, several gauges)")))
        << colorado.err.toStdString();
}

TEST(KroImportCommand, FileOfSeveralGaugesSavesOneDataFileEachAndReplacesOnlyWhenAsked) {
    const KroCliWorkdir work;
    const QString batch = work.Write(QStringLiteral("batch.csv"),
                                     "BATCH\nG1,10/1/1950,5\nG1,10/2/1950,6\nG2,10/1/1950,7\nG2,10/2/1950,8\n"
                                     "G2,10/3/1950,9\nG1,10/3/1950,x\n");
    const QStringList answers{QStringLiteral("--missing"), QStringLiteral("999999"), QStringLiteral("--units"),
                              QStringLiteral("cms")};
    const KroProgramResult first = work.Kro(QStringList{"import", batch} + answers);
    EXPECT_EQ(first.status, 0) << first.err.toStdString();
    // One data file is saved per gauge, in name order, with the rows of each gauge gathered from
    // anywhere in the file.
    EXPECT_EQ(first.out, QStringLiteral("G1\nG2\n"));
    EXPECT_TRUE(first.err.contains(QStringLiteral("Flow value not readable at line # 7"))) << first.err.toStdString();

    // A single --name cannot cover several gauges, so it is refused with status 2.
    const KroProgramResult named = work.Kro(QStringList{"import", batch, "--name", "x"} + answers);
    EXPECT_EQ(named.status, 2);
    EXPECT_TRUE(named.err.contains(QStringLiteral("--name cannot be used")));
    const KroProgramResult again = work.Kro(QStringList{"import", batch} + answers);
    EXPECT_EQ(again.status, 2);
    // Re-importing names every gauge that already exists, joined by ", ", and saves none.
    EXPECT_TRUE(again.err.contains(QStringLiteral("G1, G2 already exist"))) << again.err.toStdString();
    EXPECT_EQ(work.Kro(QStringList{"import", batch, "--replace"} + answers).out, QStringLiteral("G1\nG2\n"));

    const KroProgramResult list = work.Kro({QStringLiteral("data"), QStringLiteral("list")});
    // G1 holds 2 days because its third row was unreadable; G2 holds all 3.
    EXPECT_EQ(list.out, QStringLiteral("G1\t1950-10-01\t1950-10-02\t2\tcms\nG2\t1950-10-01\t1950-10-03\t3\tcms\n"));
    // No scratch folder is left in the working directory.
    EXPECT_EQ(QDir(work.Path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"HydroData", "Projects"}));
}

} // namespace
