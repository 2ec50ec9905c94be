// Reads the table of 367 rows written by releases before version 7: a row of
// water years, then one row per water-year day with one column per year.
#pragma once

#include "hydrodata/KroImportTypes.h"

#include <QDate>
#include <QString>

// The message for a table with fewer than 367 rows.
QString DatRowCountText();

// `firstDate` is the calendar date of the first column, second row (the first value).
// Values of 999999 and cells of days that do not exist are passed over. Raises
// EImportException for a short table, and with the report of unreadable cells at the end.
void ImportDat(ImportedDays& days, const QString& path, const QDate& firstDate);
