// The analysis definition form as a user fills it: the checks in their order
// with their pages, unit lists that set the value range, switched-off groups
// clearing their days, the flow-duration year lists and restricted mode; and
// over a batch template: its captions, no year bars or year lists, its name
// rules, its own water year (changed with the form's button) in the boundary
// checks, and Save giving a template that reads back as it was entered.
#include "../../app/support/ScriptedPrompter.h"
#include "../support/ScriptedRoot.h"
#include "core/KroDirectories.h"
#include "hydrodata/TKroHydroDataFile.h"
#include "projects/KroBatchEdit.h"
#include "projects/KroEditAnalysis.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroBatchAnalysis.h"
#include "projects/TKroProject.h"
#include "ui/projects/KroDayEdit.h"
#include "ui/projects/KroThresholdEdit.h"
#include "ui/projects/TKroDateRangePanel.h"
#include "ui/projects/TKroImpactPanel.h"
#include "ui/projects/TfrmAnalysis.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// The year 1996 includes 29 February, so Julian days count from a 366-day year. For example, 1
// November gives 306.
KroDateTime Day(int month, int day) { return KroEncodeDate(1996, month, day); }

// Presses Save; the message shown, or empty when the form closed.
QString PressSave(TfrmAnalysis& form, ScriptedPrompter& prompter) {
    // Old messages are cleared, so the result reflects only this press. The last message shown is
    // the one returned.
    prompter.messages.clear();
    form.accept();
    return prompter.messages.empty() ? QString() : prompter.messages.back().text;
}

// An empty working directory whose model asks the scripted prompter.
class WorkingDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::make_unique<ScriptedRoot>(&prompter);
        working = new TKroWorkingDirectory(root.get(), folder.path());
        // Load reads the empty temporary folder, so each test starts without data files, projects
        // or templates.
        working->Load();
    }

    QTemporaryDir folder;
    ScriptedPrompter prompter;
    std::unique_ptr<ScriptedRoot> root;
    TKroWorkingDirectory* working = nullptr;
};

class AnalysisFormTest : public WorkingDirectoryTest {
protected:
    // Water years 1950..2000 of one data file, and an analysis named "Dam".
    void SetUp() override {
        WorkingDirectoryTest::SetUp();
        auto* file = new TKroHydroDataFile(working->HydroDataDirectory());
        file->SetFileName(QStringLiteral("Gauge.krb"));
        file->SetFlowRateUnits(TKroFlowUnits::Cfs);
        file->OpenTable();
        // Daily flows run from 1 October 1949 to 30 September 2000, which is the 51 water years
        // 1950..2000 the form lists. Each flow is 100 plus the day number modulo 37.
        for (int day = KroEncodeDate(1949, 10, 1); day <= KroEncodeDate(2000, 9, 30); ++day)
            file->AppendRecord(day, 100.0 + day % 37);
        file->Save();
        project = TKroProject::CreateNew(working->ProjectDirectory(), file, nullptr, StandardWaterYear());
        project->SetName(QStringLiteral("River"));
        // The existing analysis "Dam" gives the name check something to clash with.
        new TKroAnalysis(project, QStringLiteral("Dam"));
        buffer = std::make_unique<TEditAnalysis>(project, nullptr);
        // The buffer gets its defaults before the form is built from it.
        buffer->InitDefaults();
        form = std::make_unique<TfrmAnalysis>(*buffer, prompter, TfrmAnalysis::Mode::Normal);
    }
    QString Save() { return PressSave(*form, prompter); }

    TKroProject* project = nullptr;
    std::unique_ptr<TEditAnalysis> buffer;
    std::unique_ptr<TfrmAnalysis> form;
};

class BatchAnalysisFormTest : public WorkingDirectoryTest {
protected:
    // A working directory that holds the template "Low flows"; a new template
    // with the default water year (1 October) in the form.
    void SetUp() override {
        WorkingDirectoryTest::SetUp();
        TBatchEditAnalysis existing(nullptr);
        existing.InitDefaults();
        existing.AnalysisName = QStringLiteral("Low flows");
        // The template "Low flows" is saved into the working directory, so a new template's name
        // can clash with it.
        KroCreateBatchAnalysis(*working, existing, StandardWaterYear());
        buffer.InitDefaults();
        // The batch form is built over the working directory and takes no mode.
        form = std::make_unique<TfrmAnalysis>(buffer, *working, prompter);
    }
    QString Save() { return PressSave(*form, prompter); }

