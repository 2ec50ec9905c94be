// Deviation factors between the pre-impact and post-impact statistics of the
// annual parameters; dates compare their medians on the circle of the year.
#pragma once

#include <cmath>

#include "run/ValidValues.h"
#include "stats/PeriodStatsTables.h"

namespace kro {

// The parameters whose values are days of a 366-day year.
inline bool IsDateParameter(int parameter) {
    switch (parameter) {
    case 22:
    case 24:
    case 49:
    case 53:
    case 59:
    case 65:
    case 71:
    case 75:
    case 81:
    case 87: return true;
    default: return false;
    }
}

// |post - pre| / |pre|; missing when pre is 0 or either value is missing.
inline float DeviationFactor(float pre, float post, float missing) {
    if (pre == 0.0f || pre == missing || post == missing) return missing;
    return SafeDivide(std::fabs(post - pre), std::fabs(pre), missing);
}

// Distance of two median dates around the year, as a fraction of half a year.
inline float DateMedianDeviationFactor(float pre, float post, float missing) {
    if (pre == missing || post == missing) return missing;
    const float distance = std::fabs(post - pre);
    return std::fmin(distance, 366.0f - distance) / 183.0f;
}

// Fills factors[s][c] for the six statistics of every parameter from
// stats[s][1][c] (pre-impact) and stats[s][2][c] (post-impact).
void ComputeDeviationFactors(const StatsByPeriod<6>& stats, StatsByParameter<6>& factors, float missing);

} // namespace kro
