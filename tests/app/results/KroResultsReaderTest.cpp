// The reader plugged into the analyses: a real engine run of a one-file and
// of a two-file project, read through EnsureResults.
#include "../projects/ProjectTestFixture.h"

#include "projects/KroEngineRun.h"
#include "results/KroBook.h"
#include "results/KroResultsReader.h"
#include "results/KroWriteSpreadsheet.h"
#include "results/TKroAnalysisResults.h"

namespace {

// The fixture points the engine starter at the KROCALC_PATH build setting and gives the reader the
// fixture's prompter.
class ResultsReaderHook : public ProjectTestFixture {
protected:
    void SetUp() override {
        ProjectTestFixture::SetUp();
        starter.EnginePath = QStringLiteral(KROCALC_PATH);
    }

    // The project is saved after the new analysis gets its years, so each test starts from a saved
    // project.
    TKroAnalysis* NewAnalysis(TKroProject* project, const KroAnalysisYears& years) {
        auto* analysis = new TKroAnalysis(project, QStringLiteral("Read"));
        analysis->SetIsNew(true);
        analysis->SetYears(years);
        project->Save();
        return analysis;
    }

    // Water years 1950-1974 before the impact, 1975-2000 after it, of a fifty-year record.
    TKroAnalysis* NewTwoPeriodAnalysis(const QString& projectName) {
        KroAnalysisYears years;
        years.TwoPeriodBeginYear1 = 1950;
        years.TwoPeriodEndYear1 = 1974;
        years.TwoPeriodImpactYear = 1975;
        // The post-impact period starts in the impact year, so the two periods cover 1950 to 2000
        // without a gap: 25 + 26 = 51 years, the YearCount the tests expect.
        years.TwoPeriodBeginYear2 = 1975;
        years.TwoPeriodEndYear2 = 2000;
        return NewAnalysis(MakeProject(projectName, MakeFiftyYearFile()), years);
    }

    KroEngineStarter starter;
    KroResultsReader reader{&prompter};
};

TEST_F(ResultsReaderHook, EnsureResultsRunsTheEngineAndReadsEveryFileOfTheAnalysisKind) {
    TKroAnalysis* analysis = NewTwoPeriodAnalysis(QStringLiteral("Hook"));

    // The first call, with KroNullDate, must return 1 and attach results. After it,
    // ResultsNeedReading is false, and a call with a time just past KroNow must return 2.
    ASSERT_EQ(EnsureResults(*analysis, KroNullDate, starter, reader, &prompter), 1);
    const auto* results = analysis->ResultsAs<TKroAnalysisResults>();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->LoadErrors().isEmpty()) << results->LoadErrors().join(u'\n').toStdString();
    EXPECT_TRUE(results->Context().TwoPeriod && !results->Context().Parametric);
    EXPECT_EQ(results->Context().YearCount, 51);
    // All four result kinds must be available, with one annual row per year.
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
    // Moving LastEdited past now makes EnsureResults return 1 again, and the saved book must
    // remain after that run.
    analysis->LastEdited = KroNow() + 1.0 / 86400;
    ASSERT_EQ(EnsureResults(*analysis, KroNullDate, starter, reader, &prompter), 1);
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_NE(analysis->ResultsAs<TKroAnalysisResults>(), nullptr);
    // After FreeResults the analysis holds no results.
    analysis->FreeResults();
    EXPECT_EQ(analysis->Results(), nullptr);
}

// The settings sheet's value of a name in column A.
KroCell SettingsValue(const KroBook& book, const QString& name) {
    // Scans column A of the settings sheet from row 1 and returns column B of the first match. An
    // absent name fails the test and returns an empty cell.
    const KroSheet& settings = *book.Sheet(QStringLiteral("settings"));
    for (int row = 1; row <= settings.RowCount(); ++row)
        if (settings.Cell(row, 1).Text == name) return settings.Cell(row, 2);
    ADD_FAILURE() << "no row " << name.toStdString();
    return {};
}

