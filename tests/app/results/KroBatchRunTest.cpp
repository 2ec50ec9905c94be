// The batch run over a small working directory with the real engine: files
// that run, a project without the analysis, a data file without a project and
// an analysis no longer valid; plus shards and the batch template edits.
#include "../projects/ProjectTestFixture.h"

#include "core/KroErrors.h"
#include "projects/KroBatchEdit.h"
#include "projects/KroBatchYearsCheck.h"
#include "projects/KroDataFileScope.h"
#include "projects/KroEditAnalysis.h"
#include "projects/KroEngineRun.h"
#include "projects/TKroBatchAnalysis.h"
#include "results/KroBatchRun.h"
#include "results/KroWriteSpreadsheet.h"

#include <QFile>
#include <QTextStream>

namespace {

class KroBatchRunTest : public ProjectTestFixture {
protected:
    // Saves the days from first to last of the Choptank River record (m3/s) as a data file.
    void DataFileFromRecord(const QString& name, const QDate& first, const QDate& last) {
        QFile record(QStringLiteral(KRO_TEST_DATA_DIR "/app/projects/twocol-01491000-choptank-cms.txt"));
        ASSERT_TRUE(record.open(QIODevice::ReadOnly | QIODevice::Text));
        TKroHydroDataFile file(working->HydroDataDirectory());
        file.SetFileName(name + QStringLiteral(".krb"));
        file.SetFlowRateUnits(TKroFlowUnits::Cms);
        file.OpenTable();
        QTextStream lines(&record);
        lines.readLine(); // header
        while (!lines.atEnd()) {
            // Lines are tab-separated, with the date as M/d/yyyy followed by the flow; only
            // two-field lines within first..last are appended. split always yields at least one
            // field, so fields[0] exists even on a blank line.
            const QStringList fields = lines.readLine().split(QLatin1Char('\t'));
            const QDate date = QDate::fromString(fields[0], QStringLiteral("M/d/yyyy"));
            if (fields.size() == 2 && date >= first && date <= last)
                file.AppendRecord(KroDaysFromQDate(date), fields[1].toDouble());
        }
        file.Save();
    }

    TKroBatchAnalysis* NewTemplate() {
        TBatchEditAnalysis buffer(nullptr);
        buffer.InitDefaults();
        buffer.AnalysisName = QStringLiteral("Low flows");
        // The name Low flows becomes the batch name Low_flows, as the last test checks.
        return KroCreateBatchAnalysis(*working, buffer, StandardWaterYear());
    }

    // Loads the project, lets change do its work, saves it and frees it.
    void ChangeProject(const QString& name, const std::function<void(TKroProject&)>& change) {
        // The scope is held from loading the project until after it is saved.
        const KroDataFileScope scope(*working);
        TKroProject project(working->ProjectDirectory(), name);
        project.Load();
        change(project);
        project.Save();
    }
};

} // namespace

