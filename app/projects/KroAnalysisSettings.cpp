// The values of analysis settings whose keys are missing from a file.
#include "projects/KroAnalysisSettings.h"

// Starts from the member initialisers and overrides only the fields named here. Fields not named,
// such as DivideBy, AnalysisType or HighFlowExceedsPct, keep their new-analysis values when their
// keys are missing. The overrides zero most thresholds, switch off the two flood groups and
// extreme low flows, and choose parametric statistics where a new analysis gets non-parametric.
KroAnalysisSettings KroAnalysisSettings::AbsentDefaults() {
    KroAnalysisSettings s;
    s.StatisticsType = KroParametricStatistics;
    s.WarningDays = 0;
    s.NonParmRVACategoryBoundary = 0;
    s.NonParmFlowPulseThreshholds = 0;
    s.ParmRVACategoryBoundary = 0;
    s.ParmFlowPulseThreshholds = 0;
    s.LowPulseThreshold = 0;
    s.HighPulseThreshold = 0;
    s.LowestRVABoundary = 0;
    s.HighestRVABoundary = 0;
    s.HighFlowExceedsFlowRate = 0;
    s.HighFlowExceedsFlowRateUnits = 0;
    s.HighFlowBelowUnits = KroThresholdFlowRate;
    s.HighFlowBelowFlowRate = 0;
    s.SmallFloodDefinedFlag = false;
    s.SmallFloodUnits = KroThresholdFlowRate;
    s.SmallFloodYearReturn = 0;
    s.SmallFloodPctDailyFlows = 0;
    s.SmallFloodFlowRate = 0;
    s.LargeFloodDefinedFlag = false;
    s.LargeFloodUnits = KroThresholdFlowRate;
    s.LargeFloodYearReturn = 0;
    s.LargeFloodPctDailyFlows = 0;
    s.LargeFloodFlowRate = 0;
    s.ExtremeLowFlowDefinedFlag = false;
    s.ExtremeLowFlowPctLowFlows = 0;
    s.ExtremeLowFlowPctDailyFlows = 0;
    s.ExtremeLowFlowFlowRate = 0;
    return s;
}
