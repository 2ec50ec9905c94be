// Pulse thresholds: quantiles around the median (non-parametric runs) or
// standard deviations around the mean (parametric runs).
#include "stats/PulseThresholds.h"

#include <cmath>
#include <vector>

#include "run/RunContext.h"
#include "run/ValidValues.h"
#include "stats/Quantiles.h"

namespace kro {

// Uses two passes: the first sums the valid values to get the mean, and the second adds up squared
// deviations from that mean, which are then divided by count - 1.
FlowMoments MeanAndSD(const float* values, int n, float missingFlowValue) {
    double sum = 0.0;
    int count = 0;
    for (int i = 0; i < n; ++i) {
        if (IsValid(values[i], missingFlowValue)) {
            sum += values[i];
            ++count;
        }
    }
    // With no valid value the default FlowMoments is returned, so the mean, the SD and the count
    // are all zero.
    if (count == 0) return {};
    const double mean = sum / count;
    double squares = 0.0;
    for (int i = 0; i < n; ++i) {
        if (IsValid(values[i], missingFlowValue)) squares += (values[i] - mean) * (values[i] - mean);
    }
    const double sd = count >= 2 ? std::sqrt(squares / (count - 1)) : 0.0;
    return {static_cast<float>(mean), static_cast<float>(sd), count};
}

// HiPulseLvl and LoPulseLvl are inputs and outputs at once. In non-parametric runs HiPulseLvl is a
// half-width in percent around the median; in parametric runs each is a number of SDs. Once
// overwritten they hold flows, so a second call would read flows as widths.
void ComputePulseThresholds(RunContext& run) {
    RunSettings& settings = run.settings;
    const DailyRecord& record = run.record;
    const int firstWaterDay = static_cast<int>(settings.AnalysisLimitBeginWaterDay);
    const int lastWaterDay = static_cast<int>(settings.AnalysisLimitEndWaterDay);

    // The window days of the pre-impact years; a window running past the end
    // of the year takes the next year's days, but never slots past DayCount.
    std::vector<float> flows;
    flows.reserve(static_cast<std::size_t>(settings.PreImpactEndYear) * DaysPerYear + DaysPerYear);
    for (int year = 1; year <= settings.PreImpactEndYear; ++year) {
        const int yearStart = (year - 1) * DaysPerYear;
        for (int waterDay = firstWaterDay; waterDay <= lastWaterDay; ++waterDay) {
            const int day = yearStart + waterDay;
            // A window day past the end of the record ends that year's scan.
            if (day > record.DayCount) break;
            const float flow = record.DailyFlows[day];
            if (flow != NoDayValue) flows.push_back(flow);
        }
    }

    const int n = static_cast<int>(flows.size());
    // With HiPulseLvl 25, the band is the 25th and 75th percentiles. PercentileBand reorders flows
    // in place.
    if (!settings.ParametricAnalysisFlag) {
        const PercentileBounds band =
            PercentileBand(n, flows.data(), settings.HiPulseLvl, settings.MissingFlowValue, run.messages);
        settings.LoPulseLvl = band.Low;
        settings.HiPulseLvl = band.High;
        return;
    }
    const FlowMoments moments = MeanAndSD(flows.data(), n, settings.MissingFlowValue);
    // Example: mean 100, SD 20 and both levels 1.5 give a high threshold of 130 and a low of 70.
    settings.HiPulseLvl = moments.Mean + settings.HiPulseLvl * moments.SD;
    settings.LoPulseLvl = moments.Mean - settings.LoPulseLvl * moments.SD;
    // Example: mean 10, SD 20 and LoPulseLvl 1 give -10, so the band's low side at half-width 25,
    // the 25th percentile, is used instead.
    if (settings.LoPulseLvl < 0.0f) {
        settings.LoPulseLvl = PercentileBand(n, flows.data(), 25.0f, settings.MissingFlowValue, run.messages).Low;
        AddMessage(run.messages, "The parametric low pulse level is <0.");
        AddMessage(run.messages, "It will be replaced by the 25th percentile value.");
    }
}

} // namespace kro
