// High and low pulses of one year (13-16): runs of valid days above the high
// pulse threshold or below the low one; invalid days neither end nor lengthen
// a pulse.
#include <algorithm>

#include "run/RunContext.h"
#include "run/ValidValues.h"
#include "stats/AnnualParameterSteps.h"

namespace kro {

namespace {

struct PulseKind {
    bool high;
    float threshold;
    int countParameter;
    int durationParameter;
    const char* truncationMessage;

    bool In(float flow) const { return high ? flow > threshold : flow < threshold; }
};

struct LeadingRun {
    int length = 0; // valid days in the pulse state from the window start
    int stopDay = 0; // first valid day outside it, or E + 1
};

// The leading run stops at the window's last day, so a pulse running on past
// it is continued once, after the scan, and never counted twice.
LeadingRun FindLeadingRun(const DailyRecord& record, const YearWindow& window, const PulseKind& kind) {
    LeadingRun run;
    for (int day = window.windowStart; day <= window.windowEnd; ++day) {
        if (!record.ValidDay[day]) continue;
        if (!kind.In(record.DailyFlows[day])) {
            run.stopDay = day;
            return run;
        }
        ++run.length;
    }
    run.stopDay = window.windowEnd + 1;
    return run;
}

void CountPulses(RunContext& run, const YearWindow& window, const PulseKind& kind, const LeadingRun& leading,
                 int scanFrom, AnnualWorkspace& work, ParameterRow& row) {
    const DailyRecord& record = run.record;
    const float missing = run.settings.MissingFlowValue;
    float* durations = work.durations.data();
    int count = 0;
    int total = 0;
    bool inCountedPulse = false;

    // A pulse that starts on the window's first valid day counts when the
    // nearest valid day before the window lies outside the pulse state; one
    // already running before the window belongs to an earlier year.
    if (leading.length > 0) {
        int before = window.windowStart - 1;
        while (before >= 1 && !record.ValidDay[before]) --before;
        if (before >= 1 && !kind.In(record.DailyFlows[before])) {
            count = 1;
            total = leading.length;
            durations[0] = static_cast<float>(leading.length);
            inCountedPulse = leading.stopDay > window.windowEnd;
        }
    }

    bool previousIn = false;
    bool scanned = false;
    for (int day = scanFrom; day <= window.windowEnd; ++day) {
        if (!record.ValidDay[day]) continue;
        scanned = true;
        if (kind.In(record.DailyFlows[day])) {
            if (!previousIn) {
                durations[count++] = 0.0f;
                inCountedPulse = true;
            }
            durations[count - 1] += 1.0f;
            ++total;
            previousIn = true;
        } else {
            previousIn = false;
            inCountedPulse = false;
        }
    }

    // The pulse state on the window's last valid day decides whether a pulse
    // runs over the window end; only a pulse counted in this year grows.
    const bool inStateAtEnd = scanned ? previousIn : leading.length > 0 && leading.stopDay > window.windowEnd;
    if (inStateAtEnd) {
        const auto& labels = record.YearLabels;
        const bool reachesYearEnd = window.windowStart + window.windowLength - 1 >= window.lastDay;
        const bool nextYearMissing =
            window.position < record.YearCount && labels[window.position + 1] != labels[window.position] + 1;
        if (reachesYearEnd && nextYearMissing) {
            AddMessageWithYear(run.messages, kind.truncationMessage, labels[window.position] + 1, "");
        } else if (inCountedPulse) {
            for (int day = window.windowEnd + 1; day <= record.DayCount; ++day) {
                if (!record.ValidDay[day]) continue;
                if (!kind.In(record.DailyFlows[day])) break;
                durations[count - 1] += 1.0f;
                ++total;
            }
        }
    }

    row[kind.countParameter] = static_cast<float>(count);
    float& duration = row[kind.durationParameter];
    if (run.settings.ParametricAnalysisFlag) {
        duration = SafeDivide(static_cast<float>(total), static_cast<float>(count), missing);
        if (duration == 0.0f) duration = missing;
    } else if (count == 0) {
        duration = missing;
    } else if (count == 1) {
        duration = durations[0];
    } else {
        duration = Percentile(50.0f, durations, count, work.quantiles);
    }
}

} // namespace

void Pulses(RunContext& run, const YearWindow& window, AnnualWorkspace& work, ParameterRow& row) {
    const RunSettings& settings = run.settings;
    const PulseKind high{true, settings.HiPulseLvl, 14, 16, " A high pulse has been truncated by missing year "};
    const PulseKind low{false, settings.LoPulseLvl, 13, 15, " A low pulse has been truncated by missing year "};
    const LeadingRun highLead = FindLeadingRun(run.record, window, high);
    const LeadingRun lowLead = FindLeadingRun(run.record, window, low);
    CountPulses(run, window, high, highLead, std::max(highLead.stopDay, lowLead.stopDay), work, row);
    CountPulses(run, window, low, lowLead, lowLead.stopDay, work, row);
}

} // namespace kro
