// Reads USGS daily-value files, the older tab-separated layout and the RDB
// layout, into a list of days. Days read before an error stay in the list.
#pragma once

#include "hydrodata/KroImportTextLines.h"
#include "hydrodata/KroImportTypes.h"

#include <QString>
#include <vector>

// The older layout: date in field 3, flow in field 4 of the lines beginning with "USGS"
// (with a gauge: "USGS" + tab + gauge). The block of such lines is read; a line with an
// empty flow is a day without a value and is passed over. Raises EImportException naming
// the line at the first line that cannot be read.
void ImportUsgs(ImportedDays& days, const QString& path, const QString& gauge = QString());
// The same from lines in memory (a gauge's block of a multi-gauge file).
void ImportUsgsBlock(ImportedDays& days, const std::vector<ImportTextPiece>& text, const QString& gauge);

// The RDB layout: the flow column is the last one whose name ends in "00060_00003" (daily
// mean discharge) in the column-name line above the data. Rows whose discharge is empty or
// not a plain number are passed over; a "P" in the field after the discharge sets
// `provisional`.
void ImportUsgsRdb(ImportedDays& days, const QString& path, const QString& gauge, bool& provisional);
// The same from lines in memory (a gauge's block of a multi-gauge file).
void ImportUsgsRdbBlock(ImportedDays& days, const std::vector<ImportTextPiece>& text, const QString& gauge,
                        bool& provisional);
