// kro batch years and confirm: the printed years sheet, each check of an
// edited sheet reaching the user with status 2 and the data file's name,
// and a passing sheet making the project and analysis with its years.
#include "BatchTestFixture.h"

#include "core/KroFileFunctions.h"
#include "core/TKroIniFile.h"

namespace {

// The header row of the years sheet, in the order years prints it: the data file's name, its
// lowest, middle and highest water years, then the begin and end years of the two periods;
// ConfirmSheet writes it above each edited row.
const QString kHeader = QStringLiteral(
    "HDF Name,Lowest Year,Middle Year,HighestYear,Per1BeginYear,Per1EndYear,Per2BeginYear,Per2EndYear\n");

class BatchYearsTest : public BatchTestFixture {
protected:
    // Each test starts with one data file and an empty batch named Split; an ASSERT on the new
    // command's status stops the test before years or confirm could run on a batch that does not
    // exist.
    void SetUp() override {
        BatchTestFixture::SetUp();
        // Alpha spans water years 2000 to 2005 but has a hole at 2003, so a period that reaches
        // into 2003 can be checked without passing the lowest or highest year.
        MakeGauge(QStringLiteral("Alpha"), 2000, 2005, 2003); // no water year 2003
        ASSERT_EQ(Kro({QStringLiteral("batch"), QStringLiteral("new"), QStringLiteral("Split")}).status, 0);
    }

    // Writes a one-row sheet to sheet.csv in the working folder, overwriting it on each call, and
    // confirms it against Split through the --sheet option.
    KroProgramResult ConfirmSheet(const QString& row) {
        const QString path = folder.filePath(QStringLiteral("sheet.csv"));
        WriteWholeFile(path, (kHeader + row + QLatin1Char('\n')).toUtf8());
        return Kro({QStringLiteral("batch"), QStringLiteral("confirm"), QStringLiteral("Split"),
                    QStringLiteral("--sheet"), path});
    }
};

} // namespace

TEST_F(BatchYearsTest, YearsPrintsTheSheetOfEveryDataFile) {
    const KroProgramResult years = Kro({QStringLiteral("batch"), QStringLiteral("years"), QStringLiteral("Split")});
    EXPECT_EQ(years.status, 0) << years.err.toStdString();
    // For Alpha's 2000..2005 the printed row splits at 2002: the first period runs 2000 to 2001
    // and the second 2002 to 2005.
    EXPECT_EQ(years.out, kHeader + QStringLiteral("Alpha,2000,2002,2005,2000,2001,2002,2005\n"));
}

// Each row breaks exactly one check, for example period ends 2003 and 2004 reaching the missing
// year, or a first period ending 2002 after the second begins 2001.
TEST_F(BatchYearsTest, EveryCheckOfAnEditedSheetIsRefusedWithItsMessage) {
    const struct {
        const char* row;
        const char* message;
    } cases[] = {
        {"Zulu,2000,2002,2005,2000,2001,2002,2005", "Hydro Data File does not exist in working directory: Zulu"},
        {"Alpha,2000,2002,2005,20x0,2001,2002,2005", "Years are not all whole numbers for HDF: Alpha"},
        {"Alpha,2000,2002,2005,2002,2001,2002,2005", "Years are not ascending for HDF: Alpha"},
        {"Alpha,2000,2002,2005,2000,2002,2001,2005", "Years are not ascending for HDF: Alpha"},
        {"Alpha,2000,2002,2005,1999,2001,2002,2005", "A year is lower than the lowest year in HDF: Alpha"},
        {"Alpha,2000,2002,2005,2000,2001,2002,2006", "A year is higher than the highest year in HDF: Alpha"},
        {"Alpha,2000,2002,2005,2000,2003,2004,2005", "Year 2003 is not present in HDF: Alpha"},
    };
    for (const auto& c : cases) {
        const KroProgramResult confirm = ConfirmSheet(QString::fromLatin1(c.row));
        EXPECT_EQ(confirm.status, 2) << c.row;
        EXPECT_TRUE(confirm.err.contains(QString::fromLatin1(c.message))) << confirm.err.toStdString();
        EXPECT_TRUE(confirm.out.isEmpty());
    }
    // None of the refused sheets created a project folder for Alpha.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Projects/Alpha"))));
}

// The "-" given to --sheet makes confirm read the sheet from the text passed as the second
// argument to Kro, which becomes standard input.
TEST_F(BatchYearsTest, APassingSheetMakesTheProjectWithItsYears) {
    // The post-impact period may begin in the year the pre-impact one ends. From standard input:
    const KroProgramResult confirm = Kro({QStringLiteral("batch"), QStringLiteral("confirm"), QStringLiteral("Split"),
                                          QStringLiteral("--sheet"), QStringLiteral("-")},
                                         kHeader + QStringLiteral("Alpha,2000,2002,2005,2000,2002,2002,2005\n"));
    ASSERT_EQ(confirm.status, 0) << confirm.err.toStdString();
    // On success confirm prints only the path of Split.ytb in the working folder.
    EXPECT_EQ(confirm.out, folder.filePath(QStringLiteral("Split.ytb")) + QLatin1Char('\n'));
    const TKroIniFile analysis(
        AnalysisFile(QStringLiteral("Alpha"), QStringLiteral("Split"), QStringLiteral("analysis.ini")));
    // The sheet's columns land in analysis.ini under Details: Per1BeginYear and Per1EndYear become
    // TwoPeriodBeginYear1 and TwoPeriodEndYear1, Per2BeginYear becomes TwoPeriodImpactYear and
    // Per2EndYear becomes TwoPeriodEndYear2.
    EXPECT_EQ(analysis.ReadInteger(QStringLiteral("Details"), QStringLiteral("TwoPeriodBeginYear1"), 0), 2000);
    EXPECT_EQ(analysis.ReadInteger(QStringLiteral("Details"), QStringLiteral("TwoPeriodEndYear1"), 0), 2002);
    EXPECT_EQ(analysis.ReadInteger(QStringLiteral("Details"), QStringLiteral("TwoPeriodImpactYear"), 0), 2002);
    EXPECT_EQ(analysis.ReadInteger(QStringLiteral("Details"), QStringLiteral("TwoPeriodEndYear2"), 0), 2005);
}
