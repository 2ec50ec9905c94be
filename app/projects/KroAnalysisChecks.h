// The checks the analysis form makes before it saves an analysis, in the
// form's order, with its messages; kro refuses with the same texts.
#pragma once

#include "projects/KroAnalysisSettingsTable.h"

#include <QString>

class TKroProject;

// The first problem found: the form's message, the setting whose control
// takes the focus (a key of the settings table, or "name", or a year key
// such as "pre-begin", or "exclude-pre") and the page that shows it.
struct KroAnalysisProblem {
    QString Text;
    QString Detail; // what was found, for readers without the form ("1950; the data has ...")
    QString Setting;
    KroAnalysisPage Page = KroAnalysisPage::TitleOptions;

    bool IsEmpty() const { return Text.isEmpty(); }
    // The text followed by the detail in parentheses, when there is one.
    QString Explained() const;
};

// The name of a new analysis: empty, characters other than a-z, A-Z, 0-9,
// blank and "-" (the name becomes a folder), in use in the project, or a
// folder of that name already there.
KroAnalysisProblem KroNewAnalysisNameProblem(const TKroProject& project, const QString& name);

// The settings alone: days given in pairs, threshold order, seasons or the
// limited part of the year crossing the water year's start (waterYearBeginDay,
// a Julian day).
KroAnalysisProblem KroAnalysisSettingsProblem(const KroAnalysisSettings& settings, int waterYearBeginDay);

// The same for an analysis of a project, then its years against the data:
// begin and end years with data, periods in order, excluded years inside
// their period.
KroAnalysisProblem KroProjectAnalysisProblem(TKroProject& project, const KroAnalysisSettings& settings,
                                             const KroAnalysisYears& years, const QString& preExcluded,
                                             const QString& postExcluded);
