/*
 * Writes the regression report: centred headings, an optional season line, a column heading, then
 * one row per reported parameter with its slope, intercept, sigma, correlation, p value, F
 * statistic and R squared. RegressParameter works out each parameter's regression as its row is
 * written. The five groups, low flows and first season follow one another without titles or blank
 * lines. Second-season rows get their own title only when the settings have a second season. If
 * the file cannot be opened, a message is added and nothing is written.
 */
#include "reports/RegressionFile.h"

#include <array>
#include <string_view>

#include "efc/Regression.h"
#include "reports/ReportHeadings.h"

namespace kro {
namespace {

constexpr int PageWidth = 103;

void WriteRows(ReportFile& file, const RunContext& context, ReportBlock block) {
    const BlockParameters parameters = ReportBlockParameters(context.settings, block);
    for (int i = 0; i < parameters.Count; ++i) {
        const int c = parameters.Parameters[i];
        const RegressionResult r = RegressParameter(context, c);
        ReportLine line;
        line.A(ReportLabel(c), 20);
        // This order must match the seven column headings written by WriteRegressionFile.
        for (float value : {r.Slope, r.Intercept, r.Sigma, r.Correlation, r.PValue, r.FStatistic, r.RSquared}) {
            line.E(value, 15, 7);
        }
        file.WriteLine(line);
    }
}

} // namespace

void WriteRegressionFile(RunContext& context) {
    const RunSettings& s = context.settings;
    ReportFile file;
    if (!file.Open(ReportPath(s.OutLSQFileName))) {
        AddMessage(context.messages, "Cannot open Regression file.");
        return;
    }
    file.WriteLine(ReportLine().Centred(Padded("Linear Regressions", 80), PageWidth));
    file.WriteEmptyLine();
    file.WriteLine(ReportLine().Centred(Padded(s.ReportTitle, TitleWidth), PageWidth));
    file.WriteEmptyLine();
    if (HasSeasonLine(s)) file.WriteLine(SeasonLine(s, 33));
    file.WriteEmptyLine();
    ReportLine header;
    header.X(20);
    for (std::string_view field : {"       Slope", "     Y  Int.", "       Sigma", "       Corr.", "     P Value",
                                   "     F Stat.", "         R^2"}) {
        header.A(field);
    }
    file.WriteLine(header);
    for (ReportBlock block : {ReportBlock::Group1, ReportBlock::Group2, ReportBlock::Group3, ReportBlock::Group4,
                              ReportBlock::Group5, ReportBlock::EfcLowFlows, ReportBlock::EfcFirstSeason}) {
        WriteRows(file, context, block);
    }
    if (HasSecondSeason(s)) {
        file.WriteEmptyLine();
        file.WriteLine("  EFC Second Season Parameters");
        file.WriteEmptyLine();
        WriteRows(file, context, ReportBlock::EfcSecondSeason);
    }
}

} // namespace kro
