// One whole analysis as a batch runs it, phase by phase: the engine run with
// its folder chores (run folder, engine copy, input files, error.log, clean,
// copy back), reading the report files, filling the result book and saving
// it as .xlsx. The record is the French Broad River at Asheville, water years
// 1896 to 2000, two periods split at 1950, non-parametric statistics.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "core/KroDirectories.h"
#include "hydrodata/TKroHydroDataFile.h"
#include "projects/KroEditAnalysis.h"
#include "projects/KroEngineRun.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroProject.h"
#include "results/KroBook.h"
#include "results/KroResultsReader.h"
#include "results/KroWriteSpreadsheet.h"
#include "results/KroXlsxBookSaver.h"
#include "results/TKroAnalysisResults.h"

namespace {

class BenchRoot : public TKroObject {
public:
    BenchRoot() : TKroObject(nullptr) {}
};

// Reads the tab-separated USGS record into a saved data file.
TKroHydroDataFile* FrenchBroadDataFile(TKroWorkingDirectory* working) {
    QFile record(QStringLiteral(KRO_REAL_DATA_DIR "/usgs-olddv-03451500-french-broad-1895-2000.txt"));
    if (!record.open(QIODevice::ReadOnly)) return nullptr;
    auto* file = new TKroHydroDataFile(working->HydroDataDirectory());
    file->SetFileName(QStringLiteral("FrenchBroad.krb"));
    file->SetFlowRateUnits(TKroFlowUnits::Cfs);
    file->OpenTable();
    while (!record.atEnd()) {
        const QList<QByteArray> fields = record.readLine().trimmed().split('\t');
        if (fields.size() < 4) continue;
        const QDate date = QDate::fromString(QString::fromLatin1(fields[2]), Qt::ISODate);
        bool isNumber = false;
        const double flow = fields[3].toDouble(&isNumber);
        if (date.isValid() && isNumber) file->AppendRecord(KroDaysFromQDate(date), flow);
    }
    file->Save();
    return file;
}

// A working directory with the data file, a project and one analysis, run
// once so that every phase finds the files of the one before.
struct AnalysisSetup {
    QTemporaryDir folder;
    BenchRoot root;
    TKroAnalysis* analysis = nullptr;
    KroEngineStarter starter;
    bool ready = false;

    AnalysisSetup() {
        auto* working = new TKroWorkingDirectory(&root, folder.path());
        working->Load();
        TKroHydroDataFile* data = FrenchBroadDataFile(working);
        if (!data || data->RecordCount() == 0) return;
        TKroProject* project = TKroProject::CreateNew(working->ProjectDirectory(), data, nullptr, StandardWaterYear());
        project->SetName(QStringLiteral("FrenchBroad"));
        project->Save();

        TEditAnalysis buffer(project, nullptr);
        buffer.InitDefaults();
        buffer.AnalysisName = QStringLiteral("Two periods");
        buffer.Settings.ReportTitle = QStringLiteral("French Broad River at Asheville, NC");
        buffer.Years.TwoPeriodBeginYear1 = 1896;
        buffer.Years.TwoPeriodEndYear1 = 1949;
        buffer.Years.TwoPeriodImpactYear = 1950;
        buffer.Years.TwoPeriodBeginYear2 = 1950;
        buffer.Years.TwoPeriodEndYear2 = 2000;
        analysis = new TKroAnalysis(project, buffer.AnalysisName);
        analysis->SetIsNew(true);
        buffer.Attach(analysis);
        buffer.ApplyTo();
        project->Save();
        starter.EnginePath = QStringLiteral(KROCALC_PATH);
        analysis->Run(starter);
        ready = QFile::exists(analysis->Path() + QStringLiteral("/output.sco"));
    }
};

AnalysisSetup& Setup() {
    static AnalysisSetup setup;
    return setup;
}

void BM_EngineRunWithFolderChores(benchmark::State& state) {
    AnalysisSetup& setup = Setup();
    if (!setup.ready) state.SkipWithError("engine run failed");
    for (auto _ : state) setup.analysis->Run(setup.starter);
}
BENCHMARK(BM_EngineRunWithFolderChores)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DailyFlowFile(benchmark::State& state) {
    AnalysisSetup& setup = Setup();
    if (!setup.ready) state.SkipWithError("engine run failed");
    TKroProject& project = *setup.analysis->Project();
    const QString path = setup.folder.filePath(QStringLiteral("input.dat"));
    for (auto _ : state) project.HydroDataFile()->WriteWaterYearTable(path, project.WaterYear(), project.FlowRate());
}
BENCHMARK(BM_DailyFlowFile)->Unit(benchmark::kMillisecond);

void BM_ReadResults(benchmark::State& state) {
    AnalysisSetup& setup = Setup();
    if (!setup.ready) state.SkipWithError("engine run failed");
    for (auto _ : state) {
        const TKroAnalysisResults results(setup.analysis->Path(), ResultsLoadContextOf(*setup.analysis));
        benchmark::DoNotOptimize(results.EfcDaily.Days.data());
    }
}
BENCHMARK(BM_ReadResults)->Unit(benchmark::kMillisecond);

void BM_FillBook(benchmark::State& state) {
    AnalysisSetup& setup = Setup();
    if (!setup.ready) state.SkipWithError("engine run failed");
    const TKroAnalysisResults results(setup.analysis->Path(), ResultsLoadContextOf(*setup.analysis));
    for (auto _ : state) {
        KroBook book;
        WriteResultBook(results, book);
        benchmark::DoNotOptimize(book.SheetCount());
    }
}
BENCHMARK(BM_FillBook)->Unit(benchmark::kMillisecond);

void BM_SaveXlsx(benchmark::State& state) {
    AnalysisSetup& setup = Setup();
    if (!setup.ready) state.SkipWithError("engine run failed");
    const TKroAnalysisResults results(setup.analysis->Path(), ResultsLoadContextOf(*setup.analysis));
    KroBook book;
    WriteResultBook(results, book);
    const QString path = setup.folder.filePath(AnalysisResultsBookName);
    for (auto _ : state) SaveBookAsXlsx(book, path);
}
BENCHMARK(BM_SaveXlsx)->Unit(benchmark::kMillisecond)->UseRealTime();

// Everything a batch does for one data file after the project is loaded.
void BM_WholeAnalysis(benchmark::State& state) {
    AnalysisSetup& setup = Setup();
    if (!setup.ready) state.SkipWithError("engine run failed");
    for (auto _ : state) {
        setup.analysis->Run(setup.starter);
        const TKroAnalysisResults results(setup.analysis->Path(), ResultsLoadContextOf(*setup.analysis));
        KroBook book;
        FillAndSaveResultBook(results, book);
    }
}
BENCHMARK(BM_WholeAnalysis)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
