/*
 * These tests cover the loading of analysis result records from fixture report folders; in each,
 * FixtureContext derives the analysis kind from the folder name. A parameterized test loads each
 * of the four fixtures and checks the availability flags, the absence of prompter messages and
 * every value against the raw lines. The ChangedReport fixture copies a fixture to a temporary
 * folder and edits one report through RawLines and WriteRawLines before loading. Those cases show
 * how a stale, short or malformed file is handled in messages, flags and empty records. The
 * remaining tests check two-file captions, season group names and the mapping of flow-duration
 * lines to series.
 */
#include <gtest/gtest.h>

#include "../support/ScriptedPrompter.h"
#include "ResultsTestSupport.h"
#include "results/TKroAnalysisResults.h"

using namespace results_test;

namespace {

// One fixture name with the expected availability of its RVA/box-and-whisker, regression and
// percentile files; the other files are expected in every fixture.
struct KindCase {
    const char* fixture;
    bool rvaAndBaw;
    bool lsq;
    bool pct;
};

class LoadsEveryAnalysisKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(LoadsEveryAnalysisKind, WithTheRightFlagsNoMessagesAndTheValuesOfTheFiles) {
    const KindCase& kind = GetParam();
    const QString name = QLatin1String(kind.fixture);
    ScriptedPrompter prompter;
    const TKroAnalysisResults results(FixtureFolder(name), FixtureContext(name), &prompter);
    EXPECT_TRUE(prompter.MessageTexts().isEmpty()) << prompter.MessageTexts().join(u'\n').toStdString();
    EXPECT_TRUE(results.ScoAvailable && results.AnnAvailable && results.EfcDailyAvailable && results.FdcAvailable &&
                results.MsgAvailable);
    EXPECT_EQ(results.RvaAvailable, kind.rvaAndBaw);
    EXPECT_EQ(results.BawAvailable, kind.rvaAndBaw);
    EXPECT_EQ(results.LsqAvailable, kind.lsq);
    EXPECT_EQ(results.PctAvailable, kind.pct);
    EXPECT_TRUE(results.LoadedAt.isValid());
    ExpectRecordsMatchReportFiles(results, FixtureFolder(name));
}

// The flags follow the context rules: names starting with "two" are two-period and have RVA/BAW,
// one-period names have regressions, and non-parametric names have percentiles.
INSTANTIATE_TEST_SUITE_P(Fixtures, LoadsEveryAnalysisKind,
                         ::testing::Values(KindCase{"two-period-nonparametric", true, false, true},
                                           KindCase{"one-period-parametric", false, true, false},
                                           KindCase{"one-period-nonparametric", false, true, true},
                                           KindCase{"two-file-parametric", true, false, false}));

// A copy of a fixture whose report file is changed before loading.
class ChangedReport : public ::testing::Test {
protected:
    // Must come first: it fills folder_ with the fixture's files, and name_ later selects the load
    // context.
    void Use(const char* fixture) {
        name_ = QLatin1String(fixture);
        CopyFixture(name_, folder_.path());
    }
    QString Path(const char* file) const { return QDir(folder_.path()).filePath(QLatin1String(file)); }
    // Loads from the edited copy, sending any message to prompter_.
    TKroAnalysisResults Load() { return TKroAnalysisResults(folder_.path(), FixtureContext(name_), &prompter_); }

