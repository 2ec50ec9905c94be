// What the batch commands share: finding a template by name, the water-year
// start option, and the template's description.
#pragma once

#include "hydrodata/DayCalendar.h"

#include <QString>
#include <QStringList>

class KroCliSession;
class QCommandLineParser;
class TKroBatchAnalysis;

// The template named name (its analysis name or its file's base name, without
// regard to case) in the session's working directory; raises EKroCliFailure
// (status 2) naming the templates there when there is none.
TKroBatchAnalysis& KroFindBatchTemplate(KroCliSession& session, const QString& name);

// The one positional argument NAME of a batch command; EKroUsage when missing or repeated.
QString KroBatchNameArgument(const QCommandLineParser& parser);

// "M/D" (for example 10/1) or "M/D/YYYY" with YYYY 1993 or 1994 (the example
// year in which water years are defined) as a water-year definition: a start
// from July on belongs to the year before the water year it begins. Raises
// EKroUsage for anything else.
TKroWaterYear KroParseWaterYearStart(const QString& text);
// The start as "M/D" (as --water-year-start takes it).
QString KroWaterYearStartText(const TKroWaterYear& waterYear);
