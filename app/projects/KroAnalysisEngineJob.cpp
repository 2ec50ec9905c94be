// The engine run of an analysis; see KroAnalysisEngineJob.h.
#include "projects/KroAnalysisEngineJob.h"

#include "core/KroErrors.h"
#include "core/KroFileFunctions.h"
#include "hydrodata/TKroHydroDataFile.h"
#include "projects/KroParameterFile.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroProject.h"

#include <QDir>
#include <QFile>
#include <QTimer>

namespace {

// The parameter file kept with the analysis (file names in its folder); it
// waits in the run folder until the outputs are moved in.
const QString kGraphParameters = QStringLiteral("graph.par");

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

// Writes the engine's daily flow file (its text kept in `text`) and answers the data's water years.
KroDataYearRange WriteDailyFlowFile(TKroProject& project, const QString& path, QByteArray& text) {
    const auto missing = [&](const char* which) {
        throw EKroBusinessRuleMessage(QStringLiteral("Unable to access the ") + QString::fromLatin1(which) +
                                      QStringLiteral(" HydroDataFile"));
    };
    if (!project.HydroDataFile()) missing("first");
    if (project.IsTwoFileProject() && !project.HydroDataFile2()) missing("second");
    KroDataYearRange data;
    OpenAndLoad(project.HydroDataFile());
    data.First1 = WaterYearOf(project.WaterYear(), project.HydroDataFile()->LowestDate);
    data.Last1 = WaterYearOf(project.WaterYear(), project.HydroDataFile()->HighestDate);
    if (!project.IsTwoFileProject()) {
        project.HydroDataFile()->RecomputeExtremes();
        text = project.HydroDataFile()->WaterYearTableText(project.WaterYear(), project.FlowRate());
        KroWriteScratchFile(path, text);
        return data;
    }
    OpenAndLoad(project.HydroDataFile2());
    data.First2 = WaterYearOf(project.WaterYear(), project.HydroDataFile2()->LowestDate);
    data.Last2 = WaterYearOf(project.WaterYear(), project.HydroDataFile2()->HighestDate);
    std::unique_ptr<TKroHydroDataFile, MergedSeriesDeleter> series(
        TKroHydroDataFile::MergeForTwoPeriods(*project.PreImpactFile(), *project.PostImpactFile(), project.FlowRate()));
    series->RecomputeExtremes();
    text = series->WaterYearTableText(project.WaterYear(), project.FlowRate());
    KroWriteScratchFile(path, text);
    return data;
}

// Replaces a file by another, moving it where the file system allows it.
void ReplaceFile(const QString& from, const QString& to) {
    QFile::remove(to);
    if (!QFile::rename(from, to)) QFile::copy(from, to);
}

} // namespace

KroAnalysisEngineJob::KroAnalysisEngineJob(TKroAnalysis& analysis, const KroEngineStarter& starter, QObject* parent)
    : QObject(parent), analysis_(analysis), starter_(starter) {}

KroAnalysisEngineJob::~KroAnalysisEngineJob() {
    if (engine_) engine_->Stop();
    DropRunFolder();
}

