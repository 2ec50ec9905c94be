/*
 * Writes the flow duration curve report: title, season and period captions, then one line per
 * rank. On each line, every period contributes a whole-window pair and twelve monthly pairs of
 * flow and exceedance probability. Rank i of a series of n prints the i-th largest flow beside 100
 * x i / (n + 1) percent. A series shorter than the current rank prints the missing marker, and
 * month blocks past the longest month become blanks. The second period is added only when
 * two-period analysis is set and post-impact years exist, and every heading and caption follows
 * the same choice.
 */
#include "reports/FlowDurationFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "reports/ReportHeadings.h"

namespace kro {
namespace {

constexpr int PageWidth = 103;
// Twelve month pairs, each made of two fields of 11 columns.
constexpr int MonthBlockWidth = 12 * 22;

constexpr std::array<std::string_view, 12> MonthNames{"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};

std::string Trimmed(const std::string& text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// The probability of row i of n as printed, in thousandths: 100 x i / (n + 1)
// rounded half away from zero in integers, so that an exact half such as
// 0.0375 is not lost to the binary value of the quotient.
std::uint32_t PrintedThousandths(int row, int n) {
    const long long divisor = n + 1LL;
    // Adding half the divisor before the integer division rounds up at exactly one half: row 3 of
    // 7999 gives (600000 + 8000) / 16000 = 38 thousandths for 0.0375.
    return static_cast<std::uint32_t>((200000LL * row + divisor) / (2 * divisor));
}

void AddPair(ReportLine& line, const std::vector<float>& series, int row, float missing) {
    const int n = static_cast<int>(series.size());
    // A series shorter than the row prints the missing marker in both fields, so the later pairs
    // stay in their columns.
    if (row > n) {
        line.F(missing, 11, 3).F(missing, 11, 3);
        return;
    }
    line.F(series[static_cast<std::size_t>(row - 1)], 11, 3).FixedUnits(PrintedThousandths(row, n), 11, 3);
}

void AddMonthBlock(ReportLine& line, const PeriodCurves& curves, int row, int longestMonth, float missing) {
    // Past the longest month of either period, the block is blanks, not missing markers.
    if (row > longestMonth) {
        line.X(MonthBlockWidth);
        return;
    }
    for (int m = 1; m <= 12; ++m) AddPair(line, curves[static_cast<std::size_t>(m)], row, missing);
}

int LongestMonth(const PeriodCurves& curves) {
    std::size_t longest = 0;
    for (int m = 1; m <= 12; ++m) longest = std::max(longest, curves[static_cast<std::size_t>(m)].size());
    return static_cast<int>(longest);
}

ReportLine PeriodCaption(std::string_view caption, int first, int last, int count) {
    ReportLine line;
    line.A(caption).I(first, 4).A("-").I(last, 4).A(" (").I(count, 3).A(" years )");
    return line;
}

void WriteCaptions(ReportFile& file, const RunContext& context, const FlowDurationCurves& curves, bool twoPeriods) {
    const PeriodYears years = ReportPeriodYears(context);
    const RunSettings& s = context.settings;
    if (twoPeriods) {
        // In a two-file run, the post-impact labels are printed 400 lower, so 2380 prints as 1980.
        const int shift = curves.TwoFileRun ? 400 : 0;
        ReportLine line;
        line.X(6)
            .A(PeriodCaption("Pre-impact period: ", years.PreFirst, years.PreLast, years.PreCount).Text())
            .X(10)
            .A(PeriodCaption("Post-impact period: ", years.PostFirst - shift, years.PostLast - shift, years.PostCount)
                   .Text());
        file.WriteLine(line);
    } else {
        file.WriteLine(ReportLine().X(6).A(
            PeriodCaption("Period of Analysis: ", years.PreFirst, years.PreLast, years.PreCount).Text()));
    }
    const int preExcluded = static_cast<int>(curves.Excluded[0].Labels.size());
    const int postExcluded = static_cast<int>(curves.Excluded[1].Labels.size());
    // The excluded-years line is blank when neither period excludes a year. In a two-period run,
    // both lists print even if one of them is empty.
    if (preExcluded == 0 && postExcluded == 0) {
        file.WriteEmptyLine();
    } else if (twoPeriods) {
        ReportLine line;
        line.X(6)
            .A("EXCLUDED:")
            .A(Trimmed(s.PreExcludedYears))
            .A(" (")
            .I(preExcluded, 3)
            .A(" years )")
            .X(10)
            .A("EXCLUDED:")
            .A(Trimmed(s.PostExcludedYears))
            .A(" (")
            .I(postExcluded, 3)
            .A(" years )");
        file.WriteLine(line);
    } else {
        ReportLine line;
        line.X(6).A("EXCLUDED(").A(Trimmed(s.PreExcludedYears)).A(") (").I(preExcluded, 3).A(" years )");
        file.WriteLine(line);
    }
}

void WriteHeadings(ReportFile& file, const RunSettings& s, bool twoPeriods) {
    const int firstMonth = ReportFirstMonth(s);
    const int groups = twoPeriods ? 2 : 1;
    ReportLine series;
    series.X(1);
    for (int g = 0; g < groups; ++g) {
        series.A(Padded("              Annual             ", 35));
        for (int k = 0; k < 12; ++k)
            series.A(Padded(MonthNames[static_cast<std::size_t>((firstMonth - 1 + k) % 12)], 35));
    }
    file.WriteLine(series);
    ReportLine columns;
    columns.X(1);
    // One column heading per series: 13 for each period.
    for (int i = 0; i < 13 * groups; ++i) columns.A("  flow value  exceedance probability");
    file.WriteLine(columns);
    file.WriteEmptyLine();
}

} // namespace

void WriteFlowDurationFile(const RunContext& context, const FlowDurationCurves& curves, MessageList& messages) {
    const RunSettings& s = context.settings;
    const float missing = s.MissingFlowValue;
    ReportFile file;
    if (!file.Open(ReportPath(s.OutFDCFileName))) {
        AddMessage(messages, "ERROR: Cannot open \\temp\\Flow Duration Curve file.fdc");
        return;
    }
    // With no post-impact years, the run reports one period whatever the flag says.
    const bool twoPeriods = s.TwoPeriodAnalysisFlag && context.record.PostYearCount > 0;
    file.WriteLine(ReportLine().Centred(Padded("Flow Duration Curve Data Analysis", 80), PageWidth));
    file.WriteEmptyLine();
    file.WriteLine(ReportLine().Centred(Padded(s.ReportTitle, TitleWidth), PageWidth));
    file.WriteEmptyLine();
    file.WriteLine(SeasonLine(s, 33, " to"));
    file.WriteEmptyLine();
    WriteCaptions(file, context, curves, twoPeriods);
    WriteHeadings(file, s, twoPeriods);

    const PeriodCurves& pre = curves.Periods[0];
    const PeriodCurves& post = curves.Periods[1];
    // Rows run to the longest whole-window series, and month blocks run to the longest month of
    // either period, so both periods share one row layout.
    int longestMonth = LongestMonth(pre);
    int rows = static_cast<int>(pre[0].size());
    if (twoPeriods) {
        longestMonth = std::max(longestMonth, LongestMonth(post));
        rows = std::max(rows, static_cast<int>(post[0].size()));
    }
    ReportLine line;
    for (int i = 1; i <= rows; ++i) {
        line.Clear();
        AddPair(line, pre[0], i, missing);
        AddMonthBlock(line, pre, i, longestMonth, missing);
        if (twoPeriods) {
            AddPair(line, post[0], i, missing);
            AddMonthBlock(line, post, i, longestMonth, missing);
        }
        file.WriteLine(line);
    }
}

} // namespace kro
