// The "run" commands of kro.
#include "cli/KroCliCommand.h"

QList<KroCliCommand> KroRunCliCommands() { return {}; }
