// The high and low pulse thresholds, derived once per run from the daily
// flows of the pre-impact years inside the analysis window.
#pragma once

namespace kro {

struct RunContext;

struct FlowMoments {
    float Mean = 0.0f;
    float SD = 0.0f;
    int Count = 0;
};

// Mean and sample standard deviation of the valid values (0.0 for both when
// there is none; SD 0.0 for a single value).
FlowMoments MeanAndSD(const float* values, int n, float missingFlowValue);

// Replaces the pulse settings HiPulseLvl and LoPulseLvl by the threshold flows.
void ComputePulseThresholds(RunContext& run);

} // namespace kro
