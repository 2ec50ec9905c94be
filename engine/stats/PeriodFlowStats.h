// Per-period flow summary: mean annual flow, its C.V., Colwell predictability
// and constancy, and the flood timing values.
#pragma once

namespace kro {

struct PeriodFlowStats {
    float MeanAnnualFlow = 0.0f;
    float AnnualCV = 0.0f;
    float Predictability = 0.0f;
    float Constancy = 0.0f;
    float ConstancyRatio = 0.0f;
    float FloodShare60 = 0.0f;
    float FloodFreeDays = 0.0f;
};

} // namespace kro
