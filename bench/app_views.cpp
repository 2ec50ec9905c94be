// The models behind the windows on a century of real data (the French Broad
// River, water years 1896 to 2000): the data editor's table (38,351 days) in
// its orders and under a filter, the result book's daily EFC sheet (38,430
// day slots), and the graphs of a two-period analysis. Opening a table must
// not cost per row; a screenful of cells costs what its cells cost.
#include <benchmark/benchmark.h>

#include "hydrodata/KroHydroDataTableModel.h"
#include "results/KroBook.h"
#include "results/KroResultsReader.h"
#include "results/KroSheetTableModel.h"
#include "results/KroWriteGraph.h"
#include "results/TKroAnalysisResults.h"
#include "support/FrenchBroadWorkspace.h"
#include "support/QtBenchmarkMain.h"

namespace {

constexpr int ScreenRows = 40;

struct ViewsSetup {
    FrenchBroadWorkspace workspace;
    TKroAnalysis* analysis = workspace.RunAnalysis(QStringLiteral("Two periods"), true, false);
    std::unique_ptr<TKroAnalysisResults> results;
    KroBook book;
    KroGraphContext graphContext;

    ViewsSetup() {
        if (!analysis) return;
        results = std::make_unique<TKroAnalysisResults>(analysis->Path(), ResultsLoadContextOf(*analysis));
        results->WriteSpreadsheet(book);
        graphContext = GraphContextOf(*analysis);
    }
};

ViewsSetup& Setup() {
    static ViewsSetup setup;
    return setup;
}

// Reads every cell of a screenful of rows in the middle of a model.
void ReadScreen(const QAbstractItemModel& model) {
    const int first = model.rowCount() / 2;
    for (int row = first; row < first + ScreenRows; ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            benchmark::DoNotOptimize(model.data(model.index(row, column)));
}

void BM_DataTableOpen(benchmark::State& state) {
    TKroHydroDataFile* file = Setup().workspace.DataFile();
    if (!file) return state.SkipWithError("no record");
    for (auto _ : state) {
        KroHydroDataTableModel model(*file);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_DataTableOpen)->Unit(benchmark::kMicrosecond);

void BM_DataTableScreen(benchmark::State& state) {
    TKroHydroDataFile* file = Setup().workspace.DataFile();
    if (!file) return state.SkipWithError("no record");
    KroHydroDataTableModel model(*file);
    for (auto _ : state) ReadScreen(model);
    state.SetItemsProcessed(state.iterations() * ScreenRows * model.columnCount());
}
BENCHMARK(BM_DataTableScreen)->Unit(benchmark::kMicrosecond);

// Ordering by flow and back by date, as two clicks on the column headers.
void BM_DataTableSortByFlowAndBack(benchmark::State& state) {
    TKroHydroDataFile* file = Setup().workspace.DataFile();
    if (!file) return state.SkipWithError("no record");
    KroHydroDataTableModel model(*file);
    for (auto _ : state) {
        model.sort(KroHydroDataTableModel::FlowRateColumn);
        model.sort(KroHydroDataTableModel::FlowDateColumn);
    }
}
BENCHMARK(BM_DataTableSortByFlowAndBack)->Unit(benchmark::kMillisecond);

void BM_DataTableFilter(benchmark::State& state) {
    TKroHydroDataFile* file = Setup().workspace.DataFile();
    if (!file) return state.SkipWithError("no record");
    KroHydroDataTableModel model(*file);
    for (auto _ : state) {
        model.SetFilter(QStringLiteral("FlowRate >= 10000 and FlowDate >= 1950-01-01"));
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_DataTableFilter)->Unit(benchmark::kMillisecond);

const KroSheet* DailyEfcSheet() {
    ViewsSetup& setup = Setup();
    return setup.results ? setup.book.Sheet(QStringLiteral("daily efcs")) : nullptr;
}

void BM_DailyEfcSheetOpen(benchmark::State& state) {
    const KroSheet* sheet = DailyEfcSheet();
    if (!sheet) return state.SkipWithError("engine run failed");
    for (auto _ : state) {
        KroSheetTableModel model(sheet);
        benchmark::DoNotOptimize(model.columnCount());
    }
    state.counters["rows"] = sheet->RowCount();
}
BENCHMARK(BM_DailyEfcSheetOpen)->Unit(benchmark::kMicrosecond);

void BM_DailyEfcSheetScreen(benchmark::State& state) {
    const KroSheet* sheet = DailyEfcSheet();
    if (!sheet) return state.SkipWithError("engine run failed");
    KroSheetTableModel model(sheet);
    for (auto _ : state) ReadScreen(model);
    state.SetItemsProcessed(state.iterations() * ScreenRows * model.columnCount());
}
BENCHMARK(BM_DailyEfcSheetScreen)->Unit(benchmark::kMicrosecond);

// Building one graph of each kind from the results (no drawing).
void BM_Graph(benchmark::State& state) {
    ViewsSetup& setup = Setup();
    if (!setup.results) return state.SkipWithError("engine run failed");
    TGraphRequest request;
    request.Kind = static_cast<int>(state.range(0));
    request.Parameter = 12;
    request.RvaBoundaries = request.AlterationFactors = true;
    request.Thresholds = {true, true, true, true, true};
    request.FdcSelection = DefaultFdcSelection(FlowDurationCurveItems(*setup.results, setup.graphContext));
    size_t points = 0;
    for (auto _ : state) {
        const KroGraph graph = BuildGraph(*setup.results, setup.graphContext, request);
        points = 0;
        for (const KroGraphSeries& series : graph.Series) points += series.Points.size();
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_Graph)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
