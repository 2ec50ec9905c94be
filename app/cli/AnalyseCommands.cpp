// The "analyse" commands of kro.
#include "cli/KroCliCommand.h"

QList<KroCliCommand> KroAnalyseCliCommands() { return {}; }
