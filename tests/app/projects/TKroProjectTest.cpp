// Projects: the project file, opening with broken analyses, Save As copies,
// name rules, the water-year boundary test and the data-file rules.
#include "ProjectTestFixture.h"

#include "core/KroErrors.h"
#include "core/TKroIniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Builds a second TKroProject object from the files on disk, so each check sees what was saved and
// not the state held in memory.
class TKroProjectTest : public ProjectTestFixture {
protected:
    TKroProject* Reopen(const QString& name) {
        auto* project = new TKroProject(working->ProjectDirectory(), name);
        project->Load();
        return project;
    }
};

} // namespace

// A project with one data file must write exactly these keys, in this order, with no keys for a
// second file.
TEST_F(TKroProjectTest, OneFileProjectIniHoldsOnlyItsKeysInOrder) {
    TKroProject* project = MakeProject(QStringLiteral("Neuse"), MakeFiftyYearFile());
    const TKroIniFile ini(project->ProjectFileName());
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Project")),
              QStringList({"HydroDataFile", "FlowRate", "LastEditedDateTime"}));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("WaterYear")), QStringList({"Year", "StartsOn", "KroDaysDiff"}));
    EXPECT_EQ(ini.ReadString("Project", "HydroDataFile", ""), "Gauge");
    // The standard water year starts on October 1. Its KroDaysDiff of -92 counts the 31 + 30 + 31
    // days from October 1 to the end of the calendar year.
    EXPECT_EQ(ini.ReadString("WaterYear", "StartsOn", ""), "10/1/1993");
    EXPECT_EQ(ini.ReadString("WaterYear", "KroDaysDiff", ""), "-92");

    TKroProject* reopened = Reopen(QStringLiteral("Neuse"));
    EXPECT_EQ(reopened->HydroDataFileCount, 1);
    // The reopened project points at the same TKroHydroDataFile object as the first one, so the
    // data file is loaded once and shared.
    EXPECT_EQ(reopened->HydroDataFile, project->HydroDataFile); // the loaded file is shared
    EXPECT_EQ(reopened->WaterYear, StandardWaterYear());
    // 275 is October 1 on a 366-day calendar (274 days from January through September, counting
    // February 29), which is 366 - 92 + 1.
    EXPECT_EQ(reopened->WaterYearBeginDay(), 275);
    EXPECT_FALSE(reopened->IsModified());
}

TEST_F(TKroProjectTest, TwoFileProjectRoundTripsItsFilesAndPreImpactChoice) {
    TKroHydroDataFile* pre = MakeDataFile(QStringLiteral("Before"), QDate(1939, 10, 1), QDate(1970, 9, 30));
    TKroHydroDataFile* post =
        MakeDataFile(QStringLiteral("After"), QDate(1979, 10, 1), QDate(2000, 9, 30), TKroFlowUnits::Cms);
    TKroProject* project = MakeProject(QStringLiteral("Dam"), pre, post);
    // Marks the second file as the pre-impact one. After a reload the post-impact file must then
    // be file 1.
    project->SetPreImpactHDFFile(2);
    project->Save();
    TKroProject* reopened = Reopen(QStringLiteral("Dam"));
    EXPECT_EQ(reopened->HydroDataFileCount, 2);
    EXPECT_EQ(reopened->HydroDataFile2, post);
    EXPECT_EQ(reopened->PreImpactHDFFile, 2);
    EXPECT_EQ(reopened->PostImpactFileIndex(), 1);
    // The flow range covers both files in the project's units (cfs).
    EXPECT_NEAR(reopened->HighestFlowRate, 136.0 / 0.028316846592, 0.01);
    EXPECT_NEAR(reopened->LowestFlowRate, 100.0, 1e-6);
}

// A project file whose HydroDataFile is empty must fail to open, and the exception text must give
// the full path of the ini file.
TEST_F(TKroProjectTest, ProjectFileProblemsNameTheIniPath) {
    const QString folderPath = QDir(working->ProjectDirectory()->Path()).filePath(QStringLiteral("Broken"));
    QDir().mkpath(folderPath);
    TKroIniFile ini(QDir(folderPath).filePath(QStringLiteral("Project.ini")));
    ini.WriteString("Project", "HydroDataFile", "");
    try {
        Reopen(QStringLiteral("Broken"));
        FAIL() << "an empty HydroDataFile must not open";
    } catch (const std::exception& error) {
        EXPECT_EQ(QString::fromLocal8Bit(error.what()),
                  QStringLiteral("Inifile ") + ini.FileName() + QStringLiteral(" is missing HydroDataFile text"));
    }
}

