// The main window's project commands, served by the project window:
// "Start &New Project", "Open Existing &Project", and a saved project by
// name ("Proj=" and the recent projects).
#pragma once

struct KroMainWindowCommands;

void KroAddProjectWindowCommands(KroMainWindowCommands& commands);
