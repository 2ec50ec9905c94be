// kro batch new, list, show, edit and delete: name rules, the water year and
// the years table it voids, and deleting only when asked to.
#include "BatchTestFixture.h"

using BatchTemplatesTest = BatchTestFixture;

TEST_F(BatchTemplatesTest, AreMadeShownEditedAndDeleted) {
    // The spaces in "Flow Study" become underscores in the file names of the batch file and its
    // years table.
    const QString bta = folder.filePath(QStringLiteral("Flow_Study.bta"));
    const QString ytb = folder.filePath(QStringLiteral("Flow_Study.ytb"));
    const KroProgramResult made = Kro({QStringLiteral("batch"), QStringLiteral("new"), QStringLiteral("Flow Study"),
                                       QStringLiteral("--type"), QStringLiteral("one")});
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    // batch new prints the path of the new .bta file.
    EXPECT_EQ(made.out, bta + QLatin1Char('\n'));

    const struct {
        QStringList arguments;
        int status;
        const char* message;
    } refused[] = {
        {{QStringLiteral("flow study")}, 2, "The Batch Analysis Name is already used in the Working Directory."},
        {{QStringLiteral("Flow/Study")}, 2, "A name can contain the following characters"},
        {{QStringLiteral(" ")}, 2, "Please give the Batch Analysis a Name"},
        {{QStringLiteral("Other"), QStringLiteral("--water-year-start"), QStringLiteral("02-30")},
         1,
         "--water-year-start needs"},
        {{QStringLiteral("Other"), QStringLiteral("--impact-year"), QStringLiteral("2000")}, 1, "takes no years"},
    };
    for (const auto& c : refused) {
        const KroProgramResult result = Kro(QStringList{QStringLiteral("batch"), QStringLiteral("new")} + c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(QString::fromLatin1(c.message))) << result.err.toStdString();
    }
    EXPECT_EQ(Kro({QStringLiteral("batch"), QStringLiteral("list")}).out, QStringLiteral("Flow Study\n"));
    // show finds the batch by "flow_study", the file-name form in lower case.
    const QString shown = Kro({QStringLiteral("batch"), QStringLiteral("show"), QStringLiteral("flow_study")}).out;
    // No water year was given, so the default start of 10-01 is shown.
    EXPECT_TRUE(shown.contains(QStringLiteral("water-year-start: 10-01\n"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("type: one\n"))) << shown.toStdString();

    // A new water year voids the years table: its years were counted in the old water years.
    MakeGauge(QStringLiteral("Alpha"), 2000, 2003);
    // Confirming with a gauge present writes the years table, which the edit below must remove.
    ASSERT_EQ(Kro({QStringLiteral("batch"), QStringLiteral("confirm"), QStringLiteral("Flow Study")}).status, 0);
    ASSERT_TRUE(QFile::exists(ytb));
    // "january" is accepted and stored as 01-01.
    const KroProgramResult edited = Kro({QStringLiteral("batch"), QStringLiteral("edit"), QStringLiteral("Flow Study"),
                                         QStringLiteral("--water-year-start"), QStringLiteral("january"),
                                         QStringLiteral("--statistics"), QStringLiteral("parametric")});
    EXPECT_EQ(edited.status, 0) << edited.err.toStdString();
    EXPECT_FALSE(QFile::exists(ytb));
    const QString editedShow = Kro({QStringLiteral("batch"), QStringLiteral("show"), QStringLiteral("Flow Study")}).out;
    EXPECT_TRUE(editedShow.contains(QStringLiteral("water-year-start: 01-01\n")));
    EXPECT_TRUE(editedShow.contains(QStringLiteral("statistics: parametric\n")));

    const KroProgramResult asked =
        Kro({QStringLiteral("batch"), QStringLiteral("delete"), QStringLiteral("Flow Study")});
    // Without --yes, delete exits 2 with the question on the error stream and keeps the file.
    EXPECT_EQ(asked.status, 2);
    EXPECT_TRUE(
        asked.err.contains(QStringLiteral("Are you sure you want to delete the batch analysis named Flow Study ?")));
    EXPECT_TRUE(QFile::exists(bta));
    EXPECT_EQ(
        Kro({QStringLiteral("batch"), QStringLiteral("delete"), QStringLiteral("Flow Study"), QStringLiteral("--yes")})
            .status,
        0);
    // With --yes the file is gone and the batch no longer appears in the list.
    EXPECT_FALSE(QFile::exists(bta));
    EXPECT_TRUE(Kro({QStringLiteral("batch"), QStringLiteral("list")}).out.isEmpty());
}
