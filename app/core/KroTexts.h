// Small texts shared by the model and the windows: logical values, quoted
// values, month names, the names of the analysis choices, graph templates.
#pragma once

#include <QString>

QString BoolText(bool value); // "T" or "F"
QString Quoted(const QString& text); // 'text', unchanged inside
// "JAN" .. "DEC" (first three letters, any case) to the month's full name; else "???".
QString MonthName(const QString& text);
// The built-in graph template of a graph kind; bit 7 of the kind is ignored.
QString DefaultGraphFileName(int kind);

QString AnalysisTypeText(int analysisType);
QString StatisticsTypeText(int statisticsType);
// The threshold unit's name as the engine reads it.
QString ThresholdUnitName(int thresholdUnit);
