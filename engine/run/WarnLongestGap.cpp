// The gap warning: the longest run of missing days, counted across year ends.
#include "reports/ReportFields.h"
#include "run/RecordPreparation.h"
#include "run/ValidValues.h"

namespace kro {

void WarnLongestGap(RunContext& context) {
    const DailyRecord& record = context.record;
    const float missing = context.settings.MissingFlowValue;
    int run = 0;
    int longest = 0;
    for (int day = 1; day <= record.DayCount; ++day) {
        const float value = record.DailyFlows[static_cast<std::size_t>(day)];
        if (value == missing) {
            ++run;
            if (run > longest) longest = run;
        } else if (value != NoDayValue) {
            run = 0; // a day slot the year does not have neither counts nor ends the run
        }
    }
    if (longest >= context.settings.InterpolateWarningDays) {
        AddMessage(context.messages, "  The longest period of missing data is" + FormatI(longest, 5) + " days.");
        AddMessage(context.messages,
                   "Interpolating across this gap may cause anomalies in the statistics. "
                   "Please use them with caution.");
    }
}

} // namespace kro
