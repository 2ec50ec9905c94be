// The statistics one randomisation trial needs: the quartiles, the median and
// the coefficient of dispersion of a list, found by selection instead of a
// full sort. They equal what ListPercentiles and CircularPercentiles give.
#pragma once

namespace kro {

struct CentralStatistics {
    float P25 = 0.0f;
    float P50 = 0.0f;
    float P75 = 0.0f;
    float Dispersion = 0.0f;
};

// values[0..n-1] is scratch and is reordered. isDate selects the circular
// treatment of days of a 366-day year.
CentralStatistics TrialCentralStatistics(float* values, int n, bool isDate, float missing);

} // namespace kro
