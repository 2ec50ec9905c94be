// The engine run inside kro itself, for batch workers: the engine library
// gets the text of both input files in memory instead of a child process
// that would read them back from the run folder.
#pragma once

#include "projects/KroEngineRun.h"

// Runs the engine on the inputs; its reports go into inputs.RunFolder, as the
// engine program would write them. Never raises: a failure is in the log.
KroEngineOutcome KroRunEngineInProcess(const KroEngineInputs& inputs);
