// Opens the project of an analysis command and finds its analysis.
#include "cli/CliAnalysisLookup.h"

#include "cli/KroCliCommand.h"
#include "cli/KroCliSession.h"
#include "core/KroDirectories.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroProject.h"

#include <QDir>
#include <QFileInfo>

TKroProject& KroCliAnalysisProject(KroCliSession& session, const QString& name) {
    TKroProjectDirectory* projects = session.WorkingDirectory().ProjectDirectory();
    const QString trimmed = name.trimmed();
    const QString folder = QDir(projects->Path()).filePath(trimmed);
    if (trimmed.isEmpty() || !QFileInfo(QDir(folder).filePath(QStringLiteral("Project.ini"))).isFile())
        throw EKroCliFailure(KroExitRejected, QStringLiteral("there is no project \"") + trimmed +
                                                  QStringLiteral("\" in the working directory ") +
                                                  QDir::toNativeSeparators(session.WorkingDirectory().Path()));
    auto* project = new TKroProject(projects, trimmed);
    project->Load();
    return *project;
}

TKroAnalysis& KroCliFindAnalysis(TKroProject& project, const QString& name) {
    TKroAnalysis* analysis = project.FindAnalysis(name.trimmed());
    if (!analysis)
        throw EKroCliFailure(KroExitRejected, QStringLiteral("the project \"") + project.ProjectName +
                                                  QStringLiteral("\" has no analysis \"") + name.trimmed() +
                                                  QStringLiteral("\" ('kro analysis list ") + project.ProjectName +
                                                  QStringLiteral("' shows its analyses)"));
    return *analysis;
}
