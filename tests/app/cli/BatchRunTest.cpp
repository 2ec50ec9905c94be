// kro batch run over three short gauges cut from a real record, one of whose
// projects lacks the batch analysis: the log, the result books, the exit
// status, parallel runs and shards.
#include "BatchTestFixture.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>

namespace {

// The batch analysis name; kCharlieLog spells "Two Period" out literally, so renaming it here
// alone would break the expected log.
const QString kBatch = QStringLiteral("Two Period");

class BatchRunTest : public BatchTestFixture {
protected:
    // An ASSERT inside a void helper returns only from the helper; the calling test goes on and
    // fails at a later check.
    void Confirm() {
        const KroProgramResult confirm = Kro({QStringLiteral("batch"), QStringLiteral("confirm"), kBatch});
        ASSERT_EQ(confirm.status, 0) << confirm.err.toStdString();
    }

    // A file of a gauge's workbook, read with unzip.
    QString BookPart(const QString& gauge, const QString& part) const {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"),
                    {QStringLiteral("-p"), AnalysisFile(gauge, kBatch, QStringLiteral("AnalysisResults.xlsx")), part});
        // An empty string on a 20-second timeout lets callers fail their checks instead of
        // hanging.
        return unzip.waitForFinished(20000) ? QString::fromUtf8(unzip.readAllStandardOutput()) : QString();
    }

    // The sheet names of a gauge's workbook.
    QStringList SheetNames(const QString& gauge) const {
        const QString workbook = BookPart(gauge, QStringLiteral("xl/workbook.xml"));
        QStringList names;
        const QRegularExpression sheet(QStringLiteral("<sheet name=\"([^\"]*)\""));
        // Names are collected in document order, so the list follows the workbook's tab order;
        // unlike WorkbookSheets in the analysis tests, empty names are matched too.
        for (auto match = sheet.globalMatch(workbook); match.hasNext();) names << match.next().captured(1);
        return names;
    }

    bool HasBook(const QString& gauge) const {
        return QFile::exists(AnalysisFile(gauge, kBatch, QStringLiteral("AnalysisResults.xlsx")));
    }

    // Alpha and Bravo have the batch analysis; Charlie came later and has a project without it.
    void MakeBatch() {
        // The order matters: Alpha and Bravo exist when the batch is made and confirmed, while
        // Charlie's gauge and project are made only after confirmation.
        MakeGauge(QStringLiteral("Alpha"), 2000, 2003);
        MakeGauge(QStringLiteral("Bravo"), 2004, 2007);
        ASSERT_EQ(Kro({QStringLiteral("batch"), QStringLiteral("new"), kBatch}).status, 0);
        Confirm();
        MakeProject(QStringLiteral("Charlie"), MakeGauge(QStringLiteral("Charlie"), 2008, 2011));
    }
};

// The four log lines a gauge gets when its analysis ran and its workbook was saved, indented by
// two spaces under the gauge line.
QString GoodLog(const QString& gauge) {
    return QStringLiteral("Processing HDF: ") + gauge +
        QStringLiteral(
               "\n  Project window opened\n  Analysis found\n  Ran Analysis and displayed Spreadsheet\n"
               "  Saved AnalysisResults.xlsx\n");
}

// A gauge whose project lacks the analysis gets the opening two lines and one more, indented by
// four spaces, and nothing after it.
const QString kCharlieLog = QStringLiteral(
    "Processing HDF: Charlie\n  Project window opened\n    Couldnt find Analysis named Two Period in Project "
    "Charlie\n");

} // namespace

