// The "project" commands of kro.
#include "cli/KroCliCommand.h"

QList<KroCliCommand> KroProjectCliCommands() { return {}; }