    TBatchEditAnalysis buffer{nullptr};
    std::unique_ptr<TfrmAnalysis> form;
};

} // namespace

TEST_F(AnalysisFormTest, SaveChecksInOrderAndShowsThePageOfTheFirstProblem) {
    EXPECT_EQ(form->windowTitle(), "New Analysis");
    ASSERT_EQ(form->Pages()->count(), 6);
    EXPECT_EQ(form->Pages()->tabText(5), "Flow Duration Curves");
    struct Step {
        std::function<void()> edit;
        QString message;
        int page;
    };
    // Each step adds one edit on top of all earlier steps. Save must then report the next problem
    // in the checking order and switch to that problem's page.
    const Step steps[] = {
        {[] {}, QStringLiteral("Please give the Analysis a Name"), 0},
        {[&] { form->NameEdit()->setText(QStringLiteral("  dAM ")); },
         QStringLiteral("The Analysis Name is already used in this Project.  Please give the Analysis a unique Name"),
         0},
        {[&] {
             form->NameEdit()->setText(QStringLiteral("Weir"));
             form->LimitBox()->setChecked(true);
             // Only the begin day of the limit is set, which triggers the both-days message.
             form->LimitDay(0)->SetDay(Day(6, 1));
         },
         QStringLiteral("Please Limit your analysis with both a Begin and End day"), 2},
        {[&] {
             // The limit from 1 June to 30 November crosses the water-year start. That crossing is
             // reported only after the season days are filled in.
             form->LimitDay(1)->SetDay(Day(11, 30)); // crosses 1 October
             form->SeasonsBox()->setChecked(true);
         },
         QStringLiteral("Please define the beginning and end of Season 1"), 2},
        {[&] {
             // The seasons 1 October to 31 March and 1 April to 30 September lie inside the water
             // year. The remaining problem is the limit set earlier.
             form->SeasonDay(0)->SetDay(Day(10, 1));
             form->SeasonDay(1)->SetDay(Day(3, 31));
             form->SeasonDay(2)->SetDay(Day(4, 1));
             form->SeasonDay(3)->SetDay(Day(9, 30));
         },
         QStringLiteral("Your shortened year must not overlap the Water Year boundary"), 2},
        {[&] {
             // The limit is switched off. Setting the high flow to index 1 (a flow rate) while the
             // low flow keeps its default units gives the unit mismatch on page 4.
             form->LimitBox()->setChecked(false);
             form->AdvancedBox()->setChecked(true);
             form->HighFlow()->Units()->setCurrentIndex(1); // flow rate
         },
         QStringLiteral("The high flow threshold and low flow threshold (in the Initial High Flow/Low Flow Separation "
                        "box) must be in the same units (flow rate or % of daily flows for the period)."),
         4},
        {[&] {
             // Both thresholds are back on the same units, but high 40 is below low 60.
             form->HighFlow()->Units()->setCurrentIndex(0);
             form->HighFlow()->Value()->setValue(40);
             form->LowFlow()->Value()->setValue(60);
         },
         QStringLiteral("The high flow threshold must be greater than the low flow threshold (in the Initial High "
                        "Flow/Low Flow Separation box)."),
         4},
    };
    for (const Step& step : steps) {
        // Page 3 is shown before every step, so landing on the expected page proves that Save
        // moved there.
        form->Pages()->setCurrentIndex(3);
        step.edit();
        EXPECT_EQ(Save(), step.message);
        EXPECT_EQ(form->CurrentPage(), step.page) << step.message.toStdString();
    }
    // Low 20 is below high 40, so every check passes and the form accepts.
    form->LowFlow()->Value()->setValue(20);
    EXPECT_EQ(Save(), QString());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(buffer->AnalysisName, "Weir");
    // No report title was typed. The ticked seasons box sets UseTwoSeasons, and the high-flow
    // value 40 lands in HighFlowExceedsPct.
    EXPECT_EQ(buffer->Settings.ReportTitle, "");
    EXPECT_TRUE(buffer->Settings.UseTwoSeasons);
    EXPECT_EQ(buffer->Settings.HighFlowExceedsPct, 40);
}

