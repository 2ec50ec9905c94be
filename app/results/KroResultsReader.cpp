// The load context of an analysis and the results factory of the analyses.
#include "results/KroResultsReader.h"

#include "core/KroDateTime.h"
#include "hydrodata/TKroHydroDataFile.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroProject.h"
#include "results/TKroAnalysisResults.h"

namespace {

int YearsBetween(int first, int last) { return last >= first && first > 0 ? last - first + 1 : 0; }

// A null file gives an empty name, so a project without one of its files leaves that file name
// empty in the context.
QString DisplayName(const TKroHydroDataFile* file) { return file ? file->BaseName() : QString(); }

} // namespace

// The analysis's own settings are copied before the project is checked, so an analysis without a
// project still gets its statistics type, period count, seasons, name, run date and engine
// version. All project and year fields then keep their defaults.
KroResultsLoadContext ResultsLoadContextOf(const TKroAnalysis& analysis) {
    const KroAnalysisSettings& settings = analysis.Settings();
    const KroAnalysisYears& years = analysis.Years();
    const TKroProject* project = analysis.Project();
    KroResultsLoadContext context;
    context.Parametric = settings.StatisticsType == KroParametricStatistics;
    context.TwoPeriod = settings.AnalysisType != KroSinglePeriodAnalysis;
    context.TwoSeasons = settings.UseTwoSeasons;
    context.AnalysisName = analysis.AnalysisName();
    // A LastRun of zero or less leaves the context's date-time at its default instead of
    // converting it.
    if (analysis.LastRun > 0) context.LastRun = KroToQDateTime(analysis.LastRun);
    context.EngineVersion = analysis.KrocalcVersion;
    if (!project) return context;
    context.ProjectName = project->ProjectName;
    context.WaterYearKroDaysDiff = project->WaterYear.KroDaysDiff;
    context.IsTwoFileProject = project->IsTwoFileProject();
    if (context.IsTwoFileProject) {
        // The analysis's years lie inside its files' ranges (a run moves them
        // there), so they split the report's years between the files as well.
        context.PreFileName = DisplayName(project->PreImpactFile());
        context.PostFileName = DisplayName(project->PostImpactFile());
        context.PreBeginYear = years.TwoHDFPreImpactBeginYear;
        context.PreEndYear = years.TwoHDFPreImpactEndYear;
        // The post-impact years carry KroSecondRecordYearOffset, as in the report.
        // TranslateMessageLine and TranslatePeriodCaption use these shifted bounds to map the
        // report's years back to real ones.
        context.ShiftedPostBeginYear = years.TwoHDFPostImpactBeginYear + KroSecondRecordYearOffset;
        context.ShiftedPostEndYear = years.TwoHDFPostImpactEndYear + KroSecondRecordYearOffset;
        // The sum of both files' ranges; an unset range adds 0.
        context.YearCount = YearsBetween(years.TwoHDFPreImpactBeginYear, years.TwoHDFPreImpactEndYear) +
            YearsBetween(years.TwoHDFPostImpactBeginYear, years.TwoHDFPostImpactEndYear);
    } else if (context.TwoPeriod) {
        context.YearCount = YearsBetween(years.TwoPeriodBeginYear1, years.TwoPeriodEndYear1) +
            YearsBetween(years.TwoPeriodBeginYear2, years.TwoPeriodEndYear2);
    } else {
        context.YearCount = YearsBetween(years.SinglePeriodBeginYear, years.SinglePeriodEndYear);
    }
    return context;
}

void RegisterResultsReader(KroPrompter* prompter) {
    // The lambda keeps the raw prompter pointer, so the prompter must outlive every call of the
    // factory. Each call builds a fresh context from the analysis and reads from its path.
    TKroAnalysis::SetResultsFactory([prompter](TKroAnalysis& analysis) -> std::unique_ptr<KroAnalysisResultsBase> {
        return std::make_unique<TKroAnalysisResults>(analysis.Path(), ResultsLoadContextOf(analysis), prompter,
                                                     &analysis);
    });
}
