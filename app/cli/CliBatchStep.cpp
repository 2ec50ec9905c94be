// The run steps of one data file of a batch and their log lines.
#include "cli/CliBatchStep.h"

#include "core/KroErrors.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroBatchAnalysis.h"
#include "projects/TKroProject.h"
#include "results/KroAnalysisResults.h"
#include "results/KroBook.h"
#include "results/WriteSpreadsheet.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace {

// Carries the message as a QString so the log keeps it exactly; because it derives from
// std::runtime_error, it must be caught before std::exception.
class StepFailure : public std::runtime_error {
public:
    explicit StepFailure(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& Text() const { return text_; }

private:
    QString text_;
};

// Runs the steps of one data file in order and appends a log line after each one; any failure
// throws, skipping the remaining steps, so the log shows how far the file got.
void RunSteps(TKroBatchAnalysis& batch, const QString& name, const KroEngineStarter& starter, KroPrompter* prompter,
              QStringList& log) {
    // The project directory is reached through the template's owner; an owner that is not a
    // working directory is reported the same way as a missing project.
    auto* working = dynamic_cast<TKroWorkingDirectory*>(batch.Owner());
    TKroProjectDirectory* projects = working ? working->ProjectDirectory() : nullptr;
    if (!projects || projects->NameIsFree(name))
        throw StepFailure(QStringLiteral("Project ") + name + QStringLiteral(" does not exist"));
    // The project is owned here and released when RunSteps returns or throws.
    auto project = std::make_unique<TKroProject>(projects, name);
    project->Load();
    log << QStringLiteral("  Project window opened");

    TKroAnalysis* analysis = project->FindAnalysis(batch.AnalysisName());
    if (!analysis)
        throw StepFailure(QStringLiteral("  Couldnt find Analysis named ") + batch.AnalysisName() +
                          QStringLiteral(" in Project ") + project->ProjectName);
    log << QStringLiteral("  Analysis found");

    const QDir folder(analysis->Path());
    // Both the old ".xls" book and AnalysisResultsBookName are removed before the run, so the
    // existence check after saving can only find a book this run wrote.
    for (const QString& book : {QStringLiteral("AnalysisResults.xls"), AnalysisResultsBookName})
        if (folder.exists(book)) QFile::remove(folder.filePath(book));

    // Invalid parameters stop the file before anything is run.
    if (!analysis->IsValid())
        throw StepFailure(QStringLiteral("  Parameters not valid for ") + analysis->AnalysisName() +
                          QStringLiteral(" in Project ") + project->ProjectName);
    // The engine runs only when the analysis needs it, and results are re-read only when stale.
    if (analysis->NeedsRun()) analysis->Run(starter);
    if (analysis->ResultsNeedReading()) analysis->ReloadResults();
    auto* results = analysis->ResultsAs<TKroAnalysisResults>();
    if (!results) throw StepFailure(QStringLiteral("Spreadsheet not created?"));
    KroBook book;
    FillAndSaveResultBook(*results, book);
    (void)prompter;
    log << QStringLiteral("  Ran Analysis and displayed Spreadsheet");
    if (!folder.exists(AnalysisResultsBookName)) throw StepFailure(QStringLiteral("Spreadsheet not created?"));
    log << QStringLiteral("  Saved AnalysisResults.xls");
}

}  // namespace

// The first log line names the data file; Succeeded becomes true only when every step finished.
// StepFailure, EKroBusinessRuleMessage and any other std::exception become one indented log line
// instead of escaping, so a batch can go on to its next file.
KroBatchFileLog KroCliBatchDataFile(TKroBatchAnalysis& batch, const QString& dataFileName,
                                    const KroEngineStarter& starter, KroPrompter* prompter) {
    KroBatchFileLog log;
    log.Lines << QStringLiteral("Processing HDF: ") + dataFileName;
    try {
        RunSteps(batch, dataFileName, starter, prompter, log.Lines);
        log.Succeeded = true;
    } catch (const StepFailure& e) {
        log.Lines << QStringLiteral("  ") + e.Text();
    } catch (const EKroBusinessRuleMessage& e) {
        log.Lines << QStringLiteral("  ") + e.Text();
    } catch (const std::exception& e) {
        log.Lines << QStringLiteral("  ") + QString::fromUtf8(e.what());
    }
    return log;
}
