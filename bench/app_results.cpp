// Reading every report file of a 100-year two-period analysis (French Broad
// River, water years 1896 to 2000, impact year 1950) and filling the result
// book; saving the book as .xlsx is measured on its own.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "results/KroBook.h"
#include "results/KroReportReading.h"
#include "results/KroWriteSpreadsheet.h"
#include "results/KroXlsxBookSaver.h"
#include "results/TKroAnalysisResults.h"
#include "support/QtBenchmarkMain.h"

// The engine run of the results tests: daily flow and parameter files as the
// application writes them.
#include "../tests/app/results/EngineRunSupport.cpp"

namespace {

struct EngineOutputs {
    QTemporaryDir folder;
    KroResultsLoadContext context;
    bool ready = false;

    EngineOutputs() {
        results_test::EngineAnalysis analysis;
        analysis.TwoPeriod = true;
        analysis.FirstYear = 1896;
        analysis.ImpactYear = 1950;
        analysis.LastYear = 2000;
        context.TwoPeriod = true;
        context.YearCount = analysis.LastYear - analysis.FirstYear + 1;
        ready = results_test::RunEngine(folder.path(), results_test::ReadFrenchBroadRecord(), analysis);
    }
};

const EngineOutputs& Outputs() {
    static const EngineOutputs outputs;
    return outputs;
}

void BM_LoadReports(benchmark::State& state) {
    const EngineOutputs& outputs = Outputs();
    if (!outputs.ready) state.SkipWithError("engine run failed");
    for (auto _ : state) {
        TKroAnalysisResults results(outputs.folder.path(), outputs.context);
        benchmark::DoNotOptimize(results.EfcDaily.Days.data());
    }
}
BENCHMARK(BM_LoadReports)->Unit(benchmark::kMillisecond);

// As a batch worker reads them: into one buffer kept from analysis to analysis.
void BM_LoadReportsIntoKeptBuffer(benchmark::State& state) {
    const EngineOutputs& outputs = Outputs();
    if (!outputs.ready) state.SkipWithError("engine run failed");
    const KroKeptReportBufferScope keptBuffer;
    for (auto _ : state) {
        TKroAnalysisResults results(outputs.folder.path(), outputs.context);
        benchmark::DoNotOptimize(results.EfcDaily.Days.data());
    }
}
BENCHMARK(BM_LoadReportsIntoKeptBuffer)->Unit(benchmark::kMillisecond);

void BM_LoadReportsAndFillBook(benchmark::State& state) {
    const EngineOutputs& outputs = Outputs();
    if (!outputs.ready) state.SkipWithError("engine run failed");
    for (auto _ : state) {
        TKroAnalysisResults results(outputs.folder.path(), outputs.context);
        KroBook book;
        results.WriteSpreadsheet(book);
        benchmark::DoNotOptimize(book.SheetCount());
    }
}
BENCHMARK(BM_LoadReportsAndFillBook)->Unit(benchmark::kMillisecond);

void BM_SaveBookAsXlsx(benchmark::State& state) {
    const EngineOutputs& outputs = Outputs();
    if (!outputs.ready) state.SkipWithError("engine run failed");
    TKroAnalysisResults results(outputs.folder.path(), outputs.context);
    KroBook book;
    results.WriteSpreadsheet(book);
    const QString path = outputs.folder.filePath(QStringLiteral("AnalysisResults.xlsx"));
    for (auto _ : state) SaveBookAsXlsx(book, path);
}
BENCHMARK(BM_SaveBookAsXlsx)->Unit(benchmark::kMillisecond);

// The lean book of the same results (no daily EFC and flow duration sheets), filled and saved.
void BM_FillAndSaveLeanBook(benchmark::State& state) {
    const EngineOutputs& outputs = Outputs();
    if (!outputs.ready) state.SkipWithError("engine run failed");
    TKroAnalysisResults results(outputs.folder.path(), outputs.context);
    const QString path = outputs.folder.filePath(QStringLiteral("AnalysisResults.xlsx"));
    for (auto _ : state) {
        KroBook book;
        WriteResultBook(results, book, KroBookContents::Lean);
        SaveBookAsXlsx(book, path);
    }
}
BENCHMARK(BM_FillAndSaveLeanBook)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