    QTemporaryDir folder_;
    QString name_;
    ScriptedPrompter prompter_;
};

// The context is one-period, so the copied RVA file is left unread. Its record stays empty, with
// no message.
TEST_F(ChangedReport, AStaleRvaFileOfAnEarlierTwoPeriodRunIsNotReadByAOnePeriodAnalysis) {
    Use("one-period-parametric");
    QFile::copy(FixtureFolder(QStringLiteral("two-period-nonparametric")) + QStringLiteral("/output.rva"),
                Path("output.rva"));
    const TKroAnalysisResults results = Load();
    EXPECT_TRUE(prompter_.MessageTexts().isEmpty());
    EXPECT_TRUE(results.Rva.Groups[0].Items[0].Name.isEmpty());
    EXPECT_TRUE(results.Rva.Header.Title.isEmpty());
}

TEST_F(ChangedReport, ARvaFileOfNineteenLinesLoadsAsAnEmptyRecordWithoutMessage) {
    Use("two-period-nonparametric");
    // Keeps only the first 19 lines. The file still counts as available, but its header stays
    // empty.
    WriteRawLines(Path("output.rva"), RawLines(Path("output.rva")).mid(0, 19));
    const TKroAnalysisResults results = Load();
    EXPECT_TRUE(prompter_.MessageTexts().isEmpty());
    EXPECT_TRUE(results.RvaAvailable);
    EXPECT_TRUE(results.Rva.Header.Title.isEmpty());
}

TEST_F(ChangedReport, TheColwellWarningLineMovesTheFloodValuesOneLineDown) {
    Use("two-period-nonparametric");
    QStringList lines = RawLines(Path("output.sco"));
    const qsizetype constancy = lines.indexOf(lines.filter(QStringLiteral("Constancy/predictability")).first());
    const QString warning =
        QStringLiteral("WARNING: Some of the Colwell parameters are based on fewer than twenty years of data.");
    // The warning goes right after the constancy row. The expected flood values are those of the
    // fixture, so reading them still succeeds only if the loader shifts one line down.
    lines.insert(constancy + 1, warning);
    WriteRawLines(Path("output.sco"), lines);
    const TKroAnalysisResults results = Load();
    EXPECT_TRUE(prompter_.MessageTexts().isEmpty());
    EXPECT_EQ(results.Sco.PreSummary.Warning, warning);
    EXPECT_DOUBLE_EQ(results.Sco.PreSummary.FloodsIn60DayPeriod, 12.5);
    EXPECT_DOUBLE_EQ(results.Sco.PostSummary.FloodsIn60DayPeriod, 20.0);
    EXPECT_DOUBLE_EQ(results.Sco.PreSummary.FloodFreeSeason, 45.0);
    EXPECT_DOUBLE_EQ(results.Sco.PostSummary.FloodFreeSeason, 38.0);
}

TEST_F(ChangedReport, AScorecardRowWithSevenNumbersFailsOnlyTheScorecardWithOneMessage) {
    Use("two-period-nonparametric");
    QStringList lines = RawLines(Path("output.sco"));
    const qsizetype row = lines.indexOf(lines.filter(QStringLiteral("1-day minimum")).first());
    // The first 20 columns are the label, so 20+7*15 = 125 columns keep exactly seven number
    // fields.
    lines[row] = lines[row].left(20 + 7 * 15);
    WriteRawLines(Path("output.sco"), lines);
    const TKroAnalysisResults results = Load();
    ASSERT_EQ(prompter_.messages.size(), 1u);
    EXPECT_EQ(prompter_.messages[0].kind, KroMessageKind::Error);
    EXPECT_TRUE(prompter_.messages[0].text.startsWith(QStringLiteral("Error reading output.sco: ")));
    EXPECT_TRUE(prompter_.messages[0].text.endsWith(lines[row]));
    EXPECT_FALSE(results.ScoAvailable);
    EXPECT_TRUE(results.RvaAvailable && results.PctAvailable && results.AnnAvailable && results.BawAvailable &&
                results.FdcAvailable && results.MsgAvailable && results.EfcDailyAvailable);
    // A named RVA item shows the other files were still read after the scorecard failed.
    EXPECT_FALSE(results.Rva.Groups[1].Items[0].Name.isEmpty());
}

TEST_F(ChangedReport, AMissingGroupMarkerAndAnUnreadableNumberEachFailTheirFileWithThePrefix) {
    Use("two-period-nonparametric");
    QStringList rva = RawLines(Path("output.rva"));
    // Without the "#", the marker search for group 2 fails.
    rva.replaceInStrings(QStringLiteral("Parameter Group #2"), QStringLiteral("Parameter Group 2"));
    WriteRawLines(Path("output.rva"), rva);
    QStringList ann = RawLines(Path("output.ann"));
    ann[6].replace(12, 15, QStringLiteral("***************"));
    WriteRawLines(Path("output.ann"), ann);
    const TKroAnalysisResults results = Load();
    // The annual message precedes the RVA one, so the annual file is read earlier.
    EXPECT_EQ(prompter_.MessageTexts(),
              (QStringList{QStringLiteral("Error reading output.ann: line 7: '***************' is not a "
                                          "valid floating point value (the value did not fit its field)"),
                           QStringLiteral("Error reading output.rva: Couldnt find Parameter Group #2")}));
    EXPECT_FALSE(results.AnnAvailable);
    EXPECT_FALSE(results.RvaAvailable);
    EXPECT_TRUE(results.EfcDaily.Days.empty()); // read only after the annual file
}

// No prompter is passed, so problems are read from LoadErrors instead.
TEST(TwoFileProject, MessagesAndPostImpactCaptionsShowTheRealYearsAndFileNames) {
    const QString name = QStringLiteral("two-file-parametric");
    const TKroAnalysisResults results(FixtureFolder(name), FixtureContext(name));
    ASSERT_TRUE(results.LoadErrors().isEmpty()) << results.LoadErrors().join(u'\n').toStdString();
    EXPECT_EQ(results.Messages.value(2),
              QStringLiteral("A high pulse has been truncated by missing year 1991 (Upper gauge)"));
    EXPECT_EQ(results.Messages.value(3),
              QStringLiteral("7 daily values have been interpolated in year 2006 (Lower gauge)"));
    EXPECT_EQ(results.Messages.value(4), RawLines(FixtureFolder(name) + QStringLiteral("/output.msg")).value(4));
    // The context holds the shifted post years 2405–2406, yet captions and messages show 2005–2006
    // and the file names.
    EXPECT_EQ(results.Rva.PostPeriodText, QStringLiteral("Post-impact period: 2005-2006"));
    EXPECT_EQ(results.Sco.PostSummary.Caption, QStringLiteral("Post-impact period: 2005-2006 (  2 years)"));
    EXPECT_EQ(results.Sco.PreSummary.Caption, QStringLiteral("Pre-impact period: 1990-1991 (  2 years)"));
    EXPECT_EQ(results.Baw.Post.Caption, QStringLiteral("Post-Impact Distribution: Lower gauge"));
    const std::vector<bool> inPreFile{results.Ann.Years[0].InPreFile, results.Ann.Years[1].InPreFile,
                                      results.Ann.Years[2].InPreFile, results.Ann.Years[3].InPreFile};
    EXPECT_EQ(inPreFile, (std::vector<bool>{true, true, false, false}));
    // Day 365 is the last day of the first year, read from the pre file; day 732 begins the third
    // year, read from the post file.
    EXPECT_TRUE(results.EfcDaily.Days[365].InPreFile);
    EXPECT_FALSE(results.EfcDaily.Days[366 * 2].InPreFile);
}

TEST(OneSeasonScorecard, NamesItsSeasonGroupEfcParametersAndAnnualRowsLeaveTheSecondSeasonEmpty) {
    const QString name = QStringLiteral("two-period-nonparametric");
    const TKroAnalysisResults results(FixtureFolder(name), FixtureContext(name));
    EXPECT_EQ(results.Sco.EfcSeason1.GroupName, QStringLiteral("EFC Parameters"));
    EXPECT_EQ(results.Sco.EfcLowFlows.GroupName, QStringLiteral("EFC Low flows"));
    // With one season, the second-season values of an annual row stay zero; the two-season fixture
    // fills them.
    EXPECT_EQ(results.Ann.Years[0].EfcSeason2[0], 0.0);
    const QString two = QStringLiteral("one-period-parametric");
    const TKroAnalysisResults twoSeasons(FixtureFolder(two), FixtureContext(two));
    EXPECT_EQ(twoSeasons.Sco.EfcSeason2.GroupName, QStringLiteral("EFC Second Season Parameters"));
    EXPECT_NE(twoSeasons.Ann.Years[0].EfcSeason2[21], 0.0);
}

} // namespace

