// The parsers of the nine report files. Each fills its record from the file's
// lines and raises an error (EKroBusinessRuleMessage) when the file does not
// have the layout the engine writes; the caller confines the failure to it.
#pragma once

#include <QByteArray>
#include <QStringList>

#include "results/OutputDatastructure.h"
#include "results/ReportReading.h"

void ParseMessagesFile(const QStringList& lines, const TKroResultsLoadContext& context, QStringList& messages);
void ParseRegressionFile(const QStringList& lines, const TKroResultsLoadContext& context, TsLSQ& lsq);
void ParseAnnualFile(QStringList lines, const TKroResultsLoadContext& context, TsANN& ann);
void ParseDailyEfcFile(const QByteArray& bytes, const TsANN& ann, const TKroResultsLoadContext& context, TsEFC& efc);
void ParsePercentileFile(const QStringList& lines, const TKroResultsLoadContext& context, TsPCT& pct);
void ParseBoxAndWhiskerFile(const QStringList& lines, const TKroResultsLoadContext& context, TsBAW& baw);
void ParseRvaFile(const QStringList& lines, const TKroResultsLoadContext& context, TsRVA& rva);
void ParseScorecardFile(const QStringList& lines, const TKroResultsLoadContext& context, TsSCO& sco);
void ParseFlowDurationFile(const QStringList& lines, const TKroResultsLoadContext& context, TsFDC& fdc);

// Reads the item rows that follow a marker line into a group.
template <int Count>
void ReadItemRows(const QStringList& lines, qsizetype markerLine, std::vector<TsNamedNumbers<Count>>& items,
                  int nameColumns, int numbersFrom, const QString& errorText) {
    for (size_t i = 0; i < items.size(); ++i)
        ReadItemRow(LineAt(lines, markerLine + 1 + static_cast<qsizetype>(i)), nameColumns, numbersFrom, items[i].Name,
                    items[i].Numbers.data(), Count, errorText);
}
