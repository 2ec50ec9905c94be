/*
 * Builds the heading pieces that the scorecard writers share. Water days are turned into calendar
 * days, and the code decides whether the analysis window needs a season line. File-name settings
 * are trimmed, text is padded, and the period year bounds are read from the daily record.
 * WriteScorecardTop joins Padded, HasSeasonLine and SeasonLine into the opening block of a
 * scorecard; the other functions are standalone helpers.
 */
#include "reports/ReportHeadings.h"

#include "stats/WaterYearDays.h"

namespace kro {

float JulianDay(float waterDay, float waterYearBeginDay) {
    // Water day 1 maps to the begin day itself. Out-of-range results are wrapped in steps of 366.
    // Example: begin 275 and water day 100 give 374, which wraps to 8. Results from 0 to 366
    // inclusive are kept as they are.
    float day = waterYearBeginDay + waterDay - 1.0f;
    while (day > 366.0f) day -= 366.0f;
    while (day < 0.0f) day += 366.0f;
    return day;
}

bool HasSeasonLine(const RunSettings& settings) {
    const float first = JulianDay(settings.AnalysisLimitBeginWaterDay, settings.WaterYearBeginDay);
    const float last = JulianDay(settings.AnalysisLimitEndWaterDay, settings.WaterYearBeginDay);
    // The year ends on the day before the begin day. A begin day of 1 gives 0, which is mapped to
    // 366.
    float yearEnd = settings.WaterYearBeginDay - 1.0f;
    if (yearEnd == 0.0f) yearEnd = 366.0f;
    // This compares floats exactly. Example: begin 275 with window water days 1..366 gives first
    // 275 and last 640→274, which equals yearEnd, so no line is written.
    return first != settings.WaterYearBeginDay || last != yearEnd;
}

ReportLine SeasonLine(const RunSettings& settings, int leadingBlanks, std::string_view separator) {
    ReportLine line;
    line.X(leadingBlanks)
        .A("Season from Julian date")
        .F(JulianDay(settings.AnalysisLimitBeginWaterDay, settings.WaterYearBeginDay), 5, 0)
        .A(separator)
        .F(JulianDay(settings.AnalysisLimitEndWaterDay, settings.WaterYearBeginDay), 5, 0);
    return line;
}

std::string ReportPath(const std::string& setting) {
    // Only trailing blanks are removed; leading blanks stay. An empty or all-blank setting yields
    // an empty path.
    const std::size_t end = setting.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : setting.substr(0, end + 1);
}

std::string Padded(std::string_view text, int width) {
    std::string result(text);
    // Text already at or beyond width is returned unchanged, never truncated.
    if (static_cast<int>(result.size()) < width) result.append(static_cast<std::size_t>(width) - result.size(), ' ');
    return result;
}

PeriodYears ReportPeriodYears(const RunContext& context) {
    const DailyRecord& record = context.record;
    PeriodYears years;
    years.PreCount = record.PreYearCount;
    years.PostCount = record.PostYearCount;
    // YearLabels is 1-based: pre-impact years sit at 1..PreCount and post-impact years right after
    // them. Without pre years, PreFirst and PreLast stay 0.
    if (record.PreYearCount > 0) {
        years.PreFirst = record.YearLabels[1];
        years.PreLast = record.YearLabels[record.PreYearCount];
    }
    years.PostFirst = record.YearLabels[record.PreYearCount + 1];
    years.PostLast = record.YearLabels[record.PreYearCount + record.PostYearCount];
    if (record.PostYearCount == 0) years.PostFirst = 0;
    return years;
}

int ReportFirstMonth(const RunSettings& settings) { return FirstMonthOfWaterYear(settings.WaterYearBeginDay); }

BlockParameters ReportBlockParameters(const RunSettings& settings, ReportBlock block) {
    return ParametersOfBlock(block, ReportFirstMonth(settings));
}

// A second season counts as present whenever its begin day is nonzero.
bool HasSecondSeason(const RunSettings& settings) { return settings.SeasonTwoBeginDay != 0.0f; }

ReportLine GroupTitle(int group, int width) {
    ReportLine line;
    line.X(1).A("Parameter Group #" + std::to_string(group), width);
    return line;
}

void WriteScorecardTop(ReportFile& file, const RunSettings& settings, std::string_view title, int pageWidth) {
    // Both titles are padded before centring: the title to 80 characters, the report title to
    // TitleWidth.
    file.WriteLine(ReportLine().Centred(Padded(title, 80), pageWidth));
    file.WriteEmptyLine();
    file.WriteLine(ReportLine().Centred(Padded(settings.ReportTitle, TitleWidth), pageWidth));
    file.WriteEmptyLine();
    // The season line is indented 33 blanks and uses the default "to" separator.
    if (HasSeasonLine(settings)) file.WriteLine(SeasonLine(settings, 33));
    // This empty line is written whether or not the season line was.
    file.WriteEmptyLine();
}

} // namespace kro
