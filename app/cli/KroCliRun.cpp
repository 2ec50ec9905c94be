// One analysis run from the command line: the model's run workflow, waited
// for, with its stages as progress on a terminal and kro's refusals.
#include "cli/KroCliRun.h"

#include "cli/KroCliAnalysisLookup.h"
#include "cli/KroCliCommand.h"
#include "cli/KroCliSession.h"
#include "projects/KroAnalysisChecks.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroProject.h"
#include "results/KroAnalysisRun.h"

#include <QDir>
#include <QFile>

namespace {

const QString kLean = QStringLiteral("lean");

// The file is read whole as local 8-bit text, CRLF is turned into LF, and the result is trimmed. A
// missing or unreadable file gives an empty string, which the caller takes as nothing to add.
QString FileText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(file.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
}

// The run log and the engine's own messages of a run that left no results.
[[noreturn]] void RunFailed(const QString& folder) {
    const QDir dir(folder);
    QString text = QStringLiteral("the engine run left no results in ") + QDir::toNativeSeparators(folder);
    const QString log = FileText(dir.filePath(QStringLiteral("error.log")));
    // Only a non-empty log or message file is appended. When neither exists, the failure text
    // names only the folder.
    if (!log.isEmpty()) text += QStringLiteral("\nerror.log: ") + log;
    const QString messages = FileText(dir.filePath(QStringLiteral("output.msg")));
    if (!messages.isEmpty()) text += QStringLiteral("\noutput.msg:\n") + messages;
    throw EKroCliFailure(KroExitRunFailed, text);
}

[[noreturn]] void Invalid(TKroAnalysis& analysis) {
    TKroProject& project = *analysis.Project();
    QString text = analysis.InvalidMessage();
    // The project-level problem is computed from the analysis's settings, years and excluded
    // years, and goes below the analysis's own message. An empty problem adds nothing before the
    // hint about the edit command.
    const KroAnalysisProblem problem = KroProjectAnalysisProblem(
        project, analysis.Settings(), analysis.Years(), analysis.PreExcludedYears(), analysis.PostExcludedYears());
    if (!problem.IsEmpty()) text += QStringLiteral("\n") + KroCliProblemText(problem);
    text += QStringLiteral("\n('kro analysis edit ") + project.ProjectName + QStringLiteral(" ") +
        analysis.AnalysisName() + QStringLiteral(" ...' changes its settings)");
    throw EKroCliFailure(KroExitRejected, text);
}

QString ProgressText(KroRunStage stage) {
    switch (stage) {
    case KroRunStage::Checking: return {};
    case KroRunStage::Computing: return QStringLiteral("Running the engine...");
    case KroRunStage::Reading: return QStringLiteral("Reading results...");
    case KroRunStage::Writing: return QStringLiteral("Writing the workbook...");
    }
    // Reached only for a stage value outside the named cases.
    return {};
}

} // namespace

void KroAddLeanBookOption(QCommandLineParser& parser) {
    parser.addOption({kLean,
                      QStringLiteral("Writes a lean workbook: without the daily EFC and flow duration "
                                     "sheets (their report files stay in the analysis folder).")});
}

KroBookContents KroBookContentsOption(const QCommandLineParser& parser) {
    return parser.isSet(kLean) ? KroBookContents::Lean : KroBookContents::Full;
}

QString KroCliRunAnalysis(KroCliSession& session, TKroAnalysis& analysis, bool force, KroBookContents contents) {
    KroRunRequest request;
    request.BookContents = contents;
    // With force the engine always runs. Otherwise it runs when the run workflow judges it needed
    // or when there is no scorecard yet.
    request.RunEngine = force ? KroEngineRunRule::Always : KroEngineRunRule::WhenNeededOrWithoutScorecard;
    request.RefuseIncompleteResults = true;
    KroAnalysisRun run(analysis, session.EngineStarter(), request);
    // The lambdas capture session and analysis by reference. This holds because Wait() blocks
    // until the run ends, before this function returns.
    QObject::connect(&run, &KroAnalysisRun::progress, [&](KroRunStage stage, const QString&) {
        // The Checking stage maps to empty text and is skipped, because an empty text would make
        // Progress end the line.
        if (const QString text = ProgressText(stage); !text.isEmpty()) session.Progress(text);
    });
    // The run may have moved years into the data's range; keep them with the run time.
    QObject::connect(&run, &KroAnalysisRun::engineFinished, [&] {
        if (analysis.Modified()) analysis.Project()->Save();
    });
    run.Start();
    run.Wait();
    // The progress line is cleared before any failure message or the workbook path is printed.
    session.Progress(QString());
    switch (run.Failure()) {
    case KroRunFailure::None: break;
    // Invalid and RunFailed never return, so neither case falls through into the next.
    case KroRunFailure::Invalid: Invalid(analysis);
    case KroRunFailure::NoResults: RunFailed(analysis.Path());
    // A report that could not be read would leave its results out of the workbook unseen.
    case KroRunFailure::UnreadableReports:
        throw EKroCliFailure(KroExitRunFailed,
                             QStringLiteral("the results of the engine run in ") +
                                 QDir::toNativeSeparators(analysis.Path()) +
                                 QStringLiteral(" could not all be read:\n") + run.FailureText());
    case KroRunFailure::Preparation:
    // Preparation and Error failures rethrow the run's stored exception unchanged, so the caller
    // sees its original type.
    case KroRunFailure::Error: std::rethrow_exception(run.Error());
    }
    // Reached only when the failure is None.
    return run.BookPath();
}
