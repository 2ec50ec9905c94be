// Validity of stored values and the arithmetic built on it, shared by every
// stage of the engine: a value is valid when it is neither the missing-flow
// marker nor the marker of a day slot the year does not have.
#pragma once

#include "run/Capacities.h"

namespace kro {

inline bool IsValid(float value, float missingFlowValue) { return value != missingFlowValue && value != NoDayValue; }

// 0.0 when an operand is not valid or the divisor is 0.
inline float SafeDivide(float a, float b, float missingFlowValue) {
    if (!IsValid(a, missingFlowValue) || !IsValid(b, missingFlowValue) || b == 0.0f) return 0.0f;
    return a / b;
}

// Mean of the valid values of values[0..count-1], summed in double;
// missingFlowValue when there is none.
inline float ValidMean(const float* values, int count, float missingFlowValue) {
    double sum = 0.0;
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (IsValid(values[i], missingFlowValue)) {
            sum += values[i];
            ++n;
        }
    }
    return n == 0 ? missingFlowValue : static_cast<float>(sum / n);
}

} // namespace kro
