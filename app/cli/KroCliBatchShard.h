// The --shard option of "kro batch run": which part of the data files one
// machine of a cluster takes (every count-th file, starting with the index-th).
#pragma once

#include <QString>
#include <QStringList>

struct KroBatchShard {
    int Index = 1; // 1-based
    int Count = 1;
};

// Parses "I/N" with 1 <= I <= N; raises EKroUsage otherwise.
KroBatchShard KroParseBatchShard(const QString& text);
