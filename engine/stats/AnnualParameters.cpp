// The annual parameter pass: runs the steps of every year in their order and
// finishes each row with the EFC event parameters.
#include "stats/AnnualParameters.h"

#include <algorithm>

#include "efc/EfcSeasonParameters.h"
#include "run/RunContext.h"
#include "run/ValidValues.h"
#include "stats/AnnualParameterSteps.h"
#include "stats/WaterYearDays.h"

namespace kro {

// Years sit end to end in the daily record, so position 2 with DaysPerYear 366 gives firstDay 367
// and lastDay 732.
YearWindow WindowOfYear(const RunContext& run, int position) {
    const RunSettings& settings = run.settings;
    YearWindow window;
    window.position = position;
    window.firstDay = DaysPerYear * (position - 1) + 1;
    window.lastDay = window.firstDay + DaysPerYear - 1;
    // The float begin day is truncated after the offset; a begin day of 10 at position 2 gives
    // windowStart 376.
    window.windowStart =
        static_cast<int>(static_cast<float>(window.firstDay) + settings.AnalysisLimitBeginWaterDay - 1.0f);
    window.windowLength = settings.WindowLength;
    // Clipping to DayCount keeps the last year's window inside the record when the window runs
    // past it.
    window.windowEnd = std::min(window.windowStart + window.windowLength - 1, run.record.DayCount);
    return window;
}

float CentralValue(const RunContext& run, const float* values, int n, AnnualWorkspace& work) {
    // In a parametric run, invalid values are skipped and missingFlowValue comes back when none is
    // valid.
    if (run.settings.ParametricAnalysisFlag) return ValidMean(values, n, run.settings.MissingFlowValue);
    return Percentile(50.0f, values, n, work.quantiles);
}

void ComputeAnnualParameters(RunContext& run, int firstPosition, int lastPosition) {
    AnnualWorkspace work(run.settings.MissingFlowValue);
    // Month columns depend only on the water year's begin day, so they are filled once for all
    // years.
    for (int waterDay = 1; waterDay <= DaysPerYear; ++waterDay) {
        work.monthColumnOfWaterDay[waterDay] =
            MonthParameter(MonthOfWaterDay(waterDay, run.settings.WaterYearBeginDay));
    }
    EfcSeasonWorkspace efcWork(run.settings.MissingFlowValue);
    for (int position = firstPosition; position <= lastPosition; ++position) {
        ParameterRow& row = run.annual.AnnualValues[position];
        const YearWindow window = WindowOfYear(run, position);
        // ZeroDaysAndBaseFlow divides row[26], the 7-day minimum that MultiDayExtremes writes, so
        // it must run after that step.
        OneDayExtremes(run, window, row);
        MultiDayExtremes(run, window, row);
        MonthlyFlows(run, window, work, row);
        EfcMonthlyLowFlows(run, window, work, row);
        ZeroDaysAndBaseFlow(run, window, row);
        Pulses(run, window, work, row);
        RatesAndReversals(run, window, work, row);
        AnnualHighFlowEfcParameters(run, position, efcWork, row);
        AnnualExtremeLowEfcParameters(run, position, efcWork, row);
        // This conversion comes last, after both EFC steps have written their timings.
        EfcTimingsToJulianDays(run, row);
    }
}

} // namespace kro
