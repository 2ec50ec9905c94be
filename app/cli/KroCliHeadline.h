// The headline of an analysis's results, as `kro analyse` prints it: the
// periods, the mean annual flow of each and the parameters that changed most.
#pragma once

#include <QStringList>

class TKroAnalysisResults;

// Lines for standard output; at most `count` altered parameters, ranked by
// the deviation factor of their central value (median or mean).
QStringList KroHeadlineLines(const TKroAnalysisResults& results, const QString& flowUnits, int count = 5);
