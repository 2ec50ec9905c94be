// Opens the project of an analysis command and finds its analysis.
#include "cli/KroCliAnalysisLookup.h"

#include "cli/KroCliCommand.h"
#include "cli/KroCliProjects.h"
#include "projects/KroAnalysisChanges.h"
#include "projects/KroAnalysisChecks.h"
#include "projects/KroEditAnalysis.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroProject.h"

// The result of KroCliOpenProject is dereferenced here without a check.
TKroProject& KroCliAnalysisProject(KroCliSession& session, const QString& name) {
    return *KroCliOpenProject(session, name);
}

// The name is trimmed both for the lookup and in the message. A missing analysis is refused with
// KroExitRejected, and the message names the list command for this project.
TKroAnalysis& KroCliFindAnalysis(TKroProject& project, const QString& name) {
    TKroAnalysis* analysis = project.FindAnalysis(name.trimmed());
    if (!analysis)
        throw EKroCliFailure(KroExitRejected,
                             QStringLiteral("the project \"") + project.ProjectName +
                                 QStringLiteral("\" has no analysis \"") + name.trimmed() +
                                 QStringLiteral("\" ('kro analysis list ") + project.ProjectName +
                                 QStringLiteral("' shows its analyses)"));
    return *analysis;
}

// Only a problem of the "type" setting gets the hint "(--type two)" after its bare Text; every
// other problem is shown by its Explained text.
QString KroCliProblemText(const KroAnalysisProblem& problem) {
    if (problem.Setting == QLatin1String("type")) return problem.Text + QStringLiteral(" (--type two)");
    return problem.Explained();
}

// An empty problem returns without effect, so callers can pass every check's result straight in.
void KroCliRefuseWhen(const KroAnalysisProblem& problem) {
    if (!problem.IsEmpty()) throw EKroCliFailure(KroExitRejected, KroCliProblemText(problem));
}

// The check comes before KroAddAnalysis, so a refused buffer adds nothing. The project is saved
// right after the analysis is added.
TKroAnalysis& KroCliCreateAnalysis(TEditAnalysis& buffer) {
    KroCliRefuseWhen(KroProjectAnalysisProblem(*buffer.Project(), buffer.Settings, buffer.Years,
                                               buffer.PreExcludedYears, buffer.PostExcludedYears));
    TKroAnalysis& analysis = KroAddAnalysis(buffer);
    buffer.Project()->Save();
    return analysis;
}
