// Edit buffers: a copy of an analysis's settings that the windows edit, filled
// with defaults or from the analysis and applied back through its setters.
#pragma once

#include "core/KroDayCalendar.h"
#include "projects/KroAnalysisSettings.h"

class TKroAnalysis;
class TKroBatchAnalysis;
class TKroCustomAnalysis;
class TKroProject;

class TCustomEditAnalysis {
public:
    virtual ~TCustomEditAnalysis() = default;

    // The values of a new analysis.
    virtual void InitDefaults();
    // Copies from the attached analysis into the buffer.
    virtual void LoadFrom();
    // Copies the buffer into the attached analysis through its setters, so
    // only real changes mark it modified.
    virtual void ApplyTo();

    QString AnalysisName;
    KroAnalysisSettings Settings;
    // Water years left out of the flow duration curves, joined by ",".
    QString PreExcludedYears;
    QString PostExcludedYears;
    bool IsNewAnalysis = true;
    KroDateTime LastEdited = KroNullDate;
    KroDateTime LastRun = KroNullDate;

    bool IsBatch() const { return isBatch_; }
    TKroCustomAnalysis* Analysis() const { return analysis_; }

protected:
    TCustomEditAnalysis(TKroCustomAnalysis* analysis, bool isBatch) : analysis_(analysis), isBatch_(isBatch) {}
    void SetAnalysis(TKroCustomAnalysis* analysis) { analysis_ = analysis; }

private:
    TKroCustomAnalysis* analysis_;
    bool isBatch_;
};

// The buffer of a project analysis; knows the project's data years.
class TEditAnalysis : public TCustomEditAnalysis {
public:
    // analysis may be none for a new analysis (attach it before ApplyTo).
    TEditAnalysis(TKroProject* project, TKroAnalysis* analysis);

    // Defaults plus the default years: the data's whole range, and two
    // periods split at the middle year.
    void InitDefaults() override;
    void LoadFrom() override;
    void ApplyTo() override;
    void Attach(TKroAnalysis* analysis);

    TKroProject* Project() const { return project_; }
    KroAnalysisYears Years;
    // First and last water year with data of each data file (0 when none).
    int FirstYear1 = 0;
    int LastYear1 = 0;
    int FirstYear2 = 0;
    int LastYear2 = 0;

private:
    TKroProject* project_;
};

// The buffer of a batch template; carries the template's water year, which
// the caller applies with the settings (KroCreateBatchAnalysis, KroApplyBatchEdit).
class TBatchEditAnalysis : public TCustomEditAnalysis {
public:
    explicit TBatchEditAnalysis(TKroBatchAnalysis* batch);
    void LoadFrom() override;
    void Attach(TKroBatchAnalysis* batch);

    TKroWaterYear WaterYear = StandardWaterYear();
};
