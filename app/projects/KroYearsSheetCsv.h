// The years sheet as comma-separated text, so that it can be printed and
// edited outside the program: the header row, then one line per data file.
#pragma once

#include <QString>

class KroYearsSheet;

// The header row and the data rows (the sheet's empty second row is left
// out), each line ended by "\n". Cells holding a comma, a quotation mark or a
// line break are quoted, with quotation marks doubled.
QString KroYearsSheetToCsv(const KroYearsSheet& sheet);

// The reverse: the first non-blank line is the header row, every further
// non-blank line a data row placed from the sheet's first data row on.
// Accepts quoted cells, "\r\n" line ends and ";" or tab in place of ",",
// whichever the header row uses.
KroYearsSheet KroYearsSheetFromCsv(const QString& text);
