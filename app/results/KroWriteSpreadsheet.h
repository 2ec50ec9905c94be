// Fills the result book of an analysis from its results: a settings sheet,
// then one sheet per report file, keeping only the sheets of its kind.
#pragma once

#include <QString>

class KroBook;
class TKroAnalysisResults;

// The book saved in the analysis folder by batch fills.
inline const QString AnalysisResultsBookName = QStringLiteral("AnalysisResults.xlsx");

// What a book holds: every sheet, or (lean) all but the long daily EFC and
// flow duration sheets, whose report files stay in the analysis folder.
enum class KroBookContents { Full, Lean };

// Clears book and writes every available record into it. A failing sheet
// (other than the flow duration sheet, which ends silently) ends the fill
// with its error after the sheet deletions are done.
void WriteResultBook(const TKroAnalysisResults& results, KroBook& book,
                     KroBookContents contents = KroBookContents::Full);

// Fills book and replaces "AnalysisResults.xlsx" in the analysis folder with
// it (batch processing). Raises EKroBusinessRuleMessage when saving fails.
void FillAndSaveResultBook(const TKroAnalysisResults& results, KroBook& book,
                           KroBookContents contents = KroBookContents::Full);
