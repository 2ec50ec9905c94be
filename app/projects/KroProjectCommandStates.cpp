// Enabling of the project window's commands; see KroProjectCommandStates.h.
#include "projects/KroProjectCommandStates.h"

// Every state follows from the facts alone. idle requires a current row that is not being run.
// RunAnalysis instead asks only that some selected analysis is idle, so a selection that includes
// a running analysis can still start the others.
KroProjectCommandStates KroProjectCommandEnabling(const KroProjectWindowFacts& facts) {
    KroProjectCommandStates states;
    states.Save = facts.ProjectModified;
    states.SaveAs = !facts.AnyRunGoing;
    states.Delete = !facts.AnyRunGoing;
    states.ViewHydroDataByWaterYearShown = facts.Admin;

    const bool listed = facts.AnalysisListed;
    const bool idle = listed && !facts.CurrentRunGoing;
    states.NewAnalysis = true;
    states.RunAnalysis = listed && facts.SelectedIdle;
    states.CancelRun = facts.AnyRunGoing;
    states.DeleteAnalysis = idle;
    states.EditAnalysis = idle;
    states.ViewResults = listed;

    // The wizard stays off for two-file projects even when it is available.
    states.UseTheWizard = facts.WizardAvailable && !facts.TwoDataFiles;
    states.SetUpCustomAnalysis = true;
    states.CopyExistingAnalysis = listed;

    states.ViewTables = idle;
    states.NewGraph = idle;
    // Open and saved graphs need a listed analysis plus at least one graph of that kind. A running
    // analysis does not turn these items off.
    states.ViewOpenGraphs = listed && facts.OpenGraphCount > 0;
    states.ViewSavedGraphs = listed && facts.HasSavedGraphs;
    states.OutputTextFilesShown = facts.Admin;
    return states;
}

// Six items are always enabled. Linear Regression needs a single-period analysis, RVA Scorecard
// and Box and Whisker need a two-period one, and Percentile Distribution needs non-parametric
// statistics. An analysis type that is neither kind disables all three type-dependent items.
QList<KroOutputTextFile> KroOutputTextFiles(int analysisType, int statisticsType) {
    const bool single = analysisType == KroSinglePeriodAnalysis;
    const bool two = analysisType == KroTwoPeriodAnalysis;
    const bool nonParametric = statisticsType == KroNonParametricStatistics;
    return {
        {QStringLiteral("Annual Summary"), QStringLiteral("output.ann"), true},
        {QStringLiteral("Kro Scorecard"), QStringLiteral("output.sco"), true},
        {QStringLiteral("Linear Regression"), QStringLiteral("output.lsq"), single},
        {QStringLiteral("RVA Scorecard"), QStringLiteral("output.rva"), two},
        {QStringLiteral("Box and Whisker"), QStringLiteral("output.baw"), two},
        {QStringLiteral("Percentile Distribution"), QStringLiteral("output.pct"), nonParametric},
        {QStringLiteral("Messages and Errors"), QStringLiteral("output.msg"), true},
        {QStringLiteral("PAR File"), QStringLiteral("input.par"), true},
        {QStringLiteral("Daily Flow Data"), QStringLiteral("input.dat"), true},
        {QStringLiteral("EFC Daily"), QStringLiteral("outputEFCDaily.txt"), true},
    };
}

QString KroOpenGraphCaption(const QStringList& titleLines, bool saved) {
    // The first title line is dropped. For example, {"A", "Flow", "1950"} gives "Flow 1950". An
    // empty or one-line list gives an empty title.
    const QString title = titleLines.mid(1).join(QLatin1Char(' ')).trimmed();
    return saved ? QStringLiteral("Saved: ") + title : title;
}

// Only a count of exactly 2 gives the two-file caption.
QString KroNewProjectCaption(int dataFileCount) {
    return dataFileCount == 2 ? QStringLiteral("New Project - 2 Hydro Data files") : QStringLiteral("New Project");
}

QString KroProjectCaption(const QString& projectName) { return QStringLiteral("Project: ") + projectName; }
