// A program killed while it saves leaves every file whole: the old version
// or the new one, each readable. The helper saves a data file with its ini,
// a project, an analysis and a workbook in a loop; it is killed at many
// points of that loop and what it left is read back.
#include "../helpers/SavedVersions.h"
#include "ProjectTestFixture.h"
#include "projects/TKroAnalysis.h"

#include <QProcess>
#include <QThread>
#include <random>

namespace {

int MatchingVersion(bool matchesFirst, bool matchesSecond) { return matchesFirst ? 0 : matchesSecond ? 1 : -1; }

// Which version a workbook holds, after unzip found it whole; -1 when damaged.
int WorkbookVersion(const QString& path) {
    QProcess test;
    test.start(QStringLiteral("unzip"), {QStringLiteral("-tqq"), path});
    if (!test.waitForFinished(20000) || test.exitCode() != 0) return -1;
    QProcess strings;
    strings.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")});
    if (!strings.waitForFinished(20000)) return -1;
    const QByteArray text = strings.readAllStandardOutput();
    return MatchingVersion(text.contains(saved_versions::Title(0).toUtf8()),
                           text.contains(saved_versions::Title(1).toUtf8()));
}

class KilledSavesTest : public ProjectTestFixture {
protected:
    // Reads back everything in the working directory; a failure names the file.
    void ExpectEveryFileOldOrNew(int kill) {
        SCOPED_TRACE(kill);
        ScriptedPrompter readerPrompter;
        ScriptedRoot readerRoot(&readerPrompter);
        auto* reader = new TKroWorkingDirectory(&readerRoot, folder.path());
        reader->Load();

        TKroHydroDataFile* data = TKroHydroDataFile::FindOrLoad(saved_versions::DataFileName, reader);
        if (!data->TableIsOpen()) {
            data->OpenTable();
            data->Load();
        }
        const int days0 = static_cast<int>(saved_versions::FirstDay.daysTo(saved_versions::LastDay(0))) + 1;
        const int days1 = static_cast<int>(saved_versions::FirstDay.daysTo(saved_versions::LastDay(1))) + 1;
        EXPECT_NE(MatchingVersion(data->RecordCount() == days0, data->RecordCount() == days1), -1)
            << "data file records: " << data->RecordCount();
        EXPECT_NE(MatchingVersion(data->HighestDate == KroDaysFromQDate(saved_versions::LastDay(0)),
                                  data->HighestDate == KroDaysFromQDate(saved_versions::LastDay(1))),
                  -1)
            << "data file ini";

        auto* project = new TKroProject(reader->ProjectDirectory(), saved_versions::ProjectName);
        project->Load();
        EXPECT_NE(MatchingVersion(project->FlowRate() == saved_versions::Units(0),
                                  project->FlowRate() == saved_versions::Units(1)),
                  -1)
            << "project";
        const TKroAnalysis* analysis = project->FindAnalysis(saved_versions::AnalysisName);
        ASSERT_NE(analysis, nullptr) << "analysis";
        const QString title = analysis->Settings().ReportTitle;
        EXPECT_NE(MatchingVersion(title == saved_versions::Title(0), title == saved_versions::Title(1)), -1)
            << "analysis: " << title.toStdString();

        EXPECT_NE(WorkbookVersion(QDir(folder.path()).filePath(saved_versions::WorkbookName)), -1) << "workbook";
    }
};

} // namespace

TEST_F(KilledSavesTest, EveryFileIsTheOldOrTheNewVersionWhereverTheSaveWasKilled) {
    std::mt19937 random(17);
    const int kills = 25;
    for (int kill = 0; kill < kills; ++kill) {
        QProcess helper;
        helper.start(QStringLiteral(KRO_SAVE_KILL_HELPER), {folder.path()});
        ASSERT_TRUE(helper.waitForStarted(10000));
        // Once both versions exist, kill it somewhere within the next two saves.
        QByteArray ready;
        while (!ready.contains('\n') && helper.waitForReadyRead(60000)) ready += helper.readAllStandardOutput();
        ASSERT_TRUE(ready.startsWith("ready ")) << ready.toStdString() << helper.readAllStandardError().toStdString();
        const int roundMs = std::max(1, ready.mid(6).trimmed().toInt());
        QThread::msleep(std::uniform_int_distribution<int>(0, 2 * roundMs)(random));
        helper.kill();
        ASSERT_TRUE(helper.waitForFinished(10000));
        ExpectEveryFileOldOrNew(kill);
        if (HasFailure()) break;
    }
}
