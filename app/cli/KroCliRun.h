// Runs an analysis as the project window does and writes its workbook; shared
// by the run, analyse and batch commands.
#pragma once

#include "results/KroWriteSpreadsheet.h"

#include <QCommandLineParser>
#include <QString>

class KroCliSession;
class TKroAnalysis;

// Checks the analysis (invalid: status 2), runs the engine when the analysis
// needs a run, has no scorecard yet, or force is set, reads the results and
// writes "AnalysisResults.xlsx" into the analysis folder. Returns the
// workbook's path. A run without results ends with status 3 and the run log,
// a report that cannot be read with status 3 and the file and line at fault.
// Save a new analysis (through its project) first: the run stamps and saves
// a saved analysis, and saves the project when the run moved its years.
QString KroCliRunAnalysis(KroCliSession& session, TKroAnalysis& analysis, bool force,
                          KroBookContents contents = KroBookContents::Full);

// The --lean option of the commands that write result books: the daily EFC
// and flow duration sheets left out (their report files stay in the folder).
void KroAddLeanBookOption(QCommandLineParser& parser);
KroBookContents KroBookContentsOption(const QCommandLineParser& parser);
