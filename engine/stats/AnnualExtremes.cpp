// Annual extremes: 1-day and n-day minima and maxima with the dates of the
// 1-day extremes, zero-flow days and the base flow index.
#include <algorithm>
#include <array>

#include "run/RunContext.h"
#include "run/ValidValues.h"
#include "stats/AnnualParameterSteps.h"
#include "stats/WaterYearDays.h"

namespace kro {

void OneDayExtremes(const RunContext& run, const YearWindow& window, ParameterRow& row) {
    const DailyRecord& record = run.record;
    const float missing = run.settings.MissingFlowValue;
    float maximum = -missing;
    float minimum = missing;
    int maximumDate = 0;
    int minimumDate = 0;
    for (int day = window.windowStart; day <= window.windowEnd; ++day) {
        if (!record.ValidDay[day]) continue;
        const float flow = record.DailyFlows[day];
        // Strict comparisons: the earliest of equal extremes keeps the date.
        if (flow > maximum) {
            maximum = flow;
            maximumDate = day - window.firstDay + 1;
        }
        if (flow < minimum) {
            minimum = flow;
            minimumDate = day - window.firstDay + 1;
        }
    }
    // A window without a valid day has no extremes and no dates.
    if (maximumDate == 0 && minimumDate == 0) {
        row[21] = row[22] = row[23] = row[24] = missing;
        return;
    }
    row[21] = minimum;
    row[22] = static_cast<float>(ToDayOfYear(minimumDate, run.settings.WaterYearBeginDay));
    row[23] = maximum;
    row[24] = static_cast<float>(ToDayOfYear(maximumDate, run.settings.WaterYearBeginDay));
}

// n-day means for every end day d of the window up to the year's last day.
// A day that is not valid stands in with the flow of day d + 1; when day
// d + 1 is past the record or not valid itself, the invalid day contributes
// nothing and the mean is taken over the days that did.
void MultiDayExtremes(const RunContext& run, const YearWindow& window, ParameterRow& row) {
    static constexpr std::array<int, 4> Durations{3, 7, 30, 90};
    const DailyRecord& record = run.record;
    const float missing = run.settings.MissingFlowValue;
    for (int i = 0; i < 4; ++i) {
        const int n = Durations[i];
        float& minimumValue = row[25 + i];
        float& maximumValue = row[29 + i];
        if (n > window.windowLength) {
            minimumValue = maximumValue = missing;
            continue;
        }
        const int firstEnd = window.windowStart + n - 1;
        const int lastEnd = std::min(window.windowEnd, window.lastDay);
        double validSum = 0.0;
        int validCount = 0;
        for (int day = window.windowStart; day < firstEnd && day <= record.DayCount; ++day) {
            if (record.ValidDay[day]) {
                validSum += record.DailyFlows[day];
                ++validCount;
            }
        }
        float minimum = 9.0e9f;
        float maximum = -9.0e9f;
        bool any = false;
        for (int end = firstEnd; end <= lastEnd; ++end) {
            if (record.ValidDay[end]) {
                validSum += record.DailyFlows[end];
                ++validCount;
            }
            const int leaving = end - n + 1;
            double sum = validSum;
            int contributors = validCount;
            const int next = end + 1;
            if (validCount < n && next <= record.DayCount && record.ValidDay[next]) {
                sum += static_cast<double>(n - validCount) * record.DailyFlows[next];
                contributors = n;
            }
            if (contributors > 0) {
                const float mean = static_cast<float>(sum / contributors);
                minimum = std::min(minimum, mean);
                maximum = std::max(maximum, mean);
                any = true;
            }
            if (record.ValidDay[leaving]) {
                validSum -= record.DailyFlows[leaving];
                --validCount;
            }
        }
        minimumValue = any ? minimum : missing;
        maximumValue = any ? maximum : missing;
    }
}

void ZeroDaysAndBaseFlow(const RunContext& run, const YearWindow& window, ParameterRow& row) {
    const DailyRecord& record = run.record;
    double sum = 0.0;
    int count = 0;
    int zeroDays = 0;
    for (int day = window.windowStart; day <= window.windowEnd; ++day) {
        if (!record.ValidDay[day]) continue;
        sum += record.DailyFlows[day];
        ++count;
        if (record.DailyFlows[day] == 0.0f) ++zeroDays;
    }
    const float mean = count == 0 ? 0.0f : static_cast<float>(sum / count);
    row[33] = static_cast<float>(zeroDays);
    row[34] = SafeDivide(row[26], mean, run.settings.MissingFlowValue);
}

} // namespace kro
