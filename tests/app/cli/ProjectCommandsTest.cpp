// kro project new, list and show end to end: one- and two-file projects with
// their settings, and the model's rules for names and data files.
#include "KroCliWorkdir.h"

#include <gtest/gtest.h>

namespace {

// Two short records: pre-impact water years 1951-1952 in cfs, post-impact 1991 in cms.
class KroProjectCommand : public ::testing::Test {
protected:
    // Each test starts from two data files imported through kro itself; Before's dates run
    // 1950-10-01 to 1952-09-30 and After's 1990-10-01 to 1991-09-30.
    void SetUp() override {
        Import(QStringLiteral("before.csv"), "date,flow\n1950-10-01,5\n1950-10-02,5\n1951-10-01,6\n1952-09-30,7\n",
               "cfs", "Before");
        Import(QStringLiteral("after.csv"),
               "date,flow\n1990-10-01,0.5\n1990-10-02,0.5\n1991-06-01,0.5\n1991-09-30,0.6\n", "cms", "After");
    }
    // Writes the CSV outside the working directory and imports it under a display name with 999999
    // as the missing-value mark; a failed ASSERT here returns only from this helper, not from
    // SetUp.
    void Import(const QString& file, const QByteArray& content, const char* units, const char* name) {
        const KroProgramResult result = work.Kro(
            {QStringLiteral("import"), work.Write(file, content), QStringLiteral("--missing"), QStringLiteral("999999"),
             QStringLiteral("--units"), QLatin1String(units), QStringLiteral("--name"), QLatin1String(name)});
        ASSERT_EQ(result.status, 0) << result.err.toStdString();
    }
    KroProgramResult Kro(const QStringList& arguments) const { return work.Kro(arguments); }

