// An analysis of a project: its settings and years in "analysis.ini" in its
// own folder next to the result files, validity, staleness, the engine run
// and the result object read from its folder.
#pragma once

#include "projects/KroAnalysisResultsSeam.h"
#include "projects/KroRunRules.h"
#include "projects/TKroCustomAnalysis.h"

#include <QStringList>
#include <functional>
#include <memory>

class KroEngineStarter;
struct KroParameterFileValues;
class KroPrompter;
class TKroProject;

class TKroAnalysis : public TKroCustomAnalysis {
public:
    TKroAnalysis(TKroProject* project, const QString& name);
    ~TKroAnalysis() override;

    QString SettingsFileName() const override; // folder + "analysis.ini"
    // Marking the analysis modified also marks its project's analyses modified.
    void SetModified(bool modified) override;
    void AttachView(KroView* view) override;
    void DetachView(KroView* view) override;

    TKroProject* Project() const;

    KroDateTime LastEdited = KroNullDate;
    KroDateTime LastRun = KroNullDate; // 0 or null: never run
    KroDateTime KrocalcEXEDatetime = 0;
    KroDateTime AppEXEDatetime = 0;
    QString KrocalcVersion; // what the engine of the last run said of itself ("krocalc 7.0.0")

    const KroAnalysisYears& Years() const { return years_; }
    void SetYear(int KroAnalysisYears::*field, int year);
    void SetYears(const KroAnalysisYears& years);

    // False when a season or the limited part of the year crosses the water
    // year's start, or a chosen begin or end year has no data.
    bool IsValid();
    // The text shown when an analysis is found invalid before a run.
    QString InvalidMessage() const;
    bool NeedsRun() const;
    bool ResultsNeedReading() const;
    // True when a result window built at viewTime still shows the current results.
    bool ViewIsCurrent(KroDateTime viewTime) const;
    // Base names of the saved graphs (".tee" files) of the analysis folder.
    QStringList SavedGraphNames() const;

    // The result object, or none.
    KroAnalysisResultsBase* Results() const { return results_.get(); }
    template <typename T>
    T* ResultsAs() const {
        return dynamic_cast<T*>(results_.get());
    }
    void CreateResultsIfMissing();
    // Takes results read elsewhere (the run workflow reads them itself).
    void SetResults(std::unique_ptr<KroAnalysisResultsBase> results) { results_ = std::move(results); }
    void ReloadResults();
    void FreeResults();
    // How result objects are made (the results reader registers itself here).
    static void SetResultsFactory(KroResultsFactory factory);

    // What the parameter file says with file names in folder and the run's
    // seed, the years moved into the data's range (years: the analysis's,
    // changed in place).
    KroParameterFileValues ParameterFileValues(const QString& folder, const KroDataYearRange& data,
                                               KroAnalysisYears& years, int seed) const;
    // The seed of a run's significance trials: the analysis's own, else a new one.
    int RunSeed() const;
    // Writes the parameter file at path with file names in folder; moves the
    // years into the data's range first (which marks the analysis modified).
    void WriteParameterFile(const QString& folder, const QString& path, const KroDataYearRange& data, int seed);
    // The whole run, waited for: run folder, input files, engine, log, outputs
    // moved in, LastRun (KroAnalysisEngineJob, which windows start without
    // waiting). Raises when the input files cannot be prepared (the run
    // folder is removed and the analysis is as it was).
    void Run(const KroEngineStarter& starter);

    // Modification times of the engine program and of this program, as the
    // staleness rules compare them.
    static KroDateTime CurrentEngineDateTime();
    static KroDateTime CurrentAppDateTime();

protected:
    void ReadOwnKeys(const TKroIniFile& ini) override;
    // Stamps and writes the program times, the edit and run times and the
    // year keys of the project's kind.
    void WriteOwnKeys(TKroIniFile& ini) override;
    void AfterOlderFileRead() override;

private:
    bool ChosenYearsHaveData();
    KroDateTime HydroLastEdited() const;
    KroDateTime ProjectLastEdited() const;

    KroAnalysisYears years_;
    std::unique_ptr<KroAnalysisResultsBase> results_;
};

// What a result window does before it shows results: 2 when its view is
// current or the analysis was sent for editing, 1 when it should build a new
// view (after running the engine and reading the results as needed).
// openForEditing is called for an invalid analysis after the notice.
int EnsureResults(TKroAnalysis& analysis, KroDateTime viewTime, const KroEngineStarter& starter, KroPrompter* prompter,
                  const std::function<void(TKroAnalysis&)>& openForEditing = {});
