// The batch template commands of kro: new, edit, list, show and delete.
#pragma once

#include "cli/KroCliCommand.h"

QList<KroCliCommand> KroBatchTemplateCliCommands();
