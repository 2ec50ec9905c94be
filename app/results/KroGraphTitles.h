// Titles of the annual graphs: the graph title and the left axis title of
// each of the 89 annual parameters.
#pragma once

#include <QString>
#include <QStringList>

// "cms" when the project shows metric units, otherwise "cfs".
QString GraphFlowUnits(bool metricUnits);
// monthHeadings: the annual file's headings (the year heading first, then
// the twelve months of the water year).
QString AnnualGraphTitle(int parameter, const QStringList& monthHeadings, const QString& seasonPrefix);
QString AnnualLeftAxisTitle(int parameter, bool metricUnits);
