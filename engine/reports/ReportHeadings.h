// Lines and values shared by the comparison reports: the season line of the
// analysis window, the years of the two periods and the parameter blocks.
#pragma once

#include <string>
#include <string_view>

#include "reports/ReportFields.h"
#include "reports/ReportLabels.h"
#include "run/RunContext.h"

namespace kro {

// Day of the 366-day calendar year of water day w (may be fractional).
float JulianDay(float waterDay, float waterYearBeginDay);

// True when the analysis window is not the whole water year.
bool HasSeasonLine(const RunSettings& settings);

// leadingBlanks, "Season from Julian date", first day F5.0, separator, last day F5.0.
ReportLine SeasonLine(const RunSettings& settings, int leadingBlanks, std::string_view separator = "to");

// A file name setting without its padding blanks.
std::string ReportPath(const std::string& setting);

// text padded with blanks on the right to width characters.
std::string Padded(std::string_view text, int width);

// Calendar years that bound the periods in the reports; a one-period run
// shows 0 as first post-impact year and the last pre-impact year as its last.
struct PeriodYears {
    int PreFirst = 0, PreLast = 0, PreCount = 0;
    int PostFirst = 0, PostLast = 0, PostCount = 0;
};
PeriodYears ReportPeriodYears(const RunContext& context);

int ReportFirstMonth(const RunSettings& settings);
BlockParameters ReportBlockParameters(const RunSettings& settings, ReportBlock block);
bool HasSecondSeason(const RunSettings& settings);

// The opening lines of both scorecards: the title and the report title
// centred on the page, each followed by an empty line, the season line when
// the window is not the whole year, then an empty line.
void WriteScorecardTop(ReportFile& file, const RunSettings& settings, std::string_view title, int pageWidth);

// "Parameter Group #k" title: one blank, then the text right-justified in width.
ReportLine GroupTitle(int group, int width);

} // namespace kro
