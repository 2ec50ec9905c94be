// The project window's enabling rules for each analysis kind and list state,
// the output text files of each kind and the captions.
#include "projects/KroProjectCommandStates.h"

#include <gtest/gtest.h>

namespace {

// Listed builds the facts of a window whose list shows an analysis that is selected and not
// running, as a two-period, non-parametric analysis unless told otherwise; every other fact keeps
// the default of KroProjectWindowFacts, so the project is unmodified, nothing runs and Admin is
// off.
KroProjectWindowFacts Listed(int analysisType = KroTwoPeriodAnalysis, int statisticsType = KroNonParametricStatistics) {
    KroProjectWindowFacts facts;
    facts.AnalysisListed = true;
    facts.SelectedIdle = true;
    facts.AnalysisType = analysisType;
    facts.StatisticsType = statisticsType;
    return facts;
}

// Keeps only the names of the entries marked Enabled, in the order KroOutputTextFiles gives them,
// so a caller that ignores order must sort the result.
QStringList EnabledOutputFiles(int analysisType, int statisticsType) {
    QStringList enabled;
    for (const KroOutputTextFile& file : KroOutputTextFiles(analysisType, statisticsType))
        if (file.Enabled) enabled << file.FileName;
    return enabled;
}

} // namespace

// Default facts stand for an empty list with no selection: of the analysis buttons only
// NewAnalysis stays on, while the project-wide items stay on as well.
TEST(KroProjectCommandStates, EmptyListEnablesOnlyNewAnalysisAmongTheAnalysisButtons) {
    KroProjectWindowFacts facts;
    facts.WizardAvailable = true;
    const KroProjectCommandStates states = KroProjectCommandEnabling(facts);
    EXPECT_TRUE(states.NewAnalysis);
    EXPECT_FALSE(states.RunAnalysis);
    EXPECT_FALSE(states.DeleteAnalysis);
    EXPECT_FALSE(states.EditAnalysis);
    EXPECT_FALSE(states.ViewResults);
    EXPECT_FALSE(states.CopyExistingAnalysis);
    EXPECT_TRUE(states.SetUpCustomAnalysis);
    EXPECT_TRUE(states.UseTheWizard);
    EXPECT_FALSE(states.Save); // not modified
    EXPECT_TRUE(states.SaveAs);
}

// A modified project with an idle, listed analysis; the graph viewers and CancelRun stay off
// because there are no saved graphs, no open graph windows and no run.
TEST(KroProjectCommandStates, ListedAnalysisEnablesEveryAnalysisButton) {
    KroProjectWindowFacts facts = Listed();
    facts.ProjectModified = true;
    const KroProjectCommandStates states = KroProjectCommandEnabling(facts);
    for (const bool enabled : {states.Save, states.RunAnalysis, states.DeleteAnalysis, states.EditAnalysis,
                               states.ViewResults, states.CopyExistingAnalysis, states.ViewTables, states.NewGraph})
        EXPECT_TRUE(enabled);
    EXPECT_FALSE(states.ViewOpenGraphs);
    EXPECT_FALSE(states.ViewSavedGraphs);
    EXPECT_FALSE(states.CancelRun);
}

// Changes one fact at a time from a state where the wizard is on: two data files or a missing
// wizard each turn it off, so both conditions must hold.
TEST(KroProjectCommandStates, WizardOnlyForOneFileProjectsOnceItExists) {
    KroProjectWindowFacts facts = Listed();
    facts.WizardAvailable = true;
    EXPECT_TRUE(KroProjectCommandEnabling(facts).UseTheWizard);
    facts.TwoDataFiles = true;
    EXPECT_FALSE(KroProjectCommandEnabling(facts).UseTheWizard);
    facts.TwoDataFiles = false;
    facts.WizardAvailable = false;
    EXPECT_FALSE(KroProjectCommandEnabling(facts).UseTheWizard);
}

// Saved graphs and two open graph windows turn on the two graph viewers, which the previous test
// left off.
TEST(KroProjectCommandStates, GraphItemsFollowTheAnalysisFolderAndOpenWindows) {
    KroProjectWindowFacts facts = Listed();
    facts.HasSavedGraphs = true;
    facts.OpenGraphCount = 2;
    const KroProjectCommandStates states = KroProjectCommandEnabling(facts);
    EXPECT_TRUE(states.ViewSavedGraphs);
    EXPECT_TRUE(states.ViewOpenGraphs);
}

