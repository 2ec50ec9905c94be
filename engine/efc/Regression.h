// Straight-line trend of an annual parameter against the calendar year, with
// its fit statistics and a p-value read from a table of F critical values.
#pragma once

#include "run/RunContext.h"

namespace kro {

struct RegressionResult {
    float Slope;
    float Intercept;
    float Sigma;
    float Correlation;
    float PValue;
    float FStatistic;
    float RSquared;
};

// Regression of parameter p over the years of the report copy of the annual table.
RegressionResult RegressParameter(const RunContext& context, int parameter);

// p-value (0.5 .. 0.001) of an F statistic for a regression on n pairs.
float RegressionPValue(int pairCount, double f);

} // namespace kro
