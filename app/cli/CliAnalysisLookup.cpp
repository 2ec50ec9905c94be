// Opens the project of an analysis command and finds its analysis.
#include "cli/CliAnalysisLookup.h"

#include "cli/CliProjects.h"
#include "cli/KroCliCommand.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroProject.h"

// Hands back a reference to whatever KroCliOpenProject returns for this session and name, so
// callers never hold or check a pointer.
TKroProject& KroCliAnalysisProject(KroCliSession& session, const QString& name) {
    return *KroCliOpenProject(session, name);
}

TKroAnalysis& KroCliFindAnalysis(TKroProject& project, const QString& name) {
    // The name is trimmed before the lookup and in the refusal, so " Flow regime " looks for "Flow
    // regime".
    TKroAnalysis* analysis = project.FindAnalysis(name.trimmed());
    // Refused with KroExitRejected, naming the project and pointing to 'kro analysis list' for the
    // names it does have.
    if (!analysis)
        throw EKroCliFailure(KroExitRejected, QStringLiteral("the project \"") + project.ProjectName +
                                                  QStringLiteral("\" has no analysis \"") + name.trimmed() +
                                                  QStringLiteral("\" ('kro analysis list ") + project.ProjectName +
                                                  QStringLiteral("' shows its analyses)"));
    return *analysis;
}
