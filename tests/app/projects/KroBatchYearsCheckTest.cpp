// The years table of a batch template: every rule of the sheet check, the
// sheet as comma-separated text, and confirming the table.
#include "ProjectTestFixture.h"

#include "core/KroErrors.h"
#include "core/TKroIniFile.h"
#include "projects/KroBatchYearsCheck.h"
#include "projects/KroYearsSheetCsv.h"
#include "projects/TKroBatchAnalysis.h"

namespace {

// The fixture builds batch templates in the project fixture's working directory. Only the last
// test makes data files; the others take their data years from the table written here.
class KroBatchYearsCheckTest : public ProjectTestFixture {
protected:
    // Creates and saves a template named Check. Type 0 is a single period, where only columns E
    // and F are checked, and type 1 is two periods.
    TKroBatchAnalysis* NewTemplate(int analysisType) {
        auto* batch = new TKroBatchAnalysis(working, QStringLiteral("Check"));
        batch->SetIsNew(true);
        batch->SetAnalysisName(QStringLiteral("Check"));
        batch->Set(&KroAnalysisSettings::AnalysisType, analysisType);
        batch->Save();
        return batch;
    }

    // Year table sections as PrepareYears writes them: Alpha has data in
    // 1990..2000 except 1995, Beta in 1980..1985.
    static void WriteYearTable(const TKroBatchAnalysis& batch) {
        // Each section stores LowestYear, HighestYear, YearsPresent and one YearN key per present
        // year, with N counting from 0. Alpha's list skips 1995, leaving 10 years from 1990 to
        // 2000.
        TKroIniFile table(batch.YearTableFileName());
        const auto section = [&](const QString& name, QList<int> years) {
            table.WriteInteger(name, "LowestYear", years.front());
            table.WriteInteger(name, "HighestYear", years.back());
            table.WriteInteger(name, "YearsPresent", static_cast<int>(years.size()));
            for (int i = 0; i < years.size(); ++i) table.WriteInteger(name, "Year" + QString::number(i), years[i]);
        };
        section("Alpha", {1990, 1991, 1992, 1993, 1994, 1996, 1997, 1998, 1999, 2000});
        section("Beta", {1980, 1981, 1982, 1983, 1984, 1985});
    }

    // The message of the check, or empty when the sheet passes.
    static QString CheckMessage(const TKroBatchAnalysis& batch, const KroYearsSheet& sheet) {
        // Returns the exception text so the whole case table can compare messages, or an empty
        // string when the sheet passes.
        try {
            KroCheckYearsSheet(batch, sheet);
        } catch (const EKroBusinessRuleMessage& error) {
            return error.Text();
        }
        return {};
    }

    // cells[0] goes to column A and cells[1..] to column E onward, at index 3 + i, leaving B to D
    // empty.
    static void SetRow(KroYearsSheet& sheet, int row, const QStringList& cells) {
        sheet.SetCell(row, 0, cells[0]);
        for (int i = 1; i < cells.size(); ++i) sheet.SetCell(row, 3 + i, cells[i]);
    }
};

} // namespace

