// Opens the project of an analysis command and finds its analysis.
#include "cli/KroCliAnalysisLookup.h"

#include "cli/KroCliAnalysisChecks.h"
#include "cli/KroCliCommand.h"
#include "cli/KroCliProjects.h"
#include "core/KroFileFunctions.h"
#include "projects/KroEditAnalysis.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroProject.h"

TKroProject& KroCliAnalysisProject(KroCliSession& session, const QString& name) {
    return *KroCliOpenProject(session, name);
}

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

QString KroCliNewAnalysisNameProblem(const TKroProject& project, const QString& name) {
    if (!name.isEmpty() && !NameHasOnlyAllowedCharacters(name))
        return QStringLiteral("A name can contain the following characters: a-z, 0-9, space and -");
    const QString problem = project.ValidateNewAnalysisName(name);
    if (!problem.isEmpty()) return problem;
    // A folder whose settings could not be read is no analysis, but holds the name.
    if (project.AnalysisFolders().contains(name, Qt::CaseInsensitive))
        return QStringLiteral("The project folder already holds a folder named \"") + name +
            QStringLiteral("\"; remove it or choose another name");
    return {};
}

TKroAnalysis& KroCliCreateAnalysis(TKroProject& project, TEditAnalysis& buffer, const QString& preExcluded,
                                   const QString& postExcluded) {
    if (buffer.Settings.ReportTitle.isEmpty()) buffer.Settings.ReportTitle = buffer.AnalysisName;
    const QString problem =
        KroProjectAnalysisProblem(project, buffer.Settings, buffer.Years, preExcluded, postExcluded);
    if (!problem.isEmpty()) throw EKroCliFailure(KroExitRejected, problem);
    auto* analysis = new TKroAnalysis(&project, buffer.AnalysisName);
    analysis->SetIsNew(true);
    buffer.Attach(analysis);
    buffer.ApplyTo();
    analysis->SetPreExcludedYears(preExcluded);
    analysis->SetPostExcludedYears(postExcluded);
    analysis->SetModified(true);
    project.Save();
    return *analysis;
}
