/*
 * Fills the deviation factors of all six statistics, then replaces statistic 3 of date parameters
 * with a circular median distance.
 */
#include "stats/DeviationFactors.h"

namespace kro {

void ComputeDeviationFactors(const StatsByPeriod<6>& stats, StatsByParameter<6>& factors, float missing) {
    for (int s = 1; s <= 6; ++s) {
        for (int c = 1; c <= ParameterCount; ++c) {
            factors[s][c] = DeviationFactor(stats[s][1][c], stats[s][2][c], missing);
        }
    }
    // This runs after the general loop, so it overwrites those linear factors.
    for (int c = 1; c <= ParameterCount; ++c) {
        if (IsDateParameter(c)) factors[3][c] = DateMedianDeviationFactor(stats[3][1][c], stats[3][2][c], missing);
    }
}

} // namespace kro
