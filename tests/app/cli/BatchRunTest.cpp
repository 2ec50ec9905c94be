// kro batch run over three short gauges cut from a real record, one of whose
// projects lacks the batch analysis: the log, the result books, the exit
// status, parallel runs and shards.
#include "../projects/ProjectTestFixture.h"
#include "../support/KroProgram.h"

#include "projects/TKroBatchAnalysis.h"

#include <QFile>
#include <QTextStream>

namespace {

const QString kBatch = QStringLiteral("Two Period");

class BatchRunTest : public ProjectTestFixture {
protected:
    // A data file with the days of water years first..last of the Choptank record (1999-2011, m3/s).
    TKroHydroDataFile* MakeGauge(const QString& name, int first, int last) {
        QFile record(QStringLiteral(KRO_TEST_DATA_DIR "/app/projects/twocol-01491000-choptank-cms.txt"));
        EXPECT_TRUE(record.open(QIODevice::ReadOnly | QIODevice::Text));
        auto* file = new TKroHydroDataFile(working->HydroDataDirectory());
        file->SetFileName(name + QStringLiteral(".krb"));
        file->SetFlowRateUnits(TKroFlowUnits::Cms);
        file->OpenTable();
        QTextStream lines(&record);
        lines.readLine();
        const QDate from(first - 1, 10, 1);
        const QDate to(last, 9, 30);
        while (!lines.atEnd()) {
            const QStringList fields = lines.readLine().split(QLatin1Char('\t'));
            const QDate date = QDate::fromString(fields[0].trimmed(), QStringLiteral("M/d/yyyy"));
            if (fields.size() == 2 && date >= from && date <= to)
                file->AppendRecord(KroDaysFromQDate(date), fields[1].toDouble());
        }
        file->Save();
        return file;
    }

    KroProgramResult Kro(const QStringList& arguments) {
        return RunKro(QStringList{QStringLiteral("--workdir"), folder.path()} + arguments);
    }

    // Makes the project and analysis of every data file (what "batch confirm" does with the stored years).
    void Confirm(const QStringList& names) {
        QList<TKroBatchAnalysis*> templates = KroLoadBatchTemplates(working);
        ASSERT_EQ(templates.size(), 1);
        for (const QString& name : names) {
            templates[0]->PrepareYears(name);
            templates[0]->ApplyToDataFile(name);
        }
        qDeleteAll(templates);
    }

    bool HasBook(const QString& gauge) const {
        return QFile::exists(folder.filePath(QStringLiteral("Projects/") + gauge + QLatin1Char('/') + kBatch +
                                             QStringLiteral("/AnalysisResults.xlsx")));
    }

    // Alpha and Bravo have the batch analysis; Charlie came later and has a project without it.
    void MakeBatch() {
        MakeGauge(QStringLiteral("Alpha"), 2000, 2003);
        MakeGauge(QStringLiteral("Bravo"), 2004, 2007);
        ASSERT_EQ(Kro({QStringLiteral("batch"), QStringLiteral("new"), kBatch}).status, 0);
        Confirm({QStringLiteral("Alpha"), QStringLiteral("Bravo")});
        MakeProject(QStringLiteral("Charlie"), MakeGauge(QStringLiteral("Charlie"), 2008, 2011));
    }
};

QString GoodLog(const QString& gauge) {
    return QStringLiteral("Processing HDF: ") + gauge +
           QStringLiteral("\n  Project window opened\n  Analysis found\n  Ran Analysis and displayed Spreadsheet\n"
                          "  Saved AnalysisResults.xls\n");
}

const QString kCharlieLog = QStringLiteral(
    "Processing HDF: Charlie\n  Project window opened\n    Couldnt find Analysis named Two Period in Project Charlie\n");

}  // namespace

TEST_F(BatchRunTest, AGaugeWithoutTheAnalysisIsLoggedAndTheOthersGetTheirBooks) {
    MakeBatch();
    const KroProgramResult run = Kro({QStringLiteral("batch"), QStringLiteral("run"), kBatch, QStringLiteral("--jobs"),
                                      QStringLiteral("1")});
    EXPECT_EQ(run.status, 4) << run.err.toStdString();
    EXPECT_EQ(run.out, GoodLog(QStringLiteral("Alpha")) + GoodLog(QStringLiteral("Bravo")) + kCharlieLog);
    EXPECT_TRUE(HasBook(QStringLiteral("Alpha")));
    EXPECT_TRUE(HasBook(QStringLiteral("Bravo")));
    EXPECT_TRUE(run.err.contains(QStringLiteral("1 of 3 data files failed"))) << run.err.toStdString();

    // Two workers, both running the engine again: the same log in the same order.
    Confirm({QStringLiteral("Alpha"), QStringLiteral("Bravo")});
    QFile::remove(folder.filePath(QStringLiteral("Projects/Alpha/") + kBatch + QStringLiteral("/AnalysisResults.xlsx")));
    const KroProgramResult parallel = Kro({QStringLiteral("batch"), QStringLiteral("run"), kBatch,
                                           QStringLiteral("--jobs"), QStringLiteral("2")});
    EXPECT_EQ(parallel.status, 4) << parallel.err.toStdString();
    EXPECT_EQ(parallel.out, run.out);
    EXPECT_TRUE(HasBook(QStringLiteral("Alpha")));
}

TEST_F(BatchRunTest, ShardsTakeEveryNthDataFileAndAllSucceededIsStatusZero) {
    MakeBatch();
    const KroProgramResult second = Kro({QStringLiteral("batch"), QStringLiteral("run"), kBatch,
                                         QStringLiteral("--shard"), QStringLiteral("2/2")});
    EXPECT_EQ(second.status, 0) << second.err.toStdString();
    EXPECT_EQ(second.out, GoodLog(QStringLiteral("Bravo")));
    EXPECT_FALSE(HasBook(QStringLiteral("Alpha")));

    const KroProgramResult first = Kro({QStringLiteral("batch"), QStringLiteral("run"), kBatch,
                                        QStringLiteral("--shard"), QStringLiteral("1/2"), QStringLiteral("--jobs"),
                                        QStringLiteral("2")});
    EXPECT_EQ(first.status, 4);
    EXPECT_EQ(first.out, GoodLog(QStringLiteral("Alpha")) + kCharlieLog);
}

TEST_F(BatchRunTest, BadInputIsRefusedWithItsStatus) {
    ASSERT_EQ(Kro({QStringLiteral("batch"), QStringLiteral("new"), kBatch}).status, 0);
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
    };
    for (const auto& c : cases) {
        const KroProgramResult result = Kro(QStringList{QStringLiteral("batch"), QStringLiteral("run")} + c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(QString::fromLatin1(c.message))) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
    }
}
