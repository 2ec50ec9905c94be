// A project: one or two hydrologic data files, a water-year definition and
// output units, stored as "Project.ini" in its folder under Projects, with
// one subfolder per analysis (its children in the object tree).
#pragma once

#include "core/KroDayCalendar.h"
#include "core/KroDirectories.h"
#include "hydrodata/KroFlowUnits.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class KroPrompter;
class TKroAnalysis;
class TKroHydroDataFile;

// Why a name is asked for when a project is saved under a new name.
enum class KroSaveReason { Plain, BeforeRun, BeforeViewing };

class TKroProject : public TKroOwnerPathDirectory {
public:
    // An empty project under the project directory; both year caches empty.
    TKroProject(TKroProjectDirectory* projectDirectory, const QString& name);

    // Reads "Project.ini", finds or loads the data files and loads every analysis folder.
    void Load() override;
    // Writes "Project.ini" when modified, then every new or modified analysis.
    void Save() override;
    void AttachView(KroView* view) override;
    void DetachView(KroView* view) override;
    QString GetName() const override { return ProjectName; }

    // A new, unnamed project on one or two loaded data files (the first is the
    // pre-impact file), with the given water year and the first file's units.
    static TKroProject* CreateNew(TKroProjectDirectory* projectDirectory, TKroHydroDataFile* first,
                                  TKroHydroDataFile* second, const TKroWaterYear& waterYear);

    TKroProjectDirectory* ProjectDirectory() const;
    TKroWorkingDirectory* WorkingDirectory() const;

    void SetName(const QString& name);

    // The data files (shared, not owned), the water year, the units and
    // which file is the pre-impact one: each setter marks the project
    // modified and tells its views.
    TKroHydroDataFile* HydroDataFile() const { return hydroDataFile_; }
    TKroHydroDataFile* HydroDataFile2() const { return hydroDataFile2_; }
    TKroFlowUnits FlowRate() const { return flowRate_; }
    const TKroWaterYear& WaterYear() const { return waterYear_; }
    int PreImpactHDFFile() const { return preImpactHDFFile_; }
    QString ProjectFileName() const; // folder + "Project.ini"

    void SetHydroDataFile(TKroHydroDataFile* file);
    void SetHydroDataFile2(TKroHydroDataFile* file);
    void SetFlowRate(TKroFlowUnits units);
    void SetWaterYear(const TKroWaterYear& waterYear);
    void SetPreImpactHDFFile(int fileIndex);
    int PostImpactFileIndex() const { return preImpactHDFFile_ == 1 ? 2 : 1; }
    TKroHydroDataFile* PreImpactFile() const { return preImpactHDFFile_ == 2 ? hydroDataFile2_ : hydroDataFile_; }
    TKroHydroDataFile* PostImpactFile() const { return preImpactHDFFile_ == 2 ? hydroDataFile_ : hydroDataFile2_; }
    void SetLastEdited(KroDateTime dateTime) { LastEditedDateTime = dateTime; }
    // The project's own keys changed (Modified), or one of its analyses (AnalysisModified).
    void SetModified(bool modified);
    void SetAnalysisModified(bool modified);
    bool Modified() const { return modified_; }
    bool AnalysisModified() const { return analysisModified_; }
    bool IsModified() const { return modified_ || analysisModified_; }
    bool IsTwoFileProject() const { return HydroDataFileCount == 2; }

    // Julian day of the water year's first day (275 for 1 October).
    int WaterYearBeginDay() const;
    bool YearHasNoData(int year, int fileIndex);
    // Empties the year caches (the water year changed, or a data file was saved).
    void ClearYearCaches();
    // First and last water year with data of file 1 or 2; 0, 0 without data.
    std::pair<int, int> DataYearRange(int fileIndex);
    bool DayRangeCrossesWaterYearStart(int firstDay, int lastDay) const;
    void RecomputeFlowRange();

    TKroAnalysis* FindAnalysis(const QString& name) const;
    QStringList AnalysisNames() const;
    QList<TKroAnalysis*> Analyses() const;
    QStringList AnalysisFolders() const;
    // A copy of an analysis under a new name, new and modified.
    TKroAnalysis* CopyAnalysis(const QString& sourceName, const QString& newName);
    // Deletes the project folder (nothing for a new project); raises when something is left.
    void DeleteFolder();

    // Error text of a project name, or empty when it may be used.
    static QString ValidateProjectName(const TKroProjectDirectory* projectDirectory, const QString& name);
    // Error text of a name for a new or copied analysis, or empty.
    QString ValidateNewAnalysisName(const QString& name) const;

    // Asks for a new name until it passes the rule, then writes the whole
    // project into the new folder. False when the user cancelled.
    bool SaveAs(KroPrompter* prompter, KroSaveReason reason = KroSaveReason::Plain);
    // Save, or Save As for a project never named. False when cancelled.
    bool SaveOrSaveAs(KroPrompter* prompter, KroSaveReason reason = KroSaveReason::Plain);
    // The questions before a project window closes; false keeps it open.
    // windowCaption names an unnamed project; relatedWindows counts the other
    // windows registered with the project.
    bool ConfirmClose(KroPrompter* prompter, const QString& windowCaption, int relatedWindows);
    // The water-year change: a notice first when the project has analyses,
    // then the definition question. True when the definition changed.
    bool EditWaterYear(KroPrompter* prompter);
    // Asks, then closes the related windows and deletes the project folder.
    // False when the user said no.
    bool ConfirmAndDelete(KroPrompter* prompter, const std::function<void()>& closeRelatedWindows = {});
    // Asks, then closes the analysis's windows and deletes it with its folder.
    // False when cancelled.
    bool ConfirmAndDeleteAnalysis(KroPrompter* prompter, TKroAnalysis* analysis,
                                  const std::function<void()>& closeAnalysisWindows = {});

    QString ProjectName;
    int HydroDataFileCount = 1;
    KroDateTime LastEditedDateTime = 0;
    bool Deleted = false;
    float HighestFlowRate = 999999;
    float LowestFlowRate = 999999;
    bool IsNew = false;

private:
    const QSet<int>& YearsWithData(int fileIndex);

    TKroHydroDataFile* hydroDataFile_ = nullptr;
    TKroHydroDataFile* hydroDataFile2_ = nullptr;
    bool modified_ = false;
    QByteArray fileDigest_; // of the project file's text as last read or written
    TKroFlowUnits flowRate_ = TKroFlowUnits::Cfs;
    TKroWaterYear waterYear_;
    bool analysisModified_ = false;
    int preImpactHDFFile_ = 1;

    QSet<int> yearsWithData1_;
    QSet<int> yearsWithData2_;
    bool yearsKnown1_ = false;
    bool yearsKnown2_ = false;
};

// Texts of the "New Project Dialog" status line for the data files offered
// and chosen; empty when OK may be pressed.
QString KroNewProjectStatus(int filesOffered, const QList<TKroFlowUnits>& chosenUnits);

// Deleting a data file: asks, refuses when a project uses it. True when the
// caller may delete it.
bool KroConfirmHydroDataFileDeletion(KroPrompter* prompter, const TKroProjectDirectory* projects,
                                     const QString& baseName);
// After a data file is saved: empties the year caches of the open projects
// that use it and tells the user which projects to review.
void KroHydroDataFileSaved(KroPrompter* prompter, const TKroProjectDirectory* projects, TKroHydroDataFile* file);