TEST_F(AnalysisFormTest, UnitListsSetTheValueRangeAndSwitchedOffGroupsClearTheirDays) {
    form->SmallFloodBox()->setChecked(true);
    QComboBox* units = form->SmallFlood()->Units();
    // Each unit choice sets its own value range: index 2 allows 1.01..999.99, and index 0 allows
    // 0.01..99.99.
    EXPECT_EQ(units->itemText(2), "year return interval event.");
    EXPECT_EQ(units->itemText(1), "cubic feet per second.");
    units->setCurrentIndex(2);
    EXPECT_DOUBLE_EQ(form->SmallFlood()->Value()->minimum(), 1.01);
    EXPECT_DOUBLE_EQ(form->SmallFlood()->Value()->maximum(), 999.99);
    units->setCurrentIndex(0);
    EXPECT_DOUBLE_EQ(form->SmallFlood()->Value()->minimum(), 0.01);
    EXPECT_DOUBLE_EQ(form->SmallFlood()->Value()->maximum(), 99.99);

    form->SeasonsBox()->setChecked(true);
    form->SeasonDay(0)->SetDay(Day(11, 1));
    EXPECT_EQ(form->SeasonDay(0)->JulianText(), "Julian Day: 306");
    // Switching the seasons group off clears all four of its days to KroNullDate. The limit group
    // behaves the same below.
    form->SeasonsBox()->setChecked(false);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(form->SeasonDay(i)->Day(), KroNullDate);
    form->LimitBox()->setChecked(true);
    form->LimitDay(0)->SetDay(Day(5, 1));
    form->LimitBox()->setChecked(false);
    EXPECT_EQ(form->LimitDay(0)->Day(), KroNullDate);

    // Without advanced calibration the low-flow threshold is not offered.
    form->show();
    form->Pages()->setCurrentIndex(4);
    form->AdvancedBox()->setChecked(false);
    EXPECT_FALSE(form->LowFlow()->Value()->isVisible());
    form->AdvancedBox()->setChecked(true);
    EXPECT_TRUE(form->LowFlow()->Value()->isVisible());
}

TEST_F(AnalysisFormTest, UntickedFlowDurationYearsAreStoredInListOrder) {
    form->NameEdit()->setText(QStringLiteral("Weir"));
    form->SinglePeriodChoice()->setChecked(true);
    QListWidget* years = form->PreYearList();
    ASSERT_EQ(years->count(), 51); // 1950..2000
    EXPECT_EQ(form->PreYearCount()->text(), "51 of 51 selected (all)");
    for (const char* year : {"1960", "1955"})
        years->findItems(QLatin1String(year), Qt::MatchExactly).first()->setCheckState(Qt::Unchecked);
    EXPECT_EQ(form->PreYearCount()->text(), "49 of 51 selected");
    EXPECT_EQ(Save(), QString());
    EXPECT_EQ(buffer->PreExcludedYears, "1955,1960");
    EXPECT_EQ(buffer->Settings.AnalysisType, KroSinglePeriodAnalysis);
    // The single period spans every year of the data file.
    EXPECT_EQ(buffer->Years.SinglePeriodBeginYear, 1950);
    EXPECT_EQ(buffer->Years.SinglePeriodEndYear, 2000);
}

TEST_F(AnalysisFormTest, RestrictedModeKeepsKindYearsSeasonsAndStatistics) {
    // Restricted mode disables the analysis kind, the impact panel, the seasons and the parametric
    // choice. Limits and advanced calibration stay editable, and the post-period year list on page
    // 5 is hidden.
    TfrmAnalysis restricted(*buffer, prompter, TfrmAnalysis::Mode::Restricted);
    restricted.show();
    EXPECT_FALSE(restricted.SinglePeriodChoice()->isEnabled());
    EXPECT_FALSE(restricted.TwoPeriodChoice()->isEnabled());
    EXPECT_FALSE(restricted.ImpactPanel()->isEnabled());
    EXPECT_FALSE(restricted.SeasonsBox()->isEnabled());
    EXPECT_FALSE(restricted.ParametricChoice()->isEnabled());
    EXPECT_TRUE(restricted.LimitBox()->isEnabled());
    EXPECT_TRUE(restricted.AdvancedBox()->isEnabled());
    restricted.Pages()->setCurrentIndex(5);
    EXPECT_FALSE(restricted.PostYearList()->isVisible());
}

