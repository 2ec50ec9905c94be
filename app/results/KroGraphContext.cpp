// The graph context of an analysis.
#include "results/KroGraphContext.h"

#include "projects/TKroAnalysis.h"
#include "projects/TKroProject.h"

// Copies the titles and the EFC flags from the settings. The units count as metric when the
// project's flow rate is Cms or Meters.
KroGraphContext GraphContextOf(const TKroAnalysis& analysis) {
    const KroAnalysisSettings& settings = analysis.Settings();
    const KroAnalysisYears& years = analysis.Years();
    KroGraphContext context;
    context.AnalysisName = analysis.AnalysisName();
    context.ReportTitle = settings.ReportTitle;
    context.ExtremeLowFlowsDefined = settings.ExtremeLowFlowDefinedFlag;
    context.SmallFloodsDefined = settings.SmallFloodDefinedFlag;
    context.LargeFloodsDefined = settings.LargeFloodDefinedFlag;
    const TKroProject* project = analysis.Project();
    // Without a project, ProjectName stays empty and the units stay cfs.
    if (project) {
        context.ProjectName = project->ProjectName;
        context.MetricUnits = project->FlowRate() == TKroFlowUnits::Cms || project->FlowRate() == TKroFlowUnits::Meters;
    }
    // A two-file project takes its years from the two files, even when the analysis is of two
    // periods. A one-period analysis leaves both post-impact years at 0.
    if (project && project->IsTwoFileProject()) {
        context.PreFirstYear = years.TwoHDFPreImpactBeginYear;
        context.PreLastYear = years.TwoHDFPreImpactEndYear;
        context.PostFirstYear = years.TwoHDFPostImpactBeginYear;
        context.PostLastYear = years.TwoHDFPostImpactEndYear;
    } else if (settings.AnalysisType == KroTwoPeriodAnalysis) {
        context.PreFirstYear = years.TwoPeriodBeginYear1;
        context.PreLastYear = years.TwoPeriodEndYear1;
        context.PostFirstYear = years.TwoPeriodBeginYear2;
        context.PostLastYear = years.TwoPeriodEndYear2;
    } else {
        context.PreFirstYear = years.SinglePeriodBeginYear;
        context.PreLastYear = years.SinglePeriodEndYear;
    }
    return context;
}
