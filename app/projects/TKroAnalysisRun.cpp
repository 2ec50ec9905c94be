// The parameter file of an analysis and its engine run, waited for (the run
// itself is KroAnalysisEngineJob, which windows start without waiting).
#include "projects/TKroAnalysis.h"

#include "core/KroErrors.h"
#include "core/KroLocalWait.h"
#include "projects/KroAnalysisEngineJob.h"
#include "projects/KroParameterFile.h"
#include "projects/TKroProject.h"

KroParameterFileValues TKroAnalysis::ParameterFileValues(const QString& folder, const KroDataYearRange& data,
                                                         KroAnalysisYears& years, int seed) const {
    const TKroProject& project = *Project();
    KroParameterFileValues values;
    values.Folder = folder;
    values.TwoDataFiles = project.IsTwoFileProject();

    // KroFitYearsToData may move the years in the caller's copy into the data's range, and returns
    // the period years the parameter file uses.
    const KroParameterYears keys =
        KroFitYearsToData(years, Settings().AnalysisType, values.TwoDataFiles, project.PreImpactHDFFile(), data);
    values.Settings = Settings();
    values.ImpactYear = keys.ImpactYear;
    values.PreImpactBeginYear = keys.PreImpactBeginYear;
    values.PreImpactEndYear = keys.PreImpactEndYear;
    values.PostImpactBeginYear = keys.PostImpactBeginYear;
    values.PostImpactEndYear = keys.PostImpactEndYear;

    values.WaterYearBeginDay = project.WaterYearBeginDay();
    // The season and limit days are resolved from the settings against the water year's begin day
    // and its KroDaysDiff offset.
    const KroRunDays days = KroResolveRunDays(Settings(), values.WaterYearBeginDay, project.WaterYear().KroDaysDiff);
    values.LimitBeginWaterDay = days.LimitBeginWaterDay;
    values.LimitEndWaterDay = days.LimitEndWaterDay;
    values.SeasonOneBeginDay = days.SeasonOneBeginDay;
    values.SeasonOneEndDay = days.SeasonOneEndDay;
    values.SeasonTwoBeginDay = days.SeasonTwoBeginDay;
    values.SeasonTwoEndDay = days.SeasonTwoEndDay;

    values.PreExcludedYears = PreExcludedYears();
    // With two data files the post-impact excluded years are shifted by KroSecondRecordYearOffset;
    // the pre-impact ones are passed as they are.
    values.PostExcludedYears =
        values.TwoDataFiles ? KroShiftYearList(PostExcludedYears(), KroSecondRecordYearOffset) : PostExcludedYears();
    values.RandomSeed = seed;
    return values;
}

// A seed of 0 in the settings means the analysis has none of its own, so each call draws a new
// one.
int TKroAnalysis::RunSeed() const { return Settings().RandomSeed != 0 ? Settings().RandomSeed : KroDrawRandomSeed(); }

void TKroAnalysis::WriteParameterFile(const QString& folder, const QString& path, const KroDataYearRange& data,
                                      int seed) {
    // Works on a copy, so the years are stored back through SetYears only after fitting.
    KroAnalysisYears years = Years();
    const KroParameterFileValues values = ParameterFileValues(folder, data, years, seed);
    SetYears(years); // marks the analysis modified only when a year moved
    KroWriteTextLines(path, KroParameterFileLines(values));
}

void TKroAnalysis::Run(const KroEngineStarter& starter) {
    KroAnalysisEngineJob job(*this, starter);
    QString failure;
    // The failure handler and both end signals are connected before Start, so no signal of the job
    // is missed. The exception is raised only after the wait ends, and only for a non-empty
    // message.
    QObject::connect(&job, &KroAnalysisEngineJob::failed, [&](const QString& message) { failure = message; });
    KroLocalWait wait;
    wait.EndOn(&job, &KroAnalysisEngineJob::finished);
    wait.EndOn(&job, &KroAnalysisEngineJob::failed);
    wait.Run([&] { job.Start(); });
    if (!failure.isEmpty()) throw EKroBusinessRuleMessage(failure);
}
