/*
 * Builds a fixed run context for tests of the comparison stages, so those stages can run without
 * the earlier stages of a run. MakeComparisonContext takes a context from MakeRunContext, fills
 * the settings first and the daily record second, because the record reads the settings'
 * missing-flow value and sets the period year bounds. It then fills every year's annual parameters
 * from a formula of year and column, blanks a few of them as missing, and copies the result to the
 * report values. The shape decides the periods, parametric mode, year count and season window.
 */
#include "support/ComparisonContext.h"

#include <string>

namespace kro::test {
namespace {

// Pads with blanks, or cuts, to exactly width characters.
std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

bool IsDate(int c) {
    switch (c) {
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

// Year k and column c are both 1-based. Unlisted columns get c plus a step of 0.75 times 0 to 22;
// for example, k = 1, c = 1 gives 1 + (48 % 23) * 0.75 = 2.5.
float AnnualValue(int k, int c) {
    // Listed columns get 250 to 369; for example, k = 1, c = 22 gives (61 + 374) % 120 + 250 =
    // 325.
    if (IsDate(c)) return static_cast<float>((k * 61 + c * 17) % 120 + 250); // around the turn of the year
    if (c == 33) return static_cast<float>(k % 2); // zero days: a median of 0 possible
    return static_cast<float>(c) + static_cast<float>((k * 37 + c * 11) % 23) * 0.75f;
}

void FillSettings(RunSettings& s, const ComparisonRunShape& shape, const std::filesystem::path& folder) {
    auto file = [&](const char* name) { return (folder / name).string(); };
    s.OutSCOFileName = file("output.sco");
    s.OutPCTFileName = file("output.pct");
    s.OutSUMFileName = file("output.ann");
    s.OutRVAFileName = file("output.rva");
    s.OutBAWFileName = file("output.baw");
    s.OutLSQFileName = file("output.lsq");
    s.OutMSGFileName = file("output.msg");
    s.OutFDCFileName = file("output.fdc");
    s.ReportTitle = Padded("Comparison test record", 128);
    s.TwoPeriodAnalysisFlag = shape.TwoPeriods;
    s.ParametricAnalysisFlag = shape.Parametric;
    s.WaterYearBeginDay = 275.0f;
    s.AnalysisLimitBeginWaterDay = 1.0f;
    // The window end and WindowLength change together: 183 with SeasonWindow, otherwise the whole
    // 366-day year.
    s.AnalysisLimitEndWaterDay = shape.SeasonWindow ? 183.0f : 366.0f;
    s.WindowLength = shape.SeasonWindow ? 183 : 366;
    s.SeasonTwoBeginDay = shape.SecondSeason ? 100.0f : 0.0f;
    s.DataNormalizationFactor = 1.0f;
    s.DataNormalizationFactor2 = 1.0f;
    s.HiPulseLvl = 120.5f;
    s.LoPulseLvl = 12.25f;
    s.HiRVAlim = shape.Parametric ? 1.0f : 25.0f;
    s.LowFlowThresholdFlowRate = 30.0f;
    s.HighFlowThresholdFlowRate = 90.0f;
    s.ExtremeLowFlowFlowRate = 0.0f; // prints as the missing value
    s.SmallFloodFlowRate = 400.0f;
    s.LargeFloodFlowRate = 800.0f;
    s.RandomSeed = 20261212;
}

void FillRecord(RunContext& context, const ComparisonRunShape& shape) {
    DailyRecord& r = context.record;
    RunSettings& s = context.settings;
    r.YearCount = shape.Years;
    r.DayCount = shape.Years * DaysPerYear;
    r.PreYearCount = shape.TwoPeriods ? shape.PreYears : shape.Years;
    // A one-period run puts every year in the first period. With the default shape, 6 years go
    // before and 4 after.
    r.PostYearCount = shape.TwoPeriods ? shape.Years - shape.PreYears : 0;
    s.PreImpactBeginYear = 1;
    s.PreImpactEndYear = r.PreYearCount;
    // Post-impact begins after the last pre-impact year, for example year 7 of 10. In a one-period
    // run it collapses onto the last year.
    s.PostImpactBeginYear = shape.TwoPeriods ? r.PreYearCount + 1 : r.PreYearCount;
    s.PostImpactEndYear = shape.Years;
    for (int k = 1; k <= shape.Years; ++k) {
        r.YearLabels[k] = 1990 + k - 1;
        for (int d = 1; d <= DaysPerYear; ++d) {
            // Slots are 1-based and run year after year, so day 1 of year 2 is slot DaysPerYear +
            // 1. The pattern gives 5 to 103; for example, k = 1, d = 1 gives 5 + 20 * 2 = 45.
            const int slot = (k - 1) * DaysPerYear + d;
            float flow = 5.0f + static_cast<float>((d * 7 + k * 13) % 50) * 2.0f;
            // Only labels divisible by 4, which are 1992 and 1996 in a ten-year shape, keep day
            // 152.
            if (d == 152 && (r.YearLabels[k] % 4) != 0) flow = NoDayValue; // 29 February of a short year
            // A single missing day, in the second year only.
            if (k == 2 && d == 10) flow = s.MissingFlowValue;
            r.DailyFlows[slot] = flow;
        }
    }
}

} // namespace

std::unique_ptr<RunContext> MakeComparisonContext(const ComparisonRunShape& shape,
                                                  const std::filesystem::path& folder) {
    auto context = MakeRunContext();
    FillSettings(context->settings, shape, folder);
    FillRecord(*context, shape);
    for (int k = 1; k <= shape.Years; ++k) {
        for (int c = 1; c <= ParameterCount; ++c) context->annual.AnnualValues[k][c] = AnnualValue(k, c);
    }
    // These overrides come after the formula fill and before the copy below, so the report values
    // carry them too.
    context->annual.AnnualValues[3][50] = context->settings.MissingFlowValue;
    for (int k = 1; k <= shape.Years; ++k) context->annual.AnnualValues[k][66] = context->settings.MissingFlowValue;
    context->annual.ReportValues = context->annual.AnnualValues;
    context->periodFlow[1] = {101.25f, 0.85f, 0.61f, 0.35f, 0.57f, 0.42f, 12.0f};
    if (shape.TwoPeriods) context->periodFlow[2] = {87.5f, 0.95f, 0.55f, 0.3f, 0.55f, 0.38f, 20.0f};
    return context;
}

} // namespace kro::test
