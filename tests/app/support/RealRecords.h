// The real daily records of tests/data/real, read into data files.
#pragma once

#include <QDate>

class TKroHydroDataFile;

// Appends the days of the French Broad River record (Asheville, NC, USGS
// 03451500: 38,351 consecutive days from 1895-10-01 to 2000-09-30, cfs) from
// first to last (all days when not given) to file, as an import posts them.
// Returns the count.
int AppendFrenchBroadRecord(TKroHydroDataFile& file, QDate first = {}, QDate last = {});
