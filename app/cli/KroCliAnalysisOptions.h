// Every analysis setting as a command-line option (from one table), the
// settings file option, and the "key: value" description that uses the
// option names as keys.
#pragma once

#include "projects/KroAnalysisSettingsTable.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

class TKroCustomAnalysis;

// What the analysis options change. Years and excluded years are optional
// (a batch template has none): without them, their options are refused.
struct KroAnalysisTarget {
    KroAnalysisSettings* Settings = nullptr;
    KroAnalysisYears* Years = nullptr;
    bool TwoDataFiles = false; // the year options then set the two-file years
    QString* PreExcluded = nullptr;
    QString* PostExcluded = nullptr;
};

// Adds every analysis option (settings, kind, years, excluded years, --settings).
void KroAddAnalysisOptions(QCommandLineParser& parser);

// Applies the options given: first the --settings file (only the keys it
// holds), then the command line, which wins. Giving a setting of a group
// (a season day, a flood value) switches its group on unless the switch is
// given too; giving one threshold value selects its unit unless the unit is
// given. A malformed value raises EKroUsage (status 1), a value out of its
// range EKroCliFailure with status 2.
void KroApplyAnalysisOptions(const QCommandLineParser& parser, const KroAnalysisTarget& target);

// True when any analysis option is given (an edit without one changes nothing).
bool KroAnyAnalysisOptionSet(const QCommandLineParser& parser);

// "key: value" lines of every setting, keyed by the option names, with values
// the options accept; the years of the project's kind for a project analysis.
QStringList KroDescribeAnalysis(const TKroCustomAnalysis& analysis);
