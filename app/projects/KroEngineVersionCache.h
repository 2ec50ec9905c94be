// What the engine program said of itself ("krocalc 7.0.0"), kept in a small
// file per user for the program file it came from (its path, size and
// modification time), so that a run does not start the engine a second time
// only to ask its version again.
#pragma once

#include <QString>

// The cache file in the user's cache folder.
QString KroDefaultEngineVersionCacheFile();

// The version the engine at enginePath gave before, as cacheFile keeps it;
// empty when the file holds none for that very program file.
QString KroCachedEngineVersion(const QString& cacheFile, const QString& enginePath);

// Keeps version as the answer of the engine at enginePath (replacing any
// other program's); failures to write are ignored, the next run asks again.
void KroCacheEngineVersion(const QString& cacheFile, const QString& enginePath, const QString& version);

// Whether an answer to "--version" is an engine's version line.
bool KroIsEngineVersion(const QString& answer);