TEST_F(ResultsReaderHook, TheSameSeedGivesTheSameWorkbookAndTheSheetTellsTheSeedAndTheEngine) {
    TKroAnalysis* analysis = NewTwoPeriodAnalysis(QStringLiteral("Seeded"));
    // Each fill reruns the engine and rereads the results before writing the book, so the two
    // books come from two separate runs with the same seed.
    const auto runAndFill = [&](KroBook& book) {
        analysis->Run(starter);
        analysis->ReloadResults(reader);
        const auto* results = analysis->ResultsAs<TKroAnalysisResults>();
        ASSERT_NE(results, nullptr);
        EXPECT_TRUE(results->LoadErrors().isEmpty()) << results->LoadErrors().join(u'\n').toStdString();
        WriteResultBook(*results, book);
    };

    analysis->Set(&KroAnalysisSettings::RandomSeed, 4242);
    analysis->Project()->Save();
    KroBook first;
    KroBook second;
    runAndFill(first);
    runAndFill(second);
    // Every sheet except settings must match cell by cell in row count, column counts, numbers and
    // texts.
    for (const QString& caption : first.Captions()) {
        if (caption == QLatin1String("settings")) continue; // times of the run and of the reading
        const KroSheet& a = *first.Sheet(caption);
        const KroSheet& b = *second.Sheet(caption);
        ASSERT_EQ(a.RowCount(), b.RowCount()) << caption.toStdString();
        for (int row = 1; row <= a.RowCount(); ++row) {
            ASSERT_EQ(a.ColumnCount(row), b.ColumnCount(row)) << caption.toStdString() << " " << row;
            for (int column = 1; column <= a.ColumnCount(row); ++column) {
                EXPECT_EQ(a.Cell(row, column).Number, b.Cell(row, column).Number) << caption.toStdString() << row;
                EXPECT_EQ(a.Cell(row, column).Text, b.Cell(row, column).Text) << caption.toStdString() << row;
            }
        }
    }
    // The settings sheet must report the seed that was set and the engine name with KRO_VERSION.
    EXPECT_EQ(SettingsValue(second, QStringLiteral("Random seed")).Number, 4242.0);
    EXPECT_EQ(SettingsValue(second, QStringLiteral("Engine")).Text, QStringLiteral("krocalc " KRO_VERSION));
    // The engine was given 999999 for these; the sheet shows it.
    EXPECT_EQ(SettingsValue(second, QStringLiteral("MissingFlowValue")).Number, 999999.0);
    EXPECT_EQ(SettingsValue(second, QStringLiteral("DataNormalizationFactor2")).Number, 999999.0);
    EXPECT_EQ(SettingsValue(second, QStringLiteral("Season2EndDay")).Text, QStringLiteral("0/0/0000")); // no date

    // Without a seed of its own every run draws one and keeps it with its results.
    analysis->Set(&KroAnalysisSettings::RandomSeed, 0);
    analysis->Project()->Save();
    KroBook drawn;
    runAndFill(drawn);
    // With seed 0 the run draws its own seed, which must be at least 1.
    const double seed = SettingsValue(drawn, QStringLiteral("Random seed")).Number;
    EXPECT_GE(seed, 1.0);
    QFile graph(QDir(analysis->Path()).filePath(QStringLiteral("graph.par")));
    ASSERT_TRUE(graph.open(QIODevice::ReadOnly));
    // The drawn seed is written in graph.par with no decimals, between CRLF line ends.
    EXPECT_TRUE(graph.readAll().contains("\r\nRandomSeed=" + QByteArray::number(seed, 'f', 0) + "\r\n"));
}

TEST_F(ResultsReaderHook, TwoFileProjectShowsBothFilesInTheirOwnYears) {
    TKroHydroDataFile* upper = MakeDataFile(QStringLiteral("Upper"), QDate(1969, 10, 1), QDate(1979, 9, 30));
    TKroHydroDataFile* lower = MakeDataFile(QStringLiteral("Lower"), QDate(2004, 10, 1), QDate(2012, 9, 30));
    KroAnalysisYears years;
    years.TwoHDFPreImpactBeginYear = 1970;
    years.TwoHDFPreImpactEndYear = 1979;
    years.TwoHDFPostImpactBeginYear = 2005;
    years.TwoHDFPostImpactEndYear = 2012;
    // The pre file has data from October 1969 to September 1979 and the post file from October
    // 2004 to September 2012.
    TKroAnalysis* analysis = NewAnalysis(MakeProject(QStringLiteral("Two files"), upper, lower), years);

    const KroResultsLoadContext context = ResultsLoadContextOf(*analysis);
    EXPECT_TRUE(context.IsTwoFileProject);
    EXPECT_EQ(context.PreFileName, QStringLiteral("Upper"));
    EXPECT_EQ(context.PostFileName, QStringLiteral("Lower"));
    // 10 pre years from 1970 to 1979 plus 8 post years from 2005 to 2012 give 18, and the post
    // years begin at 2405, 400 years after 2005.
    EXPECT_EQ(context.ShiftedPostBeginYear, 2405);
    EXPECT_EQ(context.YearCount, 18);

    ASSERT_EQ(EnsureResults(*analysis, KroNullDate, starter, reader, &prompter), 1);
    const auto* results = analysis->ResultsAs<TKroAnalysisResults>();
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(results->LoadErrors().isEmpty()) << results->LoadErrors().join(u'\n').toStdString();
    ASSERT_EQ(results->Ann.Years.size(), 18u);
    // Index 9 is 1979, the last year in the pre file; index 10 is the first post year and is
    // labelled 2405, while Rva's period text still ends in the real years 2005-2012.
    EXPECT_TRUE(results->Ann.Years[9].InPreFile);
    EXPECT_EQ(results->Ann.Years[10].Label, QStringLiteral("2405"));
    EXPECT_FALSE(results->Ann.Years[10].InPreFile);
    EXPECT_TRUE(results->Rva.PostPeriodText.endsWith(QStringLiteral("2005-2012")))
        << results->Rva.PostPeriodText.toStdString();
    EXPECT_TRUE(results->Baw.Pre.Caption.endsWith(QStringLiteral(": Upper")));

    KroBook book;
    results->WriteSpreadsheet(book);
    const KroSheet& ann = *book.Sheet(QStringLiteral("ann"));
    // In the ann sheet row 15 holds 1979, row 16 stays empty between the two files, and row 17
    // begins the post file with the real year 2005.
    EXPECT_EQ(ann.Cell(15, 1).Number, 1979.0);
    EXPECT_EQ(ann.ColumnCount(16), 0);
    EXPECT_EQ(ann.Cell(17, 1).Number, 2005.0);
}

} // namespace
