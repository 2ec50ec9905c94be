// The main window's pictures are compiled into the static window library;
// this makes them available (once) before the first use.
#pragma once

void KroLoadMainResources();
