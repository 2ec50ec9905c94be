// One whole analysis as a batch runs it, phase by phase: the engine run with
// its folder chores (run folder, engine copy, input files, error.log, clean,
// copy back), reading the report files, filling the result book and saving
// it as .xlsx. The record is the French Broad River at Asheville, water years
// 1896 to 2000, two periods split at 1950, non-parametric statistics.
#include <benchmark/benchmark.h>

#include "results/KroBook.h"
#include "results/KroResultsReader.h"
#include "results/KroWriteSpreadsheet.h"
#include "results/KroXlsxBookSaver.h"
#include "results/TKroAnalysisResults.h"
#include "support/FrenchBroadWorkspace.h"
#include "support/QtBenchmarkMain.h"

namespace {

// The analysis, run once so that every phase finds the files of the one before.
struct AnalysisSetup {
    FrenchBroadWorkspace workspace;
    TKroAnalysis* analysis = workspace.RunAnalysis(QStringLiteral("Two periods"), true, false);
    const KroEngineStarter& starter = workspace.Starter;
    bool ready = analysis != nullptr;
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
    const QString path = setup.workspace.FilePath(QStringLiteral("input.dat"));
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
    const QString path = setup.workspace.FilePath(AnalysisResultsBookName);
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

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
