// Annual EFC parameters from the events whose peak (or minimum) falls in a
// season of the year: means in parametric runs, medians otherwise.
#include "efc/EfcSeasonParameters.h"

#include <algorithm>

#include "efc/EfcEvents.h"
#include "run/RunContext.h"
#include "run/ValidValues.h"

namespace kro {

namespace {

struct SeasonWindow {
    // An inclusive range of day slots; the default {0, -1} is empty.
    int first = 0;
    int last = -1; // empty when last < first
};

SeasonWindow SeasonOf(const RunSettings& settings, int year, int season) {
    // The first slot of a year position: year 1 gives 1, year 2 gives DaysPerYear + 1. Season
    // bounds are water days, so begin day 10 in year 2 gives slot DaysPerYear + 10.
    const int firstSlot = DaysPerYear * year - (DaysPerYear - 1);
    if (season == 1) {
        return {firstSlot + static_cast<int>(settings.SeasonOneBeginDay) - 1,
                firstSlot + static_cast<int>(settings.SeasonOneEndDay) - 1};
    }
    // A second-season begin day of 0 gives an empty window, so the season's counts are 0 and its
    // values missing.
    if (settings.SeasonTwoBeginDay == 0.0f) return {};
    return {firstSlot + static_cast<int>(settings.SeasonTwoBeginDay) - 1,
            firstSlot + static_cast<int>(settings.SeasonTwoEndDay) - 1};
}

float WaterDayOf(int day) {
    // A slot's day within its year, 1 to DaysPerYear; multiples of DaysPerYear map to DaysPerYear
    // rather than 0.
    const int waterDay = day % DaysPerYear;
    return static_cast<float>(waterDay == 0 ? DaysPerYear : waterDay);
}

// Central value of n values: mean of the valid ones (parametric) or median.
float Central(const RunContext& run, const float* values, int n, EfcSeasonWorkspace& work) {
    // One value is returned as it is, without computing any statistic.
    if (n == 1) return values[0];
    if (run.settings.ParametricAnalysisFlag) return ValidMean(values, n, run.settings.MissingFlowValue);
    return Percentile(50.0f, values, n, work.quantiles);
}

float CentralDate(RunContext& run, const float* dates, int n, EfcSeasonWorkspace& work) {
    if (n == 1) return dates[0];
    // Dates wrap around the year, so they use circular statistics rather than Central.
    if (run.settings.ParametricAnalysisFlag) return CircularMeanCV(n, dates, work.quantiles, run.messages).Mean;
    PercentileSet stats{};
    CircularPercentiles(n, dates, work.quantiles, stats);
    // Element 3 of the circular percentile set is the value taken as the central date.
    return stats[3];
}

// Events are in order of start and do not overlap, so their peaks (and
// minima) are ascending: the events of a season form one contiguous range.
template <typename Event, typename KeyDay>
std::pair<int, int> EventsInWindow(const std::vector<Event>& events, const SeasonWindow& window, KeyDay keyDay) {
    // partition_point needs keys ascending through the list. This gives the first event keyed at
    // or after window.first, then the first keyed after window.last, as a half-open index range.
    auto first =
        std::partition_point(events.begin(), events.end(), [&](const Event& e) { return keyDay(e) < window.first; });
    auto last = std::partition_point(first, events.end(), [&](const Event& e) { return keyDay(e) <= window.last; });
    return {static_cast<int>(first - events.begin()), static_cast<int>(last - events.begin())};
}

// Parameters of one high-flow type in one season, from `first` (peak,
// duration, timing, frequency, rise rate, fall rate).
void HighFlowTypeParameters(RunContext& run, const SeasonWindow& window, int type, int first, EfcSeasonWorkspace& work,
                            ParameterRow& row) {
    const float missing = run.settings.MissingFlowValue;
    const auto& events = run.efc.HighFlowEvents;
    int n = 0;
    if (window.last >= window.first) {
        const auto [begin, end] = EventsInWindow(events, window, [](const HighFlowEvent& e) { return e.PeakDay; });
        for (int i = begin; i < end; ++i) {
            const HighFlowEvent& event = events[i];
            // Only events of the requested type are collected; other types within the range are
            // skipped.
            if (event.EventType != type) continue;
            work.magnitudes[n] = event.PeakFlow;
            work.durations[n] = static_cast<float>(ExistingDays(run, event.StartDay, event.EndDay));
            work.timings[n] = WaterDayOf(event.PeakDay);
            work.riseRates[n] = event.RiseRate;
            work.fallRates[n] = event.FallRate;
            ++n;
        }
    }
    // The count at offset 3 is written even when it is 0; the other five values become missing
    // then.
    row[first + 3] = static_cast<float>(n);
    if (n == 0) {
        for (int offset : {0, 1, 2, 4, 5}) row[first + offset] = missing;
        return;
    }
    // Each value has its own array, so the statistics of magnitudes, durations and so on never
    // mix.
    row[first] = Central(run, work.magnitudes.data(), n, work);
    row[first + 1] = Central(run, work.durations.data(), n, work);
    row[first + 2] = CentralDate(run, work.timings.data(), n, work);
    row[first + 4] = Central(run, work.riseRates.data(), n, work);
    row[first + 5] = Central(run, work.fallRates.data(), n, work);
}

void ExtremeLowSeasonParameters(RunContext& run, const SeasonWindow& window, int first, EfcSeasonWorkspace& work,
                                ParameterRow& row) {
    const float missing = run.settings.MissingFlowValue;
    const auto& events = run.efc.ExtremeLowEvents;
    int n = 0;
    if (window.last >= window.first) {
        // Extreme-low events are keyed by their minimum day and, unlike high-flow events, are not
        // filtered by type.
        const auto [begin, end] = EventsInWindow(events, window, [](const ExtremeLowEvent& e) { return e.MinimumDay; });
        for (int i = begin; i < end; ++i) {
            const ExtremeLowEvent& event = events[i];
            work.magnitudes[n] = event.MinimumFlow;
            work.durations[n] = static_cast<float>(ExistingDays(run, event.StartDay, event.EndDay));
            work.timings[n] = WaterDayOf(event.MinimumDay);
            ++n;
        }
    }
    // Frequency sits at offset 3 here too, after magnitude, duration and timing.
    row[first + 3] = static_cast<float>(n);
    if (n == 0) {
        for (int offset : {0, 1, 2}) row[first + offset] = missing;
        return;
    }
    row[first] = Central(run, work.magnitudes.data(), n, work);
    row[first + 1] = Central(run, work.durations.data(), n, work);
    row[first + 2] = CentralDate(run, work.timings.data(), n, work);
}

} // namespace

void AnnualHighFlowEfcParameters(RunContext& run, int year, EfcSeasonWorkspace& work, ParameterRow& row) {
    for (int season = 1; season <= 2; ++season) {
        const SeasonWindow window = SeasonOf(run.settings, year, season);
        // Season 1 starts at 51 and season 2 at 73; pulses, small floods and large floods take six
        // slots each, so large floods in season 1 fill 63 to 68.
        const int base = season == 1 ? 51 : 73;
        HighFlowTypeParameters(run, window, HighFlowPulseType, base, work, row);
        HighFlowTypeParameters(run, window, SmallFloodEventType, base + 6, work, row);
        HighFlowTypeParameters(run, window, LargeFloodEventType, base + 12, work, row);
    }
}

void AnnualExtremeLowEfcParameters(RunContext& run, int year, EfcSeasonWorkspace& work, ParameterRow& row) {
    ExtremeLowSeasonParameters(run, SeasonOf(run.settings, year, 1), 47, work, row);
    ExtremeLowSeasonParameters(run, SeasonOf(run.settings, year, 2), 69, work, row);
}

void EfcTimingsToJulianDays(const RunContext& run, ParameterRow& row) {
    const float missing = run.settings.MissingFlowValue;
    // These are offset 2 (timing) of each block: 47, 51, 57, 63, 69, 73, 79 and 85.
    for (int parameter : {49, 53, 59, 65, 71, 75, 81, 87}) {
        float& timing = row[parameter];
        if (timing == missing) continue;
        // Water day w becomes calendar day WaterYearBeginDay + w - 1, wrapped by 366: begin 274
        // and w 100 give 373, then 7. Missing timings are left unchanged.
        timing = run.settings.WaterYearBeginDay + timing - 1.0f;
        while (timing > 366.0f) timing -= 366.0f;
        while (timing < 0.0f) timing += 366.0f;
    }
}

} // namespace kro
