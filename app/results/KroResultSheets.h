// The writers of the result book's sheets, one per report file.
#pragma once

#include <QString>

#include "results/KroBook.h"
#include "results/TKroAnalysisResults.h"

// What the sheet writers take from the analysis.
struct KroSheetWriterContext {
    bool Parametric = false;
    bool OnePeriod = true;
    bool TwoSeasons = false;
    bool IsTwoFileProject = false;
    int ShiftedPostBeginYear = 0;
};

// The format a significance count of exactly 0 is shown with.
inline const QString TwoDecimalFormat = QStringLiteral("0.00");

void WriteSettingsSheet(const TKroAnalysisResults& results, KroSheet& sheet);
void WriteMessagesSheet(const QStringList& messages, KroSheet& sheet);
void WriteDailyEfcSheet(const TsEFC& efc, const KroSheetWriterContext& context, KroSheet& sheet);
void WriteRegressionSheet(const TsLSQ& lsq, const KroSheetWriterContext& context, KroSheet& sheet);
void WriteAnnualSheet(const TsANN& ann, const KroSheetWriterContext& context, KroSheet& sheet);
void WriteBoxAndWhiskerSheet(const TsBAW& baw, const KroSheetWriterContext& context, KroSheet& sheet);
void WriteRvaSheet(const TsRVA& rva, const KroSheetWriterContext& context, KroSheet& sheet);
void WritePercentileSheet(const TsPCT& pct, const KroSheetWriterContext& context, KroSheet& sheet);
void WriteScorecardSheet(const TsSCO& sco, const KroSheetWriterContext& context, KroSheet& sheet);
void WriteFlowDurationSheet(const TsFDC& fdc, const KroSheetWriterContext& context, KroSheet& sheet);

// Writes count numbers in consecutive columns from firstColumn on.
void WriteNumbers(KroSheet& sheet, int row, int firstColumn, const double* numbers, int count);
