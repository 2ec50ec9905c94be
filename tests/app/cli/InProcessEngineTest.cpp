// The engine run inside a batch worker against the engine program: one real
// data file run both ways leaves the same analysis folder, report files byte
// for byte, and an equivalent result book.
#include "../projects/ProjectTestFixture.h"
#include "../support/RealRecords.h"

#include "cli/KroCliInProcessEngine.h"
#include "projects/KroEditAnalysis.h"
#include "results/KroAnalysisRun.h"
#include "results/KroBook.h"
#include "results/KroWriteSpreadsheet.h"
#include "results/TKroAnalysisResults.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>

namespace {

QMap<QString, QByteArray> FolderContents(const QString& path) {
    QMap<QString, QByteArray> contents;
    for (const QFileInfo& entry : QDir(path).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile file(entry.filePath());
        contents.insert(entry.fileName(), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unread>"));
    }
    return contents;
}

// The cells of every sheet, one text a cell; the times of the run and of
// the reading (in the settings lists) are left out, hours before ten
// written with one digit too.
QStringList BookCells(const KroBook& book) {
    const QRegularExpression time(QStringLiteral("^(\\d+/\\d+/\\d{4}|\\d{4}-\\d\\d-\\d\\d) \\d{1,2}:\\d\\d:\\d\\d$"));
    QStringList cells;
    for (int s = 0; s < book.SheetCount(); ++s) {
        const KroSheet& sheet = book.SheetAt(s);
        cells << QStringLiteral("sheet ") + sheet.Caption();
        for (int row = 1; row <= sheet.RowCount(); ++row) {
            for (int column = 1; column <= sheet.ColumnCount(row); ++column) {
                const KroCell& cell = sheet.Cell(row, column);
                if (time.match(cell.Text).hasMatch()) continue;
                cells << QString::number(static_cast<int>(cell.CellKind)) + u' ' + cell.Text + u' ' +
                        QString::number(cell.Number, 'g', 17) + u' ' + sheet.NumberFormat(row, column);
            }
        }
    }
    return cells;
}

class InProcessEngineTest : public ProjectTestFixture {
protected:
    // Runs the engine (again) and answers the analysis folder and the book's cells.
    void Run(const KroEngineStarter& starter, QMap<QString, QByteArray>& files, QStringList& book) {
        KroRunRequest request;
        request.RunEngine = KroEngineRunRule::Always;
        KroAnalysisRun run(*analysis, starter, request);
        run.Start();
        ASSERT_TRUE(run.Wait()) << run.FailureText().toStdString();
        files = FolderContents(analysis->Path());
        KroBook written;
        WriteResultBook(*run.Results(), written);
        book = BookCells(written);
    }

    TKroAnalysis* analysis = nullptr;
};

TEST_F(InProcessEngineTest, LeavesTheFolderOfTheEngineProgramAndAnEquivalentBook) {
    auto* gauge = new TKroHydroDataFile(working->HydroDataDirectory());
    gauge->SetFileName(QStringLiteral("French Broad.krb"));
    gauge->OpenTable();
    AppendFrenchBroadRecord(*gauge);
    gauge->Save();
    TKroProject* project = MakeProject(QStringLiteral("French Broad"), gauge);
    TEditAnalysis buffer(project, nullptr);
    buffer.InitDefaults();
    buffer.AnalysisName = QStringLiteral("Dam");
    buffer.Settings.StatisticsType = KroNonParametricStatistics;
    buffer.Settings.RandomSeed = 4242; // the same significance trials both ways
    buffer.Years.TwoPeriodImpactYear = 1950;
    buffer.Years.TwoPeriodEndYear1 = 1949;
    buffer.Years.TwoPeriodBeginYear2 = 1950;
    analysis = new TKroAnalysis(project, buffer.AnalysisName);
    analysis->SetIsNew(true);
    buffer.Attach(analysis);
    buffer.ApplyTo();
    project->Save();

    KroEngineStarter program;
    program.EnginePath = QStringLiteral(KROCALC_PATH);
    QMap<QString, QByteArray> programFiles;
    QStringList programBook;
    ASSERT_NO_FATAL_FAILURE(Run(program, programFiles, programBook));
    const QString programVersion = analysis->KrocalcVersion;

    KroEngineStarter inProcess;
    inProcess.EnginePath = QStringLiteral("/nonexistent/krocalc"); // never started
    inProcess.InProcess = KroRunEngineInProcess;
    QMap<QString, QByteArray> inProcessFiles;
    QStringList inProcessBook;
    ASSERT_NO_FATAL_FAILURE(Run(inProcess, inProcessFiles, inProcessBook));

    EXPECT_EQ(inProcessFiles.keys(), programFiles.keys());
    EXPECT_TRUE(inProcessFiles.contains(QStringLiteral("input.dat")));
    EXPECT_TRUE(inProcessFiles.contains(QStringLiteral("output.pct")));
    EXPECT_EQ(inProcessFiles.value(QStringLiteral("error.log")), "No errors found.\r\n");
    // The run folder's name is drawn anew for every run.
    const QRegularExpression runFolder(QStringLiteral("Kro7TMP[/\\\\]T[0-9]+"));
    for (auto* files : {&programFiles, &inProcessFiles}) {
        QString parameters = QString::fromLocal8Bit(files->value(QStringLiteral("input.par")));
        (*files)[QStringLiteral("input.par")] =
            parameters.replace(runFolder, QStringLiteral("Kro7TMP/T")).toLocal8Bit();
    }
    // The analysis settings carry the run time and the book its times; every other byte is the same.
    for (const QString& name : programFiles.keys()) {
        if (name == QLatin1String("analysis.ini") || name == AnalysisResultsBookName) continue;
        EXPECT_TRUE(inProcessFiles.value(name) == programFiles.value(name)) << name.toStdString() << " differs";
    }
    ASSERT_EQ(inProcessBook.size(), programBook.size());
    for (qsizetype i = 0; i < programBook.size(); ++i)
        ASSERT_EQ(inProcessBook[i].toStdString(), programBook[i].toStdString()) << "cell " << i;
    EXPECT_EQ(analysis->KrocalcVersion, programVersion);
    EXPECT_TRUE(programVersion.startsWith(QStringLiteral("krocalc ")));
}

} // namespace
