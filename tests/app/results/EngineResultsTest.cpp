// The engine's own report files of a real record, for every analysis kind,
// load without a message and hold the values of the files.
#include <gtest/gtest.h>

#include "../support/ScriptedPrompter.h"
#include "EngineRunSupport.h"
#include "ResultsTestSupport.h"
#include "results/KroBook.h"
#include "results/KroWriteSpreadsheet.h"

using namespace results_test;

namespace {

// The name becomes the test's parameter name through the lambda at the end of the instantiation.
struct EngineCase {
    const char* name;
    EngineAnalysis analysis;
};

class EngineReports : public ::testing::TestWithParam<EngineCase> {};

TEST_P(EngineReports, LoadWithTheRightFlagsWithoutMessagesAndHoldTheFileValues) {
    // Being static, the record is read once and shared by every parameter case.
    static const std::vector<DatedFlow> record = ReadNeuseRecord();
    ASSERT_FALSE(record.empty());
    const EngineAnalysis& analysis = GetParam().analysis;
    QTemporaryDir folder;
    ASSERT_TRUE(RunEngine(folder.path(), record, analysis));

    KroResultsLoadContext context;
    context.TwoPeriod = analysis.TwoPeriod;
    context.Parametric = analysis.Parametric;
    context.TwoSeasons = analysis.TwoSeasons;
    // The year count includes both ends: 1960 to 2004 gives 45 years, and 1960 to 1990 gives 31.
    context.YearCount = analysis.LastYear - analysis.FirstYear + 1;
    ScriptedPrompter prompter;
    const TKroAnalysisResults results(folder.path(), context, &prompter);
    EXPECT_TRUE(prompter.MessageTexts().isEmpty()) << prompter.MessageTexts().join(u'\n').toStdString();
    EXPECT_TRUE(results.ScoAvailable && results.AnnAvailable && results.EfcDailyAvailable && results.FdcAvailable &&
                results.MsgAvailable);
    // The RVA and BAW files are expected only for two-period runs and LSQ only for one-period
    // runs. PCT is expected only for non-parametric runs.
    EXPECT_EQ(results.RvaAvailable, analysis.TwoPeriod);
    EXPECT_EQ(results.BawAvailable, analysis.TwoPeriod);
    EXPECT_EQ(results.LsqAvailable, !analysis.TwoPeriod);
    EXPECT_EQ(results.PctAvailable, !analysis.Parametric);
    ASSERT_EQ(static_cast<int>(results.Ann.Years.size()), context.YearCount);
    EXPECT_EQ(results.Ann.Years[0].Label, QString::number(analysis.FirstYear));
    EXPECT_FALSE(results.Sco.Groups[0].Items[0].Name.isEmpty());
    ExpectRecordsMatchReportFiles(results, folder.path());

    KroBook book;
    results.WriteSpreadsheet(book);
    // The ann sheet has five rows besides one row per year, for example 5 + 45 = 50 rows in the
    // two-period cases.
    EXPECT_EQ(book.Sheet(QStringLiteral("ann"))->RowCount(), 5 + context.YearCount);
}

// Flows of millions (a big river, or flows in litres per second) fill the
// flow duration file's 11-column fields, so that two values touch.
TEST(EngineReportsOfBigFlows, FlowDurationValuesThatFillTheirFieldsAreReadExactly) {
    std::vector<DatedFlow> record = ReadNeuseRecord();
    ASSERT_FALSE(record.empty());
    for (DatedFlow& day : record) day.Flow *= 400; // at most 9 000 000: still within the field
    // A one-period, non-parametric run over 1960 to 1990, with 0 in the field the two-period cases
    // fill with 1984.
    const EngineAnalysis analysis{false, false, false, 1960, 0, 1990};
    QTemporaryDir folder;
    ASSERT_TRUE(RunEngine(folder.path(), record, analysis));

    const QStringList lines = RawLines(QDir(folder.path()).filePath(QStringLiteral("output.fdc")));
    int millions = 0;
    int touching = 0;
    // The first 11 lines are skipped. Each later line is read as 11-character fields that start
    // every 22 characters.
    for (qsizetype i = 11; i < lines.size(); ++i) {
        for (qsizetype p = 0; 22 * p < lines[i].size(); ++p) {
            const QString value = lines[i].mid(22 * p, 11);
            millions += value.trimmed().toDouble() >= 1e6;
            // A field after the first that does not start with a blank runs straight on from the
            // text before it, so the two values touch.
            touching += p > 0 && !value.startsWith(u' ');
        }
    }
    EXPECT_GT(millions, 1000);
    EXPECT_GT(touching, 100);

    KroResultsLoadContext context;
    context.YearCount = analysis.LastYear - analysis.FirstYear + 1;
    ScriptedPrompter prompter;
    const TKroAnalysisResults results(folder.path(), context, &prompter);
    EXPECT_TRUE(prompter.MessageTexts().isEmpty()) << prompter.MessageTexts().join(u'\n').toStdString();
    ASSERT_TRUE(results.FdcAvailable);
    EXPECT_GE(results.Fdc.Series[0].front().Value, 1e6);
    ExpectRecordsMatchReportFiles(results, folder.path());
}

// The four cases cover every mix of one or two periods and parametric or non-parametric, with the
// third flag set in two of them.
INSTANTIATE_TEST_SUITE_P(NeuseRiver, EngineReports,
                         ::testing::Values(EngineCase{"TwoPeriodNonParametric", {true, false, false, 1960, 1984, 2004}},
                                           EngineCase{"TwoPeriodParametric", {true, true, true, 1960, 1984, 2004}},
                                           EngineCase{"OnePeriodNonParametric", {false, false, true, 1960, 0, 1990}},
                                           EngineCase{"OnePeriodParametric", {false, true, false, 1960, 0, 1990}}),
                         [](const ::testing::TestParamInfo<EngineCase>& info) { return std::string(info.param.name); });

} // namespace
