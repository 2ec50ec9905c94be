// The "batch" commands of kro: templates, their years table, and the run.
#include "cli/CliBatchRun.h"
#include "cli/CliBatchTemplates.h"
#include "cli/CliBatchYears.h"
#include "cli/KroCliCommand.h"

QList<KroCliCommand> KroBatchCliCommands() {
    return KroBatchTemplateCliCommands() << KroBatchYearsCliCommands() << KroBatchRunCliCommand();
}
