// Batch templates: the year choices, the year table, the years sheet,
// SafeName, and applying a template to a data file.
#include "ProjectTestFixture.h"

#include "core/TKroIniFile.h"
#include "projects/TKroBatchAnalysis.h"

#include <QFileInfo>

// The cases show how KroChooseBatchYears moves its choices onto years that are in the list. For
// 1950, 1951, 1960 and 1961 the midpoint of 1950 and 1961 is about 1955, which has no data, so the
// middle year becomes 1960. The pre-impact end becomes 1951, the last listed year before it. A
// one-year list gives that year for both.
TEST(KroBatchYears, MiddleAndPreImpactEndStepToYearsThatHaveData) {
    struct Case {
        QList<int> years;
        int middle, preEnd;
    };
    // In the second case every year from 1950 to 1954 is present, so the middle is 1952 and the
    // pre-impact end is 1951. In the two-year case the middle is 1990 and the end stays at 1990,
    // because no listed year comes before it.
    const Case cases[] = {
        {{1950, 1951, 1960, 1961}, 1960, 1951},
        {{1950, 1951, 1952, 1953, 1954}, 1952, 1951},
        {{1990}, 1990, 1990},
        {{1990, 1991}, 1990, 1990},
    };
    for (const Case& c : cases) {
        const KroBatchYearChoice choice = KroChooseBatchYears(c.years);
        // The first year of the case is streamed with a failure, so the report shows which case
        // failed.
        EXPECT_EQ(choice.MiddleYear, c.middle) << c.years.front();
        EXPECT_EQ(choice.PreImpactEndYear, c.preEnd) << c.years.front();
        // The lowest and highest years are the two ends of the list, so each list must be in
        // ascending order.
        EXPECT_EQ(choice.LowestYear, c.years.front());
        EXPECT_EQ(choice.HighestYear, c.years.back());
    }
}

namespace {

class TKroBatchAnalysisTest : public ProjectTestFixture {
protected:
    // Saves the template right away so that its settings file is on disk before the test calls
    // PrepareYears, FillYearsSheet or ApplyToDataFile.
    TKroBatchAnalysis* NewTemplate(const QString& name) {
        auto* batch = new TKroBatchAnalysis(working, name);
        batch->SetIsNew(true);
        batch->SetAnalysisName(name);
        batch->Save();
        return batch;
    }
};

} // namespace

// PrepareYears writes a year-table section named after the data file only when that section is
// missing. A second call must keep any edits made to it by hand.
TEST_F(TKroBatchAnalysisTest, PrepareYearsWritesTheSectionOnce) {
    // Water years 1950, 1951, 1960 and 1961 only.
    auto* file = new TKroHydroDataFile(working->HydroDataDirectory());
    file->SetFileName(QStringLiteral("Patchy.krb"));
    file->OpenTable();
    // Each range runs from October 1 to September 30, so with the standard water year the file
    // holds only water years 1950, 1951, 1960 and 1961, each day with a flow of 5.
    for (const auto& [from, to] :
         {std::pair{QDate(1949, 10, 1), QDate(1951, 9, 30)}, std::pair{QDate(1959, 10, 1), QDate(1961, 9, 30)}})
        for (int day = KroDaysFromQDate(from); day <= KroDaysFromQDate(to); ++day) file->AppendRecord(day, 5);
    file->Save();

    TKroBatchAnalysis* batch = NewTemplate(QStringLiteral("Template"));
    batch->PrepareYears(QStringLiteral("Patchy"));
    TKroIniFile table(batch->YearTableFileName());
    // The keys must come back in this order: the bounds, the count of years present, one YearN key
    // for each present year (four here), then the period bounds.
    EXPECT_EQ(table.ReadSection(QStringLiteral("Patchy")),
              QStringList({"LowestYear", "MiddleYear", "HighestYear", "YearsPresent", "Year0", "Year1", "Year2",
                           "Year3", "BeginPre", "EndPre", "BeginPreImpact", "EndPreImpact", "ImpactYear",
                           "BeginPostImpact", "EndPostImpact"}));
    EXPECT_EQ(table.ReadInteger("Patchy", "MiddleYear", 0), 1960);
    EXPECT_EQ(table.ReadInteger("Patchy", "EndPreImpact", 0), 1951);
    // Year0 through Year3 list the present years in order, so the third one, Year2, is 1960.
    EXPECT_EQ(table.ReadInteger("Patchy", "Year2", 0), 1960);

    // Changes the impact year by hand. The second PrepareYears call must leave this value in place
    // and not reset it to the choice it computed.
    table.WriteInteger("Patchy", "ImpactYear", 1951);
    batch->PrepareYears(QStringLiteral("Patchy")); // the section exists: left alone
    EXPECT_EQ(TKroIniFile(batch->YearTableFileName()).ReadInteger("Patchy", "ImpactYear", 0), 1951);
}

