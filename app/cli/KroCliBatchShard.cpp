// Parsing and applying the --shard option.
#include "cli/KroCliBatchShard.h"

#include "cli/KroCliCommand.h"

#include <QRegularExpression>

KroBatchShard KroParseBatchShard(const QString& text) {
    // Blanks may surround the numbers and the slash; at most six digits keeps toInt in range, so
    // "2 / 4" gives Index 2 and Count 4.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,6})\\s*/\\s*(\\d{1,6})\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    KroBatchShard shard;
    if (match.hasMatch()) {
        shard.Index = match.captured(1).toInt();
        shard.Count = match.captured(2).toInt();
    }
    // A failed match keeps the defaults, hence its second test; "0/3" and "5/4" fail the bounds.
    if (!match.hasMatch() || shard.Count < 1 || shard.Index < 1 || shard.Index > shard.Count)
        throw EKroUsage(QStringLiteral("--shard needs I/N with 1 <= I <= N (for example 2/4), not \"") + text +
                        QStringLiteral("\""));
    return shard;
}
