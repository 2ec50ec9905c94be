// High-flow and extreme-low day flags.
#include "efc/EfcDayFlags.h"

#include "run/RunContext.h"

namespace kro {

namespace {

// Maps a day number to its 1-based year slot: days 1 to DaysPerYear give 1, and day DaysPerYear +
// 1 gives 2.
int YearPositionOf(int day) { return (day - 1) / DaysPerYear + 1; }

// A day is high only when its flow is strictly above the threshold; only valid days are written,
// so flags on missing days are left as they were.
void FlagStandard(RunContext& run) {
    const DailyRecord& record = run.record;
    const float threshold = run.settings.HighFlowThresholdFlowRate;
    for (int k = 1; k <= record.ValidDayCount; ++k) {
        const int day = record.ValidDayList[k];
        run.efc.IsHighFlowDay[day] = record.DailyFlows[day] > threshold;
    }
}

// Advanced calibration: a high-flow event starts above the high threshold or
// on a steep rise above the low threshold, and ends when the flow stops
// falling steeply below the high threshold.
void FlagAdvanced(RunContext& run) {
    const DailyRecord& record = run.record;
    const RunSettings& settings = run.settings;
    const float low = settings.LowFlowThresholdFlowRate;
    const float high = settings.HighFlowThresholdFlowRate;
    const float startRate = settings.HighFlowStartRateThresholdPercent;
    const float endRate = settings.HighFlowEndRateThresholdPercent;
    auto& isHigh = run.efc.IsHighFlowDay;
    auto& direction = run.efc.HighFlowDirection;

    for (int k = 1; k <= record.ValidDayCount; ++k) {
        const int day = record.ValidDayList[k];
        const float flow = record.DailyFlows[day];
        // The first valid day, and the first day after a gap in the years, have no previous day to
        // compare with. They count as high above the low threshold, rising if also above the high
        // threshold and falling otherwise.
        if (k == 1 || IsYearStartGapDay(run, day)) {
            isHigh[day] = flow > low;
            if (isHigh[day]) direction[day] = flow > high ? 1 : -1;
            continue;
        }
        const int previous = record.ValidDayList[k - 1];
        const float previousFlow = record.DailyFlows[previous];
        // Percent change from the previous valid day; for example, 200 to 150 gives -25. A
        // previous flow of zero gives 0.
        const float change = previousFlow == 0.0f ? 0.0f : 100.0f * (flow - previousFlow) / previousFlow;
        auto setHigh = [&](int newDirection) {
            isHigh[day] = true;
            direction[day] = static_cast<std::int8_t>(newDirection);
        };
        if (flow <= low) {
            isHigh[day] = false;
        } else if (isHigh[previous] && direction[previous] == 1) {
            setHigh(change < -endRate ? -1 : 1);
        } else if (isHigh[previous]) {
            if (change > startRate)
                setHigh(1);
            else if (flow > high)
                setHigh(-1);
            else if (change > -endRate)
                isHigh[day] = false;
            else
                setHigh(-1);
        } else if (flow > high || change > startRate) {
            setHigh(1);
        } else {
            isHigh[day] = false;
        }
    }
}

} // namespace

// True only on the first day of a year slot after the first slot, when that year's label does not
// follow the previous year's label.
bool IsYearStartGapDay(const RunContext& run, int day) {
    if ((day - 1) % DaysPerYear != 0) return false;
    const int position = YearPositionOf(day);
    if (position <= 1) return false;
    const auto& labels = run.record.YearLabels;
    return labels[position] != labels[position - 1] + 1;
}

// True only on the last day of a year slot before the last slot, when the next year's label does
// not follow on.
bool IsYearEndGapDay(const RunContext& run, int day) {
    if (day % DaysPerYear != 0) return false;
    const int position = YearPositionOf(day);
    if (position >= run.record.YearCount) return false;
    const auto& labels = run.record.YearLabels;
    return labels[position + 1] != labels[position] + 1;
}

void FlagHighFlowDays(RunContext& run) {
    if (run.settings.EFCAdvancedCalibrationFlag) {
        FlagAdvanced(run);
    } else {
        FlagStandard(run);
    }
}

// Unlike high flows, this test includes the threshold itself: a flow equal to it is flagged.
void FlagExtremeLowDays(RunContext& run) {
    const DailyRecord& record = run.record;
    const float threshold = run.settings.ExtremeLowFlowFlowRate;
    for (int k = 1; k <= record.ValidDayCount; ++k) {
        const int day = record.ValidDayList[k];
        run.efc.IsExtremeLowDay[day] = record.DailyFlows[day] <= threshold;
    }
}

} // namespace kro
