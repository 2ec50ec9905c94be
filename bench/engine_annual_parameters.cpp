// Time of the annual parameter pass (the 90 parameters of every year) and of
// the statistics stages before it, on synthetic records of 100 and 500 years:
// a seasonal flow with day-to-day noise, floods and droughts.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "efc/EfcEvents.h"
#include "run/RunContext.h"
#include "stats/AnnualParameters.h"
#include "stats/FlowPredictability.h"
#include "stats/PulseThresholds.h"

namespace {

// Returns the text as exactly 32 characters: shorter text is padded with spaces on the right, and
// longer text is cut at 32.
std::string Padded(const char* text) {
    std::string value(text);
    value.resize(32, ' ');
    return value;
}

// A one-period non-parametric run over `years` consecutive years, record
// prepared as the period set-up leaves it.
std::unique_ptr<kro::RunContext> SyntheticRun(int years) {
    auto run = kro::MakeRunContext();
    kro::RunSettings& settings = run->settings;
    settings.TwoPeriodAnalysisFlag = false;
    settings.SeasonOneBeginDay = 1;
    settings.SeasonOneEndDay = 366;
    settings.HighFlowThresholdType = Padded("PctDailyFlows");
    settings.HighFlowThresholdPercent = 75.0f;
    settings.LowFlowThresholdType = Padded("NoneDefined");
    settings.SmallFloodType = Padded("ReturnInterval");
    settings.SmallFloodReturnIntvlYears = 2.0f;
    settings.LargeFloodType = Padded("ReturnInterval");
    settings.LargeFloodReturnIntvlYears = 10.0f;
    settings.ExtremeLowFlowType = Padded("PctAllLowFlows");
    settings.ExtremeLowFlowLowFlowsPercent = 10.0f;
    settings.PreImpactBeginYear = 1;
    settings.PreImpactEndYear = settings.PostImpactEndYear = years;

    kro::DailyRecord& record = run->record;
    record.YearCount = record.PreYearCount = years;
    // In a one-period run the pre-impact period ends on the last day, and the post-impact first
    // and last markers both sit on that same day.
    record.DayCount = record.PreLastDay = record.PostFirstDay = record.PostLastDay = kro::DaysPerYear * years;
    // A fixed seed gives every benchmark run the same record, so timings of the 100- and 500-year
    // cases can be compared from run to run.
    std::mt19937 random(1961);
    std::lognormal_distribution<float> noise(0.0f, 0.35f);
    for (int k = 1; k <= years; ++k) {
        record.YearLabels[k] = 1900 + k;
        for (int d = 1; d <= kro::DaysPerYear; ++d) {
            const int day = (k - 1) * kro::DaysPerYear + d;
            // The argument completes one sine cycle over 366 days, so the flow swings between 20
            // and 180 before noise; for example, day 92 gives close to 100 + 80 = 180.
            const float season = 100.0f + 80.0f * std::sin(6.2832f * static_cast<float>(d) / 366.0f);
            // Day 152 is missing in three years out of four (every year whose number is not a
            // multiple of 4), so a 100-year record has 75 missing days.
            record.DailyFlows[day] = d == 152 && k % 4 != 0 ? kro::NoDayValue : season * noise(random);
        }
    }
    // The list is filled by pre-increment, so it is 1-based like the loops that read it.
    for (int day = 1; day <= record.DayCount; ++day) {
        record.ValidDay[day] = record.DailyFlows[day] != kro::NoDayValue;
        if (record.ValidDay[day]) record.ValidDayList[++record.ValidDayCount] = day;
    }
    // Run once here, outside the timed loop, so AnnualParameterPass times only the annual pass.
    kro::ComputePulseThresholds(*run);
    kro::ComputePeriodFlowStats(*run);
    kro::ClassifyEfc(*run);
    return run;
}

void AnnualParameterPass(benchmark::State& state) {
    const int years = static_cast<int>(state.range(0));
    auto run = SyntheticRun(years);
    for (auto _ : state) {
        kro::ComputeAnnualParameters(*run, 1, years);
        // Reads the last parameter of the last year so the pass's result is used.
        benchmark::DoNotOptimize(run->annual.AnnualValues[years][90]);
    }
    state.SetLabel(std::to_string(years) + " years");
}

void StatisticsStagesBeforeTheAnnualPass(benchmark::State& state) {
    const int years = static_cast<int>(state.range(0));
    auto run = SyntheticRun(years);
    // The settings, message count and day flags are put back before each repetition, so every
    // repetition starts from the state the set-up left.
    const kro::RunSettings settings = run->settings;
    for (auto _ : state) {
        run->settings = settings;
        run->messages.Count = 0;
        run->efc.IsHighFlowDay.fill(false);
        run->efc.IsExtremeLowDay.fill(false);
        kro::ComputePulseThresholds(*run);
        kro::ComputePeriodFlowStats(*run);
        kro::ClassifyEfc(*run);
        benchmark::DoNotOptimize(run->efc.HighFlowEvents.size());
    }
    state.SetLabel(std::to_string(years) + " years: pulse thresholds, period statistics, EFC pass");
}

} // namespace

// Each benchmark runs twice, on 100 and on 500 years.
BENCHMARK(AnnualParameterPass)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(StatisticsStagesBeforeTheAnnualPass)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
