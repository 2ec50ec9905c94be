// Building the EFC events from the day flags, their attributes, the
// return-interval flood thresholds, event types and day classes.
#include "efc/EfcEvents.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "efc/EfcDayFlags.h"
#include "efc/EfcThresholds.h"
#include "run/RunContext.h"
#include "run/ValidValues.h"
#include "stats/Quantiles.h"

namespace kro {

namespace {

// Maps a 1-based day slot to its 1-based year position: slots 1 to DaysPerYear give 1, and slot
// DaysPerYear + 1 gives 2.
int YearPositionOf(int day) { return (day - 1) / DaysPerYear + 1; }

// Message pieces for the six cases where BuildRuns reports a cut run; each prefix/suffix pair is
// joined around a year label by AddMessageWithYear.
struct TruncationTexts {
    std::string_view recordStart;
    std::string_view yearStartPrefix;
    std::string_view yearStartSuffix;
    std::string_view recordEnd;
    std::string_view yearEndPrefix;
    std::string_view yearEndSuffix;
};

constexpr TruncationTexts HighFlowTexts{
    " An EFC flood or high flow pulse event has been truncated at the beginning of the dataset.This event is not "
    "used to compute annual statistics.",
    " An EFC flood or high flow pulse event has been truncated at the begininning by missing year ",
    " This event is not used to compute annual statistics.",
    " An EFC flood or high flow pulse event has been truncated at the end of the dataset.  This event is used to "
    "compute annual statistics but its length has been truncated.",
    " An EFC flood or high flow pulse event has been truncated at the end by missing year",
    ". This event is used to compute annual statistics but its length has been truncated."};

constexpr TruncationTexts ExtremeLowTexts{
    " An EFC extreme low flow event has been truncated at the beginning of the dataset. This event is not used to "
    "compute annual statistics.",
    " An EFC extreme low flow event has been truncated at the beginning by missing year ",
    "  This event is not used to compute annual statistics.",
    " An EFC extreme low flow event has been truncated at the end of the dataset.  This event is used to compute "
    "annual statistics but its length has been truncated.",
    " An EFC extreme low flow event has been truncated at the end by missing year ",
    "  This event is used to compute annual statistics but its length has been truncated."};

// Walks the valid days and turns the runs of flagged days into events,
// reporting runs cut by the record ends and by missing years. A run that
// starts while another is open ends the open one at the previous valid day;
// a run still open after the walk ends at the last valid day.
template <typename Event, typename Flags>
void BuildRuns(RunContext& run, const Flags& flagged, const TruncationTexts& texts, std::vector<Event>& events) {
    const DailyRecord& record = run.record;
    const auto& labels = record.YearLabels;
    // Clearing first means each call rebuilds the whole list from the current flags.
    events.clear();
    bool open = false;
    // Appends a new event and marks it open; its EndDay stays 0 until end is called.
    auto start = [&](int day, bool truncated) {
        Event event;
        event.StartDay = day;
        event.TruncatedStart = truncated;
        events.push_back(event);
        open = true;
    };
    // A no-op when nothing is open, so branches may call it without checking first.
    auto end = [&](int day) {
        if (!open) return;
        Event& event = events.back();
        event.EndDay = day;
        // Only event types with a TruncatedEnd member get it set; for ExtremeLowEvent the
        // requires-expression is false and the line is dropped at compile time.
        if constexpr (requires { event.TruncatedEnd; }) event.TruncatedEnd = IsYearEndGapDay(run, day);
        open = false;
    };
    // Only valid days are walked, so invalid slots between two flagged valid days do not split a
    // run.
    for (int k = 1; k <= record.ValidDayCount; ++k) {
        const int day = record.ValidDayList[k];
        // For k == 1 there is no previous day; previousFlagged is guarded so flagged[0] is never
        // read.
        const int previous = k > 1 ? record.ValidDayList[k - 1] : 0;
        const bool previousFlagged = k > 1 && flagged[previous];
        // An unflagged day closes the run whose last day was the previous valid day.
        if (!flagged[day]) {
            if (previousFlagged) end(previous);
            continue;
        }
        // A run flagged on the first valid day may have begun before the record, so it is marked
        // truncated at the start.
        if (k == 1) {
            start(day, true);
            AddMessage(run.messages, texts.recordStart);
        } else if (IsYearStartGapDay(run, day)) {
            end(previous);
            start(day, true);
            AddMessageWithYear(run.messages, texts.yearStartPrefix, labels[YearPositionOf(day)] - 1,
                               texts.yearStartSuffix);
        } else if (k == record.ValidDayCount) {
            AddMessage(run.messages, texts.recordEnd);
            if (!previousFlagged || !open) start(day, false);
            end(day);
        } else if (IsYearEndGapDay(run, day)) {
            if (!previousFlagged || !open) start(day, false);
            end(day);
            AddMessageWithYear(run.messages, texts.yearEndPrefix, labels[YearPositionOf(day)] + 1, texts.yearEndSuffix);
        } else if (!previousFlagged || !open) {
            start(day, false);
        }
    }
    // An event can still be open when the last valid day was taken by an earlier branch, e.g. a
    // record with one valid day (the k == 1 branch) or a last day that starts a year after a gap.
    if (open) end(record.ValidDayList[record.ValidDayCount]);
}

template <typename Event>
void DropTruncatedStarts(std::vector<Event>& events) {
    // Used only after the event attributes, types and day classes are set, so truncated-start
    // events still count toward those.
    std::erase_if(events, [](const Event& event) { return event.TruncatedStart; });
}

void SetEventAttributes(const RunContext& run, HighFlowEvent& event) {
    const DailyRecord& record = run.record;
    const float missing = run.settings.MissingFlowValue;
    const auto& flows = record.DailyFlows;

    // Strict > keeps the earliest of equal peaks; StartDay is always a valid day, since runs start
    // on entries of ValidDayList.
    event.PeakDay = event.StartDay;
    for (int day = event.StartDay; day <= event.EndDay; ++day) {
        if (record.ValidDay[day] && flows[day] > flows[event.PeakDay]) event.PeakDay = day;
    }
    event.PeakFlow = flows[event.PeakDay];
    // The event belongs to the year of its peak, not of its start.
    event.EventYear = YearPositionOf(event.PeakDay);

    if (event.TruncatedStart || event.StartDay == 1) {
        event.RiseRate = missing;
    } else {
        // The rise is measured from the nearest valid day before the event. Example: base 10, peak
        // 40, start on slot 100, peak on slot 102 with all three slots existing gives 30 / 3 = 10.
        int before = event.StartDay - 1;
        while (before >= 1 && !record.ValidDay[before]) --before;
        const float base = before >= 1 ? flows[before] : missing;
        // A base equal to the missing value gives a missing rise.
        const float rise = base == missing ? missing : event.PeakFlow - base;
        event.RiseRate =
            SafeDivide(rise, static_cast<float>(ExistingDays(run, event.StartDay, event.PeakDay)), missing);
    }

    // There is no fall to measure when the event reaches the last slot or is cut by a following
    // missing year.
    if (event.EndDay == record.DayCount || event.TruncatedEnd) {
        event.FallRate = missing;
    } else {
        int after = event.EndDay + 1;
        while (after <= record.DayCount && !record.ValidDay[after]) ++after;
        // Without a valid day after the event there is no fall to measure.
        if (after > record.DayCount) {
            event.FallRate = missing;
        } else {
            // The fall is negative when the flow drops after the peak; it is divided by the
            // existing days from the peak to EndDay, not to the day after.
            const float fall = flows[after] - event.PeakFlow;
            event.FallRate =
                SafeDivide(fall, static_cast<float>(ExistingDays(run, event.PeakDay, event.EndDay)), missing);
        }
    }
}

// Flood thresholds given as return intervals: percentiles of the largest
// event peak of every pre-impact year (0 for a year without an event).
void SetReturnIntervalThresholds(RunContext& run) {
    RunSettings& settings = run.settings;
    const bool small = IsThresholdType(settings.SmallFloodType, ReturnInterval);
    const bool large = IsThresholdType(settings.LargeFloodType, ReturnInterval);
    // Nothing to do unless at least one flood type uses return intervals.
    if (!small && !large) return;
    const int years = run.record.PreYearCount;
    // Zero-initialised, so a pre-impact year without an event contributes 0; year position y is
    // stored at index y - 1.
    std::array<float, MaxYears + 2> annualPeaks{};
    for (const HighFlowEvent& event : run.efc.HighFlowEvents) {
        // Events peaking after the pre-impact years are ignored. This runs before
        // DropTruncatedStarts, so truncated-start events count too.
        if (event.EventYear >= 1 && event.EventYear <= years) {
            annualPeaks[event.EventYear - 1] = std::max(annualPeaks[event.EventYear - 1], event.PeakFlow);
        }
    }
    QuantileWorkspace work(settings.MissingFlowValue);
    auto threshold = [&](float interval) {
        // The interval becomes a non-exceedance percent: 2 years gives 50, 10 years gives 90.
        // CheckReturnIntervals has already changed any interval of 0 or less to NoneDefined, so
        // the interval is positive here.
        return Percentile((1.0f - 1.0f / interval) * 100.0f, annualPeaks.data(), years, work);
    };
    if (small) settings.SmallFloodFlowRate = threshold(settings.SmallFloodReturnIntvlYears);
    if (large) settings.LargeFloodFlowRate = threshold(settings.LargeFloodReturnIntvlYears);
}

void SetEventTypes(RunContext& run) {
    const RunSettings& settings = run.settings;
    const bool small = !IsThresholdType(settings.SmallFloodType, NoneDefined);
    const bool large = !IsThresholdType(settings.LargeFloodType, NoneDefined);
    for (HighFlowEvent& event : run.efc.HighFlowEvents) {
        event.EventType = HighFlowPulseType;
        // The large test comes second, so a peak that passes both thresholds is typed as a large
        // flood.
        if (small && event.PeakFlow >= settings.SmallFloodFlowRate) event.EventType = SmallFloodEventType;
        if (large && event.PeakFlow >= settings.LargeFloodFlowRate) event.EventType = LargeFloodEventType;
        // Every slot from StartDay to EndDay takes the type, invalid slots inside the event
        // included; EfcDayCodes reads it only for valid high-flow days.
        for (int day = event.StartDay; day <= event.EndDay; ++day) {
            run.efc.EfcEventClass[day] = static_cast<std::uint8_t>(event.EventType);
        }
    }
}

} // namespace

int ExistingDays(const RunContext& run, int first, int last) {
    int count = 0;
    for (int day = first; day <= last; ++day) {
        // Counts slots whose flow is not NoDayValue; the loop does not run when last < first,
        // giving 0.
        if (run.record.DailyFlows[day] != NoDayValue) ++count;
    }
    return count;
}

void BuildHighFlowEvents(RunContext& run) {
    auto& events = run.efc.HighFlowEvents;
    BuildRuns(run, run.efc.IsHighFlowDay, HighFlowTexts, events);
    // With no events, return-interval thresholds and day classes are left as they were.
    if (events.empty()) return;
    // Attributes come first because the thresholds read PeakFlow and EventYear, and the types need
    // those thresholds.
    for (HighFlowEvent& event : events) SetEventAttributes(run, event);
    SetReturnIntervalThresholds(run);
    SetEventTypes(run);
    DropTruncatedStarts(events);
}

void BuildExtremeLowEvents(RunContext& run) {
    auto& events = run.efc.ExtremeLowEvents;
    BuildRuns(run, run.efc.IsExtremeLowDay, ExtremeLowTexts, events);
    const auto& flows = run.record.DailyFlows;
    for (ExtremeLowEvent& event : events) {
        event.MinimumDay = event.StartDay;
        for (int day = event.StartDay; day <= event.EndDay; ++day) {
            // Strict < keeps the earliest of equal minima.
            if (run.record.ValidDay[day] && flows[day] < flows[event.MinimumDay]) event.MinimumDay = day;
        }
        event.MinimumFlow = flows[event.MinimumDay];
    }
    DropTruncatedStarts(events);
}

void ClassifyEfc(RunContext& run) {
    // Runs are separated by at least one unflagged day, so a record holds at most one event per
    // two slots: DayCount 5 gives 3 (slots 1, 3 and 5).
    const std::size_t capacity = static_cast<std::size_t>(run.record.DayCount) / 2 + 1;
    run.efc.HighFlowEvents.reserve(capacity);
    run.efc.ExtremeLowEvents.reserve(capacity);
    // Flood types with unusable return intervals are turned into NoneDefined before any threshold
    // is set.
    CheckReturnIntervals(run);
    SetEfcThresholds(run);
    FlagHighFlowDays(run);
    BuildHighFlowEvents(run);
    if (!IsThresholdType(run.settings.ExtremeLowFlowType, NoneDefined)) {
        // The PctAllLowFlows threshold leaves out high-flow days, so it must follow
        // FlagHighFlowDays.
        SetLowFlowsExtremeThreshold(run);
        FlagExtremeLowDays(run);
        BuildExtremeLowEvents(run);
    }
    EfcDayCodes(run, run.efc.EfcDayCode.data());
}

void EfcDayCodes(const RunContext& run, std::int8_t* codes) {
    const DailyRecord& record = run.record;
    const EfcTables& efc = run.efc;
    for (int day = 1; day <= record.DayCount; ++day) {
        // An invalid slot gets -2 whatever its flags; extreme-low flags are read only for slots
        // that are not high-flow days.
        if (!record.ValidDay[day]) {
            codes[day] = -2;
        } else if (efc.IsHighFlowDay[day]) {
            switch (efc.EfcEventClass[day]) {
            case SmallFloodEventType: codes[day] = 3; break;
            case LargeFloodEventType: codes[day] = 4; break;
            // Pulses, and any high-flow slot without a flood class, get 2.
            default: codes[day] = 2; break;
            }
        } else {
            codes[day] = efc.IsExtremeLowDay[day] ? 0 : 1;
        }
    }
}

} // namespace kro
