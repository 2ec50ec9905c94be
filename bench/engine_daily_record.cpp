// Time to read and prepare a daily record (steps 1 to 5 of a run) from the
// bundled example: the part of every engine run that precedes the statistics.
#include <benchmark/benchmark.h>

#include <string>

#include "run/ParameterFile.h"
#include "run/RunAnalysis.h"

namespace {

void PrepareBundledExample(benchmark::State& state) {
    const std::string folder = std::string(KRO_EXAMPLES_DIR) + "/neuse/";
    auto context = kro::MakeRunContext();
    for (auto _ : state) {
        kro::LoadDefaults(*context);
        kro::ReadParameterFile(*context, folder + "input.par");
        context->settings.FlowDataFileName = folder + "input.dat";
        kro::NormaliseSettings(context->settings);
        const bool prepared = kro::PrepareDailyRecord(*context);
        benchmark::DoNotOptimize(prepared);
        if (!prepared) state.SkipWithError("the example did not prepare");
    }
    state.SetLabel("50 water years");
}

} // namespace

BENCHMARK(PrepareBundledExample)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
