// Analyses: the settings file (key order, missing keys, the older kind),
// default years, validity, staleness and copies.
#include "ProjectTestFixture.h"

#include "core/TKroIniFile.h"
#include "projects/KroEditAnalysis.h"

#include <QFile>

namespace {

// Each test starts from a saved project named Study over the fifty-year file, whose water years
// run from 1950 to 2000.
class TKroAnalysisTest : public ProjectTestFixture {
protected:
    void SetUp() override {
        ProjectTestFixture::SetUp();
        project = MakeProject(QStringLiteral("Study"), MakeFiftyYearFile());
    }

    // Goes the way a new analysis takes in the project window: defaults go into an edit buffer,
    // the analysis is marked new, and ApplyTo copies the buffer into it; nothing reaches the disk
    // until the project is saved.
    TKroAnalysis* NewAnalysis(const QString& name) {
        TEditAnalysis buffer(project, nullptr);
        buffer.InitDefaults();
        buffer.AnalysisName = name;
        auto* analysis = new TKroAnalysis(project, name);
        analysis->SetIsNew(true);
        buffer.Attach(analysis);
        buffer.ApplyTo();
        return analysis;
    }

    // Builds a second, separate object from whatever is on disk under the name, so comparing it
    // with the first object tests the whole write-and-read path.
    TKroAnalysis* Reload(const QString& name) {
        auto* analysis = new TKroAnalysis(project, name + QStringLiteral(""));
        analysis->Load();
        return analysis;
    }

