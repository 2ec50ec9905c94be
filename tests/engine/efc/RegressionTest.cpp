// Linear regressions of the annual parameters over the years and the
// p-value table.
#include <gtest/gtest.h>

#include <cmath>

#include "efc/Regression.h"
#include "support/ComparisonContext.h"
#include "support/TempFolder.h"

namespace kro {
namespace {

constexpr float Missing = DefaultMissingFlowValue;

TEST(Regression, PValueTable) {
    struct Case {
        int n;
        double f;
        float p;
    };
    // The returned p is the level of the largest tabulated critical value F reaches in its column:
    // F = 4.0 reaches 3.14 but not 4.67 and gives 0.1; F below the smallest value gives 0.5 and F
    // above the largest 0.001.
    const Case cases[] = {
        {12, 4.0, 0.1f}, // column 13: between 3.14 and 4.67
        {12, 1.0, 0.5f}, // below 1.45
        {12, 100.0, 0.001f}, // beyond 17.81
        {3, 7.71, 0.05f}, // column 4: exactly on 7.71 is not below it
        {45, 4.1, 0.05f}, // column 32 (nu = 60): 4.00 <= F < 5.29
        {500, 2.8, 0.1f}, // last column (infinity)
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(RegressionPValue(c.n, c.f), c.p) << c.n << " " << c.f;
}

class RegressionTest : public ::testing::Test {
protected:
    void SetUp() override { context = test::MakeComparisonContext({.TwoPeriods = false}, folder.Path()); }
    test::TempFolder folder;
    std::unique_ptr<RunContext> context;
};

TEST_F(RegressionTest, ExactLineAndNoisyLine) {
    auto& rows = context->annual.ReportValues;
    for (int k = 1; k <= 10; ++k) {
        // Row k holds year 1989 + k: parameter 1 lies exactly on 2 x year - 3000, and parameter 2
        // is k moved up by 1 on even rows and down by 1 on odd ones.
        rows[k][1] = 2.0f * static_cast<float>(1990 + k - 1) - 3000.0f;
        rows[k][2] = static_cast<float>(k) + (k % 2 == 0 ? 1.0f : -1.0f);
    }
    // The nine remaining points still lie on the line, so the fit stays exact.
    rows[4][1] = Missing; // left out
    const RegressionResult exact = RegressParameter(*context, 1);
    EXPECT_NEAR(exact.Slope, 2.0f, 1e-6f);
    EXPECT_NEAR(exact.Intercept, -3000.0f, 1e-3f);
    EXPECT_NEAR(exact.Sigma, 0.0f, 1e-6f);
    EXPECT_NEAR(exact.Correlation, 1.0f, 1e-6f);
    EXPECT_NEAR(exact.RSquared, 1.0f, 1e-6f);

    const RegressionResult noisy = RegressParameter(*context, 2);
    // the sums of squares, computed directly
    double sx = 0, sy = 0;
    for (int k = 1; k <= 10; ++k) {
        sx += 1989 + k;
        sy += rows[k][2];
    }
    double sxx = 0, sxy = 0, syy = 0;
    for (int k = 1; k <= 10; ++k) {
        const double dx = 1989 + k - sx / 10, dy = rows[k][2] - sy / 10;
        sxx += dx * dx;
        sxy += dx * dy;
        syy += dy * dy;
    }
    // Ten pairs leave 10 - 2 = 8 residual degrees of freedom, hence the divisions by 8 for sigma
    // and for the F statistic.
    const double sse = syy - sxy * sxy / sxx;
    EXPECT_NEAR(noisy.Slope, sxy / sxx, 1e-6);
    EXPECT_NEAR(noisy.Sigma, std::sqrt(sse / 8), 1e-5);
    EXPECT_NEAR(noisy.FStatistic, (syy - sse) / (sse / 8), 1e-3);
    EXPECT_NEAR(noisy.Correlation, sxy / std::sqrt(sxx * syy), 1e-6);
    EXPECT_FLOAT_EQ(noisy.PValue, RegressionPValue(10, (syy - sse) / (sse / 8)));
}

TEST_F(RegressionTest, TooFewPairs) {
    auto& rows = context->annual.ReportValues;
    for (int k = 1; k <= 10; ++k) rows[k][1] = rows[k][2] = Missing;
    rows[3][1] = 5.0f; // one pair
    rows[3][2] = 5.0f; // two pairs
    rows[7][2] = 9.0f;
    const RegressionResult one = RegressParameter(*context, 1);
    for (float v : {one.Slope, one.Intercept, one.Sigma, one.Correlation, one.PValue, one.FStatistic, one.RSquared}) {
        EXPECT_EQ(v, Missing);
    }
    // Two points fit a line with no residual degrees of freedom left, so the line values come back
    // as zeros and sigma, F and p as Missing.
    const RegressionResult two = RegressParameter(*context, 2);
    EXPECT_EQ(two.Slope, 0.0f);
    EXPECT_EQ(two.Intercept, 0.0f);
    EXPECT_EQ(two.Correlation, 0.0f);
    EXPECT_EQ(two.RSquared, 0.0f);
    EXPECT_EQ(two.Sigma, Missing);
    EXPECT_EQ(two.FStatistic, Missing);
    EXPECT_EQ(two.PValue, Missing);
}

} // namespace
} // namespace kro
