// EFC thresholds from the percentiles of the pre-impact daily flows.
#include "efc/EfcThresholds.h"

#include <vector>

#include "run/RunContext.h"
#include "stats/Quantiles.h"

namespace kro {

namespace {

// Flows of the valid days up to the last pre-impact slot (all valid); with
// skipHighDays the high-flow days are left out.
std::vector<float> PreImpactFlows(const RunContext& run, bool skipHighDays) {
    const DailyRecord& record = run.record;
    std::vector<float> flows;
    flows.reserve(record.ValidDayCount);
    for (int k = 1; k <= record.ValidDayCount; ++k) {
        const int day = record.ValidDayList[k];
        // The break relies on ValidDayList being in ascending slot order.
        if (day > record.PreLastDay) break;
        // IsHighFlowDay is read here, so skipping high-flow days is meaningful only after
        // FlagHighFlowDays.
        if (skipHighDays && run.efc.IsHighFlowDay[day]) continue;
        flows.push_back(record.DailyFlows[day]);
    }
    return flows;
}

void DisableFlood(RunContext& run, std::string& type, float interval, const char* message) {
    // Acts only on a ReturnInterval flood whose interval is 0 or less.
    if (!IsThresholdType(type, ReturnInterval) || interval > 0.0f) return;
    type = std::string(NoneDefined);
    // Blank-padded to 32 characters, the padded form that IsThresholdType trims.
    type.resize(32, ' ');
    AddMessage(run.messages, message);
}

} // namespace

bool IsThresholdType(const std::string& setting, std::string_view type) {
    std::string_view value(setting);
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    return value == type;
}

void CheckReturnIntervals(RunContext& run) {
    RunSettings& settings = run.settings;
    DisableFlood(run, settings.SmallFloodType, settings.SmallFloodReturnIntvlYears,
                 "WARNING: The small flood return interval is 0 or less. Small floods are not defined in this run.");
    DisableFlood(run, settings.LargeFloodType, settings.LargeFloodReturnIntvlYears,
                 "WARNING: The large flood return interval is 0 or less. Large floods are not defined in this run.");
}

void SetEfcThresholds(RunContext& run) {
    RunSettings& settings = run.settings;
    // All valid pre-impact days, high-flow days included.
    std::vector<float> flows = PreImpactFlows(run, false);
    const int n = static_cast<int>(flows.size());
    auto percentile = [&](float percent) {
        return PercentileOfValid(percent, flows.data(), n, settings.MissingFlowValue);
    };
    if (IsThresholdType(settings.HighFlowThresholdType, PctDailyFlows)) {
        settings.HighFlowThresholdFlowRate = percentile(settings.HighFlowThresholdPercent);
    }
    // The low-flow percentile is set only under advanced calibration.
    if (settings.EFCAdvancedCalibrationFlag && IsThresholdType(settings.LowFlowThresholdType, PctDailyFlows)) {
        settings.LowFlowThresholdFlowRate = percentile(settings.LowFlowThresholdPercent);
    }
    if (IsThresholdType(settings.SmallFloodType, PctDailyFlows)) {
        settings.SmallFloodFlowRate = percentile(settings.SmallFloodPercent);
    }
    if (IsThresholdType(settings.LargeFloodType, PctDailyFlows)) {
        settings.LargeFloodFlowRate = percentile(settings.LargeFloodPercent);
    }
    // Only PctDailyFlows is handled here; PctAllLowFlows waits for SetLowFlowsExtremeThreshold,
    // after the days are flagged.
    if (IsThresholdType(settings.ExtremeLowFlowType, PctDailyFlows)) {
        settings.ExtremeLowFlowFlowRate = percentile(settings.ExtremeLowFlowDailyFlowPercent);
    }
}

void SetLowFlowsExtremeThreshold(RunContext& run) {
    RunSettings& settings = run.settings;
    // Leaves the threshold unchanged for any other extreme-low type.
    if (!IsThresholdType(settings.ExtremeLowFlowType, PctAllLowFlows)) return;
    std::vector<float> flows = PreImpactFlows(run, true);
    const int n = static_cast<int>(flows.size());
    settings.ExtremeLowFlowFlowRate =
        PercentileOfValid(settings.ExtremeLowFlowLowFlowsPercent, flows.data(), n, settings.MissingFlowValue);
}

} // namespace kro