TEST_F(BatchRunTest, AGaugeWithoutTheAnalysisIsLoggedAndTheOthersGetTheirBooks) {
    MakeBatch();
    // Two workers run both engines at once; the log keeps the order of the data files.
    const KroProgramResult parallel =
        Kro({QStringLiteral("batch"), QStringLiteral("run"), kBatch, QStringLiteral("--jobs"), QStringLiteral("2")});
    // One failed data file makes the whole batch exit with 4, yet the log still lists Alpha, Bravo
    // and Charlie in data-file order despite two workers.
    EXPECT_EQ(parallel.status, 4) << parallel.err.toStdString();
    EXPECT_EQ(parallel.out, GoodLog(QStringLiteral("Alpha")) + GoodLog(QStringLiteral("Bravo")) + kCharlieLog);
    EXPECT_TRUE(HasBook(QStringLiteral("Alpha")));
    EXPECT_TRUE(HasBook(QStringLiteral("Bravo")));
    EXPECT_TRUE(parallel.err.contains(QStringLiteral("1 of 3 data files failed"))) << parallel.err.toStdString();

    // Alpha's workbook is removed so the serial run has to write it again.
    QFile::remove(AnalysisFile(QStringLiteral("Alpha"), kBatch, QStringLiteral("AnalysisResults.xlsx")));
    const KroProgramResult serial =
        Kro({QStringLiteral("batch"), QStringLiteral("run"), kBatch, QStringLiteral("--jobs"), QStringLiteral("1")});
    EXPECT_EQ(serial.status, 4);
    // One worker and two workers must give byte-identical logs.
    EXPECT_EQ(serial.out, parallel.out);
    EXPECT_TRUE(HasBook(QStringLiteral("Alpha")));
}

TEST_F(BatchRunTest, ShardsTakeEveryNthDataFileAndConfirmingFirstMendsTheMissingAnalysis) {
    MakeBatch();
    // The data files in order are Alpha, Bravo and Charlie; shard 2/2 takes file 2 (Bravo), and
    // shard 1/2 takes files 1 and 3 (Alpha and Charlie).
    const KroProgramResult second =
        Kro({QStringLiteral("batch"), QStringLiteral("run"), kBatch, QStringLiteral("--shard"), QStringLiteral("2/2")});
    // Charlie is not in this shard, so nothing fails and the status is 0.
    EXPECT_EQ(second.status, 0) << second.err.toStdString();
    EXPECT_EQ(second.out, GoodLog(QStringLiteral("Bravo")));
    // The batch never ran Alpha in this shard, so it has no workbook yet.
    EXPECT_FALSE(HasBook(QStringLiteral("Alpha")));

    const KroProgramResult first =
        Kro({QStringLiteral("batch"), QStringLiteral("run"), kBatch, QStringLiteral("--shard"), QStringLiteral("1/2")});
    EXPECT_EQ(first.status, 4);
    EXPECT_EQ(first.out, GoodLog(QStringLiteral("Alpha")) + kCharlieLog);

    // --confirm runs the confirmation before the batch, giving Charlie's project the analysis, so
    // all three gauges succeed and the status is 0.
    const KroProgramResult all = Kro({QStringLiteral("batch"), QStringLiteral("run"), kBatch,
                                      QStringLiteral("--confirm"), QStringLiteral("--jobs"), QStringLiteral("3")});
    EXPECT_EQ(all.status, 0) << all.err.toStdString();
    EXPECT_EQ(all.out,
              GoodLog(QStringLiteral("Alpha")) + GoodLog(QStringLiteral("Bravo")) + GoodLog(QStringLiteral("Charlie")));
}