TEST_F(AnalysisFormTest, CancelAsksOnlyAfterAChange) {
    // A form with no edits closes without a question.
    form->reject();
    EXPECT_TRUE(prompter.messages.empty());
    TfrmAnalysis edited(*buffer, prompter, TfrmAnalysis::Mode::Normal);
    edited.show();
    edited.TitleEdit()->setText(QStringLiteral("Below the dam"));
    // setText does not emit textEdited, so the signal is sent by hand to mark the form as changed.
    emit edited.TitleEdit()->textEdited(QStringLiteral("Below the dam"));
    // Cancel answers the discard question and keeps the form open.
    prompter.QueueButton(KroCancel);
    edited.reject();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Are you sure you want to discard your changes to this Analysis?");
    EXPECT_TRUE(edited.isVisible()); // Cancel in the question keeps the form open
}

TEST_F(BatchAnalysisFormTest, ShowsTheKindWithoutYearsAndFlowRatesInCubicFeet) {
    EXPECT_TRUE(form->IsBatchMode());
    EXPECT_EQ(form->windowTitle(), "New Batch Analysis");
    ASSERT_EQ(form->Pages()->count(), 6);
    EXPECT_EQ(form->SinglePeriodChoice()->text(), "Analyze a single period");
    EXPECT_EQ(form->TwoPeriodChoice()->text(), "Compare two periods");
    // A new batch template compares two periods by default.
    EXPECT_TRUE(form->TwoPeriodChoice()->isChecked());
    // Each data file gets its own years: no bar to choose them, no year lists.
    EXPECT_TRUE(form->findChildren<TKroDateRangePanel*>().isEmpty());
    EXPECT_TRUE(form->findChildren<TKroImpactPanel*>().isEmpty());
    EXPECT_TRUE(form->findChildren<QListWidget*>().isEmpty());
    ASSERT_NE(form->FlowDurationNote(), nullptr);
    EXPECT_EQ(form->FlowDurationNote()->text(),
              "For batch processing, the selected year capability is not available.  \n"
              "Flow duration curves will be computed using data for all available years.");
    // The small-flood unit text ends with a full stop. The high-flow unit text does not.
    EXPECT_EQ(form->SmallFlood()->Units()->itemText(1), "cubic feet per second.");
    EXPECT_EQ(form->HighFlow()->Units()->itemText(1), "cubic feet per second");
    ASSERT_NE(form->WaterYearButton(), nullptr);
    EXPECT_EQ(form->WaterYearButton()->text(), "Change Batch Water Year Start Day");
    // The default water year of 1 October is shown as Julian day 275.
    EXPECT_TRUE(form->WaterYearLabel()->text().endsWith("Julian Day: 275"));

    // An existing template opens under its name, which stays.
    TKroBatchAnalysis* lowFlows = KroLoadBatchTemplates(working).value(0);
    ASSERT_NE(lowFlows, nullptr);
    // LoadFrom fills the buffer from the template. The title then uses its name, and the name
    // cannot be edited.
    TBatchEditAnalysis edited(lowFlows);
    edited.LoadFrom();
    TfrmAnalysis editForm(edited, *working, prompter);
    EXPECT_EQ(editForm.windowTitle(), "Analysis Properties for Low flows");
    EXPECT_TRUE(editForm.NameEdit()->isReadOnly());
}