TEST_F(KroBatchRunTest, EachFileIsLoggedAndOneFailingFileNeverStopsTheOthers) {
    // Four water years each: 2000..2003, 2004..2007, and three cheap copies.
    DataFileFromRecord(QStringLiteral("Alpha"), QDate(1999, 10, 1), QDate(2003, 9, 30));
    DataFileFromRecord(QStringLiteral("Beta"), QDate(2003, 10, 1), QDate(2007, 9, 30));
    DataFileFromRecord(QStringLiteral("Gamma"), QDate(2007, 10, 1), QDate(2011, 9, 30));
    DataFileFromRecord(QStringLiteral("Invalid"), QDate(1999, 10, 1), QDate(2003, 9, 30));
    TKroBatchAnalysis* batch = NewTemplate();
    // Confirming the years table comes before Late exists, so Late gets no project; the log below
    // shows this as "Project Late does not exist".
    KroConfirmYearsTable(*batch, KroPrepareYearsSheet(*batch));

    // Beta's project loses the analysis, Invalid's analysis asks for a year
    // without data, and Late arrives after the years table was confirmed.
    ChangeProject(QStringLiteral("Beta"), [](TKroProject& project) {
        TKroAnalysis* analysis = project.FindAnalysis(QStringLiteral("Low flows"));
        analysis->DeleteFolder();
        delete analysis;
    });
    ChangeProject(QStringLiteral("Invalid"), [](TKroProject& project) {
        // Water year 1990 lies outside Invalid's data (water years 2000 to 2003), so the analysis
        // no longer passes its checks.
        project.FindAnalysis(QStringLiteral("Low flows"))->SetYear(&KroAnalysisYears::TwoPeriodBeginYear1, 1990);
    });
    DataFileFromRecord(QStringLiteral("Late"), QDate(2003, 10, 1), QDate(2004, 9, 30));

    const PrivateTempFolder temp;
    KroEngineStarter starter;
    starter.EnginePath = QStringLiteral(KROCALC_PATH);
    QList<int> progress;
    // Each report is packed as done * 10 + total, so 15 means file 1 of 5; this packing reads
    // right only while total stays below 10.
    const QList<KroBatchFileOutcome> outcomes =
        KroRunBatch(*working, *batch, KroBatchDataFileNames(*batch), starter,
                    [&](int done, int total, const KroBatchFileOutcome&) { progress << done * 10 + total; });
    // Five files are reported in name order: Alpha, Beta, Gamma, Invalid, Late.
    EXPECT_EQ(progress, QList<int>({15, 25, 35, 45, 55}));

    const QStringList ran = {"  Project window opened", "  Analysis found", "  Ran Analysis and displayed Spreadsheet",
                             "  Saved " + AnalysisResultsBookName};
    const QStringList expected = QStringList{"Processing HDF: Alpha"} + ran +
        QStringList{"Processing HDF: Beta", "  Project window opened",
                    "    Couldnt find Analysis named Low flows in Project Beta"} +
        QStringList{"Processing HDF: Gamma"} + ran +
        QStringList{"Processing HDF: Invalid", "  Project window opened", "  Analysis found",
                    "    Parameters not valid for Low flows in Project Invalid"} +
        QStringList{"Processing HDF: Late",
                    "  Project Late does not exist.  Confirm the Years Table again to "
                    "create it."};
    EXPECT_EQ(KroBatchLog(outcomes).join('\n').toStdString(), expected.join('\n').toStdString());
    ASSERT_EQ(outcomes.size(), 5);
    // Only Alpha and Gamma succeed; Beta lost its analysis, Invalid's years fail and Late has no
    // project.
    const bool ok[] = {true, false, true, false, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(outcomes[i].Ok, ok[i]) << outcomes[i].DataFile.toStdString();

    const auto book = [&](const char* project) {
        return QDir(working->ProjectDirectory()->Path())
            .filePath(QLatin1String(project) + QStringLiteral("/Low flows/") + AnalysisResultsBookName);
    };
    EXPECT_TRUE(QFile::exists(book("Alpha")));
    EXPECT_TRUE(QFile::exists(book("Gamma")));
    // Invalid never ran, so it has no workbook.
    EXPECT_FALSE(QFile::exists(book("Invalid")));
    EXPECT_TRUE(prompter.messages.empty()) << prompter.MessageTexts().join('\n').toStdString();
    // Each file's project and data files were freed after its work.
    EXPECT_TRUE(working->ProjectDirectory()->Children().IsEmpty());
    EXPECT_TRUE(working->HydroDataDirectory()->Children().IsEmpty());

    // Again, with nothing changed: no engine run, the workbook is written anew.
    QFile::remove(book("Alpha"));
    // Only Alpha is processed here, and its removed workbook must come back.
    const KroBatchFileOutcome again = KroProcessBatchDataFile(*working, *batch, "Alpha", starter);
    EXPECT_TRUE(again.Ok) << again.Log.join('\n').toStdString();
    EXPECT_TRUE(QFile::exists(book("Alpha")));
}

TEST(KroBatchShards, EveryNameLandsInExactlyOneShard) {
    const QStringList names = {"a", "b", "c", "d", "e", "f", "g"};
    // Shard k of n takes the names whose zero-based position p has p % n == k - 1. a, d and g sit
    // at 0, 3 and 6, so they land in shard 1 of 3.
    EXPECT_EQ(KroShardOf(names, 1, 3), QStringList({"a", "d", "g"}));
    EXPECT_EQ(KroShardOf(names, 2, 3), QStringList({"b", "e"}));
    EXPECT_EQ(KroShardOf(names, 3, 3), QStringList({"c", "f"}));
    EXPECT_EQ(KroShardOf(names, 1, 1), names);
    // Shard 9 of 9 would start at position 8, past the seven names, so it is empty.
    EXPECT_EQ(KroShardOf(names, 9, 9), QStringList());
    // An index of 0, an index above the count, or a count of 0 each give no names.
    for (const auto& [index, count] : {std::pair{0, 3}, std::pair{4, 3}, std::pair{1, 0}})
        EXPECT_TRUE(KroShardOf(names, index, count).isEmpty()) << index << "/" << count;
}

TEST_F(KroBatchRunTest, NewTemplatesFollowTheNameRulesANewWaterYearStartDropsTheYearTableAndDeleteAsks) {
    TKroBatchAnalysis* batch = NewTemplate();
    // The space in Low flows becomes an underscore, and creating the template writes its settings
    // file.
    EXPECT_EQ(batch->BatchName, "Low_flows");
    EXPECT_TRUE(QFile::exists(batch->SettingsFileName()));

    // Three names are refused, each with the message shown: a blank name, a name differing from
    // the existing Low flows only in case, and a name with neither letters nor digits.
    const std::pair<const char*, const char*> refused[] = {
        {"  ", "Please give the Batch Analysis a Name"},
        {"LOW FLOWS",
         "The Batch Analysis Name is already used in the Working Directory.  Please give the Batch "
         "Analysis a unique Name"},
        {"()", "Please give the Batch Analysis a Name made of letters or digits"},
    };
    for (const auto& [name, message] : refused) {
        TBatchEditAnalysis buffer(nullptr);
        buffer.AnalysisName = QLatin1String(name);
        try {
            KroCreateBatchAnalysis(*working, buffer, StandardWaterYear());
            // Reaching this line means the name was accepted.
            ADD_FAILURE() << name;
        } catch (const EKroBusinessRuleMessage& error) {
            EXPECT_EQ(error.Text(), QLatin1String(message));
        }
    }

    MakeDataFile(QStringLiteral("Alpha"), QDate(1989, 10, 1), QDate(1992, 9, 30));
    // Preparing the years sheet writes the year table file, which the edits below either keep or
    // remove.
    KroPrepareYearsSheet(*batch);
    ASSERT_TRUE(QFile::exists(batch->YearTableFileName()));
    TBatchEditAnalysis buffer(batch);
    buffer.LoadFrom();
    buffer.Settings.DivideBy = 2;
    // The edit returns false when the water year start is unchanged, and the table stays. A water
    // year starting in January makes it return true and removes the table.
    EXPECT_FALSE(KroApplyBatchEdit(buffer, batch->WaterYear)); // same start: the table stays
    EXPECT_TRUE(QFile::exists(batch->YearTableFileName()));
    const TKroWaterYear january = MakeWaterYear(1994, MakePacked(1994, 1));
    EXPECT_TRUE(KroApplyBatchEdit(buffer, january));
    EXPECT_FALSE(QFile::exists(batch->YearTableFileName()));
    // Reading the batch back from disk shows both edits were saved: DivideBy is 2 and the start is
    // day 1.
    TKroBatchAnalysis reread(working, batch->BatchName);
    reread.Load();
    EXPECT_EQ(reread.Settings().DivideBy, 2);
    EXPECT_EQ(PackedDay(reread.WaterYear.StartsOn), 1);

    KroPrepareYearsSheet(*batch);
    // The first confirmation is answered No and nothing is deleted. The second is answered Yes and
    // removes both the settings file and the year table.
    prompter.QueueButton(KroNo);
    EXPECT_FALSE(KroConfirmAndDeleteBatch(&prompter, batch));
    EXPECT_TRUE(QFile::exists(reread.SettingsFileName()));
    prompter.QueueButton(KroYes);
    EXPECT_TRUE(KroConfirmAndDeleteBatch(&prompter, batch));
    EXPECT_EQ(prompter.MessageTexts().last(), "Are you sure you want to delete the batch analysis named Low flows ?");
    EXPECT_FALSE(QFile::exists(reread.SettingsFileName()));
    EXPECT_FALSE(QFile::exists(reread.YearTableFileName()));
}