TEST_F(KroBatchYearsCheckTest, EveryRuleFailsWithItsMessageAndNamesTheFile) {
    struct Case {
        int analysisType;
        QStringList row; // name, then columns E to H
        const char* message;
    };
    const char* const ok = "";
    // The cases cover ascending order, whole numbers (no sign, letters, blanks or inner spaces), a
    // known data file, the lowest and highest years, then years present. Surrounding spaces are
    // trimmed, and a pre-period end equal to the post-period begin counts as ascending.
    const Case cases[] = {
        {1, {"Alpha", "1990", "1993", "1996", "2000"}, ok},
        {1, {" Alpha ", " 1990", "1994 ", "1994", "2000"}, ok}, // trimmed; post begins where pre ends
        {1, {"Alpha", "1990", "1994", "1993", "2000"}, "Years are not ascending for HDF: Alpha"},
        {1, {"Alpha", "1991", "1990", "1996", "2000"}, "Years are not ascending for HDF: Alpha"},
        {1, {"Alpha", "1990", "1993", "2000", "1996"}, "Years are not ascending for HDF: Alpha"},
        {1, {"Alpha", "199O", "1993", "1996", "2000"}, "Years are not all whole numbers for HDF: Alpha"},
        {1, {"Alpha", "1990", "1993", "1996", "2000a"}, "Years are not all whole numbers for HDF: Alpha"},
        {1, {"Alpha", "-1990", "1993", "1996", "2000"}, "Years are not all whole numbers for HDF: Alpha"},
        {1, {"Alpha", "", "1993", "1996", "2000"}, "Years are not all whole numbers for HDF: Alpha"},
        {1, {"Alpha", "1990", "19 93", "1996", "2000"}, "Years are not all whole numbers for HDF: Alpha"},
        {1, {"Gamma", "1990", "1993", "1996", "2000"}, "Hydro Data File does not exist in working directory: Gamma"},
        {1, {"Alpha", "1989", "1993", "1996", "2000"}, "A year is lower than the lowest year in HDF: Alpha"},
        {1, {"Alpha", "1990", "1993", "1996", "2001"}, "A year is higher than the highest year in HDF: Alpha"},
        {1, {"Alpha", "1990", "1995", "1996", "2000"}, "Year 1995 is not present in HDF: Alpha"},
        {1, {"Alpha", "1990", "1993", "1995", "2000"}, "Year 1995 is not present in HDF: Alpha"},
        // One period: only E and F count.
        {0, {"Alpha", "1990", "2000", "x", "1"}, ok},
        {0, {"Alpha", "2000", "1990", "", ""}, "Years are not ascending for HDF: Alpha"},
        {0, {"Alpha", "1990", "1995", "", ""}, "Year 1995 is not present in HDF: Alpha"},
        {0, {"Alpha", "1990", "20x0", "", ""}, "Years are not all whole numbers for HDF: Alpha"},
    };
    // One template serves every case, with only its analysis type changed between them.
    TKroBatchAnalysis* single = NewTemplate(0);
    WriteYearTable(*single);
    for (const Case& c : cases) {
        single->Set(&KroAnalysisSettings::AnalysisType, c.analysisType);
        KroYearsSheet sheet;
        // No data files exist, so FillYearsSheet writes just the header, and the two rows set next
        // make up the whole table.
        single->FillYearsSheet(sheet); // header only: no data files
        // A passing Beta row comes first, so each failure must be found in the second data row and
        // named after that row's file.
        SetRow(sheet, KroYearsSheetFirstDataRow, {"Beta", "1980", "1982", "1982", "1985"}); // a good row first
        SetRow(sheet, KroYearsSheetFirstDataRow + 1, c.row);
        EXPECT_EQ(CheckMessage(*single, sheet), QLatin1String(c.message)) << c.row.join(',').toStdString();
    }
}

TEST_F(KroBatchYearsCheckTest, RowsEndAtTheFirstEmptyName) {
    TKroBatchAnalysis* batch = NewTemplate(1);
    WriteYearTable(*batch);
    KroYearsSheet sheet;
    SetRow(sheet, KroYearsSheetFirstDataRow, {"Alpha", "1990", "1993", "1996", "2000"});
    // A name of only spaces counts as empty and ends the rows, so the Gamma row after it is never
    // checked, though it would fail.
    SetRow(sheet, KroYearsSheetFirstDataRow + 1, {"  ", "", "", "", ""});
    SetRow(sheet, KroYearsSheetFirstDataRow + 2, {"Gamma", "1", "2", "3", "4"});
    SetRow(sheet, 1, {"Gamma", "x", "", "", ""}); // the row between header and data is not checked
    EXPECT_EQ(CheckMessage(*batch, sheet), QString());
}