TEST(FlowDurationFile, DataLinesFeedTheSeriesOfTheirHeadingsAndShortLinesTheAnnualSeriesOfBothPeriods) {
    const QString name = QStringLiteral("two-period-nonparametric");
    const TKroAnalysisResults results(FixtureFolder(name), FixtureContext(name));
    const TsFDC& fdc = results.Fdc;
    // 40 data lines; the first 6 carry every month, the later ones four words.
    EXPECT_EQ(fdc.Series[0].size(), 40u);
    // Series 0 and 13 are the annual series of the pre- and post-impact periods; each of a
    // period's months follows at an offset of 13.
    EXPECT_EQ(fdc.Series[13].size(), 40u);
    EXPECT_EQ(fdc.Series[10].size(), 6u); // October, first period
    EXPECT_DOUBLE_EQ(fdc.Series[10][0].Value, 101.0); // first monthly column
    EXPECT_DOUBLE_EQ(fdc.Series[1][0].Value, 131.0); // January is the fourth month column
    EXPECT_DOUBLE_EQ(fdc.Series[13 + 10][0].Value, 201.0); // October, post-impact
    EXPECT_DOUBLE_EQ(fdc.Series[0][39].Value, 125.0); // 5000 / 40 from a four-word line
    EXPECT_EQ(fdc.Series[13][36].Value, 999999.0); // the shorter post-impact series
    // Pair 1, whose value sits in column 2, feeds series 10.
    EXPECT_EQ(fdc.ColumnMap[2], 2 * 10); // the October heading feeds series 10
}
