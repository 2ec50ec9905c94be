// The project dialogs as a user meets them: the new-project list and its
// status line, the open-project list, the copy-analysis name rules and the
// notice before editing an analysis whose results are open.
#include "../../app/support/ScriptedPrompter.h"
#include "../support/ScriptedRoot.h"
#include "core/KroDirectories.h"
#include "hydrodata/TKroHydroDataFile.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroProject.h"
#include "ui/projects/TfrmCopyAnalysis.h"
#include "ui/projects/TfrmNewProject.h"
#include "ui/projects/TfrmOpenProject.h"
#include "ui/projects/TfrmRestrictedNotice.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class ProjectDialogsTest : public ::testing::Test {
protected:
    // Each test starts from an empty temporary folder. The root is built over the scripted
    // prompter, so any message a dialog shows is recorded in prompter.messages and never appears
    // on screen.
    void SetUp() override {
        root = std::make_unique<ScriptedRoot>(&prompter);
        working = new TKroWorkingDirectory(root.get(), folder.path());
        working->Load();
    }
    // Writes a data file under the given name with a .krb extension, holding one record per day
    // for five years (end day excluded) at a flow of 100.0. The flow-rate units are the part the
    // new-project dialog compares between files.
    void MakeDataFile(const QString& name, TKroFlowUnits units) {
        auto* file = new TKroHydroDataFile(working->HydroDataDirectory());
        file->SetFileName(name + QStringLiteral(".krb"));
        file->SetFlowRateUnits(units);
        file->OpenTable();
        for (int day = KroEncodeDate(1990, 10, 1); day < KroEncodeDate(1995, 10, 1); ++day)
            file->AppendRecord(day, 100.0);
        file->Save();
    }

    QTemporaryDir folder;
    // The prompter is declared before root, so it is destroyed after the root that holds its
    // address.
    ScriptedPrompter prompter;
    std::unique_ptr<ScriptedRoot> root;
    TKroWorkingDirectory* working = nullptr;
};

} // namespace

TEST_F(ProjectDialogsTest, NewProjectStatusLineFollowsTheChosenFiles) {
    {
        // This dialog lives in its own block, so it is built and destroyed before any data file
        // exists.
        TfrmNewProject empty(working);
        EXPECT_EQ(empty.windowTitle(), "New Project Dialog");
        EXPECT_EQ(empty.StatusText(),
                  "There are no Hydro Data files in this Working Directory.  Please add one before creating a new "
                  "Project.");
        EXPECT_FALSE(empty.Buttons()->button(QDialogButtonBox::Ok)->isEnabled());
    }
    // Alpha (Cfs) and Beta (Cms) can go together in one project, while Alpha and Gamma (Feet)
    // cannot, as the steps below show.
    MakeDataFile(QStringLiteral("Alpha"), TKroFlowUnits::Cfs);
    MakeDataFile(QStringLiteral("Beta"), TKroFlowUnits::Cms);
    MakeDataFile(QStringLiteral("Gamma"), TKroFlowUnits::Feet);
    TfrmNewProject dialog(working);
    QListWidget* list = dialog.FileList();
    QPushButton* ok = dialog.Buttons()->button(QDialogButtonBox::Ok);
    // A row of -1 changes no item and only reads the dialog's state at that point.
    struct Step {
        int row;
        bool selected;
        QString status; // empty: OK enabled
    };
    // Trace: nothing chosen; then Alpha; then Alpha and Gamma, whose units clash; then all three,
    // where the count message wins over the units one; then Gamma removed, leaving Alpha and Beta
    // with OK enabled.
    const Step steps[] = {
        {-1, false, QStringLiteral("A Hydro Data file must be chosen.")},
        {0, true, QString()},
        {2, true, QStringLiteral("The two Hydro Data files have incompatible flow rate units.")},
        {1, true, QStringLiteral("No more than 2 Hydro Data files can be related to a Project.")},
        {2, false, QString()},
    };
    for (const Step& step : steps) {
        // Selection is changed through the items, not by clicks, so the status line must follow
        // the list's selection itself.
        if (step.row >= 0) list->item(step.row)->setSelected(step.selected);
        EXPECT_EQ(dialog.StatusText(), step.status) << step.row;
        EXPECT_EQ(ok->isEnabled(), step.status.isEmpty()) << step.row;
    }
    // Chosen files are reported without the .krb extension and in list order.
    EXPECT_EQ(dialog.ChosenFiles(), QStringList({"Alpha", "Beta"}));
}

