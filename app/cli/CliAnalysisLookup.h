// Finding the project and the analysis a command names, with clear refusals
// (status 2) when they do not exist.
#pragma once

#include <QString>

class KroCliSession;
class TKroAnalysis;
class TKroProject;

// The project of that name in the working directory, loaded.
TKroProject& KroCliAnalysisProject(KroCliSession& session, const QString& name);
// The analysis of that name (without regard to case) in the project.
TKroAnalysis& KroCliFindAnalysis(TKroProject& project, const QString& name);
