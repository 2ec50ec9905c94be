// The reader plugged into the analyses: a real engine run of a one-file and
// of a two-file project, read through EnsureResults.
#include "../projects/ProjectTestFixture.h"

#include "projects/KroEngineRun.h"
#include "results/KroBook.h"
#include "results/KroResultsReader.h"
#include "results/KroWriteSpreadsheet.h"
#include "results/TKroAnalysisResults.h"

namespace {

class ResultsReaderHook : public ProjectTestFixture {
protected:
    void SetUp() override {
        ProjectTestFixture::SetUp();
        starter.EnginePath = QStringLiteral(KROCALC_PATH);
    }

    TKroAnalysis* NewAnalysis(TKroProject* project, const KroAnalysisYears& years) {
        auto* analysis = new TKroAnalysis(project, QStringLiteral("Read"));
        analysis->SetIsNew(true);
        analysis->SetYears(years);
        project->Save();
        return analysis;
    }

    KroEngineStarter starter;
    KroResultsReader reader{&prompter};
};

TEST_F(ResultsReaderHook, EnsureResultsRunsTheEngineAndReadsEveryFileOfTheAnalysisKind) {
    KroAnalysisYears years;
    years.TwoPeriodBeginYear1 = 1950;
    years.TwoPeriodEndYear1 = 1974;
    years.TwoPeriodImpactYear = 1975;
    years.TwoPeriodBeginYear2 = 1975;
    years.TwoPeriodEndYear2 = 2000;
    TKroAnalysis* analysis = NewAnalysis(MakeProject(QStringLiteral("Hook"), MakeFiftyYearFile()), years);

    ASSERT_EQ(EnsureResults(*analysis, KroNullDate, starter, reader, &prompter), 1);
    const auto* results = analysis->ResultsAs<TKroAnalysisResults>();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->LoadErrors().isEmpty()) << results->LoadErrors().join(u'\n').toStdString();
    EXPECT_TRUE(results->Context().TwoPeriod && !results->Context().Parametric);
    EXPECT_EQ(results->Context().YearCount, 51);
    EXPECT_TRUE(results->ScoAvailable && results->RvaAvailable && results->PctAvailable && results->BawAvailable);
    EXPECT_EQ(results->Ann.Years.size(), 51u);
    EXPECT_EQ(results->Analysis, analysis);
    EXPECT_FALSE(analysis->ResultsNeedReading());
    EXPECT_EQ(EnsureResults(*analysis, KroNow() + 1.0 / 86400, starter, reader, &prompter), 2);

    // A batch fill saves the book in the analysis folder; the next run keeps it.
    KroBook book;
    FillAndSaveResultBook(*results, book);
    const QString saved = QDir(analysis->Path()).filePath(AnalysisResultsBookName);
    ASSERT_TRUE(QFile::exists(saved));
    analysis->LastEdited = KroNow() + 1.0 / 86400;
    ASSERT_EQ(EnsureResults(*analysis, KroNullDate, starter, reader, &prompter), 1);
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_NE(analysis->ResultsAs<TKroAnalysisResults>(), nullptr);
    analysis->FreeResults();
    EXPECT_EQ(analysis->Results(), nullptr);
}

TEST_F(ResultsReaderHook, TwoFileProjectShowsBothFilesInTheirOwnYears) {
    TKroHydroDataFile* upper = MakeDataFile(QStringLiteral("Upper"), QDate(1969, 10, 1), QDate(1979, 9, 30));
    TKroHydroDataFile* lower = MakeDataFile(QStringLiteral("Lower"), QDate(2004, 10, 1), QDate(2012, 9, 30));
    KroAnalysisYears years;
    years.TwoHDFPreImpactBeginYear = 1970;
    years.TwoHDFPreImpactEndYear = 1979;
    years.TwoHDFPostImpactBeginYear = 2005;
    years.TwoHDFPostImpactEndYear = 2012;
    TKroAnalysis* analysis = NewAnalysis(MakeProject(QStringLiteral("Two files"), upper, lower), years);

    const KroResultsLoadContext context = ResultsLoadContextOf(*analysis);
    EXPECT_TRUE(context.IsTwoFileProject);
    EXPECT_EQ(context.PreFileName, QStringLiteral("Upper"));
    EXPECT_EQ(context.PostFileName, QStringLiteral("Lower"));
    EXPECT_EQ(context.ShiftedPostBeginYear, 2405);
    EXPECT_EQ(context.YearCount, 18);

    ASSERT_EQ(EnsureResults(*analysis, KroNullDate, starter, reader, &prompter), 1);
    const auto* results = analysis->ResultsAs<TKroAnalysisResults>();
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(results->LoadErrors().isEmpty()) << results->LoadErrors().join(u'\n').toStdString();
    ASSERT_EQ(results->Ann.Years.size(), 18u);
    EXPECT_TRUE(results->Ann.Years[9].InPreFile);
    EXPECT_EQ(results->Ann.Years[10].Label, QStringLiteral("2405"));
    EXPECT_FALSE(results->Ann.Years[10].InPreFile);
    EXPECT_TRUE(results->Rva.PostPeriodText.endsWith(QStringLiteral("2005-2012")))
        << results->Rva.PostPeriodText.toStdString();
    EXPECT_TRUE(results->Baw.Pre.Caption.endsWith(QStringLiteral(": Upper")));

    KroBook book;
    results->WriteSpreadsheet(book);
    const KroSheet& ann = *book.Sheet(QStringLiteral("ann"));
    EXPECT_EQ(ann.Cell(15, 1).Number, 1979.0);
    EXPECT_EQ(ann.ColumnCount(16), 0);
    EXPECT_EQ(ann.Cell(17, 1).Number, 2005.0);
}

} // namespace