TEST_F(ProjectDialogsTest, OpenProjectNeedsASelectionAndADoubleClickConfirms) {
    TfrmOpenProject dialog({QStringLiteral("Neuse"), QStringLiteral("Roanoke")});
    EXPECT_EQ(dialog.windowTitle(), "Open Kro Project Dialog");
    QPushButton* ok = dialog.Buttons()->button(QDialogButtonBox::Ok);
    EXPECT_FALSE(ok->isEnabled());
    dialog.ProjectList()->item(1)->setSelected(true);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.ChosenProject(), "Roanoke");
    // The dialog is shown so the list has geometry for visualItemRect and the viewport receives
    // the mouse events.
    dialog.show();
    QListWidget* list = dialog.ProjectList();
    const QRect item = list->visualItemRect(list->item(0));
    // The press selects row 0 before the double click accepts it. The test then checks that the
    // chosen project switches from Roanoke to Neuse.
    QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenProject(), "Neuse");
}

TEST_F(ProjectDialogsTest, CopyAnalysisRefusesEmptyAndUsedNamesAndStaysOpen) {
    MakeDataFile(QStringLiteral("Gauge"), TKroFlowUnits::Cfs);
    TKroHydroDataFile* data = TKroHydroDataFile::FindOrLoad(QStringLiteral("Gauge.krb"), working);
    // The project is created from the one data file, with no second file, over a standard water
    // year.
    auto* project = TKroProject::CreateNew(working->ProjectDirectory(), data, nullptr, StandardWaterYear());
    new TKroAnalysis(project, QStringLiteral("Dam"));
    new TKroAnalysis(project, QStringLiteral("Weir"));
    // The source is given as "weir" but reported as "Weir", so the lookup ignores case and the
    // stored spelling is kept.
    TfrmCopyAnalysis dialog(project, QStringLiteral("weir"), &prompter);
    EXPECT_EQ(dialog.windowTitle(), "Copy Existing Analysis Dialog");
    EXPECT_EQ(dialog.SourceName(), "Weir");
    // The dialog is shown so isVisible can prove that a refused name leaves it open.
    dialog.show();
    struct Case {
        QString name;
        QString message;
    };
    // A name of only spaces counts as empty. "dam" clashes with the existing "Dam" even though the
    // case differs.
    const Case cases[] = {
        {QStringLiteral("   "), QStringLiteral("Please give the Analysis a Name")},
        {QStringLiteral("dam"),
         QStringLiteral("The Analysis Name is already used in this Project.  Please give the Analysis a unique Name")},
    };
    for (const Case& c : cases) {
        dialog.NameEdit()->setText(c.name);
        dialog.Buttons()->button(QDialogButtonBox::Ok)->click();
        // This assertion stops the test before back() could be called on an empty list.
        ASSERT_FALSE(prompter.messages.empty());
        EXPECT_EQ(prompter.messages.back().text, c.message);
        EXPECT_TRUE(dialog.isVisible());
    }
    // The surrounding spaces are trimmed away, and "Weir 2" is unique, so OK accepts it.
    dialog.NameEdit()->setText(QStringLiteral(" Weir 2 "));
    dialog.Buttons()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.NewName(), "Weir 2");
}

TEST(TfrmRestrictedNotice, TextAndTheCheckBoxStartingTicked) {
    TfrmRestrictedNotice notice;
    EXPECT_EQ(notice.windowTitle(), "Warning");
    EXPECT_EQ(TfrmRestrictedNotice::NoticeText(),
              "Because you currently have graphs and/or tables open for this Analysis, you will not be able to switch "
              "between: \n\n\t* one period and two period analysis\n\t* parametric and non-parametric statistics\n\t* "
              "one season and two seasons for EFC parameters\n\nIn order to make such changes, you will need to first "
              "close all graphs and tables related to this Analysis.");
    EXPECT_EQ(notice.ContinueBox()->text(), "Continue to display this notice. ");
    EXPECT_TRUE(notice.ContinueToDisplay());
    // The box starts ticked, and one click turns ContinueToDisplay off.
    notice.ContinueBox()->click();
    EXPECT_FALSE(notice.ContinueToDisplay());
}
