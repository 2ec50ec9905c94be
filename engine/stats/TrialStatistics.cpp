#include "stats/TrialStatistics.h"

#include <algorithm>
#include <cmath>

#include "run/ValidValues.h"
#include "stats/Quantiles.h"

namespace kro {
namespace {

constexpr float Proportions[3] = {0.25f, 0.5f, 0.75f};

// Moves the valid values to the front; returns their number.
int CompactValid(float* values, int n, float missing) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        if (IsValid(values[i], missing)) values[m++] = values[i];
    }
    return m;
}

// Index j of the quantile rule (1-based order statistic before the step).
int QuantileIndex(int m, float q) {
    constexpr float eps = 1.0f / 8388608.0f; // 2^-23
    const float t = static_cast<float>(m + 1) * q;
    return static_cast<int>(t * (1.0f + eps));
}

// Puts the order statistics that the quantile rule reads for the three
// proportions at their sorted positions: x(j) and x(j+1), or x(1) / x(m) at
// the edges. Works upward so every selection narrows the range.
void SelectQuartileOrderStatistics(float* values, int m) {
    int wanted[6];
    int count = 0;
    for (float q : Proportions) {
        const int j = QuantileIndex(m, q);
        for (int index : {j - 1, j}) { // 0-based positions of x(j) and x(j+1)
            const int clamped = std::clamp(index, 0, m - 1);
            wanted[count++] = clamped;
        }
    }
    std::sort(wanted, wanted + count);
    int placedUpTo = -1; // values[0..placedUpTo] hold their sorted order statistics at the wanted spots
    for (int i = 0; i < count; ++i) {
        const int index = wanted[i];
        if (index <= placedUpTo) continue;
        if (index == placedUpTo + 1 && placedUpTo >= 0) {
            std::iter_swap(values + index, std::min_element(values + index, values + m));
        } else {
            std::nth_element(values + placedUpTo + 1, values + index, values + m);
        }
        placedUpTo = index;
    }
}

CentralStatistics OrdinaryStatistics(float* values, int m, float missing) {
    CentralStatistics result{missing, missing, missing, missing};
    if (m < 2) {
        if (m == 1) result.P50 = values[0];
        return result;
    }
    SelectQuartileOrderStatistics(values, m);
    result.P25 = Quantile(m, values, Proportions[0]);
    result.P50 = Quantile(m, values, Proportions[1]);
    result.P75 = Quantile(m, values, Proportions[2]);
    if (result.P75 != missing && result.P25 != missing) {
        result.Dispersion = SafeDivide(result.P75 - result.P25, result.P50, missing);
    }
    return result;
}

float ReduceToYear(float day) {
    float reduced = std::fmod(day, 366.0f);
    if (reduced == 0.0f) reduced = 366.0f;
    return reduced;
}

CentralStatistics DateStatistics(float* values, int m, float missing) {
    for (int i = 0; i < m; ++i) values[i] = ReduceToYear(values[i]);
    if (m <= 1) {
        CentralStatistics result{missing, missing, missing, missing};
        if (m == 1) result.P50 = values[0];
        return result;
    }
    int quarter[4] = {0, 0, 0, 0};
    for (int i = 0; i < m; ++i) {
        const float d = values[i];
        ++quarter[d <= 91.0f ? 0 : d <= 183.0f ? 1 : d <= 275.0f ? 2 : 3];
    }
    int dominant = 3;
    for (int k = 2; k >= 0; --k) {
        if (quarter[k] > quarter[dominant]) dominant = k;
    }
    if (dominant == 0) {
        for (int i = 0; i < m; ++i) if (values[i] > 275.0f) values[i] -= 366.0f;
    } else if (dominant == 3) {
        for (int i = 0; i < m; ++i) if (values[i] < 92.0f) values[i] += 366.0f;
    }
    CentralStatistics result = OrdinaryStatistics(values, m, missing);
    for (float* p : {&result.P25, &result.P50, &result.P75}) {
        if (dominant == 0 && *p < 0.0f) *p += 366.0f;
        if (dominant == 3) {
            if (*p > 366.0f) *p -= 366.0f;
            if (*p < 0.0f) *p += 366.0f;
        }
    }
    if (result.P75 != missing && result.P25 != missing) {
        const float spread = std::fabs(result.P75 - result.P25);
        result.Dispersion = std::fmin(spread, 366.0f - spread) / 366.0f;
    } else {
        result.Dispersion = missing;
    }
    return result;
}

} // namespace

CentralStatistics TrialCentralStatistics(float* values, int n, bool isDate, float missing) {
    if (n == 0) {
        if (isDate) return {missing, missing, missing, missing};
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    const int m = CompactValid(values, n, missing);
    return isDate ? DateStatistics(values, m, missing) : OrdinaryStatistics(values, m, missing);
}

} // namespace kro
