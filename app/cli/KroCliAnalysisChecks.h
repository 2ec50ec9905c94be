// The checks the analysis window makes before it saves an analysis, as texts
// that the commands refuse with.
#pragma once

#include "projects/KroAnalysisSettings.h"

#include <QString>

class TKroProject;

// The first problem the analysis window would refuse to save, or empty:
// missing days, threshold order, seasons or the limited part of the year
// crossing the water year's start (waterYearBeginDay, a Julian day).
QString KroAnalysisSettingsProblem(const KroAnalysisSettings& settings, int waterYearBeginDay);

// The same for an analysis of a project, with its years checked against the
// data (begin and end years with data, periods in order, excluded years
// inside their period).
QString KroProjectAnalysisProblem(TKroProject& project, const KroAnalysisSettings& settings,
                                  const KroAnalysisYears& years, const QString& preExcluded,
                                  const QString& postExcluded);
