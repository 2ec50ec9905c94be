// Each window library adds its commands in one line below; the menus enable
// an item as soon as its command is registered.
#include "ui/main/KroProgramCommands.h"

KroMainWindowCommands KroProgramCommands() {
    KroMainWindowCommands commands;
    return commands;
}
