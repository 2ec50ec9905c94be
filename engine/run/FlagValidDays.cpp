// The valid-day flags and the ordered list of valid day positions.
#include "run/RecordPreparation.h"
#include "run/ValidValues.h"

namespace kro {

void FlagValidDays(RunContext& context) {
    DailyRecord& record = context.record;
    const float missing = context.settings.MissingFlowValue;
    record.ValidDayCount = 0;
    for (int day = 1; day <= record.DayCount; ++day) {
        const bool valid = IsValid(record.DailyFlows[static_cast<std::size_t>(day)], missing);
        record.ValidDay[static_cast<std::size_t>(day)] = valid;
        if (valid) record.ValidDayList[static_cast<std::size_t>(++record.ValidDayCount)] = day;
    }
}

} // namespace kro
