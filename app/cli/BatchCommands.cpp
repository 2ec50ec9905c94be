// The "batch" commands of kro.
#include "cli/KroCliCommand.h"

QList<KroCliCommand> KroBatchCliCommands() { return {}; }