    // Writes raw text as analysis.ini in the analysis folder, creating the folder first, so tests
    // can feed files this code never wrote, such as sparse ones or ones with the older keys.
    void WriteIni(const QString& name, const QByteArray& text) {
        const QString folderPath = QDir(project->Path()).filePath(name);
        QDir().mkpath(folderPath);
        QFile file(QDir(folderPath).filePath(QStringLiteral("analysis.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    TKroProject* project = nullptr;
};

} // namespace

// The expected list is the order the keys appear in the Details section after saving, neither
// alphabetical nor grouped, so changing the order in which keys are written fails here.
TEST_F(TKroAnalysisTest, SavedSettingsKeepTheFileKeyOrderAndReadBack) {
    TKroAnalysis* analysis = NewAnalysis(QStringLiteral("Order"));
    analysis->Set(&KroAnalysisSettings::SmallFloodYearReturn, 2.5);
    analysis->Set(&KroAnalysisSettings::ReportTitle, QStringLiteral("Falls Lake"));
    analysis->SetPreExcludedYears(QStringLiteral("1955,1960"));
    project->Save();

    const TKroIniFile ini(analysis->SettingsFileName());
    const QStringList expected = {"LimitAnalysis",
                                  "UseAbsoluteValues",
                                  "UseTwoSeasons",
                                  "SmallFlood",
                                  "WarningDays",
                                  "DivideBy",
                                  "DevideBy2nd",
                                  "ReportTitle",
                                  "AnalysisType",
                                  "LowestRVABoundary",
                                  "HighestRVABoundary",
                                  "Season2EndDay",
                                  "Season2StartDay",
                                  "Season1StartDay",
                                  "LimitAnalysisStartDay",
                                  "Season1EndDay",
                                  "LimitAnalysisEndDay",
                                  "LargeFlood",
                                  "AdvancedCalibrationFlag",
                                  "HighFlowExceedsUnits",
                                  "HighFlowExceedsPct",
                                  "HighFlowExceedsFlowRate",
                                  "HighFlowExceedsFlowRateUnits",
                                  "HighFlowBelowUnits",
                                  "HighFlowBelowPct",
                                  "HighFlowBelowFlowRate",
                                  "HighFlowStartPct",
                                  "HighFlowDecreasesPct",
                                  "SmallFloodDefinedFlag",
                                  "LargeFloodDefinedFlag",
                                  "SmallFloodUnits",
                                  "SmallFloodYearReturn",
                                  "SmallFloodPctDailyFlows",
                                  "SmallFloodFlowRate",
                                  "LargeFloodUnits",
                                  "LargeFloodYearReturn",
                                  "LargeFloodPctDailyFlows",
                                  "LargeFloodFlowRate",
                                  "ExtremeLowFlowDefinedFlag",
                                  "ExtremeLowFlowUnits",
                                  "ExtremeLowFlowPctLowFlows",
                                  "ExtremeLowFlowPctDailyFlows",
                                  "ExtremeLowFlowFlowRate",
                                  "NonParmRVACategoryBoundary",
                                  "NonParmFlowPulseThreshholds",
                                  "ParmRVACategoryBoundary",
                                  "ParmFlowPulseThreshholds",
                                  "StatisticsType",
                                  "LowPulseThreshold",
                                  "HighPulseThreshold",
                                  "RandomSeed",
                                  "KrocalcEXEDatetime",
                                  "AppEXEDatetime",
                                  "KrocalcVersion",
                                  "LastEdited",
                                  "LastRun",
                                  "TwoPeriodBeginYear1",
                                  "TwoPeriodEndYear1",
                                  "TwoPeriodImpactYear",
                                  "SinglePeriodBeginYear",
                                  "TwoPeriodBeginYear2",
                                  "SinglePeriodEndYear",
                                  "TwoPeriodEndYear2"};
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Details")), expected);
    EXPECT_EQ(ini.ReadSection(QStringLiteral("ExcludedYears")), QStringList({"PreExcludedYears", "PostExcludedYears"}));
    // The return interval set to 2.5 is also found under the key SmallFlood.
    EXPECT_EQ(ini.ReadString("Details", "SmallFlood", ""), "2.5");

    TKroAnalysis* again = Reload(QStringLiteral("Order"));
    EXPECT_EQ(again->Settings(), analysis->Settings());
    EXPECT_EQ(again->Years(), analysis->Years());
    EXPECT_EQ(again->PreExcludedYears(), "1955,1960");
    EXPECT_DOUBLE_EQ(again->Settings().SmallFloodYearReturn, 2.5);
}

// A new analysis has no season days; after saving, the shared check asserts that the six date keys
// hold 0/0/0000 and read back as KroNullDate.
TEST_F(TKroAnalysisTest, UnsetDaysAreWrittenAsTheReadableNullDate) {
    TKroAnalysis* analysis = NewAnalysis(QStringLiteral("Whole year"));
    ASSERT_EQ(analysis->Settings().Season1StartDay, KroNullDate);
    project->Save();
    ExpectUnsetDaysWrittenReadably(analysis->SettingsFileName(), Reload(QStringLiteral("Whole year"))->Settings());
}

// Only AdvancedCalibrationFlag is present, so every other setting must take its AbsentDefaults
// value, for example parametric statistics, 0 warning days and 75 per cent for HighFlowExceedsPct.
TEST_F(TKroAnalysisTest, MissingKeysTakeTheirAbsentValues) {
    WriteIni(QStringLiteral("Sparse"), "[Details]\r\nAdvancedCalibrationFlag=0\r\n");
    TKroAnalysis* analysis = Reload(QStringLiteral("Sparse"));
    KroAnalysisSettings expected = KroAnalysisSettings::AbsentDefaults();
    EXPECT_EQ(analysis->Settings(), expected);
    EXPECT_EQ(analysis->Settings().StatisticsType, KroParametricStatistics);
    EXPECT_EQ(analysis->Settings().WarningDays, 0);
    EXPECT_DOUBLE_EQ(analysis->Settings().HighFlowExceedsPct, 75);
    EXPECT_EQ(analysis->LastRun, KroNullDate);
}

// The file lacks AdvancedCalibrationFlag but has the older keys; reading maps HighFlowExceeds 70
// to a per-cent-of-daily-flows threshold, FloodRecurrence 3 and ExtremeFlood 12.5 to the small and
// large flood return intervals, and ExtremeLowFlow 5 to a per cent of low flows, while the
// flow-rate units come from the project's rate, set to Cms first.
TEST_F(TKroAnalysisTest, OlderFileIsReadByItsOlderKeysAndCleanedOnTheSecondSave) {
    WriteIni(QStringLiteral("Old"),
             "[Details]\r\nHighFlowExceeds=70\r\nFloodRecurrence=3\r\nExtremeFlood=12.5\r\nExtremeLowFlow=5\r\n");
    project->SetFlowRate(TKroFlowUnits::Cms);
    TKroAnalysis* analysis = Reload(QStringLiteral("Old"));
    const KroAnalysisSettings& s = analysis->Settings();
    EXPECT_TRUE(s.AdvancedCalibrationFlag);
    EXPECT_EQ(s.HighFlowExceedsUnits, KroThresholdPctDailyFlows);
    EXPECT_DOUBLE_EQ(s.HighFlowExceedsPct, 70);
    EXPECT_DOUBLE_EQ(s.HighFlowBelowPct, 50);
    EXPECT_DOUBLE_EQ(s.HighFlowStartPct, 25);
    EXPECT_TRUE(s.SmallFloodDefinedFlag);
    EXPECT_EQ(s.SmallFloodUnits, KroThresholdReturnInterval);
    EXPECT_DOUBLE_EQ(s.SmallFloodYearReturn, 3);
    EXPECT_DOUBLE_EQ(s.LargeFloodYearReturn, 12.5);
    EXPECT_TRUE(s.ExtremeLowFlowDefinedFlag);
    EXPECT_EQ(s.ExtremeLowFlowUnits, KroThresholdPctAllLowFlows);
    EXPECT_DOUBLE_EQ(s.ExtremeLowFlowPctLowFlows, 5);
    EXPECT_DOUBLE_EQ(s.ExtremeLowFlowPctDailyFlows, 0);
    EXPECT_EQ(s.HighFlowExceedsFlowRateUnits, static_cast<int>(TKroFlowUnits::Cms));
    // Converting the older keys on reading does not count as an edit.
    EXPECT_FALSE(analysis->Modified());

    // "FloodRecurrence" is a whole number.
    WriteIni(QStringLiteral("Odd"), "[Details]\r\nFloodRecurrence=2.5\r\n");
    // FloodRecurrence must be a whole number, so 2.5 yields a return interval of 0.
    EXPECT_DOUBLE_EQ(Reload(QStringLiteral("Odd"))->Settings().SmallFloodYearReturn, 0);

    // The first save still leaves the older keys in the file; only the second save removes all
    // four.
    analysis->Save();
    EXPECT_TRUE(TKroIniFile(analysis->SettingsFileName()).ValueExists("Details", "ExtremeLowFlow"));
    analysis->Save();
    const TKroIniFile ini(analysis->SettingsFileName());
    for (const char* key : {"HighFlowExceeds", "FloodRecurrence", "ExtremeFlood", "ExtremeLowFlow"})
        EXPECT_FALSE(ini.ValueExists("Details", key)) << key;
}

// For 1950..2000 the impact year is (1950 + 2000) / 2 = 1975; the first period ends in 1974 and
// the second begins in 1975, and the new analysis marks both itself and the project as modified.
TEST_F(TKroAnalysisTest, NewAnalysisSplitsTheDataAtTheMiddleYear) {
    TKroAnalysis* analysis = NewAnalysis(QStringLiteral("Defaults"));
    const KroAnalysisYears& y = analysis->Years();
    EXPECT_EQ(y.SinglePeriodBeginYear, 1950);
    EXPECT_EQ(y.SinglePeriodEndYear, 2000);
    EXPECT_EQ(y.TwoPeriodImpactYear, 1975);
    EXPECT_EQ(y.TwoPeriodBeginYear1, 1950);
    EXPECT_EQ(y.TwoPeriodEndYear1, 1974);
    EXPECT_EQ(y.TwoPeriodBeginYear2, 1975);
    EXPECT_EQ(y.TwoPeriodEndYear2, 2000);
    EXPECT_EQ(analysis->Settings(), KroAnalysisSettings::NewDefaults());
    EXPECT_TRUE(analysis->Modified());
    EXPECT_TRUE(project->AnalysisModified);
    EXPECT_TRUE(analysis->IsValid());
}

TEST_F(TKroAnalysisTest, InvalidSeasonsLimitsAndYears) {
    TKroAnalysis* analysis = NewAnalysis(QStringLiteral("Checks"));
    // Only the month and the day are varied; every date uses the year 2001.
    const auto day = [](int month, int d) { return static_cast<KroDateTime>(KroEncodeDate(2001, month, d)); };

    analysis->Set(&KroAnalysisSettings::UseTwoSeasons, true);
    analysis->Set(&KroAnalysisSettings::Season1StartDay, day(10, 1));
    analysis->Set(&KroAnalysisSettings::Season1EndDay, day(3, 31));
    EXPECT_TRUE(analysis->IsValid()); // starts on the water year's first day
    // A first season starting on 1 September is invalid, whereas one from 1 October to 31 March
    // passed.
    analysis->Set(&KroAnalysisSettings::Season1StartDay, day(9, 1));
    EXPECT_FALSE(analysis->IsValid());
    analysis->Set(&KroAnalysisSettings::UseTwoSeasons, false);

    // A limit from 1 July to 30 November is invalid, and the limit is switched off again so that
    // the next check tests only the years.
    analysis->Set(&KroAnalysisSettings::LimitAnalysis, true);
    analysis->Set(&KroAnalysisSettings::LimitAnalysisStartDay, day(7, 1));
    analysis->Set(&KroAnalysisSettings::LimitAnalysisEndDay, day(11, 30));
    EXPECT_FALSE(analysis->IsValid());
    analysis->Set(&KroAnalysisSettings::LimitAnalysis, false);

    // A second period ending in 2001 runs past the data's last water year, 2000.
    analysis->SetYear(&KroAnalysisYears::TwoPeriodEndYear2, 2001);
    EXPECT_FALSE(analysis->IsValid());
    analysis->Set(&KroAnalysisSettings::AnalysisType, KroSinglePeriodAnalysis);
    EXPECT_TRUE(analysis->IsValid()); // only the single-period years count now
    // The message text is still returned even though IsValid is true again.
    EXPECT_TRUE(analysis->InvalidMessage().startsWith("At least one parameter in the Analysis named Checks is no"));
}

// KroDateTime counts days, so 1.0 / 86400 is one second and adding 1 is one day.
TEST_F(TKroAnalysisTest, StalenessFollowsEditsRunsAndProgramStamps) {
    TKroAnalysis* analysis = NewAnalysis(QStringLiteral("Stale"));
    project->Save();
    EXPECT_TRUE(analysis->NeedsRun()); // never run

    analysis->LastRun = KroNow() + 1.0 / 86400;
    EXPECT_FALSE(analysis->NeedsRun());
    EXPECT_TRUE(analysis->ResultsNeedReading());
    // Even a view time a day later is not current while no results have been read.
    EXPECT_FALSE(analysis->ViewIsCurrent(KroNow() + 1)); // no results yet

    // Moving the stored engine time by a day, which stands for another engine build, makes the
    // analysis stale, and the time is put back before the next check.
    analysis->KrocalcEXEDatetime += 1; // another engine build
    EXPECT_TRUE(analysis->NeedsRun());
    analysis->KrocalcEXEDatetime -= 1;

    // An edit one second after the run makes the analysis stale again.
    analysis->LastEdited = analysis->LastRun + 1.0 / 86400;
    EXPECT_TRUE(analysis->NeedsRun());
}

TEST_F(TKroAnalysisTest, CopyIsNewModifiedAndNeverRun) {
    TKroAnalysis* source = NewAnalysis(QStringLiteral("Source"));
    source->Set(&KroAnalysisSettings::DivideBy, 2.0);
    source->SetPostExcludedYears(QStringLiteral("1990"));
    source->LastRun = KroNow();
    project->Save();

    // The name check ignores case, so SOURCE clashes with Source, and a name of only blanks counts
    // as no name.
    EXPECT_EQ(project->ValidateNewAnalysisName(QStringLiteral("SOURCE")),
              "The Analysis Name is already used in this Project.  Please give the Analysis a unique Name");
    EXPECT_EQ(project->ValidateNewAnalysisName(QStringLiteral(" ")), "Please give the Analysis a Name");
    // The source is looked up without regard to case; the copy keeps the settings, years and
    // excluded years, but has never run and is new, which marks the project as modified.
    TKroAnalysis* copy = project->CopyAnalysis(QStringLiteral("source"), QStringLiteral("Copy"));
    EXPECT_EQ(copy->Settings(), source->Settings());
    EXPECT_EQ(copy->Years(), source->Years());
    EXPECT_EQ(copy->PostExcludedYears(), "1990");
    EXPECT_EQ(copy->LastRun, 0);
    EXPECT_TRUE(copy->IsNew());
    EXPECT_TRUE(project->IsModified());
    project->Save();
    // A reload after saving shows the copied DivideBy reached the disk.
    EXPECT_EQ(Reload(QStringLiteral("Copy"))->Settings().DivideBy, 2.0);
}