TEST(KroYearsSheetCsv, RoundTripsAndReadsWhatUsersWrite) {
    KroYearsSheet sheet;
    const QStringList header = {"HDF Name",      "Lowest Year", "Middle Year",   "HighestYear",
                                "Per1BeginYear", "Per1EndYear", "Per2BeginYear", "Per2EndYear"};
    for (int column = 0; column < 8; ++column) sheet.SetCell(0, column, header[column]);
    sheet.SetCell(2, 0, QStringLiteral("Gauge 1"));
    sheet.SetCell(2, 4, QStringLiteral("1990"));
    sheet.SetCell(3, 0, QStringLiteral("Odd, \"quoted\""));
    sheet.SetCell(3, 7, QStringLiteral("2000"));

    // The empty row 1 writes no CSV line, so "Gauge 1" is the second line. Reading places the
    // first line after the header back at KroYearsSheetFirstDataRow, which the loop over rows 0 to
    // 3 confirms.
    const QString csv = KroYearsSheetToCsv(sheet);
    EXPECT_EQ(csv.section('\n', 0, 0), header.join(','));
    EXPECT_EQ(csv.section('\n', 1, 1), "Gauge 1,,,,1990,,,");
    // A cell holding a comma or quote is wrapped in quotes, and each inner quote is doubled.
    EXPECT_EQ(csv.section('\n', 2, 2), "\"Odd, \"\"quoted\"\"\",,,,,,,2000");
    const KroYearsSheet back = KroYearsSheetFromCsv(csv);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(back.Cell(row, column), sheet.Cell(row, column)) << row << "," << column;

    // Semicolons, CR LF, blank lines and lines of separators only.
    const KroYearsSheet edited =
        KroYearsSheetFromCsv(QStringLiteral("HDF Name;Lowest Year\r\n\r\n;;;\r\nAlpha; 1990\r\nBeta;1980"));
    // Semicolons are read as separators and CR LF as line ends. The blank line and the ";;;" line
    // are dropped, so Alpha lands on the first data row, and the leading space of " 1990" is kept
    // for the check to trim.
    EXPECT_EQ(edited.Cell(0, 1), "Lowest Year");
    EXPECT_EQ(edited.Cell(KroYearsSheetFirstDataRow, 0), "Alpha");
    EXPECT_EQ(edited.Cell(KroYearsSheetFirstDataRow, 1), " 1990");
    EXPECT_EQ(edited.Cell(KroYearsSheetFirstDataRow + 1, 0), "Beta");
    EXPECT_EQ(edited.RowCount(), KroYearsSheetFirstDataRow + 2);
}

TEST_F(KroBatchYearsCheckTest, ConfirmStoresTheSheetAndMakesEveryProjectAndAnalysis) {
    // Only the files on disk are needed, so the returned objects are deleted at once. Alpha's
    // water years 1990 to 1995 give the middle year (1990 + 1995) / 2 = 1992 in column C.
    delete MakeDataFile(QStringLiteral("Alpha"), QDate(1989, 10, 1), QDate(1995, 9, 30)); // water years 1990..1995
    delete MakeDataFile(QStringLiteral("Beta"), QDate(1979, 10, 1), QDate(1983, 9, 30)); // 1980..1983
    TKroBatchAnalysis* batch = NewTemplate(1);
    KroYearsSheet sheet = KroPrepareYearsSheet(*batch);
    ASSERT_EQ(sheet.Cell(KroYearsSheetFirstDataRow, 0), "Alpha");
    EXPECT_EQ(sheet.Cell(KroYearsSheetFirstDataRow, 2), "1992");
    EXPECT_EQ(sheet.Cell(KroYearsSheetFirstDataRow + 1, 0), "Beta");

    // A failing sheet stores nothing and makes no project.
    sheet.SetCell(KroYearsSheetFirstDataRow, 6, QStringLiteral("1990"));
    // With column G, the post-period begin year, set to 1990, the row fails. The year table keeps
    // the prepared impact year 1992, and no project is made.
    EXPECT_THROW(KroConfirmYearsTable(*batch, sheet), EKroBusinessRuleMessage);
    EXPECT_TRUE(working->ProjectDirectory()->ProjectNames().isEmpty());
    EXPECT_EQ(TKroIniFile(batch->YearTableFileName()).ReadInteger("Alpha", "ImpactYear", 0), 1992);

    // A pre-period ending in 1993 and a post-period beginning in 1994 pass, and the stored impact
    // year is the post-period's begin year, 1994.
    sheet.SetCell(KroYearsSheetFirstDataRow, 5, QStringLiteral("1993"));
    sheet.SetCell(KroYearsSheetFirstDataRow, 6, QStringLiteral("1994"));
    KroConfirmYearsTable(*batch, sheet);
    EXPECT_EQ(working->ProjectDirectory()->ProjectNames(), QStringList({"Alpha", "Beta"}));
    // The data files read while confirming are not kept loaded.
    EXPECT_TRUE(working->HydroDataDirectory()->ChildrenOfClass<TKroHydroDataFile>().empty());
    // Reading the Alpha project back from disk shows that its two-period years came from Alpha's
    // row of the sheet.
    auto* project = new TKroProject(working->ProjectDirectory(), QStringLiteral("Alpha"));
    project->Load();
    const TKroAnalysis* analysis = project->FindAnalysis(QStringLiteral("Check"));
    ASSERT_NE(analysis, nullptr);
    EXPECT_EQ(analysis->Years().TwoPeriodEndYear1, 1993);
    EXPECT_EQ(analysis->Years().TwoPeriodImpactYear, 1994);
    EXPECT_EQ(analysis->Years().TwoPeriodBeginYear2, 1994);
}
