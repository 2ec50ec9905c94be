// The years table commands of kro: "batch years" prints a batch analysis's
// years sheet as CSV, "batch confirm" checks an edited (or the stored) sheet,
// stores it and makes the project and analysis of every data file.
#pragma once

#include "cli/KroCliCommand.h"

QList<KroCliCommand> KroBatchYearsCliCommands();

class KroCliSession;
class TKroBatchAnalysis;
// Confirms the stored years of every data file (what "batch confirm" does without --sheet).
void KroConfirmStoredYears(TKroBatchAnalysis& batch);
