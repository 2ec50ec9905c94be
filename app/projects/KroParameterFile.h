// The engine's parameter file ("input.par", and its copy "graph.par"): the
// line table built from an analysis's settings, and the writer.
#pragma once

#include "projects/KroAnalysisSettings.h"

#include <QString>
#include <QStringList>

// Everything the parameter file says, already resolved to the numbers the
// engine reads: years of the right kind (two-file post-impact years shifted by
// 400), water days, calendar days of the seasons.
struct KroParameterFileValues {
    QString Folder; // the folder every file name points into
    KroAnalysisSettings Settings;
    bool TwoDataFiles = false;
    int ImpactYear = 0;
    int PreImpactBeginYear = 0;
    int PreImpactEndYear = 0;
    int PostImpactBeginYear = 0;
    int PostImpactEndYear = 0;
    int LimitBeginWaterDay = 1; // 1 and 366 without a limited part of the year
    int LimitEndWaterDay = 366;
    int WaterYearBeginDay = 275;
    int SeasonOneBeginDay = 0;
    int SeasonOneEndDay = 0;
    int SeasonTwoBeginDay = 0;
    int SeasonTwoEndDay = 0;
    QString PreExcludedYears;
    QString PostExcludedYears; // as the engine must read it (shifted for two files)
    int RandomSeed = 0; // the seed of this run's significance trials (non-parametric runs)
};

// A number as the engine reads it: shortest decimal text of up to 15
// significant digits, with a decimal point and never an exponent.
QString KroParameterNumber(double value);
// A text value between apostrophes, an apostrophe inside doubled, line breaks
// turned into blanks (a value must stay on its line).
QString KroParameterQuoted(const QString& text);
// The comma list of years with 400 added to each ("1985,1990" -> "2385,2390").
QString KroShiftYearList(const QString& years, int offset);

// A seed for the significance trials of a run that has none of its own (1 and up).
int KroDrawRandomSeed();

// The lines of the file, without line ends.
QStringList KroParameterFileLines(const KroParameterFileValues& values);

// The bytes of the lines with CR LF ends.
QByteArray KroTextLinesBytes(const QStringList& lines);
// Writes the lines with CR LF ends; the file is replaced only when complete.
// Raises EKroBusinessRuleMessage when the file cannot be written.
void KroWriteTextLines(const QString& path, const QStringList& lines);
