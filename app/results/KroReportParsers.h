// The parsers of the nine report files. Each fills its record from the file's
// lines (cut by the field widths the engine writes) and raises an error
// (EKroBusinessRuleMessage, naming the line where one line is at fault) when
// the file does not have the layout the engine writes; the caller confines
// the failure to it.
#pragma once

#include <QByteArray>
#include <QStringList>

#include "results/KroOutputDatastructure.h"
#include "results/KroReportReading.h"

void ParseMessagesFile(const QStringList& lines, const KroResultsLoadContext& context, QStringList& messages);
void ParseRegressionFile(const QStringList& lines, const KroResultsLoadContext& context, TsLSQ& lsq);
void ParseAnnualFile(QStringList lines, const KroResultsLoadContext& context, TsANN& ann);
void ParseDailyEfcFile(const QByteArray& bytes, const TsANN& ann, const KroResultsLoadContext& context, TsEFC& efc);
void ParsePercentileFile(const QStringList& lines, const KroResultsLoadContext& context, TsPCT& pct);
void ParseBoxAndWhiskerFile(const QStringList& lines, const KroResultsLoadContext& context, TsBAW& baw);
void ParseRvaFile(const QStringList& lines, const KroResultsLoadContext& context, TsRVA& rva);
void ParseScorecardFile(const QStringList& lines, const KroResultsLoadContext& context, TsSCO& sco);
void ParseFlowDurationFile(const QByteArray& bytes, const KroResultsLoadContext& context, TsFDC& fdc);

// Reads the item rows that follow a marker line into a group.
template <int Count>
void ReadItemRows(const QStringList& lines, qsizetype markerLine, std::vector<KroNamedNumbers<Count>>& items,
                  int nameColumns, int numbersFrom, const QString& errorText) {
    for (size_t i = 0; i < items.size(); ++i) {
        const qsizetype index = markerLine + 1 + static_cast<qsizetype>(i);
        AtReportLine(index, [&] {
            ReadItemRow(LineAt(lines, index), nameColumns, numbersFrom, items[i].Name, items[i].Numbers.data(), Count,
                        errorText);
        });
    }
}
