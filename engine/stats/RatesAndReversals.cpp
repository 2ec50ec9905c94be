// Rise and fall rates and reversals of one year (17-20), from the
// differences between consecutive valid days of the window.
#include "run/RunContext.h"
#include "run/ValidValues.h"
#include "stats/AnnualParameterSteps.h"

namespace kro {

namespace {

int NextValidDay(const DailyRecord& record, int day, int lastDay) {
    for (++day; day <= lastDay; ++day) {
        if (record.ValidDay[day]) return day;
    }
    return 0;
}

float CentralRate(const RunContext& run, const float* rates, int n, AnnualWorkspace& work) {
    const float missing = run.settings.MissingFlowValue;
    if (n == 0) return missing;
    if (n == 1) return rates[0];
    const float central = CentralValue(run, rates, n, work);
    return run.settings.ParametricAnalysisFlag && central == 0.0f ? missing : central;
}

} // namespace

void RatesAndReversals(const RunContext& run, const YearWindow& window, AnnualWorkspace& work, ParameterRow& row) {
    const DailyRecord& record = run.record;
    const auto& flows = record.DailyFlows;
    int rises = 0;
    int falls = 0;
    int reversals = 0;
    int fallToRise = 0;

    // The first difference reaches back to the last valid day before the
    // window; at the record start, where there is none, it is taken between
    // the window's first two valid days.
    int previous = window.windowStart;
    while (previous >= 1 && !record.ValidDay[previous]) --previous;
    int current = 0;
    if (previous == window.windowStart || previous < 1) {
        previous = previous < 1 ? NextValidDay(record, window.windowStart - 1, window.windowEnd) : previous;
        current = previous == 0 ? 0 : NextValidDay(record, previous, window.windowEnd);
    } else {
        current = NextValidDay(record, window.windowStart - 1, window.windowEnd);
    }

    int direction = 1;
    bool waitingForFirstChange = false;
    bool first = true;
    while (current != 0) {
        const float difference = flows[current] - flows[previous];
        if (difference > 0.0f) work.rises[rises++] = difference;
        if (difference < 0.0f) work.falls[falls++] = difference;
        if (first) {
            direction = difference < 0.0f ? -1 : 1;
            waitingForFirstChange = difference == 0.0f;
            first = false;
        } else if (difference != 0.0f) {
            const int newDirection = difference > 0.0f ? 1 : -1;
            // After a level start, the first change only sets the direction.
            if (waitingForFirstChange) {
                waitingForFirstChange = false;
            } else if (newDirection != direction) {
                ++reversals;
                if (newDirection == 1) ++fallToRise;
            }
            direction = newDirection;
        }
        previous = current;
        current = NextValidDay(record, current, window.windowEnd);
    }

    row[17] = CentralRate(run, work.falls.data(), falls, work);
    row[18] = CentralRate(run, work.rises.data(), rises, work);
    row[19] = static_cast<float>(fallToRise);
    row[20] = static_cast<float>(reversals);
}

} // namespace kro