    KroCliWorkdir work;
};

TEST_F(KroProjectCommand, NewProjectsAreListedAndShownWithTheirSettings) {
    // A one-file project with a January start and cms units; on success kro prints just the
    // project's name.
    KroProgramResult made =
        Kro({"project", "new", "Single gauge", "--data", "before", "--water-year-start", "january", "--units", "cms"});
    EXPECT_EQ(made.status, 0) << made.err.toStdString();
    EXPECT_EQ(made.out, QStringLiteral("Single gauge\n"));
    // No --units or --water-year-start here, and the show output below gives cfs and 10-01 for
    // this project; --pre-impact 2 makes After the pre-impact file.
    made = Kro({"project", "new", "Dam-1983", "--data", "Before", "--data2", "After", "--pre-impact", "2"});
    EXPECT_EQ(made.status, 0) << made.err.toStdString();
    // The listing comes in name order here, Dam-1983 before Single gauge.
    EXPECT_EQ(Kro({"project", "list"}).out, QStringLiteral("Dam-1983\nSingle gauge\n"));

    // The name is matched regardless of case. With a January start, Before's dates fall in years
    // 1950-1952; under Dam-1983's October start the same dates fall in water years 1951-1952.
    const KroProgramResult single = Kro({"project", "show", "single GAUGE"});
    EXPECT_EQ(single.status, 0) << single.err.toStdString();
    EXPECT_EQ(single.out.toStdString(),
              "name: Single gauge\n"
              "data file: Before\n"
              "water year start: 01-01\n"
              "water year: 1994 = 1994-01-01 to 1994-12-31\n"
              "units: cms\n"
              "years with data: 1950-1952\n");
    // All of After's dates, 1990-10-01 to 1991-09-30, lie in the single October-start water year
    // 1991.
    const KroProgramResult pair = Kro({"project", "show", "Dam-1983"});
    EXPECT_EQ(pair.status, 0) << pair.err.toStdString();
    EXPECT_EQ(pair.out.toStdString(),
              "name: Dam-1983\n"
              "data file: Before\n"
              "data file 2: After\n"
              "pre-impact data file: After\n"
              "post-impact data file: Before\n"
              "water year start: 10-01\n"
              "water year: 1994 = 1993-10-01 to 1994-09-30\n"
              "units: cfs\n"
              "years with data: 1951-1952\n"
              "years with data 2: 1991-1991\n");
    // Showing a data file names the project that uses it.
    const KroProgramResult user = Kro({"data", "show", "After"});
    EXPECT_TRUE(user.out.contains(QStringLiteral("project: Dam-1983\n"))) << user.out.toStdString();
}

TEST_F(KroProjectCommand, WaterYearStartsFollowTheFixedChoicesAndDates) {
    // A month name in any case or a month-day sets the start, and each water year ends the day
    // before the next one starts, e.g. 1995-02-28 since 1995 has no 29 February. A full date also
    // fixes the calendar year: 1993-03-01 gives a water year 1994 that starts in 1993, where 03-01
    // alone starts it in 1994.
    const struct {
        const char* start;
        const char* shown;
    } cases[] = {
        {"october", "1994 = 1993-10-01 to 1994-09-30"}, {"April", "1994 = 1994-04-01 to 1995-03-31"},
        {"july", "1994 = 1993-07-01 to 1994-06-30"},    {"11-15", "1994 = 1993-11-15 to 1994-11-14"},
        {"03-01", "1994 = 1994-03-01 to 1995-02-28"},   {"1993-03-01", "1994 = 1993-03-01 to 1994-02-28"},
    };
    int index = 0;
    for (const auto& c : cases) {
        // Project names must be free, so each case gets its own name p0, p1 and so on.
        const QString name = QStringLiteral("p%1").arg(index++);
        const KroProgramResult made = Kro({"project", "new", name, "--data", "Before", "--water-year-start", c.start});
        ASSERT_EQ(made.status, 0) << c.start << ": " << made.err.toStdString();
        const KroProgramResult shown = Kro({"project", "show", name});
        EXPECT_TRUE(shown.out.contains(QStringLiteral("water year: ") + QLatin1String(c.shown)))
            << c.start << ": " << shown.out.toStdString();
    }
}

TEST_F(KroProjectCommand, BadProjectsAreRefusedWithTheModelsMessages) {
    // Taken holds a name so that the lowercase taken below collides with it.
    ASSERT_EQ(Kro({"project", "new", "Taken", "--data", "Before"}).status, 0);
    // Status 1 marks command-line usage errors such as a missing --data or an option value kro
    // cannot read; status 2 marks refusals under the model's rules, such as a bad name, an unknown
    // or repeated data file, or feet units, which --units reads but a project does not take.
    const struct {
        QStringList arguments;
        int status;
        const char* message;
    } cases[] = {
        {{"project", "new", "x", "--data", "nowhere"}, 2, "no data file named \"nowhere\""},
        {{"project", "new", "a_b", "--data", "Before"},
         2,
         "A name can contain the following characters: a-z, 0-9, space and -"},
        {{"project", "new", "   ", "--data", "Before"}, 2, "The name cannot be empty"},
        {{"project", "new", "taken", "--data", "Before"}, 2, "This project name is already being used"},
        {{"project", "new", "x"}, 1, "needs --data"},
        {{"project", "new", "x", "--data", "Before", "--data2", "before"}, 2, "two different files"},
        {{"project", "new", "x", "--data", "Before", "--pre-impact", "2"}, 1, "--pre-impact needs two data files"},
        {{"project", "new", "x", "--data", "Before", "--data2", "After", "--pre-impact", "3"},
         1,
         "--pre-impact needs a whole number"},
        {{"project", "new", "x", "--data", "Before", "--units", "feet"}, 2, "the units must be cfs or cms"},
        {{"project", "new", "x", "--data", "Before", "--units", "furlongs"},
         1,
         "--units needs cfs, cms, feet or meters"},
        {{"project", "new", "x", "--data", "Before", "--water-year-start", "02-30"}, 1, "--water-year-start needs"},
        {{"project", "new", "x", "--data", "Before", "--water-year-start", "2001-10-01"},
         1,
         "--water-year-start needs"},
        {{"project", "show", "nothing"}, 2, "no project named \"nothing\""},
        {{"project", "show"}, 1, "needs one project name"},
    };
    for (const auto& c : cases) {
        const KroProgramResult result = Kro(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments.join(' ').toStdString() << ": " << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(QLatin1String(c.message))) << result.err.toStdString();
    }
    // After every refusal Taken is still the only project, so no refused command left a project
    // folder behind.
    EXPECT_EQ(Kro({"project", "list"}).out, QStringLiteral("Taken\n"));

    // A project whose data file is gone cannot be shown.
    ASSERT_TRUE(QFile::remove(work.Path() + QStringLiteral("/HydroData/Before.krb")));
    // Removing Before's .krb from HydroData leaves Taken pointing at a file that is gone, and show
    // refuses it with status 2.
    const KroProgramResult lost = Kro({"project", "show", "Taken"});
    EXPECT_EQ(lost.status, 2);
    EXPECT_TRUE(lost.err.contains(QStringLiteral("Hydro Data File not found on disk"))) << lost.err.toStdString();

    // A fresh working directory with nothing imported gives the no-data-files message rather than
    // a no data file named error.
    const KroCliWorkdir empty;
    const KroProgramResult none = empty.Kro({"project", "new", "x", "--data", "Before"});
    EXPECT_EQ(none.status, 2);
    EXPECT_TRUE(none.err.contains(QStringLiteral("There are no Hydro Data files in this Working Directory.")));
}

} // namespace