TEST_F(BatchRunTest, ALeanRunLeavesLeanBooksAndEveryReportFile) {
    // Gauges long enough for every report of a two-period run.
    const QStringList gauges = {QStringLiteral("Delta"), QStringLiteral("Echo")};
    MakeGauge(gauges[0], 2000, 2011);
    MakeGauge(gauges[1], 2001, 2010);
    ASSERT_EQ(Kro({QStringLiteral("batch"), QStringLiteral("new"), kBatch}).status, 0);
    Confirm();
    const QStringList run = {QStringLiteral("batch"), QStringLiteral("run"), kBatch};
    ASSERT_EQ(Kro(run).status, 0);
    // File names after a full run, sorted by name, so the lean run's folder can be compared list
    // for list.
    QMap<QString, QStringList> fullFolders;
    for (const QString& gauge : gauges) {
        // An empty file name makes AnalysisFile give the analysis folder itself.
        fullFolders[gauge] = QDir(AnalysisFile(gauge, kBatch, QString())).entryList(QDir::Files, QDir::Name);
        ASSERT_TRUE(fullFolders[gauge].contains(QStringLiteral("output.fdc")))
            << fullFolders[gauge].join(' ').toStdString();
        ASSERT_TRUE(SheetNames(gauge).contains(QStringLiteral("fdc")));
    }

    // An old run time makes the run save the analysis settings again; the
    // book must show them as saved by this run, not as they were before.
    const QString settingsPath = AnalysisFile(gauges[0], kBatch, QStringLiteral("analysis.ini"));
    const auto readSettings = [&] {
        QFile file(settingsPath);
        // An unreadable file gives an empty string, so the later checks fail instead of crashing.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // The capture stops at CR or LF, so it works with either line ending.
    const QRegularExpression lastRun(QStringLiteral("LastRun=([^\r\n]*)"));
    {
        QString settings = readSettings();
        settings.replace(lastRun, QStringLiteral("LastRun=1/1/2001 0:00:00"));
        QFile file(settingsPath);
        // The rewrite must succeed and write bytes, or the lean run would not see the old time.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(settings.toUtf8()) > 0);
    }

    const KroProgramResult lean =
        Kro(run + QStringList{QStringLiteral("--lean"), QStringLiteral("--jobs"), QStringLiteral("2")});
    EXPECT_EQ(lean.status, 0) << lean.err.toStdString();
    EXPECT_EQ(lean.out, GoodLog(gauges[0]) + GoodLog(gauges[1]));
    for (const QString& gauge : gauges) {
        // A lean run leaves exactly the same report files as a full run.
        EXPECT_EQ(QDir(AnalysisFile(gauge, kBatch, QString())).entryList(QDir::Files, QDir::Name), fullFolders[gauge]);
        const QStringList sheets = SheetNames(gauge);
        EXPECT_TRUE(sheets.contains(QStringLiteral("sco"))) << sheets.join(' ').toStdString();
        // A lean workbook keeps the sco sheet but leaves out the fdc and daily efcs sheets.
        EXPECT_FALSE(sheets.contains(QStringLiteral("fdc")) || sheets.contains(QStringLiteral("daily efcs")))
            << sheets.join(' ').toStdString();
    }
    const QString savedRun = lastRun.match(readSettings()).captured(1);
    EXPECT_NE(savedRun, QStringLiteral("1/1/2001 0:00:00"));
    const QString texts = BookPart(gauges[0], QStringLiteral("xl/sharedStrings.xml"));
    // The LastRun this run saved must appear as a shared string in the first gauge's workbook, and
    // the planted old date must not.
    EXPECT_TRUE(texts.contains(QStringLiteral("<t>") + savedRun + QStringLiteral("</t>"))) << savedRun.toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("1/1/2001")));
    // No *.kro-new or *.lock files may be left in the analysis folder after the run.
    EXPECT_TRUE(QDir(AnalysisFile(gauges[0], kBatch, QString()))
                    .entryList({QStringLiteral("*.kro-new"), QStringLiteral("*.lock")}, QDir::Files)
                    .isEmpty());
}

TEST_F(BatchRunTest, BadInputIsRefusedWithItsStatus) {
    // The batch exists, so the cases naming it fail on their options, not on a missing batch.
    ASSERT_EQ(Kro({QStringLiteral("batch"), QStringLiteral("new"), kBatch}).status, 0);
    // Each row holds the arguments after "batch run", the expected status and a piece of text the
    // error stream must contain.
    const struct {
        QStringList arguments;
        int status;
        const char* message;
    } cases[] = {
        {{QStringLiteral("Nothing")}, 2, "no batch analysis named \"Nothing\""},
        {{}, 1, "NAME is missing"},
        {{kBatch, QStringLiteral("--jobs"), QStringLiteral("0")}, 1, "--jobs needs a whole number"},
        {{kBatch, QStringLiteral("--jobs"), QStringLiteral("two")}, 1, "--jobs needs a whole number"},
        {{kBatch, QStringLiteral("--shard"), QStringLiteral("3/2")}, 1, "--shard needs I/N"},
        {{kBatch, QStringLiteral("--shard"), QStringLiteral("0/1")}, 1, "--shard needs I/N"},
        {{kBatch, QStringLiteral("--shard"), QStringLiteral("1")}, 1, "--shard needs I/N"},
        {{kBatch, QStringLiteral("--shard"), QStringLiteral("1/2"), QStringLiteral("--confirm")}, 1, "confirm once"},
    };
    for (const auto& c : cases) {
        const KroProgramResult result = Kro(QStringList{QStringLiteral("batch"), QStringLiteral("run")} + c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(QString::fromLatin1(c.message))) << result.err.toStdString();
        // A refused run prints no log.
        EXPECT_TRUE(result.out.isEmpty());
    }
}
