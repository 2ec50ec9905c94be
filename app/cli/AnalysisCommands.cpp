// The "analysis" commands of kro.
#include "cli/KroCliCommand.h"

QList<KroCliCommand> KroAnalysisCliCommands() { return {}; }
