// Projects from the command line: the options of a new project, making and
// saving one with the model's rules and messages, and opening one by name.
#pragma once

#include "core/KroDayCalendar.h"
#include "hydrodata/KroFlowUnits.h"

#include <QString>
#include <QStringList>
#include <optional>

class KroCliSession;
class QCommandLineParser;
class TKroProject;

struct KroCliProjectSettings {
    int preImpactFile = 1; // two data files: which one is the pre-impact record
    std::optional<TKroWaterYear> waterYear; // default: the program's default water year
    std::optional<TKroFlowUnits> units; // default: the first data file's units
};

// Adds --pre-impact, --water-year-start and the units option (named unitsOption).
void KroAddProjectSettingsOptions(QCommandLineParser& parser, const QString& unitsOption = QStringLiteral("units"));
// The settings as given; EKroUsage for a malformed value.
KroCliProjectSettings KroReadProjectSettings(const QCommandLineParser& parser,
                                             const QString& unitsOption = QStringLiteral("units"));

// A water year from "october", "january", "april", "july", "MM-DD" or a
// date YYYY-MM-DD of 1993 or 1994; EKroUsage otherwise. A start in July to
// December names the water year by the year in which it ends, a start in
// January to June by the year in which it begins, as the fixed choices do.
TKroWaterYear KroParseWaterYearStart(const QString& text);
// The start as "MM-DD".
QString KroWaterYearStartText(const TKroWaterYear& waterYear);
TKroFlowUnits KroParseFlowUnits(const QString& text, const QString& optionName);

// Makes, names and saves a project on one or two data files of the working
// directory (names without ".krb"). Raises EKroCliFailure (status 2) with the
// model's message for a bad or used name, unknown data files and files that
// cannot form a project. The project belongs to the working directory's tree.
TKroProject* KroCliNewProject(KroCliSession& session, const QString& name, const QStringList& dataFiles,
                              const KroCliProjectSettings& settings = {});
// The project of that name (without regard to case), loaded; EKroCliFailure
// (status 2) when there is none or it cannot be read.
TKroProject* KroCliOpenProject(KroCliSession& session, const QString& name);
