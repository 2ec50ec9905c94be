// Finding the project and the analysis a command names, with clear refusals
// (status 2) when they do not exist, and the analysis form's problems as
// kro states them.
#pragma once

#include <QString>

class KroCliSession;
class TKroAnalysis;
class TKroProject;
class TEditAnalysis;
struct KroAnalysisProblem;

// The project of that name in the working directory, loaded.
TKroProject& KroCliAnalysisProject(KroCliSession& session, const QString& name);
// The analysis of that name (without regard to case) in the project.
TKroAnalysis& KroCliFindAnalysis(TKroProject& project, const QString& name);

// The problem's text with what was found, and the option that fixes a
// project of two data files.
QString KroCliProblemText(const KroAnalysisProblem& problem);
// Refuses (status 2) with the problem's text, when there is a problem.
void KroCliRefuseWhen(const KroAnalysisProblem& problem);

// Checks the edited settings and years against the project and its data
// (status 2 with the first problem), then makes the analysis named in the
// buffer and saves the project.
TKroAnalysis& KroCliCreateAnalysis(TEditAnalysis& buffer);
