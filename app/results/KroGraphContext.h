// What the graphs take from an analysis and its project beyond its results:
// names for titles, the flow units shown, the periods' years and which EFC
// event types the analysis defines.
#pragma once

#include <QString>

class TKroAnalysis;

struct KroGraphContext {
    QString ProjectName;
    QString AnalysisName;
    QString ReportTitle;
    bool MetricUnits = false; // the project shows cms (or meters)
    // Years of the one period, or of the pre-impact and post-impact periods,
    // in their real calendar (two-file projects: the years of each file).
    int PreFirstYear = 0;
    int PreLastYear = 0;
    int PostFirstYear = 0;
    int PostLastYear = 0;
    bool ExtremeLowFlowsDefined = true;
    bool SmallFloodsDefined = true;
    bool LargeFloodsDefined = true;
};

KroGraphContext GraphContextOf(const TKroAnalysis& analysis);