// The two administrator items are shown or hidden rather than enabled, and here they follow Admin
// alone.
TEST(KroProjectCommandStates, AdministratorModeShowsTheOutputFilesAndTheWaterYearView) {
    KroProjectWindowFacts facts = Listed();
    EXPECT_FALSE(KroProjectCommandEnabling(facts).OutputTextFilesShown);
    EXPECT_FALSE(KroProjectCommandEnabling(facts).ViewHydroDataByWaterYearShown);
    facts.Admin = true;
    EXPECT_TRUE(KroProjectCommandEnabling(facts).OutputTextFilesShown);
    EXPECT_TRUE(KroProjectCommandEnabling(facts).ViewHydroDataByWaterYearShown);
}

// The selected analysis is the one running, so it is no longer idle; Delete and Save As are
// blocked too, while CancelRun and the copy command stay available.
TEST(KroProjectCommandStates, RunningAnalysisCannotBeStartedEditedOrDeletedAgain) {
    KroProjectWindowFacts facts = Listed();
    facts.CurrentRunGoing = true;
    facts.SelectedIdle = false;
    facts.AnyRunGoing = true;
    const KroProjectCommandStates states = KroProjectCommandEnabling(facts);
    for (const bool enabled : {states.RunAnalysis, states.EditAnalysis, states.DeleteAnalysis, states.ViewTables,
                               states.NewGraph, states.Delete, states.SaveAs})
        EXPECT_FALSE(enabled);
    EXPECT_TRUE(states.CancelRun);
    EXPECT_TRUE(states.ViewResults); // the menu itself, for the open graphs
    EXPECT_TRUE(states.CopyExistingAnalysis);

    // Another analysis selected beside it can still be run.
    facts.SelectedIdle = true;
    // CurrentRunGoing and AnyRunGoing are still true here, so RunAnalysis follows SelectedIdle
    // rather than the run flags.
    EXPECT_TRUE(KroProjectCommandEnabling(facts).RunAnalysis);
}

// Six files are enabled for every kind; a single period adds output.lsq, two periods add
// output.rva and output.baw, and non-parametric statistics add output.pct.
TEST(KroProjectCommandStates, OutputTextFilesOfEachAnalysisKind) {
    const QStringList always = {"output.ann", "output.sco", "output.msg",
                                "input.par",  "input.dat",  "outputEFCDaily.txt"};
    struct Case {
        int type;
        int statistics;
        QStringList extra;
    };
    const Case cases[] = {
        {KroSinglePeriodAnalysis, KroParametricStatistics, {"output.lsq"}},
        {KroSinglePeriodAnalysis, KroNonParametricStatistics, {"output.lsq", "output.pct"}},
        {KroTwoPeriodAnalysis, KroParametricStatistics, {"output.rva", "output.baw"}},
        {KroTwoPeriodAnalysis, KroNonParametricStatistics, {"output.rva", "output.baw", "output.pct"}},
    };
    for (const Case& c : cases) {
        QStringList expected = always + c.extra;
        QStringList enabled = EnabledOutputFiles(c.type, c.statistics);
        // Sorting both lists makes the comparison ignore the order in which the entries are
        // listed.
        expected.sort();
        enabled.sort();
        EXPECT_EQ(enabled, expected) << c.type << " " << c.statistics;
    }
    // Two-period parametric enables 6 + 2 = 8 files yet lists 10, so the list also holds entries
    // that are disabled for that kind.
    EXPECT_EQ(KroOutputTextFiles(KroTwoPeriodAnalysis, KroParametricStatistics).size(), 10);
}

TEST(KroProjectCommandStates, Captions) {
    // The first element never shows in the caption, and the result is trimmed at both ends;
    // passing true drops the last element's spaces too and puts "Saved: " in front.
    EXPECT_EQ(KroOpenGraphCaption({"Neuse", " Monthly averages ", "1930-1983 "}, false), "Monthly averages  1930-1983");
    EXPECT_EQ(KroOpenGraphCaption({"Neuse", "Monthly averages"}, true), "Saved: Monthly averages");
    EXPECT_EQ(KroNewProjectCaption(1), "New Project");
    // A count above one adds the number of Hydro Data files to the caption.
    EXPECT_EQ(KroNewProjectCaption(2), "New Project - 2 Hydro Data files");
    EXPECT_EQ(KroProjectCaption("Neuse"), "Project: Neuse");
}
