// The batch run over the data files of a working directory, driven through
// the project and analysis objects.
#include "results/KroBatchRun.h"

#include "core/KroDirectories.h"
#include "core/KroErrors.h"
#include "core/KroFileCommitGroup.h"
#include "projects/KroDataFileScope.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroBatchAnalysis.h"
#include "projects/TKroProject.h"
#include "results/KroAnalysisRun.h"
#include "results/KroWriteSpreadsheet.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace {

// Each rule failure inside ProcessFile is thrown as this exception type, and
// KroProcessBatchDataFile turns its text into an indented log line rather than letting it escape.
[[noreturn]] void Fail(const QString& text) { throw EKroBusinessRuleMessage(text); }

// The project named after the data file: an open one as it is, else one
// loaded for this file alone (held by `loaded`).
TKroProject& ProjectOf(TKroWorkingDirectory& working, const QString& name, std::unique_ptr<TKroProject>& loaded) {
    TKroProjectDirectory* projects = working.ProjectDirectory();
    if (!projects) Fail(QStringLiteral("Please establish a working directory first.  Do this from the Options Menu"));
    // A project that is already open is returned as it is; `loaded` stays empty, and nothing is
    // loaded or freed for this file.
    if (auto* open = dynamic_cast<TKroProject*>(projects->FindOpenProject(name))) return *open;
    // A data file added after the years table was confirmed has no project yet.
    if (projects->NameIsFree(name))
        Fail(QStringLiteral("Project ") + name +
             QStringLiteral(" does not exist.  Confirm the Years Table again to create it."));
    // The project loaded here is owned by `loaded`, so it is freed when the caller's pointer goes
    // out of scope, whether ProcessFile returns or throws.
    loaded = std::make_unique<TKroProject>(projects, name);
    loaded->Load();
    return *loaded;
}

// The steps of one file; each step that succeeds adds its log line.
void ProcessFile(TKroWorkingDirectory& working, const TKroBatchAnalysis& batch, const QString& dataFile,
                 const KroEngineStarter& starter, KroBookContents contents, QStringList& log) {
    // Must be declared before `project`, which may refer to the object it owns; destruction runs
    // in reverse, so the reference never outlives the project.
    std::unique_ptr<TKroProject> loaded;
    TKroProject& project = ProjectOf(working, dataFile, loaded);
    log << QStringLiteral("  Project window opened");

    TKroAnalysis* analysis = project.FindAnalysis(batch.AnalysisName());
    if (!analysis)
        Fail(QStringLiteral("  Couldnt find Analysis named ") + batch.AnalysisName() + QStringLiteral(" in Project ") +
             project.ProjectName);
    log << QStringLiteral("  Analysis found");

    const QString book = QDir(analysis->Path()).filePath(AnalysisResultsBookName);
    // The old workbook is removed before the run, so the existence check at the end cannot be
    // satisfied by a file from an earlier run.
    QFile::remove(book);

    KroRunRequest request;
    request.BookContents = contents;
    KroAnalysisRun run(*analysis, starter, request);
    run.Start();
    // When Wait reports failure, the checks run in this order: invalid parameters get their own
    // message, then an exception captured by the run is rethrown with its own type, and only
    // otherwise is the run's failure text used.
    if (!run.Wait()) {
        if (run.Failure() == KroRunFailure::Invalid)
            Fail(QStringLiteral("  Parameters not valid for ") + analysis->AnalysisName() +
                 QStringLiteral(" in Project ") + project.ProjectName);
        // The rethrown exception is caught in KroProcessBatchDataFile by the std::exception
        // handler or the catch-all, depending on its type.
        if (run.Error()) std::rethrow_exception(run.Error());
        Fail(run.FailureText());
    }
    log << QStringLiteral("  Ran Analysis and displayed Spreadsheet");

    // The workbook is written before the run ends, so one look replaces
    // waiting for it to appear.
    if (!QFile::exists(KroFileCommitGroup::ReadPath(book))) Fail(QStringLiteral("Spreadsheet not created?"));
    log << QStringLiteral("  Saved ") + AnalysisResultsBookName;
}

} // namespace

QString KroBatchProcessingLine(const QString& dataFile) { return QStringLiteral("Processing HDF: ") + dataFile; }

KroBatchFileOutcome KroProcessBatchDataFile(TKroWorkingDirectory& working, const TKroBatchAnalysis& batch,
                                            const QString& dataFile, const KroEngineStarter& starter,
                                            KroBookContents contents) {
    KroBatchFileOutcome outcome;
    outcome.DataFile = dataFile;
    outcome.Log << KroBatchProcessingLine(dataFile);
    // The scope object lives until the function returns, so it spans the processing and every
    // catch handler.
    const KroDataFileScope scope(working);
    const QString indent = QStringLiteral("  ");
    try {
        ProcessFile(working, batch, dataFile, starter, contents, outcome.Log);
        // Ok becomes true only when ProcessFile returns normally; every thrown failure leaves it
        // false, and the log then ends with the error text.
        outcome.Ok = true;
    } catch (const EKroBusinessRuleMessage& error) {
        outcome.Log << indent + error.Text();
    } catch (const std::exception& error) {
        outcome.Log << indent + QString::fromLocal8Bit(error.what());
    } catch (...) {
        outcome.Log << indent + QStringLiteral("Unknown error");
    }
    return outcome;
}

QList<KroBatchFileOutcome> KroRunBatch(TKroWorkingDirectory& working, const TKroBatchAnalysis& batch,
                                       const QStringList& dataFiles, const KroEngineStarter& starter,
                                       const KroBatchProgress& progress, KroBookContents contents) {
    QList<KroBatchFileOutcome> outcomes;
    const int total = static_cast<int>(dataFiles.size());
    for (const QString& dataFile : dataFiles) {
        outcomes << KroProcessBatchDataFile(working, batch, dataFile, starter, contents);
        // The first argument counts the outcomes so far; for example, after the second of five
        // files the call is progress(2, 5, the second file's outcome).
        if (progress) progress(static_cast<int>(outcomes.size()), total, outcomes.back());
    }
    return outcomes;
}

QStringList KroBatchLog(const QList<KroBatchFileOutcome>& outcomes) {
    QStringList lines;
    // Blocks are concatenated in outcome order, and each block begins with its "Processing HDF:"
    // line.
    for (const KroBatchFileOutcome& outcome : outcomes) lines << outcome.Log;
    return lines;
}

QStringList KroShardOf(const QStringList& names, int index, int count) {
    QStringList shard;
    // A count below 1 or an index outside 1..count gives an empty shard.
    if (count < 1 || index < 1 || index > count) return shard;
    // For example, with seven names, count 3 and index 2, i takes the values 1 and 4, so the shard
    // is the second and fifth names.
    for (qsizetype i = index - 1; i < names.size(); i += count) shard << names[i];
    return shard;
}
