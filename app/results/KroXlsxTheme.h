// The theme part written into every result workbook.
#pragma once

extern const char* const XlsxThemeXml;
