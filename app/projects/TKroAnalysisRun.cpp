// One engine run of an analysis: the run folder, the daily flow file and the
// two parameter files, the engine, "error.log", and the copy of the outputs
// into the analysis folder.
#include "projects/TKroAnalysis.h"

#include "core/KroErrors.h"
#include "core/KroFileFunctions.h"
#include "hydrodata/TKroHydroDataFile.h"
#include "projects/KroEngineRun.h"
#include "projects/KroParameterFile.h"
#include "projects/TKroProject.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <limits>
#include <memory>

namespace {

// Deletes the run folder when the run ends, whatever happened.
class RunFolder {
public:
    RunFolder() : path_(KroMakeRunFolder()) {}
    ~RunFolder() { DeleteFolderTree(path_); }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    const QString& Path() const { return path_; }
    QString File(const char* name) const { return QDir(path_).filePath(QString::fromLatin1(name)); }

private:
    QString path_;
};

// Frees the merged series of a two-file project and deletes its files.
struct MergedSeriesDeleter {
    void operator()(TKroHydroDataFile* series) const {
        series->DeleteFiles();
        delete series;
    }
};

void OpenAndLoad(TKroHydroDataFile* file) {
    if (file->TableIsOpen()) return;
    file->OpenTable();
    file->Load();
}

int WaterYearOf(const TKroWaterYear& waterYear, KroDateTime date) { return PackedYear(ToWaterYear(waterYear, date)); }

// Writes the engine's daily flow file and answers the data's water years.
KroDataYearRange WriteDailyFlowFile(TKroProject& project, const QString& path) {
    const auto missing = [&](const char* which) {
        throw EKroBusinessRuleMessage(QStringLiteral("Unable to access the ") + QString::fromLatin1(which) +
                                      QStringLiteral(" HydroDataFile"));
    };
    if (!project.HydroDataFile) missing("first");
    if (project.IsTwoFileProject() && !project.HydroDataFile2) missing("second");
    KroDataYearRange data;
    OpenAndLoad(project.HydroDataFile);
    data.First1 = WaterYearOf(project.WaterYear, project.HydroDataFile->LowestDate);
    data.Last1 = WaterYearOf(project.WaterYear, project.HydroDataFile->HighestDate);
    if (!project.IsTwoFileProject()) {
        project.HydroDataFile->RecomputeExtremes();
        project.HydroDataFile->WriteWaterYearTable(path, project.WaterYear, project.FlowRate);
        return data;
    }
    OpenAndLoad(project.HydroDataFile2);
    data.First2 = WaterYearOf(project.WaterYear, project.HydroDataFile2->LowestDate);
    data.Last2 = WaterYearOf(project.WaterYear, project.HydroDataFile2->HighestDate);
    std::unique_ptr<TKroHydroDataFile, MergedSeriesDeleter> series(
        TKroHydroDataFile::MergeForTwoPeriods(*project.PreImpactFile(), *project.PostImpactFile(), project.FlowRate));
    series->RecomputeExtremes();
    series->WriteWaterYearTable(path, project.WaterYear, project.FlowRate);
    return data;
}

} // namespace

int KroDrawRandomSeed() { return QRandomGenerator::global()->bounded(1, std::numeric_limits<int>::max()); }

void TKroAnalysis::WriteParameterFile(const QString& folder, const QString& path, const KroDataYearRange& data,
                                      int seed) {
    TKroProject& project = *Project();
    KroParameterFileValues values;
    values.Folder = folder;
    values.TwoDataFiles = project.IsTwoFileProject();

    KroAnalysisYears years = Years();
    const KroParameterYears keys =
        KroFitYearsToData(years, Settings().AnalysisType, values.TwoDataFiles, project.PreImpactHDFFile, data);
    SetYears(years); // marks the analysis modified only when a year moved
    values.Settings = Settings();
    values.ImpactYear = keys.ImpactYear;
    values.PreImpactBeginYear = keys.PreImpactBeginYear;
    values.PreImpactEndYear = keys.PreImpactEndYear;
    values.PostImpactBeginYear = keys.PostImpactBeginYear;
    values.PostImpactEndYear = keys.PostImpactEndYear;

    values.WaterYearBeginDay = project.WaterYearBeginDay();
    const KroRunDays days = KroResolveRunDays(Settings(), values.WaterYearBeginDay, project.WaterYear.KroDaysDiff);
    values.LimitBeginWaterDay = days.LimitBeginWaterDay;
    values.LimitEndWaterDay = days.LimitEndWaterDay;
    values.SeasonOneBeginDay = days.SeasonOneBeginDay;
    values.SeasonOneEndDay = days.SeasonOneEndDay;
    values.SeasonTwoBeginDay = days.SeasonTwoBeginDay;
    values.SeasonTwoEndDay = days.SeasonTwoEndDay;

    values.PreExcludedYears = PreExcludedYears();
    values.PostExcludedYears =
        values.TwoDataFiles ? KroShiftYearList(PostExcludedYears(), KroSecondRecordYearOffset) : PostExcludedYears();
    values.RandomSeed = seed;
    KroWriteTextLines(path, KroParameterFileLines(values));
}

void TKroAnalysis::Run(const KroEngineStarter& starter) {
    const RunFolder run;
    WarnLowDiskSpace(Prompter(), run.Path(), KroMinimumFreeDiskBytes);
    WarnLowDiskSpace(Prompter(), Path(), KroMinimumFreeDiskBytes);
    ForceFolders(Path());
    starter.CopyEngineInto(run.Path());

    const KroDataYearRange data = WriteDailyFlowFile(*Project(), run.File("input.dat"));
    // One seed for both copies: "graph.par" keeps it with the results, so that they can be made again.
    const int seed = Settings().RandomSeed != 0 ? Settings().RandomSeed : KroDrawRandomSeed();
    WriteParameterFile(Path(), QDir(Path()).filePath(QStringLiteral("graph.par")), data, seed);
    WriteParameterFile(run.Path(), run.File("input.par"), data, seed);

    const KroEngineOutcome outcome = starter.Start(run.Path());
    if (!outcome.TimedOut) KrocalcVersion = starter.EngineVersion();
    WriteWholeFile(run.File("error.log"), outcome.Log.toLocal8Bit());

    KroCleanAnalysisFolder(Path());
    QFile::remove(QDir(run.Path()).filePath(KroEngineProgramName()));
    KroMoveFolderWithoutReplacing(run.Path(), Path());

    LastRun = KroNow();
    const bool programsChanged =
        CurrentEngineDateTime() != KrocalcEXEDatetime || CurrentAppDateTime() != AppEXEDatetime;
    if (!Modified() || programsChanged) Save();
}
