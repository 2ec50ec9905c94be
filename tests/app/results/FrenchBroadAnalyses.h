// Real analyses of the French Broad River record (1895-2000), made through
// the model as a user would (data files, project, analysis, engine run) and
// read into results once per test program.
#pragma once

#include "results/KroGraphContext.h"
#include "results/TKroAnalysisResults.h"

namespace results_test {

struct RealAnalysis {
    const TKroAnalysisResults* Results = nullptr; // none when the run failed
    KroGraphContext Graph;
    QStringList Messages; // what the run and the load showed
};

// Two periods, non-parametric, water years 1896-2000 split at 1950, the data
// of water year 1930 left out (no annual row).
const RealAnalysis& FrenchBroadTwoPeriods();
// One period, parametric, water years 1901-2000 (100 years, 36,600 day slots).
const RealAnalysis& FrenchBroadOnePeriod();
// A two-file project: water years 1896-1940 in the pre-impact file and
// 1961-2000 in the post-impact file, two periods, parametric.
const RealAnalysis& FrenchBroadTwoFiles();

} // namespace results_test