TEST_F(TKroBatchAnalysisTest, YearsSheetRoundTripsThroughTheYearTable) {
    MakeFiftyYearFile(QStringLiteral("Alpha"));
    MakeFiftyYearFile(QStringLiteral("Beta"));
    TKroBatchAnalysis* batch = NewTemplate(QStringLiteral("Sheet"));
    // Only Alpha gets a section, so the sheet must show one filled row and one empty row.
    batch->PrepareYears(QStringLiteral("Alpha")); // Beta has no section yet

    KroYearsSheet sheet;
    batch->FillYearsSheet(sheet);
    EXPECT_EQ(sheet.Cell(0, 0), "HDF Name");
    EXPECT_EQ(sheet.Cell(0, 7), "Per2EndYear");
    EXPECT_EQ(sheet.Cell(2, 0), "Alpha");
    // The fifty-year file has data from October 1949 through water year 2000 (see the water-year
    // test), so the middle year is (1950 + 2000) / 2 = 1975 and the pre-impact period ends the
    // year before, in 1974.
    EXPECT_EQ(sheet.Cell(2, 2), "1975");
    EXPECT_EQ(sheet.Cell(2, 5), "1974"); // end of the pre-impact period
    EXPECT_EQ(sheet.Cell(3, 0), "Beta");
    EXPECT_EQ(sheet.Cell(3, 1), ""); // no year table entry: empty cells

    // Column 6 is written back as ImpactYear. The post-impact period then begins in the same year,
    // 1980, as the next checks expect.
    sheet.SetCell(2, 6, QStringLiteral("1980"));
    batch->ReadYearsSheet(sheet);
    const TKroIniFile table(batch->YearTableFileName());
    EXPECT_EQ(table.ReadInteger("Alpha", "ImpactYear", 0), 1980);
    EXPECT_EQ(table.ReadInteger("Alpha", "BeginPostImpact", 0), 1980);
}

// ApplyToDataFile makes a project named after the data file. That project holds an analysis named
// after the template, which carries the template's settings and the years from the year table.
TEST_F(TKroBatchAnalysisTest, ApplyToDataFileMakesTheProjectAndItsAnalysis) {
    MakeFiftyYearFile(QStringLiteral("Alpha"));
    TKroBatchAnalysis* batch = NewTemplate(QStringLiteral("Apply"));
    batch->Set(&KroAnalysisSettings::DivideBy, 3.0);
    batch->Save();
    batch->PrepareYears(QStringLiteral("Alpha"));
    // The year table is read again after PrepareYears, so the Alpha section it just wrote is
    // visible to ApplyToDataFile.
    batch->ApplyToDataFile(QStringLiteral("Alpha"), TKroIniFile(batch->YearTableFileName()));

    auto* project = new TKroProject(working->ProjectDirectory(), QStringLiteral("Alpha"));
    project->Load();
    TKroAnalysis* analysis = project->FindAnalysis(QStringLiteral("Apply"));
    ASSERT_NE(analysis, nullptr);
    EXPECT_EQ(analysis->Settings().DivideBy, 3.0);
    // The impact year is the middle year, 1975, and the single-period analysis ends at the highest
    // year with data, 2000.
    EXPECT_EQ(analysis->Years().TwoPeriodImpactYear, 1975);
    EXPECT_EQ(analysis->Years().SinglePeriodEndYear, 2000);
    EXPECT_TRUE(analysis->IsValid());

    // The template file reads back with its name and water year.
    auto* reread = new TKroBatchAnalysis(working, QStringLiteral("Apply"));
    reread->Load();
    EXPECT_EQ(reread->AnalysisName(), "Apply");
    EXPECT_EQ(reread->WaterYear(), StandardWaterYear());
    // Only one template has been saved in this working directory, so exactly one must load.
    EXPECT_EQ(KroLoadBatchTemplates(working).size(), 1);
}

TEST_F(TKroBatchAnalysisTest, UnsetDaysAreWrittenAsTheReadableNullDate) {
    TKroBatchAnalysis* batch = NewTemplate(QStringLiteral("Whole year"));
    TKroBatchAnalysis again(working, QStringLiteral("Whole year"));
    again.Load();
    ExpectUnsetDaysWrittenReadably(batch->SettingsFileName(), again.Settings());
}

// The cases show the rules for SafeName. Outer blanks are trimmed and inner blanks become
// underscores. Other characters, such as parentheses, underscores, hyphens and non-ASCII letters
// like Ä and ß, are dropped.
TEST_F(TKroBatchAnalysisTest, SafeNameKeepsLettersDigitsAndBlanks) {
    TKroBatchAnalysis batch(working, QStringLiteral("x"));
    const std::pair<const char*, const char*> cases[] = {
        {"  Low flow (1970s) v2 ", "Low_flow_1970s_v2"}, {"a_b-c", "abc"}, {"Ärger Fluß", "rger_Flu"}};
    for (const auto& [name, safe] : cases) {
        batch.SetAnalysisName(QString::fromUtf8(name));
        EXPECT_EQ(batch.SafeName(), QString::fromUtf8(safe)) << name;
    }
}
