// Two programs on one working directory: writes take a lock beside the file,
// a second writer is told who holds it, and an analysis edited by two
// programs at once loses no edit.
#include "ProjectTestFixture.h"
#include "core/KroErrors.h"
#include "core/KroWriteLock.h"
#include "projects/KroEditAnalysis.h"
#include "projects/TKroAnalysis.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

namespace {

// Each test starts with the project "Study" on disk, holding one analysis, "Flows". The analysis
// is built through TEditAnalysis defaults and saved, so its settings file exists before a second
// writer appears.
class TwoWritersTest : public ProjectTestFixture {
protected:
    void SetUp() override {
        ProjectTestFixture::SetUp();
        project = MakeProject(QStringLiteral("Study"), MakeFiftyYearFile());
        TEditAnalysis buffer(project, nullptr);
        buffer.InitDefaults();
        buffer.AnalysisName = QStringLiteral("Flows");
        analysis = new TKroAnalysis(project, QStringLiteral("Flows"));
        analysis->SetIsNew(true);
        // Attach must come before ApplyTo so that the buffer's defaults and name are copied into
        // this analysis.
        buffer.Attach(analysis);
        buffer.ApplyTo();
        project->Save();
    }

    TKroProject* project = nullptr;
    TKroAnalysis* analysis = nullptr;
};

} // namespace

TEST_F(TwoWritersTest, ASecondWriterIsToldWhoHoldsTheLockAndChangesNothing) {
    const QString settings = analysis->SettingsFileName();
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    // The lock is held in this process until the test ends, so the project's save meets a lock
    // held by another writer. The message must name this program and its process id.
    const KroWriteLock held(settings);
    analysis->Set(&KroAnalysisSettings::ReportTitle, QStringLiteral("Held up"));
    try {
        project->Save();
        FAIL() << "saved while another writer held the lock";
    } catch (const EKroBusinessRuleMessage& error) {
        // The path in the message uses the platform's native separators.
        EXPECT_TRUE(error.Text().contains(QDir::toNativeSeparators(settings))) << error.Text().toStdString();
        EXPECT_TRUE(error.Text().contains(QStringLiteral(" is in use by ") + QCoreApplication::applicationName() +
                                          QStringLiteral(" (process ") +
                                          QString::number(QCoreApplication::applicationPid())))
            << error.Text().toStdString();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The refused save must leave the settings file unchanged.
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(TwoWritersTest, AnAnalysisSavedByAnotherProgramSinceItWasReadIsNotOverwritten) {
    auto* other = new TKroProject(working->ProjectDirectory(), QStringLiteral("Study"));
    other->Load();
    other->FindAnalysis(QStringLiteral("Flows"))->Set(&KroAnalysisSettings::ReportTitle, QStringLiteral("First"));
    other->Save();

    analysis->Set(&KroAnalysisSettings::ReportTitle, QStringLiteral("Second"));
    // The inner catch checks the message text, then rethrows so that EXPECT_THROW still sees the
    // exception type.
    EXPECT_THROW(
        {
            try {
                analysis->Save();
            } catch (const EKroBusinessRuleMessage& error) {
                EXPECT_TRUE(error.Text().contains(QStringLiteral("was changed by another program since it was read")))
                    << error.Text().toStdString();
                throw;
            }
        },
        EKroBusinessRuleMessage);
    // After reloading, the other program's title must win, since the stale save was refused.
    analysis->Load();
    EXPECT_EQ(analysis->Settings().ReportTitle, QStringLiteral("First"));
}

// Two helper processes each make 100 edits to the same analysis. Each edit appends its own token
// to the report title. Every edit a helper reports as saved must end up in the title exactly once,
// so a save that overwrote another program's save would show as a missing entry.
TEST_F(TwoWritersTest, TwoProgramsEditingOneAnalysisInALoopLoseNoEdit) {
    const int edits = 100;
    QProcess first;
    QProcess second;
    for (auto [helper, token] : {std::pair{&first, "a"}, std::pair{&second, "b"}})
        helper->start(QStringLiteral(KRO_ANALYSIS_EDIT_HELPER),
                      {folder.path(), QStringLiteral("Study"), QStringLiteral("Flows"), QString::fromLatin1(token),
                       QString::number(edits)});
    QSet<QString> saved;
    int refusals = 0;
    for (QProcess* helper : {&first, &second}) {
        // Waits up to 120000 ms, two minutes, for each helper to finish.
        ASSERT_TRUE(helper->waitForFinished(120000));
        EXPECT_EQ(helper->exitCode(), 0) << helper->readAllStandardError().toStdString();
        for (const QByteArray& line : helper->readAllStandardOutput().split('\n')) {
            // mid(6) strips the "saved " prefix, leaving the token of the edit that was saved.
            if (line.startsWith("saved ")) saved.insert(QString::fromLatin1(line.mid(6)));
            if (!line.startsWith("refused ")) continue;
            ++refusals;
            // A refusal may come either from a save made since the read or from a lock held by the
            // other helper. Any other refusal text fails the test.
            EXPECT_TRUE(line.contains("was changed by another program since it was read") ||
                        line.contains("is in use by analysis_edit_helper (process "))
                << line.toStdString();
        }
    }
    // Saved tokens are unique, so 2 * 100 means every edit was saved in the end.
    EXPECT_EQ(saved.size(), 2 * edits);

    // Every saved edit is in the title once, each whole.
    analysis->Load();
    const QStringList inTitle = analysis->Settings().ReportTitle.split(QLatin1Char(','), Qt::SkipEmptyParts);
    EXPECT_EQ(inTitle.size(), 2 * edits) << analysis->Settings().ReportTitle.toStdString();
    EXPECT_EQ(QSet<QString>(inTitle.begin(), inTitle.end()), saved);
    // The number of refusals depends on timing, so it is only recorded, not checked.
    RecordProperty("refusals", refusals);
}

TEST_F(TwoWritersTest, AProjectSavedByAnotherProgramSinceItWasReadIsNotOverwritten) {
    const TKroFlowUnits start = project->FlowRate();
    // Theirs is always Cfs or Cms and mine is always Meters or Feet, so the two edits always
    // differ from each other and from the starting unit where checked.
    const TKroFlowUnits theirs = start == TKroFlowUnits::Cms ? TKroFlowUnits::Cfs : TKroFlowUnits::Cms;
    const TKroFlowUnits mine = start == TKroFlowUnits::Meters ? TKroFlowUnits::Feet : TKroFlowUnits::Meters;
    auto* other = new TKroProject(working->ProjectDirectory(), QStringLiteral("Study"));
    other->Load();
    other->SetFlowRate(theirs);
    other->Save();

    project->SetFlowRate(mine);
    try {
        project->Save();
        FAIL() << "overwrote the other program's save";
    } catch (const EKroBusinessRuleMessage& error) {
        EXPECT_TRUE(error.Text().contains(QStringLiteral("was changed by another program since it was read")))
            << error.Text().toStdString();
    }
    project->Load();
    EXPECT_EQ(project->FlowRate(), theirs);
    // After a fresh Load the project's read is up to date again, so the same edit now saves.
    project->SetFlowRate(mine); // read again, the edit goes through
    project->Save();
    other->Load();
    EXPECT_EQ(other->FlowRate(), mine);
}
