/*
 * Writes the percentile report from the run's report statistics. A heading comes first: the
 * centred titles, the pre- and post-impact year ranges, an optional season line and the six column
 * names repeated for each period. Then comes one titled block of rows per parameter group: five
 * numbered groups, the EFC low-flow and first-season blocks, and a second-season block only when
 * the settings have one. When the file cannot be opened, an error message is added and nothing is
 * written.
 */
#include "reports/PercentileFile.h"

#include <array>
#include <string_view>

#include "reports/ReportHeadings.h"

namespace kro {
namespace {

constexpr int PageWidth = 144;

void WriteHeader(ReportFile& file, const RunContext& context) {
    const RunSettings& s = context.settings;
    // Centred ignores the trailing padding when it centres: the 19-character name gets (144 - 19)
    // / 2 = 62 leading blanks.
    file.WriteLine(ReportLine().Centred(Padded("Kro Percentile Data", 35), PageWidth));
    file.WriteLine(ReportLine().Centred(Padded(s.ReportTitle, TitleWidth), PageWidth));
    const PeriodYears years = ReportPeriodYears(context);
    ReportLine period;
    period.X(27)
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
    if (HasSeasonLine(s)) file.WriteLine(SeasonLine(s, 54));
    file.WriteEmptyLine();
    file.WriteLine(ReportLine().X(44).A("Pre-Impact ").X(49).A("Post-Impact"));
    ReportLine columns;
    columns.X(23);
    constexpr std::array<std::string_view, 6> Fields{"   10%    ", "   25%    ", "   50%    ",
                                                     "   75%    ", "   90%    ", "(75-25)/50"};
    // Pre-impact columns come first, then post-impact, the same order WriteBlock writes values in.
    for (int period = 0; period < 2; ++period) {
        for (auto field : Fields) columns.A(field);
    }
    file.WriteLine(columns);
}

void WriteBlock(ReportFile& file, const RunContext& context, const ReportLine& title, ReportBlock block) {
    file.WriteEmptyLine();
    file.WriteLine(title);
    const BlockParameters parameters = ReportBlockParameters(context.settings, block);
    const auto& stats = context.stats.ReportStats;
    for (int i = 0; i < parameters.Count; ++i) {
        const int c = parameters.Parameters[i];
        ReportLine line;
        line.A(ReportLabel(c), 20);
        // t picks the period (1 pre, 2 post) and s runs through the six columns under each period
        // heading; c is the parameter number.
        for (int t = 1; t <= 2; ++t) {
            for (int s = 1; s <= 6; ++s) line.E(stats[s][t][c], 15, 7);
        }
        file.WriteLine(line);
    }
}

} // namespace

void WritePercentileFile(RunContext& context) {
    ReportFile file;
    if (!file.Open(ReportPath(context.settings.OutPCTFileName))) {
        AddMessage(context.messages, "ERROR: Unable to open percentile file");
        return;
    }
    WriteHeader(file, context);
    constexpr std::array<ReportBlock, 5> groups{ReportBlock::Group1, ReportBlock::Group2, ReportBlock::Group3,
                                                ReportBlock::Group4, ReportBlock::Group5};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        WriteBlock(file, context, GroupTitle(static_cast<int>(g) + 1, 30), groups[g]);
    }
    WriteBlock(file, context, ReportLine().A(" EFC Monthly Low Flows"), ReportBlock::EfcLowFlows);
    WriteBlock(file, context, ReportLine().A(" EFC First Season Flow Parameters"), ReportBlock::EfcFirstSeason);
    if (HasSecondSeason(context.settings)) {
        WriteBlock(file, context, ReportLine().A(" EFC Second Season Flow Parameters"), ReportBlock::EfcSecondSeason);
    }
}

} // namespace kro