// KroDaysDiff values from -366 to 365 must load. Any value outside that range must throw, with the
// path and the value in the message.
TEST_F(TKroProjectTest, AWaterYearOffsetBeyondAYearIsADamagedProjectFile) {
    TKroProject* project = MakeProject(QStringLiteral("Shifted"), MakeFiftyYearFile());
    TKroIniFile ini(project->ProjectFileName());
    delete project;
    for (const int daysDiff : {-366, 365}) {
        ini.WriteInteger("WaterYear", "KroDaysDiff", daysDiff);
        // Each reopened project is deleted before the next offset is written, so every pass reads
        // the changed file fresh.
        EXPECT_NO_THROW(delete Reopen(QStringLiteral("Shifted"))) << daysDiff;
    }
    // Larger offsets would move the records' water years by decades, or below year 1.
    for (const int daysDiff : {-367, 366, 32767, 70000}) {
        ini.WriteInteger("WaterYear", "KroDaysDiff", daysDiff);
        try {
            delete Reopen(QStringLiteral("Shifted"));
            ADD_FAILURE() << daysDiff;
        } catch (const std::exception& error) {
            EXPECT_EQ(
                QString::fromLocal8Bit(error.what()),
                QStringLiteral("Inifile ") + ini.FileName() +
                    QStringLiteral(" has a damaged water year: KroDaysDiff=%1 is outside -366 to 365").arg(daysDiff));
        }
    }
}

// One analysis that cannot be read must not stop the project from opening. It is left out of the
// list and reported in a single prompter message that names its analysis.ini.
TEST_F(TKroProjectTest, UnreadableAnalysisIsReportedAndTheOthersOpen) {
    TKroProject* project = MakeProject(QStringLiteral("Mixed"), MakeFiftyYearFile());
    for (const char* name : {"Good", "Bad"}) {
        auto* analysis = new TKroAnalysis(project, QLatin1String(name));
        analysis->SetIsNew(true);
    }
    project->Save();
    // A folder in place of the settings file cannot be read.
    const QString badIni = project->FindAnalysis(QStringLiteral("Bad"))->SettingsFileName();
    QFile::remove(badIni);
    // Putting a folder in place of the settings file keeps the analysis listed in the project
    // while its settings cannot be read.
    QDir().mkpath(badIni);

    TKroProject* reopened = Reopen(QStringLiteral("Mixed"));
    EXPECT_EQ(reopened->AnalysisNames(), QStringList({"Good"}));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.messages[0].text.contains(QStringLiteral("analysis.ini")));
}

// Save As must write the project and every analysis under the new name, reset LastRun, and leave
// the old analysis file byte for byte as it was.
TEST_F(TKroProjectTest, SaveAsCopiesEveryAnalysisIntoTheNewFolderAndLeavesTheOld) {
    TKroProject* project = MakeProject(QStringLiteral("Original"), MakeFiftyYearFile());
    auto* analysis = new TKroAnalysis(project, QStringLiteral("Study"));
    analysis->SetIsNew(true);
    analysis->LastRun = KroNow();
    project->Save();
    const QString oldIni = analysis->SettingsFileName();
    // Keeps the old settings file's bytes so they can be compared after Save As.
    const QByteArray before = [&] {
        QFile f(oldIni);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    // The three answers are used in order. The first is refused for its underscore, the second
    // because a project already has that name, and the third is trimmed to "Copy 2-b", since
    // spaces and hyphens are allowed.
    prompter.QueueText(QStringLiteral("Bad_Name")); // refused, asked again
    prompter.QueueText(QStringLiteral("Original")); // in use, asked again
    prompter.QueueText(QStringLiteral(" Copy 2-b "));
    ASSERT_TRUE(project->SaveAs(&prompter, KroSaveReason::BeforeRun));
    EXPECT_EQ(prompter.MessageTexts(),
              QStringList({"A name can contain the following characters: a-z, 0-9, space and -",
                           "This project name is already being used"}));
    // The BeforeRun reason decides the wording of the first name prompt.
    EXPECT_EQ(prompter.questions.at(0).prompt,
              "Before running this analysis, you must save the Project.  Please enter a name for your new Project.");
    EXPECT_EQ(project->ProjectName, "Copy 2-b");
    EXPECT_TRUE(QFileInfo::exists(project->ProjectFileName()));
    EXPECT_TRUE(QFileInfo::exists(analysis->SettingsFileName()));
    // The copy resets the run time to 0.
    EXPECT_EQ(analysis->LastRun, 0);
    QFile old(oldIni);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), before);

    // Cancelling the name leaves the project as it was.
    prompter.QueueText(std::nullopt);
    EXPECT_FALSE(project->SaveAs(&prompter));
    EXPECT_EQ(project->ProjectName, "Copy 2-b");
}

