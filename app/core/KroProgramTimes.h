// The modification times that an analysis is stamped with when it is saved
// and compared against later: results computed by other programs than the
// ones installed now must be computed again. The desktop program and the
// command line come from one build, so both stand for one program time (the
// newer of the two files): an analysis run by either is current for the other.
#pragma once

#include "core/KroDateTime.h"

#include <QString>

struct KroProgramTimes {
    KroDateTime Engine = 0; // the engine program; 0 when it is missing
    KroDateTime Programs = 0; // the newer of the desktop program and kro
};

// File names, with the platform's executable suffix.
QString KroEngineFileName(); // "krocalc"
QString KroDesktopProgramFileName(); // "Kro7"
QString KroCommandLineFileName(); // "kro"

// The times of the programs in a program folder. Where neither the desktop
// program nor kro is there (a test program), the running program's own time.
KroProgramTimes KroProgramTimesIn(const QString& programFolder);
