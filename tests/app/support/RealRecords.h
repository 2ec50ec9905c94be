// The real daily records of tests/data/real, read into data files.
#pragma once

#include <QDate>
#include <QString>

class TKroHydroDataFile;

// The French Broad River at Asheville, NC (USGS 03451500), 1895-10-01 to
// 2000-09-30: 38,351 consecutive days in cfs.
QString FrenchBroadRecordPath();

// Appends the days of the French Broad record from first to last (all days
// when not given) to file, as an import would post them. Returns the count.
int AppendFrenchBroadRecord(TKroHydroDataFile& file, QDate first = {}, QDate last = {});
