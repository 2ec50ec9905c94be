/*
 * Writes five summary values for each annual-table column in file order: first for the pre-impact
 * years, then for the post-impact years. BoxValues finds the minimum and maximum itself from the
 * report copy of the annual table. It takes the middle three values from the report statistics, or
 * in a parametric run from the mean and cv. WritePeriod lays the five values of every column out
 * as five lines, one per statistic.
 */
#include "reports/BoxWhiskerFile.h"

#include <array>
#include <string_view>

#include "reports/ReportHeadings.h"
#include "run/ValidValues.h"
#include "stats/DeviationFactors.h"

namespace kro {
namespace {

constexpr int PageWidth = 144;

// The annual-table columns, in file order.
struct Columns {
    std::array<int, ParameterCount> parameters{};
    int count = 0;
};

// The five values of one column in one period (t = 1 pre-impact, 2 post-impact).
std::array<float, 5> BoxValues(const RunContext& context, int c, int t) {
    const float missing = context.settings.MissingFlowValue;
    // Post-impact years follow the pre-impact ones in the table, so with 30 pre-impact years the
    // post period starts at row 31.
    const int first = t == 1 ? 1 : context.record.PreYearCount + 1;
    const int count = t == 1 ? context.record.PreYearCount : context.record.PostYearCount;
    // If no value is valid, both extremes stay at the missing marker, as happens for a period with
    // no years.
    float low = missing, high = missing;
    bool any = false;
    for (int k = first; k < first + count; ++k) {
        const float v = context.annual.ReportValues[k][c];
        if (!IsValid(v, missing)) continue;
        if (!any || v < low) low = v;
        if (!any || v > high) high = v;
        any = true;
    }
    if (!context.settings.ParametricAnalysisFlag) {
        const auto& r = context.stats.ReportStats;
        return {low, r[2][t][c], r[3][t][c], r[4][t][c], high};
    }
    const float mean = context.stats.ParametricStats[1][t][c];
    const float cv = context.stats.ParametricStats[2][t][c];
    float lower = missing, upper = missing;
    if (mean != missing && cv != missing) {
        // Day-of-year parameters move by cv times 366 days and wrap into 1..366. Mean 360 with cv
        // 0.05 gives 341.7 and 378.3, and 378.3 wraps to 12.3.
        if (IsDateParameter(c)) {
            lower = mean - cv * 366.0f;
            upper = mean + cv * 366.0f;
            for (float* day : {&lower, &upper}) {
                while (*day < 1.0f) *day += 366.0f;
                while (*day > 366.0f) *day -= 366.0f;
            }
        } else {
            // Other parameters scale the mean: mean 50 with cv 0.2 gives 40 and 60.
            lower = mean * (1.0f - cv);
            upper = mean * (1.0f + cv);
        }
    }
    return {low, lower, mean, upper, high};
}

void WritePeriod(ReportFile& file, const RunContext& context, const Columns& columns, int t) {
    constexpr std::array<std::string_view, 5> NonParametricRows{"minimum   ", "25 pctile ", "Median    ", "75 pctile ",
                                                                "maximum   "};
    constexpr std::array<std::string_view, 5> ParametricRows{"minimum   ", "- 1 S.D.  ", "Mean      ", "+ 1 S.D.  ",
                                                             "maximum   "};
    const auto& labels = context.settings.ParametricAnalysisFlag ? ParametricRows : NonParametricRows;
    // Each column adds one field to all five lines, so the lines are built side by side and
    // written only after the last column.
    std::array<ReportLine, 5> rows;
    for (std::size_t r = 0; r < rows.size(); ++r) rows[r].X(1).A(labels[r], 10);
    for (int i = 0; i < columns.count; ++i) {
        const std::array<float, 5> values = BoxValues(context, columns.parameters[i], t);
        for (std::size_t r = 0; r < rows.size(); ++r) rows[r].E(values[r], 15, 7);
    }
    for (const ReportLine& row : rows) file.WriteLine(row);
}

} // namespace

void WriteBoxAndWhiskerFile(RunContext& context) {
    const RunSettings& s = context.settings;
    ReportFile file;
    if (!file.Open(ReportPath(s.OutBAWFileName))) {
        AddMessage(context.messages, "ERROR: Cannot open b-a-w file");
        return;
    }
    Columns columns;
    columns.count = AnnualColumnParameters(ReportFirstMonth(s), HasSecondSeason(s), columns.parameters);

    for (int i = 0; i < 4; ++i) file.WriteEmptyLine();
    file.WriteLine(ReportLine().Centred(Padded("Variance Data, Box-and-whisker format", 80), PageWidth));
    ReportLine header;
    header.X(13);
    for (int i = 0; i < columns.count; ++i) header.A(ShortLabel(columns.parameters[i]), 15);
    file.WriteLine(header);
    file.WriteEmptyLine();
    file.WriteLine(
        " "
        "      Pre-Impact Distribution");
    WritePeriod(file, context, columns, 1);
    file.WriteEmptyLine();
    file.WriteLine(
        " "
        "      Post-Impact Distribution");
    WritePeriod(file, context, columns, 2);
}

} // namespace kro
