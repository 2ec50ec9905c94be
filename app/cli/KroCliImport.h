// Importing a daily flow file from the command line: the options that answer
// the import's questions, and the import itself into the working directory's
// data files (one per gauge for files of several gauges).
#pragma once

#include "hydrodata/KroImportTypes.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class KroCliSession;
class QCommandLineParser;

struct KroCliImportOptions {
    QString name; // data file name; empty: derived from the gauge or file
    std::optional<TKroMissingValue> missing; // generic files: the value marking a missing day
    std::optional<ImportFlowUnits> units; // generic files: the units of the flows
    std::optional<QDate> firstDate; // pre-version-7 tables: the date of the first value
    bool replace = false; // data files of the same name may be replaced
};

// Adds --name, --missing, --units, --first-date and --replace.
void KroAddImportOptions(QCommandLineParser& parser);
// The options as given; EKroUsage for a malformed value.
KroCliImportOptions KroReadImportOptions(const QCommandLineParser& parser);

// Imports the file into the session's working directory and returns the names
// of the data files saved (one, or one per gauge). Notes and reports go to
// standard error. Raises EKroCliFailure (status 2) when the file cannot be
// read, a needed option is absent, the name is refused or no day was usable;
// nothing is saved then.
QStringList KroCliImport(KroCliSession& session, const QString& path, const KroCliImportOptions& options);

// The data file name derived from an import file: the gauge number of a USGS
// file, else the file's base name reduced to the characters names may hold.
QString KroDefaultDataFileName(const QString& path, TKroImportKind kind);
