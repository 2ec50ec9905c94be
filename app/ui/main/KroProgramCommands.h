// The commands of the Kro7 program's windows, gathered for the main window.
#pragma once

#include "ui/main/KroMainWindowCommands.h"

// Every window of the program adds its entry points here.
KroMainWindowCommands KroProgramCommands();