void KroAnalysisEngineJob::Start() {
    if (IsRunning()) return;
    runFolder_ = KroMakeRunFolder();
    KroEngineInputs inputs;
    inputs.RunFolder = runFolder_;
    try {
        const QDir run(runFolder_);
        WarnLowDiskSpace(analysis_.Prompter(), runFolder_, KroMinimumFreeDiskBytes);
        WarnLowDiskSpace(analysis_.Prompter(), analysis_.Path(), KroMinimumFreeDiskBytes);
        ForceFolders(analysis_.Path());
        if (!starter_.InProcess) starter_.CopyEngineInto(runFolder_);
        const KroDataYearRange data =
            WriteDailyFlowFile(*analysis_.Project(), run.filePath(QStringLiteral("input.dat")), inputs.DailyFlows);
        fittedYears_ = analysis_.Years();
        // One seed for both copies: "graph.par" keeps it with the results, so that they can be made again.
        const int seed = analysis_.RunSeed();
        const QStringList graphParameters =
            KroParameterFileLines(analysis_.ParameterFileValues(analysis_.Path(), data, fittedYears_, seed));
        KroWriteScratchFile(run.filePath(kGraphParameters), KroTextLinesBytes(graphParameters));
        inputs.Parameters = KroTextLinesBytes(
            KroParameterFileLines(analysis_.ParameterFileValues(runFolder_, data, fittedYears_, seed)));
        KroWriteScratchFile(run.filePath(QStringLiteral("input.par")), inputs.Parameters);
    } catch (...) {
        DropRunFolder();
        throw;
    }
    if (starter_.InProcess) {
        StartInProcess(inputs);
        return;
    }
    engine_ = std::make_unique<KroEngineProcess>(starter_, runFolder_);
    connect(engine_.get(), &KroEngineProcess::started, this, &KroAnalysisEngineJob::engineStarted);
    connect(engine_.get(), &KroEngineProcess::finished, this, &KroAnalysisEngineJob::EngineEnded);
    engine_->Start();
}

void KroAnalysisEngineJob::StartInProcess(const KroEngineInputs& inputs) {
    inProcessPending_ = true;
    // Like a started process, the engine ends after Start has returned.
    QTimer::singleShot(0, this, [this, inputs] {
        if (!inProcessPending_) return; // cancelled meanwhile
        emit engineStarted();
        const KroEngineOutcome outcome = starter_.InProcess(inputs);
        inProcessPending_ = false;
        EngineEnded(outcome);
    });
}

void KroAnalysisEngineJob::Cancel() {
    if (!IsRunning()) return;
    inProcessPending_ = false;
    if (engine_) {
        engine_->Stop();
        // Cancel may come from a slot of the engine's own signals.
        engine_.release()->deleteLater();
    }
    DropRunFolder();
    emit cancelled();
}

void KroAnalysisEngineJob::EngineEnded(const KroEngineOutcome& outcome) {
    outcome_ = outcome;
    // The process object is not deleted inside its own signal.
    if (engine_) engine_.release()->deleteLater();
    try {
        MoveOutputsIn();
    } catch (const EKroBusinessRuleMessage& error) {
        DropRunFolder();
        emit failed(error.Text());
        return;
    } catch (const std::exception& error) {
        DropRunFolder();
        emit failed(QString::fromLocal8Bit(error.what()));
        return;
    }
    emit finished();
}

void KroAnalysisEngineJob::MoveOutputsIn() {
    const QDir run(runFolder_);
    const QString folder = analysis_.Path();
    KroWriteScratchFile(run.filePath(QStringLiteral("error.log")), outcome_.Log.toLocal8Bit());
    KroCleanAnalysisFolder(folder);
    ReplaceFile(run.filePath(kGraphParameters), QDir(folder).filePath(kGraphParameters));
    QFile::remove(run.filePath(KroEngineProgramName()));
    KroMoveFolderWithoutReplacing(runFolder_, folder);
    DropRunFolder();

    analysis_.SetYears(fittedYears_); // marks the analysis modified only when a year moved
    analysis_.LastRun = KroNow();
    if (!outcome_.TimedOut) analysis_.KrocalcVersion = outcome_.EngineVersion;
    const bool programsChanged = analysis_.CurrentEngineDateTime() != analysis_.KrocalcEXEDatetime ||
        analysis_.CurrentAppDateTime() != analysis_.AppEXEDatetime;
    if (!analysis_.Modified() || programsChanged) analysis_.Save();
}

void KroAnalysisEngineJob::DropRunFolder() {
    if (runFolder_.isEmpty()) return;
    DeleteFolderTree(runFolder_);
    runFolder_.clear();
}
