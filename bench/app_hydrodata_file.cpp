// Time of the data file's heavy paths on a synthetic 100-year daily record:
// posting, saving and loading the binary file, building the water-year table
// (the engine's daily flow file), and a settings file written key by key.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cmath>

#include "core/KroDirectories.h"
#include "core/TKroIniFile.h"
#include "hydrodata/TKroHydroDataFile.h"

namespace {
constexpr int Years = 100;
const int FirstDay = KroEncodeDate(1900, 10, 1);
const int DayCount = Years * 365 + Years / 4;

double SyntheticFlow(int day) { return 100.0 + 80.0 * std::sin(day * 0.0172) + (day % 7); }

void Fill(TKroHydroDataFile& file) {
    for (int day = 0; day < DayCount; ++day) file.AppendRecord(FirstDay + day, SyntheticFlow(day));
}

void BM_PostRecords(benchmark::State& state) {
    for (auto _ : state) {
        TKroHydroDataFile file(nullptr);
        Fill(file);
        benchmark::DoNotOptimize(file.HighestFlowRate);
    }
    state.SetItemsProcessed(state.iterations() * DayCount);
}
BENCHMARK(BM_PostRecords)->Unit(benchmark::kMillisecond);

void BM_SaveAndLoad(benchmark::State& state) {
    QTemporaryDir folder;
    TKroWorkingDirectory working(nullptr, folder.path());
    working.Load();
    auto* file = new TKroHydroDataFile(working.HydroDataDirectory());
    file->SetFileName(QStringLiteral("Bench.krb"));
    Fill(*file);
    for (auto _ : state) {
        file->Save();
        file->Load(); // table open: reads the binary back
        benchmark::DoNotOptimize(file->RecordCount());
    }
}
BENCHMARK(BM_SaveAndLoad)->Unit(benchmark::kMillisecond);

void BM_WaterYearTable(benchmark::State& state) {
    TKroHydroDataFile file(nullptr);
    Fill(file);
    for (auto _ : state) {
        const QByteArray text = file.WaterYearTableText(StandardWaterYear(), TKroFlowUnits::Cms);
        benchmark::DoNotOptimize(text.constData());
    }
}
BENCHMARK(BM_WaterYearTable)->Unit(benchmark::kMillisecond);

// One file write per key (write-through) against one write for all keys.
void BM_IniWriteThrough(benchmark::State& state) {
    QTemporaryDir folder;
    const bool grouped = state.range(0) != 0;
    for (auto _ : state) {
        TKroIniFile ini(folder.filePath(QStringLiteral("analysis.ini")));
        if (grouped) ini.BeginUpdate();
        for (int key = 0; key < 80; ++key) ini.WriteInteger(QStringLiteral("Details"), QString::number(key), key);
        if (grouped) ini.EndUpdate();
    }
}
BENCHMARK(BM_IniWriteThrough)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
