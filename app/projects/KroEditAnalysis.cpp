// Edit buffers of project analyses and batch templates.
#include "projects/KroEditAnalysis.h"

#include "hydrodata/TKroHydroDataFile.h"
#include "projects/KroImpactYearRule.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroBatchAnalysis.h"
#include "projects/TKroProject.h"

namespace {

// The date's water year under the project's own water-year setting, as the int that PackedYear
// makes of it.
int WaterYearOf(const TKroProject& project, KroDateTime date) {
    return PackedYear(ToWaterYear(project.WaterYear(), date));
}

} // namespace

// AnalysisName and IsNewAnalysis are left as they are; only settings, excluded years and the two
// times are reset.
void TCustomEditAnalysis::InitDefaults() {
    Settings = KroAnalysisSettings::NewDefaults();
    PreExcludedYears.clear();
    PostExcludedYears.clear();
    LastEdited = KroNow();
    LastRun = 0;
}

// With no analysis attached the buffer keeps its values. The times are copied only by
// TEditAnalysis::LoadFrom, not here.
void TCustomEditAnalysis::LoadFrom() {
    if (!analysis_) return;
    AnalysisName = analysis_->AnalysisName();
    Settings = analysis_->Settings();
    PreExcludedYears = analysis_->PreExcludedYears();
    PostExcludedYears = analysis_->PostExcludedYears();
    IsNewAnalysis = analysis_->IsNew();
}

// Years and times are applied by TEditAnalysis::ApplyTo; the batch template's water year is
// applied by the caller.
void TCustomEditAnalysis::ApplyTo() {
    if (!analysis_) return;
    analysis_->SetAnalysisName(AnalysisName);
    analysis_->SetSettings(Settings);
    analysis_->SetPreExcludedYears(PreExcludedYears);
    analysis_->SetPostExcludedYears(PostExcludedYears);
}

TEditAnalysis::TEditAnalysis(TKroProject* project, TKroAnalysis* analysis)
    : TCustomEditAnalysis(analysis, false), project_(project) {
    if (!project_) return;
    // A missing data file leaves its pair at 0, so a one-file project keeps FirstYear2 and
    // LastYear2 at 0.
    const auto range = [&](TKroHydroDataFile* file, int& first, int& last) {
        if (!file) return;
        first = WaterYearOf(*project_, file->LowestDate);
        last = WaterYearOf(*project_, file->HighestDate);
    };
    range(project_->HydroDataFile(), FirstYear1, LastYear1);
    range(project_->HydroDataFile2(), FirstYear2, LastYear2);
}

void TEditAnalysis::Attach(TKroAnalysis* analysis) { SetAnalysis(analysis); }

void TEditAnalysis::InitDefaults() {
    TCustomEditAnalysis::InitDefaults();
    Years = KroAnalysisYears();
    // Any PreImpactHDFFile value other than 2 makes file 1 the pre-impact period. For example,
    // with 2, file 1 spanning 1990–2000 and file 2 spanning 2001–2010, pre-impact is 2001–2010 and
    // post-impact is 1990–2000.
    if (project_ && project_->IsTwoFileProject()) {
        const bool firstIsPre = project_->PreImpactHDFFile() != 2;
        Years.TwoHDFPreImpactBeginYear = firstIsPre ? FirstYear1 : FirstYear2;
        Years.TwoHDFPreImpactEndYear = firstIsPre ? LastYear1 : LastYear2;
        Years.TwoHDFPostImpactBeginYear = firstIsPre ? FirstYear2 : FirstYear1;
        Years.TwoHDFPostImpactEndYear = firstIsPre ? LastYear2 : LastYear1;
        return;
    }
    Years = KroDefaultYears(FirstYear1, LastYear1);
}

void TEditAnalysis::LoadFrom() {
    TCustomEditAnalysis::LoadFrom();
    // The cast holds because SetAnalysis is protected and the constructor and Attach of this class
    // take only a TKroAnalysis.
    auto* analysis = static_cast<TKroAnalysis*>(Analysis());
    if (!analysis) return;
    Years = analysis->Years();
    LastEdited = analysis->LastEdited;
    LastRun = analysis->LastRun;
}

void TEditAnalysis::ApplyTo() {
    TCustomEditAnalysis::ApplyTo();
    auto* analysis = static_cast<TKroAnalysis*>(Analysis());
    if (!analysis) return;
    analysis->SetYears(Years);
    analysis->LastEdited = LastEdited;
    analysis->LastRun = LastRun;
}

TBatchEditAnalysis::TBatchEditAnalysis(TKroBatchAnalysis* batch) : TCustomEditAnalysis(batch, true) {}

void TBatchEditAnalysis::LoadFrom() {
    TCustomEditAnalysis::LoadFrom();
    // WaterYear is the only field the batch buffer loads beyond the common ones.
    if (const auto* batch = static_cast<TKroBatchAnalysis*>(Analysis())) WaterYear = batch->WaterYear();
}

void TBatchEditAnalysis::Attach(TKroBatchAnalysis* batch) { SetAnalysis(batch); }
