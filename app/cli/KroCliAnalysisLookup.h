// Finding the project and the analysis a command names, with clear refusals
// (status 2) when they do not exist, and making a new analysis.
#pragma once

#include <QString>

class KroCliSession;
class TKroAnalysis;
class TKroProject;
class TEditAnalysis;

// The project of that name in the working directory, loaded.
TKroProject& KroCliAnalysisProject(KroCliSession& session, const QString& name);
// The analysis of that name (without regard to case) in the project.
TKroAnalysis& KroCliFindAnalysis(TKroProject& project, const QString& name);

// Why a new analysis may not take that name (the name becomes a folder, so it
// keeps to the characters of project names), or empty.
QString KroCliNewAnalysisNameProblem(const TKroProject& project, const QString& name);
// Checks the edited settings and years against the project and its data
// (status 2 with the first problem), then makes the analysis named in the
// buffer and saves the project.
TKroAnalysis& KroCliCreateAnalysis(TKroProject& project, TEditAnalysis& buffer, const QString& preExcluded,
                                   const QString& postExcluded);
