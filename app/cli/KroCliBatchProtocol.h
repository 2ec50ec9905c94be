// The line protocol between a batch run and its workers: data file names go
// down, one a line; for each, a start line comes back when the worker begins
// it, and later its log lines followed by an end line that says how the file
// ended. Log blocks come back in the order of the names.
#pragma once

#include <QString>

// A log line never starts with these control characters.
constexpr char kBatchStartMark = '\x1e';
constexpr char kBatchEndMark = '\x1f';
inline const QString kBatchSucceeded = QStringLiteral("ok");
inline const QString kBatchFailed = QStringLiteral("failed");
