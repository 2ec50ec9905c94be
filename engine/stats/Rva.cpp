/*
 * Runs the Range of Variability Approach for each annual parameter. It copies the parameter's pre-
 * and post-impact year columns from AnnualValues and records each period's range. It then sets the
 * low and high boundaries, either from pre-impact percentiles or from the pre-impact mean plus or
 * minus HiRVAlim standard deviations, and swaps a boundary outside the pre-impact range for a
 * pre-impact quartile. Finally it counts both periods' years per category to get expected and
 * observed counts and the alteration. Both entry points share ComputeRva and differ only in the
 * boundary rule and quartile source, so ReportStats or ParametricStats must be filled first.
 */
#include "stats/Rva.h"

#include <array>
#include <cmath>
#include <string>

#include "reports/ReportLabels.h"
#include "run/ValidValues.h"
#include "stats/DeviationFactors.h"

namespace kro {
namespace {

enum class RvaForm { NonParametric, Parametric };

using ColumnBuffer = std::array<float, MaxYears + 1>;

struct Boundaries {
    float Low;
    float High;
};

// A value equal to a boundary counts as middle.
int CategoryOf(float value, const Boundaries& b) {
    if (value < b.Low) return RvaLow;
    if (value > b.High) return RvaHigh;
    return RvaMiddle;
}

// Strips trailing spaces from the report label.
std::string TrimmedLabel(int parameter) {
    std::string label(ReportLabel(parameter));
    label.erase(label.find_last_not_of(' ') + 1);
    return label;
}

void AddLimitMessage(MessageList& messages, bool lower, int parameter, RvaForm form) {
    std::string text = lower ? " The lower RVA limit is outside the range of variability of parameter "
                             : " The upper RVA limit is outside the range of variability of parameter ";
    text += TrimmedLabel(parameter);
    if (form == RvaForm::Parametric) text += ".";
    text += lower ? "  The 25th percentile level will be used." : "  The 75th percentile level will be used.";
    AddMessage(messages, text);
}

// Smallest and largest valid value of values[0..n-1]; missing when none.
void FindRange(const float* values, int n, float missing, float& low, float& high) {
    low = missing;
    high = missing;
    bool any = false;
    for (int i = 0; i < n; ++i) {
        const float v = values[i];
        if (!IsValid(v, missing)) continue;
        if (!any || v < low) low = v;
        if (!any || v > high) high = v;
        any = true;
    }
}

Boundaries ParametricBoundaries(const RunContext& context, int c) {
    const float missing = context.settings.MissingFlowValue;
    const float mean = context.stats.ParametricStats[1][1][c];
    const float cv = context.stats.ParametricStats[2][1][c];
    if (mean == missing || cv == missing) return {missing, missing};
    const float width = context.settings.HiRVAlim;
    const float half = IsDateParameter(c) ? std::fabs(width * 366.0f * cv) : std::fabs(width * mean * cv);
    return {mean - half, mean + half};
}

Boundaries NonParametricBoundaries(const RunContext& context, const float* pre, int preCount, QuantileWorkspace& work) {
    // With no pre-impact years, both boundaries are 0.0.
    if (preCount == 0) return {0.0f, 0.0f};
    const float width = context.settings.HiRVAlim;
    // Example: HiRVAlim 17 gives the 33rd and 67th percentiles.
    return {Percentile(50.0f - width, pre, preCount, work), Percentile(50.0f + width, pre, preCount, work)};
}

// Replaces a boundary outside the pre-impact range by the pre-impact quartile.
void ReplaceOutOfRange(RunContext& context, RvaForm form, int c, const float* pre, int preCount,
                       QuantileWorkspace& work, Boundaries& b) {
    const float missing = context.settings.MissingFlowValue;
    const PeriodRange& range = context.rva.PeriodRanges[c];
    // A missing boundary never counts as out of range.
    const bool lowOut = b.Low != missing && b.Low < range.PreLow;
    const bool highOut = b.High != missing && b.High > range.PreHigh;
    if (!lowOut && !highOut) return;
    PercentileBounds quartiles{};
    if (form == RvaForm::NonParametric) {
        // These are the pre-impact slots 2 and 4 of the report statistics, which the messages call
        // the 25th and 75th percentiles.
        quartiles.Low = context.stats.ReportStats[2][1][c];
        quartiles.High = context.stats.ReportStats[4][1][c];
    } else if (preCount > 0) {
        quartiles.Low = Percentile(25.0f, pre, preCount, work);
        quartiles.High = Percentile(75.0f, pre, preCount, work);
    }
    if (lowOut) {
        b.Low = quartiles.Low;
        // Messages are added only for parameters 1 to 34; later parameters are replaced silently.
        if (c <= 34) AddLimitMessage(context.messages, true, c, form);
    }
    if (highOut) {
        b.High = quartiles.High;
        if (c <= 34) AddLimitMessage(context.messages, false, c, form);
    }
}

void CountCategories(RunContext& context, int c, const float* pre, int preCount, const float* post, int postCount,
                     const Boundaries& b) {
    const float missing = context.settings.MissingFlowValue;
    auto& rva = context.rva;
    std::array<int, 3> preCounts{};
    std::array<int, 3> postCounts{};
    // When either boundary is missing, all counts stay zero.
    const bool bounded = b.Low != missing && b.High != missing;
    if (bounded) {
        for (int i = 0; i < preCount; ++i) {
            if (IsValid(pre[i], missing)) ++preCounts[CategoryOf(pre[i], b)];
        }
        for (int i = 0; i < postCount; ++i) {
            if (IsValid(post[i], missing)) ++postCounts[CategoryOf(post[i], b)];
        }
    }
    const int preYears = context.record.PreYearCount;
    const int postYears = context.record.PostYearCount;
    for (int k = 0; k < 3; ++k) {
        // Scales the pre-impact count to the post-impact length. For example, 10 middle years out
        // of 20 pre-impact years with 15 post-impact years give 7.5 expected; 3 observed then give
        // an alteration of (3 - 7.5) / 7.5 = -0.6.
        const float expected = preYears > 0
            ? static_cast<float>(preCounts[k]) * static_cast<float>(postYears) / static_cast<float>(preYears)
            : 0.0f;
        const float observed = static_cast<float>(postCounts[k]);
        rva.ExpectedCount[k][c] = expected;
        rva.ObservedCount[k][c] = observed;
        rva.Alteration[k][c] = expected == 0.0f ? missing : SafeDivide(observed - expected, expected, missing);
        // For parameters 1 to 12, any missing value blanks that category's expected count,
        // observed count and alteration together.
        if (c <= 12 && (expected == missing || observed == missing || rva.Alteration[k][c] == missing)) {
            rva.ExpectedCount[k][c] = missing;
            rva.ObservedCount[k][c] = missing;
            rva.Alteration[k][c] = missing;
        }
    }
}

void ComputeRva(RunContext& context, QuantileWorkspace& work, RvaForm form) {
    const float missing = context.settings.MissingFlowValue;
    const int preCount = context.record.PreYearCount;
    const int postCount = context.record.PostYearCount;
    // Without a second season, only the first 68 parameters are processed.
    const int lastParameter = context.settings.SeasonTwoBeginDay == 0.0f ? 68 : ParameterCount;
    // The run continues; a percentile above 100 clamps to the largest value.
    if (form == RvaForm::NonParametric && context.settings.HiRVAlim > 50.0f) {
        AddMessage(context.messages, "ERROR: Percentile flood level > 100%");
    }
    // The buffers are reused for each parameter; only their first preCount or postCount entries
    // are read.
    ColumnBuffer pre{};
    ColumnBuffer post{};
    for (int c = 1; c <= lastParameter; ++c) {
        for (int i = 0; i < preCount; ++i) pre[i] = context.annual.AnnualValues[1 + i][c];
        // Annual row 1 is the first pre-impact year, and the post-impact rows follow directly
        // after the pre-impact ones.
        for (int i = 0; i < postCount; ++i) post[i] = context.annual.AnnualValues[preCount + 1 + i][c];
        PeriodRange& range = context.rva.PeriodRanges[c];
        FindRange(pre.data(), preCount, missing, range.PreLow, range.PreHigh);
        FindRange(post.data(), postCount, missing, range.PostLow, range.PostHigh);

        Boundaries b = form == RvaForm::NonParametric ? NonParametricBoundaries(context, pre.data(), preCount, work)
                                                      : ParametricBoundaries(context, c);
        ReplaceOutOfRange(context, form, c, pre.data(), preCount, work, b);
        context.rva.RvaLowBoundary[c] = b.Low;
        context.rva.RvaHighBoundary[c] = b.High;
        CountCategories(context, c, pre.data(), preCount, post.data(), postCount, b);
    }
}

} // namespace

void ComputeNonParametricRva(RunContext& context, QuantileWorkspace& work) {
    ComputeRva(context, work, RvaForm::NonParametric);
}

void ComputeParametricRva(RunContext& context, QuantileWorkspace& work) {
    ComputeRva(context, work, RvaForm::Parametric);
}

} // namespace kro
