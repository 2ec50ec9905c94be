// Time of the significance test (999 trials of the 90 parameters) on two-period
// tables of 50 and 100 years, split in halves: columns of continuous values,
// of small counts full of ties, of dates, and with missing years. Reported per
// trial and parameter, the unit the trials' code works in.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "run/RunContext.h"
#include "stats/DeviationFactors.h"
#include "stats/SignificanceTest.h"

namespace {

std::unique_ptr<kro::RunContext> SyntheticTable(int years) {
    auto run = kro::MakeRunContext();
    const float missing = run->settings.MissingFlowValue;
    run->record.YearCount = years;
    run->record.PreYearCount = years / 2;
    run->record.PostYearCount = years - years / 2;
    std::mt19937 random(1961);
    std::lognormal_distribution<float> flow(4.0f, 0.6f);
    for (int c = 1; c <= kro::ParameterCount; ++c) {
        for (int k = 1; k <= years; ++k) {
            float value = flow(random);
            if (kro::IsDateParameter(c))
                value = static_cast<float>(1 + random() % 366);
            else if (c % 5 == 0)
                value = static_cast<float>(random() % 8); // counts: many ties
            if (c % 7 == 0 && random() % 6 == 0) value = missing; // years without a value
            run->annual.AnnualValues[k][c] = value;
        }
        run->stats.DeviationFactors[3][c] = 0.2f;
        run->stats.DeviationFactors[6][c] = 0.3f;
    }
    return run;
}

void SignificanceTrials(benchmark::State& state) {
    const int years = static_cast<int>(state.range(0));
    auto run = SyntheticTable(years);
    for (auto _ : state) {
        kro::RunSignificanceTest(*run, 4242);
        benchmark::DoNotOptimize(run->stats.Significance[3][1]);
    }
    const double pairs = static_cast<double>(state.iterations()) * kro::TrialCount * kro::ParameterCount;
    state.counters["per trial and parameter"] =
        benchmark::Counter(pairs, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(std::to_string(years) + " years, one thread");
}

} // namespace

BENCHMARK(SignificanceTrials)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
