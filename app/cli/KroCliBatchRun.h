// "kro batch run": the batch's run loop over the data files of the working
// directory, in this process or in several worker processes at once.
#pragma once

#include "cli/KroCliCommand.h"

KroCliCommand KroBatchRunCliCommand();
