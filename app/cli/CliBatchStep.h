// One data file of a batch run: open its project, find the template's
// analysis, run it when needed and save its result book, logging each step.
#pragma once

#include "cli/CliBatchWorkers.h"

class KroEngineStarter;
class KroPrompter;
class TKroBatchAnalysis;

KroBatchFileLog KroCliBatchDataFile(TKroBatchAnalysis& batch, const QString& dataFileName,
                                    const KroEngineStarter& starter, KroPrompter* prompter);
