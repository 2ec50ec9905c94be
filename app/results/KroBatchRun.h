// The batch run: one batch template's analysis run in the project of every
// data file, its results written to a workbook in the analysis folder, and a
// log of what happened to each file.
#pragma once

#include "results/KroWriteSpreadsheet.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class KroEngineStarter;
class TKroBatchAnalysis;
class TKroWorkingDirectory;

// What happened to one data file: its log lines, and whether its workbook
// was saved.
struct KroBatchFileOutcome {
    QString DataFile;
    QStringList Log;
    bool Ok = false;
};

// Runs the template's analysis in the project named after dataFile (a data
// file's base name) and saves its results workbook. Never raises: a failure
// ends this file's work with a log line of two blanks and the error's text.
// The project is loaded for this file alone and freed afterwards, so
// separate processes may work on different files of one working directory.
// contents: a full or a lean book.
KroBatchFileOutcome KroProcessBatchDataFile(TKroWorkingDirectory& working, const TKroBatchAnalysis& batch,
                                            const QString& dataFile, const KroEngineStarter& starter,
                                            KroBookContents contents = KroBookContents::Full);

// The first log line of a data file's block.
QString KroBatchProcessingLine(const QString& dataFile);

// Called after each file with the number of files done and the total.
using KroBatchProgress = std::function<void(int done, int total, const KroBatchFileOutcome& outcome)>;

// Processes the data files in the order given; one failing file never stops the others.
QList<KroBatchFileOutcome> KroRunBatch(TKroWorkingDirectory& working, const TKroBatchAnalysis& batch,
                                       const QStringList& dataFiles, const KroEngineStarter& starter,
                                       const KroBatchProgress& progress = {},
                                       KroBookContents contents = KroBookContents::Full);

// The log lines of every outcome, in order.
QStringList KroBatchLog(const QList<KroBatchFileOutcome>& outcomes);

// Shard index of count (index counted from 1): every count-th name starting
// with the index-th, in list order. Shards 1..count together hold every name
// exactly once. Empty when index is not within 1..count.
QStringList KroShardOf(const QStringList& names, int index, int count);
