// The "data" commands of kro.
#include "cli/KroCliCommand.h"

QList<KroCliCommand> KroDataCliCommands() { return {}; }
