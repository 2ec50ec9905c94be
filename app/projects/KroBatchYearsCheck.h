// The years table of a batch template as the user confirms it: the check of
// an edited years sheet, and what confirming it does to the working directory.
#pragma once

#include <QStringList>

class KroYearsSheet;
class TKroBatchAnalysis;

// Checks every row of the edited sheet, from the first data row while the
// name in the first column (trimmed) is not empty, against the template's
// year table. Raises EKroBusinessRuleMessage with the first failing rule:
// unknown data file, years not whole numbers, years not ascending, a year
// outside the file's lowest and highest year, a year without data.
void KroCheckYearsSheet(const TKroBatchAnalysis& batch, const KroYearsSheet& sheet);

// The data files of the template's working directory, sorted.
QStringList KroBatchDataFileNames(const TKroBatchAnalysis& batch);

// Writes the year table section of every data file that has none yet and
// returns the sheet to be edited.
KroYearsSheet KroPrepareYearsSheet(TKroBatchAnalysis& batch);

// Checks the edited sheet (raising as KroCheckYearsSheet), stores it in the
// year table and makes or updates the project and analysis of every data file.
void KroConfirmYearsTable(TKroBatchAnalysis& batch, const KroYearsSheet& sheet);