TEST_F(BatchAnalysisFormTest, SaveChecksTheNameThenTheDaysAgainstTheTemplatesWaterYear) {
    struct Step {
        std::function<void()> edit;
        QString message;
        int page;
    };
    const Step steps[] = {
        {[] {}, QStringLiteral("Please give the Batch Analysis a Name"), 0},
        {[&] { form->NameEdit()->setText(QStringLiteral(" low FLOWS ")); },
         QStringLiteral("The Batch Analysis Name is already used in the Working Directory.  Please give the Batch "
                        "Analysis a unique Name"),
         0},
        {[&] { form->NameEdit()->setText(QStringLiteral("Spring/Fall")); },
         QStringLiteral("A name can contain the following characters: a-z, 0-9, space and -"), 0},
        {[&] {
             // Seasons that keep inside a water year from 1 October...
             form->NameEdit()->setText(QStringLiteral("Two seasons"));
             form->SeasonsBox()->setChecked(true);
             form->SeasonDay(0)->SetDay(Day(10, 1));
             form->SeasonDay(1)->SetDay(Day(3, 31));
             form->SeasonDay(2)->SetDay(Day(4, 1));
             form->SeasonDay(3)->SetDay(Day(9, 30));
             // ... but a template whose water year starts on 1 January.
             prompter.QueueDate(QDate(1994, 1, 1));
             form->WaterYearButton()->click();
         },
         QStringLiteral("Season 1 must not overlap the Water Year boundary"), 2},
    };
    for (const Step& step : steps) {
        form->Pages()->setCurrentIndex(3);
        step.edit();
        EXPECT_EQ(Save(), step.message);
        EXPECT_EQ(form->CurrentPage(), step.page) << step.message.toStdString();
    }
    // The label follows the new start day, and the button's change counts as an edit.
    EXPECT_TRUE(form->WaterYearLabel()->text().endsWith("Julian Day: 1"));
    EXPECT_TRUE(form->Changed());

    // Moving season 1 to begin on 1 January keeps it inside the new water year.
    form->SeasonDay(0)->SetDay(Day(1, 1));
    form->SinglePeriodChoice()->setChecked(true);
    // Index 1 is a flow rate in cubic feet per second, the unit in which 2500 is stored.
    form->SmallFlood()->Units()->setCurrentIndex(1); // a flow rate, in cfs
    form->SmallFlood()->Value()->setValue(2500);
    EXPECT_EQ(Save(), QString());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(buffer.AnalysisName, "Two seasons");
    // The template's own water year starts on day 1.
    EXPECT_EQ(PackedDay(buffer.WaterYear.StartsOn), 1);

    // The template made from the buffer reads back as it was entered.
    const TKroBatchAnalysis* made = KroCreateBatchAnalysis(*working, buffer, buffer.WaterYear);
    EXPECT_EQ(made->BatchName, "Two_seasons");
    // Only the reread template with the new name is compared. Its settings and water year must
    // equal those of the buffer.
    for (TKroBatchAnalysis* reread : KroLoadBatchTemplates(working)) {
        if (reread->BatchName != made->BatchName) continue;
        EXPECT_EQ(reread->AnalysisName(), "Two seasons");
        EXPECT_TRUE(reread->Settings() == buffer.Settings);
        EXPECT_EQ(reread->Settings().AnalysisType, KroSinglePeriodAnalysis);
        EXPECT_EQ(reread->Settings().SmallFloodFlowRate, 2500);
        EXPECT_EQ(reread->WaterYear(), buffer.WaterYear);
    }
}

TEST_F(AnalysisFormTest, PeriodBarsLieUnderTheirPartsOfTheImpactBar) {
    form->show();
    form->ShowPage(1);
    QApplication::processEvents();
    TKroImpactPanel* impact = form->ImpactPanel();
    // Maps a widget's origin into form coordinates, so bars in different parents can be compared.
    const auto leftOf = [&](const QWidget* bar) { return bar->mapTo(form.get(), QPoint(0, 0)).x(); };
    const int impactLeft = leftOf(impact);
    // 1950..2000 split at 1975: the pre-impact bar ends where the splitter
    // starts, the post-impact bar begins after it and ends with the impact bar.
    EXPECT_EQ(impact->ImpactYear(), 1975);
    EXPECT_EQ(leftOf(form->PrePeriodPanel()), impactLeft);
    EXPECT_EQ(form->PrePeriodPanel()->width(), impact->PreImpactWidth());
    // The post-impact bar starts 5 pixels past the end of the pre-impact part, leaving room for
    // the impact splitter.
    EXPECT_EQ(leftOf(form->PostPeriodPanel()), impactLeft + impact->PreImpactWidth() + 5);
    EXPECT_EQ(leftOf(form->PostPeriodPanel()) + form->PostPeriodPanel()->width(), impactLeft + impact->width());

    // Moving the impact year moves both bars; a drag on a bar still counts its own years.
    impact->DragSplitterTo(impact->width() / 5);
    QApplication::processEvents();
    EXPECT_EQ(form->PrePeriodPanel()->width(), impact->PreImpactWidth());
    EXPECT_EQ(form->PrePeriodPanel()->YearEnd(), impact->ImpactYear() - 1);
    form->PrePeriodPanel()->DragFirstSplitterTo(form->PrePeriodPanel()->width() / 2);
    // Dragging the pre-period bar's first splitter to its middle marks half its years as unused.
    // For example, with the impact year at 1960, (1959 - 1950) / 2 gives 4.
    EXPECT_EQ(form->PrePeriodPanel()->UnusedYearsAtStart(), (impact->ImpactYear() - 1 - 1950) / 2);
}
