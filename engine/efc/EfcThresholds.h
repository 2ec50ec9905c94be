// EFC flow thresholds: percentile thresholds taken from the pre-impact days,
// and the check of the return intervals given for floods.
#pragma once

#include <string>
#include <string_view>

namespace kro {

struct RunContext;

// Threshold type names as the parameter file gives them.
inline constexpr std::string_view PctDailyFlows = "PctDailyFlows";
inline constexpr std::string_view PctAllLowFlows = "PctAllLowFlows";
inline constexpr std::string_view ReturnInterval = "ReturnInterval";
inline constexpr std::string_view NoneDefined = "NoneDefined";

// Exact, case-sensitive comparison of a blank-padded type setting.
bool IsThresholdType(const std::string& setting, std::string_view type);

// A "ReturnInterval" flood with an interval of 0 or less cannot be computed:
// that flood type becomes "NoneDefined" for the run, with a message.
void CheckReturnIntervals(RunContext& run);

// Percentile thresholds ("PctDailyFlows") from the valid pre-impact days.
void SetEfcThresholds(RunContext& run);

// The extreme-low threshold as a percentile of the valid pre-impact days that
// are not high-flow days ("PctAllLowFlows").
void SetLowFlowsExtremeThreshold(RunContext& run);

} // namespace kro