// With the water year starting on day 275, the table shows these rules. A range that starts on day
// 275 does not cross. A range that wraps past day 366 crosses only if it starts before 275, as
// 250..100 does and 300..100 does not. A single-day range such as 150..150 counts as crossing.
TEST_F(TKroProjectTest, DayRangeCrossesWaterYearStartTable) {
    TKroProject* project = MakeProject(QStringLiteral("Days"), MakeFiftyYearFile());
    struct Case {
        int first, last;
        bool crosses;
    };
    const Case cases[] = {{1, 274, false},  {275, 366, false}, {300, 100, false},
                          {200, 300, true}, {250, 100, true},  {150, 150, true}};
    for (const Case& c : cases)
        EXPECT_EQ(project->DayRangeCrossesWaterYearStart(c.first, c.last), c.crosses) << c.first << ".." << c.last;
}

// Names are trimmed before they are checked. A blank name is empty, and "Taken " matches the
// existing "Taken" project.
TEST_F(TKroProjectTest, NameRulesAndNewProjectStatus) {
    MakeProject(QStringLiteral("Taken"), MakeFiftyYearFile());
    const TKroProjectDirectory* projects = working->ProjectDirectory();
    EXPECT_EQ(TKroProject::ValidateProjectName(projects, QStringLiteral("River 12-b")), QString());
    EXPECT_EQ(TKroProject::ValidateProjectName(projects, QStringLiteral("  ")), "The name cannot be empty");
    EXPECT_EQ(TKroProject::ValidateProjectName(projects, QStringLiteral("a_b")),
              "A name can contain the following characters: a-z, 0-9, space and -");
    EXPECT_EQ(TKroProject::ValidateProjectName(projects, QStringLiteral("Taken ")),
              "This project name is already being used");

    using U = TKroFlowUnits;
    // The cases give these results. Cfs and Cms can be paired but cfs and feet cannot. Three files
    // are too many. An empty unit list with a count of 2 asks for a file, and a count of 0 reports
    // that there are no data files.
    EXPECT_EQ(KroNewProjectStatus(2, {U::Cfs, U::Cms}), QString());
    EXPECT_EQ(KroNewProjectStatus(2, {U::Cfs, U::Feet}), "The two Hydro Data files have incompatible flow rate units.");
    EXPECT_EQ(KroNewProjectStatus(3, {U::Cfs, U::Cfs, U::Cfs}),
              "No more than 2 Hydro Data files can be related to a Project.");
    EXPECT_EQ(KroNewProjectStatus(2, {}), "A Hydro Data file must be chosen.");
    EXPECT_TRUE(KroNewProjectStatus(0, {}).startsWith("There are no Hydro Data files"));
}

// Even after the user answers Yes, a data file used by a project must not be deleted. The refusal
// comes as an EKroBusinessRuleMessage that lists the projects, separated by CRLF.
TEST_F(TKroProjectTest, DataFileUsedByAProjectCannotBeDeleted) {
    TKroHydroDataFile* file = MakeFiftyYearFile();
    MakeProject(QStringLiteral("User"), file);
    prompter.QueueButton(KroYes);
    try {
        KroConfirmHydroDataFileDeletion(&prompter, working->ProjectDirectory(), QStringLiteral("Gauge"));
        FAIL() << "deletion must be refused";
    } catch (const EKroBusinessRuleMessage& error) {
        EXPECT_EQ(error.Text(),
                  "The Hydro Data file Gauge you are about to delete is linked to the following existing "
                  "project(s) named: \r\nUser\r\nBefore deleting this Hydro Data file you must first "
                  "delete that/those Project(s).");
    }
    // Answering No ends the deletion quietly with false, without an exception.
    prompter.QueueButton(KroNo);
    EXPECT_FALSE(KroConfirmHydroDataFileDeletion(&prompter, working->ProjectDirectory(), QStringLiteral("Gauge")));
}

TEST_F(TKroProjectTest, DeletingAnAnalysisRemovesItsFolder) {
    TKroProject* project = MakeProject(QStringLiteral("Trim"), MakeFiftyYearFile());
    auto* analysis = new TKroAnalysis(project, QStringLiteral("Gone"));
    analysis->SetIsNew(true);
    project->Save();
    const QString folderPath = analysis->Path();
    ASSERT_TRUE(QFileInfo::exists(folderPath));
    prompter.QueueButton(KroOk);
    // With Ok queued the deletion goes ahead. The analysis folder must then be gone from disk and
    // the analysis gone from the project's list.
    EXPECT_TRUE(project->ConfirmAndDeleteAnalysis(&prompter, analysis));
    EXPECT_EQ(prompter.MessageTexts().last(), "You are about to delete the analysis named Gone from project Trim.");
    EXPECT_FALSE(QFileInfo::exists(folderPath));
    EXPECT_TRUE(project->AnalysisNames().isEmpty());
}

