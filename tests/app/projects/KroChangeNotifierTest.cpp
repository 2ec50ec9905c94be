// Model objects tell every view what changed: two views on one object hear the
// same changes, a value set again is not news, and reading a file is one change.
#include "ProjectTestFixture.h"

#include "core/TKroIniFile.h"
#include "projects/KroBatchEdit.h"
#include "projects/KroEditAnalysis.h"
#include "projects/TKroBatchAnalysis.h"

#include <vector>

namespace {

using Change = KroChangeNotifier::Change;

// A view that records the changes of one object.
class RecordingView : public QObject {
public:
    explicit RecordingView(const TKroObject& object) {
        connect(&object.Changes(), &KroChangeNotifier::changed, this,
                [this](Change change) { changes.push_back(change); });
    }
    int Count(Change change) const { return static_cast<int>(std::count(changes.begin(), changes.end(), change)); }
    std::vector<Change> changes;
};

class KroChangeNotifierTest : public ProjectTestFixture {};

} // namespace

TEST_F(KroChangeNotifierTest, TwoViewsOfAProjectAndItsAnalysisHearTheSameChanges) {
    TKroProject* project = MakeProject(QStringLiteral("Watched"), MakeFiftyYearFile());
    auto* analysis = new TKroAnalysis(project, QStringLiteral("Look"));
    analysis->SetIsNew(true);
    project->Save();
    RecordingView editor(*project);
    RecordingView graph(*project);
    RecordingView analysisView(*analysis);

    const TKroWaterYear january = MakeWaterYear(1994, MakePacked(1994, 1));
    project->SetWaterYear(january);
    project->SetWaterYear(january); // the same again: nothing to tell
    project->SetFlowRate(TKroFlowUnits::Cms);
    EXPECT_EQ(editor.Count(Change::Settings), 2);
    EXPECT_EQ(editor.Count(Change::Modified), 1);
    EXPECT_EQ(editor.changes, graph.changes);
    EXPECT_TRUE(project->Modified());

    KroAnalysisYears years = analysis->Years();
    years.TwoPeriodBeginYear1 = 1951;
    analysis->SetYears(years);
    analysis->SetYears(years);
    analysis->Set(&KroAnalysisSettings::DivideBy, 2.0);
    EXPECT_EQ(analysisView.Count(Change::Years), 1);
    EXPECT_EQ(analysisView.Count(Change::Settings), 1);
    EXPECT_TRUE(project->AnalysisModified());

    // Saving clears both flags and says so once each; a new analysis is news to the project.
    editor.changes.clear();
    project->Save();
    EXPECT_FALSE(project->IsModified());
    EXPECT_EQ(editor.Count(Change::Modified), 2);
    new TKroAnalysis(project, QStringLiteral("Another"));
    EXPECT_EQ(editor.Count(Change::Contents), 1);
}

TEST_F(KroChangeNotifierTest, ADataFileTellsOfEditsOneByOneAndOfAReadOnce) {
    TKroHydroDataFile* file = MakeFiftyYearFile();
    RecordingView table(*file);
    file->PostRecord(KroDaysFromQDate(QDate(1950, 1, 1)), 5.0);
    file->DeleteRecord(KroDaysFromQDate(QDate(1950, 1, 2)));
    EXPECT_EQ(table.Count(Change::Contents), 2);
    EXPECT_EQ(table.Count(Change::Modified), 1);

    table.changes.clear();
    file->Load(); // 18,628 records read: one change, not one per record
    EXPECT_EQ(table.Count(Change::Contents), 1);
}

TEST_F(KroChangeNotifierTest, ABatchTemplateSetsItsWaterYearThroughItsSetterOnly) {
    MakeFiftyYearFile(QStringLiteral("Alpha"));
    auto* batch = new TKroBatchAnalysis(working, QStringLiteral("Watch"));
    batch->SetIsNew(true);
    batch->SetAnalysisName(QStringLiteral("Watch"));
    batch->Save();
    RecordingView view(*batch);

    TBatchEditAnalysis buffer(batch);
    buffer.LoadFrom();
    EXPECT_FALSE(KroApplyBatchEdit(buffer, batch->WaterYear())); // the same year: not modified, nothing to tell
    EXPECT_EQ(view.Count(Change::Settings), 0);
    EXPECT_FALSE(batch->Modified());

    const TKroWaterYear july = MakeWaterYear(1994, MakePacked(1993, 182));
    batch->SetWaterYear(july);
    EXPECT_TRUE(batch->Modified());
    EXPECT_EQ(view.Count(Change::Settings), 1);

    // The projects it makes take the template's water year through their own setters.
    batch->Save();
    batch->PrepareYears(QStringLiteral("Alpha"));
    batch->ApplyToDataFile(QStringLiteral("Alpha"), TKroIniFile(batch->YearTableFileName()));
    auto* project = new TKroProject(working->ProjectDirectory(), QStringLiteral("Alpha"));
    project->Load();
    EXPECT_EQ(project->WaterYear(), july);
    EXPECT_FALSE(project->IsModified());
}
