/*
 * Fits a least-squares line of one annual report parameter against the year labels and scores the
 * fit. RegressParameter sums the usable years once to get the means, then again for centred sums
 * of squares and products, and derives slope, intercept, residual spread, correlation and F from
 * those sums. RegressionPValue turns F into a p-value: it picks the table column from the pair
 * count, then finds the first row of critical values that F does not reach. Every quotient goes
 * through Divide, so a zero variance yields 0 rather than a division by zero.
 */
#include "efc/Regression.h"

#include <algorithm>
#include <cmath>

#include "run/ValidValues.h"

namespace kro {
namespace {

// Thirty single-step columns plus four tail columns; both the table rows and the column search in
// RegressionPValue are bounded by this count.
constexpr int TableColumns = 34;

// Critical values of F(1, nu) at upper-tail probabilities 0.25, 0.10, 0.05,
// 0.025, 0.01, 0.005 and 0.001, for nu = 1..30, 40, 60, 120 and infinity.
constexpr double CriticalF[7][TableColumns] = {
    {5.83, 2.57, 2.02, 1.81, 1.69, 1.62, 1.57, 1.54, 1.51, 1.49, 1.47, 1.46, 1.45, 1.44, 1.43, 1.42, 1.42,
     1.41, 1.41, 1.40, 1.40, 1.40, 1.39, 1.39, 1.39, 1.38, 1.38, 1.38, 1.38, 1.38, 1.36, 1.35, 1.34, 1.32},
    {39.86, 8.53, 5.54, 4.54, 4.06, 3.78, 3.59, 3.46, 3.36, 3.29, 3.23, 3.18, 3.14, 3.10, 3.07, 3.05, 3.03,
     3.01,  2.99, 2.97, 2.96, 2.95, 2.94, 2.93, 2.92, 2.91, 2.90, 2.89, 2.89, 2.88, 2.84, 2.79, 2.75, 2.71},
    {161.4, 18.51, 10.13, 7.71, 6.61, 5.99, 5.59, 5.32, 5.12, 4.96, 4.84, 4.75, 4.67, 4.60, 4.54, 4.49, 4.45,
     4.41,  4.38,  4.35,  4.32, 4.30, 4.28, 4.26, 4.24, 4.23, 4.21, 4.20, 4.18, 4.17, 4.08, 4.00, 3.92, 3.84},
    {647.8, 38.51, 17.44, 12.22, 10.01, 8.81, 8.07, 7.57, 7.21, 6.94, 6.72, 6.55, 6.41, 6.30, 6.20, 6.12, 6.04,
     5.98,  5.92,  5.87,  5.83,  5.79,  5.75, 5.72, 5.69, 5.66, 5.63, 5.61, 5.59, 5.57, 5.42, 5.29, 5.15, 5.02},
    {4052, 98.50, 34.12, 21.20, 16.26, 13.75, 12.25, 11.26, 10.56, 10.04, 9.65, 9.33, 9.07, 8.86, 8.68, 8.53, 8.40,
     8.29, 8.18,  8.10,  8.02,  7.95,  7.88,  7.82,  7.77,  7.72,  7.68,  7.64, 7.60, 7.56, 7.31, 7.08, 6.85, 6.63},
    {16211, 198.5, 55.55, 31.33, 22.78, 18.63, 16.24, 14.69, 13.61, 12.83, 12.23, 11.75,
     11.37, 11.06, 10.80, 10.58, 10.38, 10.22, 10.07, 9.94,  9.83,  9.73,  9.63,  9.55,
     9.48,  9.41,  9.34,  9.28,  9.23,  9.18,  8.83,  8.49,  8.18,  7.88},
    {405300, 998.5, 167.0, 74.14, 47.18, 35.51, 29.25, 25.42, 22.86, 21.04, 19.69, 18.64,
     17.81,  17.14, 16.59, 16.12, 15.72, 15.38, 15.08, 14.82, 14.59, 14.38, 14.19, 14.03,
     13.88,  13.74, 13.61, 13.50, 13.39, 13.29, 12.61, 11.97, 11.38, 10.83},
};

// Confidence level (percent) reached when F is below the critical value of row j (2..7), or 99.9 beyond row 7.
constexpr double Confidence[9] = {0, 0, 75.0, 90.0, 95.0, 97.5, 99.0, 99.5, 99.9};

// Column limits: column k is the first (from 2) with n < limit(k).
int ColumnLimit(int k) {
    if (k <= 30) return k;
    switch (k) {
    case 31: return 40;
    case 32: return 50;
    case 33: return 60;
    default: return 999999;
    }
}

// 0 when an operand is a report marker or the divisor is 0.
double Divide(double a, double b, double missing) {
    if (a == missing || b == missing || a == NoDayValue || b == NoDayValue || b == 0.0) return 0.0;
    return a / b;
}

} // namespace

float RegressionPValue(int pairCount, double f) {
    // The scan stops at the first k whose limit exceeds the pair count, and column k - 1 is read.
    // For 5 pairs, k climbs 2, 3, 4, 5, 6 and stops because 5 < 6, so column 5 is read. Counts of
    // 60 or more reach k = 34 and read the last column.
    int k = 2;
    while (k < TableColumns && pairCount >= ColumnLimit(k)) ++k;
    const int column = k - 1;
    // Below the 0.25-level value, the fit is reported as p = 0.5.
    if (f < CriticalF[0][column]) return 0.5f;
    int j = 2;
    while (j <= 7 && f >= CriticalF[j - 1][column]) ++j;
    return static_cast<float>((100.0 - Confidence[j]) / 100.0);
}

RegressionResult RegressParameter(const RunContext& context, int parameter) {
    const float missing = context.settings.MissingFlowValue;
    const auto& rows = context.annual.ReportValues;
    const auto& labels = context.record.YearLabels;
    double sumX = 0.0, sumY = 0.0;
    int n = 0;
    // A year counts only when both its label, taken as a float, and its value are valid. Both
    // passes use the same test, so the sums cover the same years.
    auto usable = [&](int k) {
        const float x = static_cast<float>(labels[k]);
        return IsValid(x, missing) && IsValid(rows[k][parameter], missing);
    };
    for (int k = 1; k <= context.record.YearCount; ++k) {
        if (!usable(k)) continue;
        sumX += labels[k];
        sumY += rows[k][parameter];
        ++n;
    }
    if (n < 2) return {missing, missing, missing, missing, missing, missing, missing};
    const double meanX = sumX / n, meanY = sumY / n;
    // Centring on the means before squaring keeps the sums accurate when the years are large
    // numbers close together.
    double sxx = 0.0, syy = 0.0, sxy = 0.0;
    for (int k = 1; k <= context.record.YearCount; ++k) {
        if (!usable(k)) continue;
        const double dx = labels[k] - meanX, dy = rows[k][parameter] - meanY;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    // Two points always lie on a line, so no residual spread, F or p-value can be formed; those
    // fields get the missing marker and the rest get fixed zeros.
    if (n == 2) return {0.0f, 0.0f, missing, 0.0f, missing, missing, 0.0f};

    const double slope = Divide(sxy, sxx, missing);
    const double intercept = meanY - meanX * slope;
    // Rounding can leave a perfect fit a hair below zero.
    const double sse = std::max(0.0, syy - Divide(sxy * sxy, sxx, missing));
    const double mse = Divide(sse, n - 2, missing);
    const double correlation = Divide(sxy, std::sqrt(sxx * syy), missing);
    // F is the explained sum of squares divided by the mean squared residual.
    const double f = Divide(syy - sse, mse, missing);
    return {static_cast<float>(slope),
            static_cast<float>(intercept),
            static_cast<float>(std::sqrt(mse)),
            static_cast<float>(correlation),
            RegressionPValue(n, f),
            static_cast<float>(f),
            static_cast<float>(correlation * correlation)};
}

} // namespace kro