TEST_F(TKroProjectTest, WaterYearChangeWarnsAboutAnalysesAndEmptiesTheYearCaches) {
    TKroProject* project = MakeProject(QStringLiteral("Shift"), MakeFiftyYearFile());
    (new TKroAnalysis(project, QStringLiteral("One")))->SetIsNew(true);
    // These answers are cached by the project. EditWaterYear must empty that cache, or the 1949
    // check below would still give the old answer.
    EXPECT_FALSE(project->YearHasNoData(2000, 1));
    EXPECT_TRUE(project->YearHasNoData(2001, 1));

    // January 1 as the start date makes the water years equal calendar years, so the begin day
    // becomes 1.
    prompter.QueueDate(QDate(1994, 1, 1)); // calendar years
    ASSERT_TRUE(project->EditWaterYear(&prompter));
    EXPECT_TRUE(prompter.MessageTexts().at(0).startsWith("Because changing the Water Year definition"));
    EXPECT_EQ(project->WaterYearBeginDay(), 1);
    EXPECT_TRUE(project->Modified);
    EXPECT_FALSE(project->YearHasNoData(1949, 1)); // Oct-Dec 1949 now form calendar year 1949
    EXPECT_TRUE(project->YearHasNoData(2001, 1));
}

// ConfirmClose asks only when it needs to. An unnamed project asks whether to save first. A named
// project that was changed saves without asking. A nonzero count in the last argument adds a
// question about closing the related graphs and tables.
TEST_F(TKroProjectTest, ClosingAsksOnlyWhatTheProjectNeeds) {
    TKroProject* unnamed =
        TKroProject::CreateNew(working->ProjectDirectory(), MakeFiftyYearFile(), nullptr, StandardWaterYear());
    prompter.QueueButton(KroCancel);
    // Cancel keeps the window open.
    EXPECT_FALSE(unnamed->ConfirmClose(&prompter, QStringLiteral("New Project"), 0));
    EXPECT_EQ(prompter.MessageTexts().last(), "Save your changes to New Project first?");
    prompter.QueueButton(KroYes);
    prompter.QueueText(std::nullopt); // Save As cancelled: the window stays open
    EXPECT_FALSE(unnamed->ConfirmClose(&prompter, QStringLiteral("New Project"), 0));
    prompter.QueueButton(KroNo);
    // No closes the project without saving.
    EXPECT_TRUE(unnamed->ConfirmClose(&prompter, QStringLiteral("New Project"), 0));

    TKroProject* named = MakeProject(QStringLiteral("Named"), unnamed->HydroDataFile);
    named->SetFlowRate(TKroFlowUnits::Cms);
    const size_t asked = prompter.messages.size();
    EXPECT_TRUE(named->ConfirmClose(&prompter, QStringLiteral("Project: Named"), 0));
    EXPECT_EQ(prompter.messages.size(), asked); // saved without a question
    EXPECT_FALSE(named->IsModified());
    prompter.QueueButton(KroNo);
    // Answering No to the question about related graphs and tables keeps the project open.
    EXPECT_FALSE(named->ConfirmClose(&prompter, QStringLiteral("Project: Named"), 2));
    EXPECT_EQ(prompter.MessageTexts().last(),
              "Closing the project will also close all related graphs and tables. Do you still want to continue?");
}

TEST_F(TKroProjectTest, SavingADataFileNamesTheProjectsToReview) {
    TKroHydroDataFile* file = MakeFiftyYearFile();
    TKroProject* project = MakeProject(QStringLiteral("Review"), file);
    EXPECT_TRUE(project->YearHasNoData(2001, 1));
    // May 2001 falls between October 2000 and September 2001, so it lies in water year 2001.
    file->AppendRecord(KroEncodeDate(2001, 5, 1), 7); // a record in water year 2001
    file->Save();
    // KroHydroDataFileSaved must empty the year cache of every project that uses the file and tell
    // the user which projects to review.
    KroHydroDataFileSaved(&prompter, working->ProjectDirectory(), file);
    EXPECT_FALSE(project->YearHasNoData(2001, 1)); // the cache was emptied
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_TRUE(prompter.MessageTexts().last().startsWith("Hydro Data File named Gauge is being saved.  "));
    EXPECT_TRUE(prompter.MessageTexts().last().endsWith(":\r\nReview"));
}
