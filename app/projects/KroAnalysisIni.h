// Reading and writing the analysis settings in the "Details" section of a
// settings file ("analysis.ini" or a batch template), older files included.
#pragma once

#include "projects/KroAnalysisSettings.h"

#include <span>

class TKroIniFile;

inline const QString KroDetailsSection = QStringLiteral("Details");
inline const QString KroExcludedYearsSection = QStringLiteral("ExcludedYears");

// Reads the settings; keys that are missing take their Absent values. A file
// without "AdvancedCalibrationFlag" is of the older kind and is read by its
// older keys; the answer is true for such a file.
bool KroReadAnalysisSettings(const TKroIniFile& ini, KroAnalysisSettings& settings);

// Writes every setting in the file's key order. When the file already holds
// "AdvancedCalibrationFlag", the older keys are deleted first.
void KroWriteAnalysisSettings(TKroIniFile& ini, const KroAnalysisSettings& settings);

// A year key of "Details" and the field it holds.
struct KroAnalysisYearKey {
    const char* name;
    int KroAnalysisYears::*field;
};

// The year keys of an analysis of a one-file or a two-file project, in the
// order the settings file holds them.
std::span<const KroAnalysisYearKey> KroAnalysisYearKeys(bool twoDataFiles);
