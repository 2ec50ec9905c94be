// The "import" commands of kro.
#include "cli/KroCliCommand.h"

QList<KroCliCommand> KroImportCliCommands() { return {}; }
