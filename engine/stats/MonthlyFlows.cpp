// Monthly flows of the analysis window (1-12) and EFC monthly low flows of
// the whole water year (35-46); column 1 is always October.
#include <algorithm>

#include "run/RunContext.h"
#include "stats/AnnualParameterSteps.h"

namespace kro {

namespace {

// Collects the flows of water days from..to (not past lastDay) that pass
// `take`, by month column, and stores the central value of each month at
// row[offset + column].
template <typename Take>
void CentralByMonth(const RunContext& run, const YearWindow& window, int from, int to, int lastDay, int offset,
                    Take take, AnnualWorkspace& work, ParameterRow& row) {
    const DailyRecord& record = run.record;
    work.monthCounts.fill(0);
    for (int waterDay = from; waterDay <= to; ++waterDay) {
        const int day = window.firstDay + waterDay - 1;
        if (day > lastDay) break;
        if (!record.ValidDay[day] || !take(day)) continue;
        const int column = work.monthColumnOfWaterDay[waterDay];
        work.monthFlows[column][work.monthCounts[column]++] = record.DailyFlows[day];
    }
    for (int column = 1; column <= 12; ++column) {
        const int n = work.monthCounts[column];
        row[offset + column] =
            n == 0 ? run.settings.MissingFlowValue : CentralValue(run, work.monthFlows[column].data(), n, work);
    }
}

} // namespace

void MonthlyFlows(const RunContext& run, const YearWindow& window, AnnualWorkspace& work, ParameterRow& row) {
    const int from = static_cast<int>(run.settings.AnalysisLimitBeginWaterDay);
    const int windowLast =
        static_cast<int>(static_cast<float>(window.firstDay - 1) + run.settings.AnalysisLimitEndWaterDay);
    const int lastDay = std::min(windowLast, run.record.DayCount);
    CentralByMonth(
        run, window, from, DaysPerYear, lastDay, 0, [](int) { return true; }, work, row);
}

void EfcMonthlyLowFlows(const RunContext& run, const YearWindow& window, AnnualWorkspace& work, ParameterRow& row) {
    const EfcTables& efc = run.efc;
    CentralByMonth(
        run, window, 1, DaysPerYear, std::min(window.lastDay, run.record.DayCount), 34,
        [&](int day) { return !efc.IsHighFlowDay[day] && !efc.IsExtremeLowDay[day]; }, work, row);
}

} // namespace kro
