// One analysis run from the command line: validity, the engine run of the
// model, the results and the workbook, with progress on a terminal.
#include "cli/KroCliRun.h"

#include "cli/KroCliAnalysisLookup.h"
#include "cli/KroCliCommand.h"
#include "cli/KroCliSession.h"
#include "projects/KroAnalysisChecks.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroProject.h"
#include "results/KroBook.h"
#include "results/KroWriteSpreadsheet.h"
#include "results/TKroAnalysisResults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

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
    if (!log.isEmpty()) text += QStringLiteral("\nerror.log: ") + log;
    const QString messages = FileText(dir.filePath(QStringLiteral("output.msg")));
    if (!messages.isEmpty()) text += QStringLiteral("\noutput.msg:\n") + messages;
    throw EKroCliFailure(KroExitRunFailed, text);
}

} // namespace

QString KroCliRunAnalysis(KroCliSession& session, TKroAnalysis& analysis, bool force) {
    TKroProject& project = *analysis.Project();
    if (!analysis.IsValid()) {
        QString text = analysis.InvalidMessage();
        const KroAnalysisProblem problem = KroProjectAnalysisProblem(
            project, analysis.Settings(), analysis.Years(), analysis.PreExcludedYears(), analysis.PostExcludedYears());
        if (!problem.IsEmpty()) text += QStringLiteral("\n") + KroCliProblemText(problem);
        text += QStringLiteral("\n('kro analysis edit ") + project.ProjectName + QStringLiteral(" ") +
            analysis.AnalysisName() + QStringLiteral(" ...' changes its settings)");
        throw EKroCliFailure(KroExitRejected, text);
    }
    const QDir folder(analysis.Path());
    const bool hasScorecard = QFileInfo::exists(folder.filePath(QStringLiteral("output.sco")));
    if (force || !hasScorecard || analysis.NeedsRun()) {
        session.Progress(QStringLiteral("Running the engine..."));
        analysis.Run(session.EngineStarter());
        // The run may have moved years into the data's range; keep them with the run time.
        if (analysis.Modified()) project.Save();
        if (!QFileInfo::exists(folder.filePath(QStringLiteral("output.sco")))) RunFailed(analysis.Path());
    }
    session.Progress(QStringLiteral("Reading results..."));
    analysis.ReloadResults();
    const auto* results = analysis.ResultsAs<TKroAnalysisResults>();
    // A report that could not be read would leave its results out of the workbook unseen.
    if (results && !results->LoadErrors().isEmpty())
        throw EKroCliFailure(KroExitRunFailed,
                             QStringLiteral("the results of the engine run in ") +
                                 QDir::toNativeSeparators(analysis.Path()) +
                                 QStringLiteral(" could not all be read:\n") + results->LoadErrors().join(u'\n'));
    if (!results || !results->ScoAvailable) RunFailed(analysis.Path());
    session.Progress(QStringLiteral("Writing the workbook..."));
    KroBook book;
    FillAndSaveResultBook(*results, book);
    session.Progress(QString());
    return folder.filePath(AnalysisResultsBookName);
}
