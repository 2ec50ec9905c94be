// Which commands of the project window and of its pop-up menus are enabled
// or shown, from the few facts they depend on; the window only applies them.
#pragma once

#include "projects/KroAnalysisSettings.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the enabling depends on: the project, the current row of the
// analysis list and the runs going.
struct KroProjectWindowFacts {
    bool ProjectModified = false;
    bool TwoDataFiles = false;
    bool Admin = false; // administrator mode of the program
    bool WizardAvailable = false; // the analysis wizard can be opened
    bool AnalysisListed = false; // the list has a current row
    int AnalysisType = KroTwoPeriodAnalysis; // of the current row's analysis
    int StatisticsType = KroNonParametricStatistics;
    bool HasSavedGraphs = false; // its folder holds ".tee" files
    int OpenGraphCount = 0; // graph windows open on it
    bool CurrentRunGoing = false; // it is being run
    bool SelectedIdle = false; // some selected analysis is not being run
    bool AnyRunGoing = false; // some analysis of the project is being run
};

struct KroProjectCommandStates {
    // "&Project" menu and tool bar.
    bool Save = false;
    bool SaveAs = false;
    bool Delete = false;
    bool ViewHydroDataByWaterYearShown = false;
    // Analysis list buttons.
    bool NewAnalysis = false;
    bool RunAnalysis = false;
    bool CancelRun = false;
    bool DeleteAnalysis = false;
    bool EditAnalysis = false;
    bool ViewResults = false;
    // "&New Analysis" pop-up.
    bool UseTheWizard = false;
    bool SetUpCustomAnalysis = false;
    bool CopyExistingAnalysis = false;
    // "&View Results" pop-up.
    bool ViewTables = false;
    bool NewGraph = false;
    bool ViewOpenGraphs = false;
    bool ViewSavedGraphs = false;
    bool OutputTextFilesShown = false;

    bool operator==(const KroProjectCommandStates&) const = default;
};

// The enabling rules. A run going disables what would start another run of
// the same analysis, change it or remove it under the engine (edit, delete,
// tables and graphs, which run a stale analysis), and while any run goes the
// project cannot be deleted or copied to another folder.
KroProjectCommandStates KroProjectCommandEnabling(const KroProjectWindowFacts& facts);

// One item of the "View Output Text files" submenu: a file of the analysis folder.
struct KroOutputTextFile {
    QString Caption;
    QString FileName;
    bool Enabled = true;
};

// The submenu's items for an analysis of that kind, in menu order.
QList<KroOutputTextFile> KroOutputTextFiles(int analysisType, int statisticsType);

// The caption of a "View Open Graphs" item: the graph's title lines after the
// first, joined by single blanks and trimmed, after "Saved: " for a saved graph.
QString KroOpenGraphCaption(const QStringList& titleLines, bool saved);

// Caption of the project window (and its name label) before the project has a name.
QString KroNewProjectCaption(int dataFileCount);
// Caption of the window of a named project: "Project: " + name.
QString KroProjectCaption(const QString& projectName);
