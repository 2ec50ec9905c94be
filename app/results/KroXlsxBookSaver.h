// Saves a result book as an .xlsx workbook: numbers as numeric cells, texts
// as text, with the cells' number formats and the sheets' column widths.
#pragma once

#include <QString>

class KroBook;

// Raises EKroBusinessRuleMessage when the workbook cannot be written.
void SaveBookAsXlsx(const KroBook& book, const QString& path);
