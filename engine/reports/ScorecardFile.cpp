/*
 * Writes the scorecard file in a non-parametric or a parametric layout. The layout comes from a
 * constexpr ScorecardForm holding the labels, headings, section titles and messages.
 * WriteScorecard opens the path in OutSCOFileName and writes, in order: the header, the flow
 * summary, the column headings, the five parameter groups, the EFC blocks and the EFC thresholds.
 * Each parameter row is a 20-character label and eight E15.7 values taken from context.stats by
 * parameter number. Some steps also add warnings to context.messages, for Colwell values from
 * short records and for scattered extreme dates.
 */
#include "reports/ScorecardFile.h"

#include <array>
#include <cmath>
#include <string_view>

#include "reports/ReportHeadings.h"
#include "run/ValidValues.h"

namespace kro {
namespace {

constexpr int PageWidth = 103;

// The fields of this struct are the only parts that change between the two layouts; the writers
// branch on parametric for spacing and data sources.
struct ScorecardForm {
    bool parametric;
    std::string_view title;
    // Labels of the eight flow-summary rows, in the order of the values built in WriteFlowSummary.
    std::array<std::string_view, 8> summaryLabels;
    std::string_view colwellWarning;
    std::array<std::string_view, 4> heading1;
    std::array<std::string_view, 8> heading2;
    std::string_view efcLowFlowsTitle;
    std::string_view openFailure;
};

constexpr ScorecardForm NonParametricForm{
    false,
    "Non-Parametric Kro Scorecard",
    {"NormalizationFactor", "Mean Annual Flow", "Non-Normalized Mean flow", "Annual C. V.", "Flow predictability",
     "Constancy/predictability", "% of floods in 60d period", "flood-free season"},
    "WARNING: Some of the Colwell parameters are based on fewer than twenty years of data.",
    {"      MEDIANS       ", "  COEFF. of DISP.   ", " DEVIATION FACTOR   ", " SIGNIFICANCE COUNT "},
    {"   Pre    ", "   Post   ", "   Pre    ", "   Post   ", " Medians  ", "    C.V.  ", "  Medians ", "    C.V.  "},
    " EFC Low flows",
    "ERROR: Cannot open Scorecard file.",
};

constexpr ScorecardForm ParametricForm{
    true,
    "Kro Parametric Scorecard",
    {"NormalizationFactor", "Mean Annual Flow", "Non-Normalized Mean flow", "Annual C. V.", "Flow Predictability",
     "Constancy/Predictability", "% of Floods in 60d period", "Flood-free season"},
    "WARNING: Some of the Colwell parameters are based on fewer than twenty years of data",
    {"       MEAN         ", " COEFF. of VAR.     ", "DEVIATION FACTOR    ", "  DEV. of C.V.      "},
    {" Pre      ", " Post     ", " Pre      ", " Post     ", "Magnitude ", "   %      ", "Magnitude ", "  %       "},
    " EFC Low Flows",
    "ERROR: Cannot open scorecard file.",
};

// The eight numbers of one parameter's row, in column order.
std::array<float, 8> RowValues(const RunContext& context, const ScorecardForm& form, int c) {
    const PeriodStatsTables& t = context.stats;
    // The parametric row holds the pre and post values of statistics 1 and 2, then deviation
    // fields 1..4. Fields 2 and 4 sit under the "%" headings.
    if (form.parametric) {
        const auto& p = t.ParametricStats;
        const auto& d = t.ParametricDeviations;
        return {p[1][1][c], p[1][2][c], p[2][1][c], p[2][2][c], d[1][c], d[2][c], d[3][c], d[4][c]};
    }
    // The non-parametric row uses ReportStats rows 3 and 6, then the deviation factors and
    // significance counts of those same two rows.
    const auto& r = t.ReportStats;
    return {r[3][1][c],
            r[3][2][c],
            r[6][1][c],
            r[6][2][c],
            t.DeviationFactors[3][c],
            t.DeviationFactors[6][c],
            t.Significance[3][c],
            t.Significance[6][c]};
}

void WriteRow(ReportFile& file, const RunContext& context, const ScorecardForm& form, int c) {
    ReportLine line;
    line.A(ReportLabel(c), 20);
    // The row is a 20-character label followed by the eight values, each written in E15.7.
    for (float value : RowValues(context, form, c)) line.E(value, 15, 7);
    file.WriteLine(line);
}

void WriteRows(ReportFile& file, const RunContext& context, const ScorecardForm& form, const BlockParameters& block) {
    for (int i = 0; i < block.Count; ++i) WriteRow(file, context, form, block.Parameters[i]);
}

// Mean of the absolute values of row fields that hold a value; 0 when none.
float MeanAbsolute(const RunContext& context, const BlockParameters& block, int field) {
    // IsValid compares each value with the run's missing-flow value, so missing entries count
    // neither in the sum nor in the count. Example: 10, -30 and one missing give (10+30)/2 = 20.
    // The sum is kept in double and converted back to float only at the end.
    const float missing = context.settings.MissingFlowValue;
    double sum = 0.0;
    int count = 0;
    for (int i = 0; i < block.Count; ++i) {
        const float value = context.stats.ParametricDeviations[field][block.Parameters[i]];
        if (!IsValid(value, missing)) continue;
        sum += std::fabs(value);
        ++count;
    }
    return count == 0 ? 0.0f : static_cast<float>(sum / count);
}

void WriteMeanChange(ReportFile& file, const RunContext& context, const BlockParameters& block) {
    ReportLine line;
    // Fields 2 and 4 are the two "%" deviation columns, so the two means land roughly under those
    // columns of the rows above.
    line.X(1)
        .A("Mean |%| change")
        .X(44)
        .F(MeanAbsolute(context, block, 2), 10, 1)
        .X(10)
        .F(MeanAbsolute(context, block, 4), 10, 1);
    file.WriteEmptyLine();
    file.WriteLine(line);
    file.WriteEmptyLine();
}

void WritePulseThresholds(ReportFile& file, const RunSettings& settings) {
    // In this version the two threshold lines are written with no framing empty lines. Callers add
    // any spacing.
    ReportLine low;
    low.X(1).A("The low pulse threshold is ").F(settings.LoPulseLvl, 10, 2);
    ReportLine high;
    high.X(1).A("The high pulse threshold is").F(settings.HiPulseLvl, 10, 2);
    file.WriteLine(low);
    file.WriteLine(high);
}

void WriteHeader(ReportFile& file, RunContext& context, const ScorecardForm& form) {
    const RunSettings& s = context.settings;
    WriteScorecardTop(file, s, form.title, PageWidth);

    const PeriodYears years = ReportPeriodYears(context);
    ReportLine period;
    // This line adds each period's year count in I3 next to its first and last years.
    period.X(6)
        .A("Pre-impact period: ")
        .I(years.PreFirst, 4)
        .A("-")
        .I(years.PreLast, 4)
        .A(" (")
        .I(years.PreCount, 3)
        .A(" years)")
        .X(10)
        .A("Post-impact period: ")
        .I(years.PostFirst, 4)
        .A("-")
        .I(years.PostLast, 4)
        .A(" (")
        .I(years.PostCount, 3)
        .A(" years)");
    file.WriteLine(period);
    file.WriteEmptyLine();
}

void WriteFlowSummary(ReportFile& file, RunContext& context, const ScorecardForm& form) {
    const RunSettings& s = context.settings;
    const PeriodFlowStats& pre = context.periodFlow[1];
    const PeriodFlowStats& post = context.periodFlow[2];
    // Each row pairs a pre-impact and a post-impact value. The non-normalized mean is each
    // period's mean annual flow times that period's own normalization factor.
    const std::array<std::array<float, 2>, 8> values{{
        {s.DataNormalizationFactor, s.DataNormalizationFactor2},
        {pre.MeanAnnualFlow, post.MeanAnnualFlow},
        {pre.MeanAnnualFlow * s.DataNormalizationFactor, post.MeanAnnualFlow * s.DataNormalizationFactor2},
        {pre.AnnualCV, post.AnnualCV},
        {pre.Predictability, post.Predictability},
        {pre.ConstancyRatio, post.ConstancyRatio},
        {pre.FloodShare60, post.FloodShare60},
        {pre.FloodFreeDays, post.FloodFreeDays},
    }};
    const int preYears = context.record.PreYearCount;
    const int postYears = context.record.PostYearCount;
    for (std::size_t i = 0; i < values.size(); ++i) {
        ReportLine line;
        line.A(Padded(form.summaryLabels[i], 30)).F(values[i][0], 13, 2).X(24).F(values[i][1], 13, 2);
        file.WriteLine(line);
        // The check runs once, after the constancy/predictability row (index 5). It warns when the
        // pre-impact record is shorter than 20 years, or when a post-impact period exists and is
        // shorter than 20. A one-period run with 20 or more years never warns.
        if (i == 5 && (preYears < 20 || (postYears > 0 && postYears < 20))) {
            AddMessage(context.messages, form.colwellWarning);
        }
    }
}

void WriteColumnHeadings(ReportFile& file, const ScorecardForm& form) {
    ReportLine heading1;
    heading1.X(23);
    for (auto field : form.heading1) heading1.A(field);
    ReportLine heading2;
    heading2.X(23);
    for (auto field : form.heading2) heading2.A(field);
    // The parametric layout spaces its two heading rows with empty lines. The non-parametric
    // layout writes them back to back.
    if (form.parametric) {
        file.WriteEmptyLine();
        file.WriteEmptyLine();
        file.WriteLine(heading1);
        file.WriteEmptyLine();
        file.WriteLine(heading2);
        file.WriteEmptyLine();
    } else {
        file.WriteEmptyLine();
        file.WriteLine(heading1);
        file.WriteLine(heading2);
    }
}

void WriteParameterGroups(ReportFile& file, RunContext& context, const ScorecardForm& form) {
    const RunSettings& s = context.settings;
    constexpr std::array<ReportBlock, 5> groups{ReportBlock::Group1, ReportBlock::Group2, ReportBlock::Group3,
                                                ReportBlock::Group4, ReportBlock::Group5};
    // Each layout has its own scatter flags. The warning fires when either of the first two is
    // exactly 1.
    const auto& flags =
        form.parametric ? context.stats.ParametricDateScatterFlags : context.stats.NonParametricDateScatterFlags;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const BlockParameters block = ReportBlockParameters(s, groups[g]);
        file.WriteLine(GroupTitle(static_cast<int>(g) + 1, 30));
        WriteRows(file, context, form, block);
        // This is checked only after the dates group, so the message is added at most once per
        // scorecard.
        if (groups[g] == ReportBlock::Group3 && (flags[0] == 1.0f || flags[1] == 1.0f)) {
            AddMessage(context.messages, "Dates of extreme flows are widely scattered. Use statistics with caution.");
        }
        // The parametric layout follows every group with its mean absolute % change. After group 4
        // it adds the thresholds and an empty line. The non-parametric layout adds the thresholds
        // after group 4 and then one empty line after each group.
        if (form.parametric) {
            WriteMeanChange(file, context, block);
            if (groups[g] == ReportBlock::Group4) {
                WritePulseThresholds(file, s);
                file.WriteEmptyLine();
            }
        } else {
            if (groups[g] == ReportBlock::Group4) WritePulseThresholds(file, s);
            file.WriteEmptyLine();
        }
    }
}

void WriteEfcBlocks(ReportFile& file, const RunContext& context, const ScorecardForm& form) {
    const RunSettings& s = context.settings;
    const bool parametric = form.parametric;
    // The parametric layout doubles each empty line that separates the EFC blocks.
    if (parametric) file.WriteEmptyLine();
    file.WriteLine(form.efcLowFlowsTitle);
    WriteRows(file, context, form, ReportBlockParameters(s, ReportBlock::EfcLowFlows));
    file.WriteEmptyLine();
    if (parametric) file.WriteEmptyLine();
    file.WriteLine(" EFC First Season Parameters");
    WriteRows(file, context, form, ReportBlockParameters(s, ReportBlock::EfcFirstSeason));
    // The second-season block appears only when its begin day is nonzero, matching the columns
    // used in the annual tables.
    if (HasSecondSeason(s)) {
        file.WriteEmptyLine();
        if (parametric) file.WriteEmptyLine();
        file.WriteLine(" EFC Second Season Parameters");
        WriteRows(file, context, form, ReportBlockParameters(s, ReportBlock::EfcSecondSeason));
        file.WriteEmptyLine();
    }
    file.WriteEmptyLine();
    if (parametric) file.WriteEmptyLine();
}

void WriteThreshold(ReportFile& file, std::string_view label, float flowRate, float missing) {
    ReportLine line;
    // A threshold rate of exactly 0 is printed as the missing-flow value.
    line.X(1).A(label, 42).E(flowRate == 0.0f ? missing : flowRate, 15, 7);
    file.WriteLine(line);
}

void WriteEfcThresholds(ReportFile& file, const RunSettings& s) {
    const float missing = s.MissingFlowValue;
    WriteThreshold(file, "EFC low flow threshold:", s.LowFlowThresholdFlowRate, missing);
    WriteThreshold(file, "EFC high flow threshold:", s.HighFlowThresholdFlowRate, missing);
    WriteThreshold(file, "EFC extreme low flow threshold:", s.ExtremeLowFlowFlowRate, missing);
    file.WriteEmptyLine();
    WriteThreshold(file, "EFC small flood minimum peak flow:", s.SmallFloodFlowRate, missing);
    WriteThreshold(file, "EFC large flood minimum peak flow:", s.LargeFloodFlowRate, missing);
}

void WriteScorecard(RunContext& context, const ScorecardForm& form) {
    ReportFile file;
    // If the file cannot be opened, only the message is added and no section is written.
    if (!file.Open(ReportPath(context.settings.OutSCOFileName))) {
        AddMessage(context.messages, form.openFailure);
        return;
    }
    WriteHeader(file, context, form);
    WriteFlowSummary(file, context, form);
    WriteColumnHeadings(file, form);
    WriteParameterGroups(file, context, form);
    WriteEfcBlocks(file, context, form);
    WriteEfcThresholds(file, context.settings);
}

} // namespace

// Non-parametric layout: medians, dispersion and significance counts.
void WriteNonParametricScorecard(RunContext& context) { WriteScorecard(context, NonParametricForm); }

// Parametric layout: means and coefficients of variation, with mean % change lines after each
// group.
void WriteParametricScorecard(RunContext& context) { WriteScorecard(context, ParametricForm); }

} // namespace kro
