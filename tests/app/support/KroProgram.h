// Runs the built kro program as a user would: arguments, optional standard
// input, and what it printed and returned.
#pragma once

#include <QString>
#include <QStringList>

struct KroProgramResult {
    int status = -1; // exit status; -1 when it crashed or did not end
    QString out;
    QString err;
};

// Runs kro with the arguments (a crash or a run over timeoutMs gives status -1).
KroProgramResult RunKro(const QStringList& arguments, const QString& input = QString(), int timeoutMs = 120000);
