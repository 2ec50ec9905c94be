// A whole run with the real engine: a data file built from a real USGS record
// (Choptank River, 1999-2011, m3/s) through the model, a project, a
// two-period analysis, and the analysis folder afterwards.
#include "ProjectTestFixture.h"

#include "projects/KroEditAnalysis.h"
#include "projects/KroEngineRun.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

// Reads the two-column record ("date<TAB>Qdaily", dates as m/d/yyyy) into a data file.
TKroHydroDataFile* DataFileFromRecord(TKroWorkingDirectory* working, const QString& recordPath) {
    QFile record(recordPath);
    if (!record.open(QIODevice::ReadOnly | QIODevice::Text)) return nullptr;
    auto* file = new TKroHydroDataFile(working->HydroDataDirectory());
    file->SetFileName(QStringLiteral("Choptank.krb"));
    file->SetFlowRateUnits(TKroFlowUnits::Cms);
    file->OpenTable();
    QTextStream lines(&record);
    lines.readLine(); // header
    while (!lines.atEnd()) {
        const QStringList fields = lines.readLine().split(QLatin1Char('\t'));
        if (fields.size() < 2) continue;
        const QDate date = QDate::fromString(fields[0].trimmed(), QStringLiteral("M/d/yyyy"));
        bool ok = false;
        const double flow = fields[1].trimmed().toDouble(&ok);
        if (date.isValid() && ok) file->AppendRecord(KroDaysFromQDate(date), flow);
    }
    file->Save();
    return file;
}

} // namespace

TEST_F(ProjectTestFixture, RealEngineRunLeavesTheAnalysisFolderAsDescribed) {
    TKroHydroDataFile* data =
        DataFileFromRecord(working, QStringLiteral(KRO_TEST_DATA_DIR "/app/projects/twocol-01491000-choptank-cms.txt"));
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->RecordCount(), 4383);
    TKroProject* project = MakeProject(QStringLiteral("Choptank"), data);
    EXPECT_EQ(project->FlowRate(), TKroFlowUnits::Cms);

    TEditAnalysis buffer(project, nullptr);
    buffer.InitDefaults();
    buffer.AnalysisName = QStringLiteral("Two periods");
    buffer.Settings.ReportTitle = QStringLiteral("Choptank River near Greensboro, MD");
    auto* analysis = new TKroAnalysis(project, buffer.AnalysisName);
    analysis->SetIsNew(true);
    buffer.Attach(analysis);
    buffer.ApplyTo();
    EXPECT_EQ(analysis->Years().TwoPeriodImpactYear, 2005);
    project->Save();
    ASSERT_TRUE(analysis->IsValid());

    // Earlier work in the folder: a result book and a saved graph stay, the rest goes.
    const QDir folder(analysis->Path());
    for (const char* name : {"AnalysisResults.xls", "Flows.tee", "output.old"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier");
    }
    const PrivateTempFolder temp;

    KroEngineStarter starter;
    starter.EnginePath = QStringLiteral(KROCALC_PATH);
    analysis->Run(starter);

    const QStringList present = folder.entryList(QDir::Files, QDir::Name);
    for (const char* name :
         {"analysis.ini", "graph.par", "input.dat", "input.par", "error.log", "AnalysisResults.xls", "Flows.tee"})
        EXPECT_TRUE(present.contains(QLatin1String(name))) << name;
    const QStringList allowed = {"analysis.ini", "graph.par",           "input.dat",  "input.par",
                                 "error.log",    "AnalysisResults.xls", "Flows.tee",  "output.sco",
                                 "output.pct",   "output.ann",          "output.rva", "output.baw",
                                 "output.lsq",   "output.msg",          "output.fdc", "outputEFCDaily.txt"};
    for (const QString& name : present) EXPECT_TRUE(allowed.contains(name)) << name.toStdString();
    EXPECT_TRUE(folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(temp.RunFolders().isEmpty());

    QFile log(folder.filePath(QStringLiteral("error.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray logText = log.readAll();
    EXPECT_FALSE(logText.startsWith("The process timed out")) << logText.constData();
    // The engine always writes its messages; a complete run of a two-period,
    // non-parametric analysis writes every report but the regression file.
    EXPECT_TRUE(present.contains(QStringLiteral("output.msg")));
    if (present.contains(QStringLiteral("output.sco"))) {
        EXPECT_EQ(logText, "No errors found.\r\n");
        for (const char* name :
             {"output.pct", "output.ann", "output.rva", "output.baw", "output.fdc", "outputEFCDaily.txt"})
            EXPECT_TRUE(present.contains(QLatin1String(name))) << name;
        EXPECT_FALSE(present.contains(QStringLiteral("output.lsq")));
    }

    // graph.par points into the analysis folder, input.par into the (gone) run folder.
    QFile graph(folder.filePath(QStringLiteral("graph.par")));
    ASSERT_TRUE(graph.open(QIODevice::ReadOnly));
    const QByteArray graphText = graph.readAll();
    EXPECT_TRUE(graphText.contains("FlowDataFileName='" +
                                   QDir::toNativeSeparators(folder.filePath("input.dat")).toLocal8Bit() + "'\r\n"));
    EXPECT_TRUE(graphText.contains("ImpactYear=2005\r\n"));

    EXPECT_GT(analysis->LastRun, analysis->LastEdited);
    EXPECT_FALSE(analysis->NeedsRun());
    EXPECT_TRUE(analysis->ResultsNeedReading());
    EXPECT_FALSE(analysis->Modified()); // saved with its run time
}
