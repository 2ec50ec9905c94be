// The "batch" commands of kro: templates, their years table, and the run.
#include "cli/KroCliBatchRun.h"
#include "cli/KroCliBatchTemplates.h"
#include "cli/KroCliBatchYears.h"
#include "cli/KroCliCommand.h"

QList<KroCliCommand> KroBatchCliCommands() {
    return KroBatchTemplateCliCommands() << KroBatchYearsCliCommands() << KroBatchRunCliCommand();
}
