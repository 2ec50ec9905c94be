// Parts of the main window that stand on their own: the window arrangement,
// the recent-projects list, the diagnostic tree and the error texts.
#include "core/TKroApplication.h"
#include "ui/main/KroDiagnosticWindow.h"
#include "ui/main/KroExceptionPresenter.h"
#include "ui/main/KroMdiArea.h"
#include "ui/main/KroRecentProjects.h"

#include "../../app/support/ScriptedPrompter.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>

TEST(KroMdiAreaTest, TilesShareTheAreaInStrips) {
    const QRect area(0, 0, 300, 200);
    // 200 rows split into 3 strips: 200/3 is 66 with 2 left over. The first strip gets 66 and the
    // later two get 67, so the tops are 0, 66 and 133.
    EXPECT_EQ(KroMdiArea::TileRects(area, 3, Qt::Horizontal),
              (QList<QRect>{QRect(0, 0, 300, 66), QRect(0, 66, 300, 67), QRect(0, 133, 300, 67)}));
    // Vertical tiling splits the 300 columns into two strips of 150.
    EXPECT_EQ(KroMdiArea::TileRects(area, 2, Qt::Vertical),
              (QList<QRect>{QRect(0, 0, 150, 200), QRect(150, 0, 150, 200)}));
    // A count of 0 gives an empty list.
    EXPECT_TRUE(KroMdiArea::TileRects(area, 0, Qt::Vertical).isEmpty());
}

TEST(KroRecentProjectsTest, MostRecentFirstOnceEachAndOnlyThoseOfTheWorkingDirectory) {
    QTemporaryDir folder;
    const QString settings = folder.filePath(QStringLiteral("Kro7.ini"));
    const QDir projects(folder.filePath(QStringLiteral("Work/Projects")));
    // Folders are made for Neuse, Roanoke and Tar. Gone is noted below but its folder is never
    // made.
    for (const char* name : {"Neuse", "Roanoke", "Tar"}) ASSERT_TRUE(projects.mkpath(QLatin1String(name)));
    KroNoteRecentProject(settings, projects.filePath(QStringLiteral("Neuse")));
    KroNoteRecentProject(settings, projects.filePath(QStringLiteral("Tar")));
    KroNoteRecentProject(settings, folder.filePath(QStringLiteral("Other/Projects/Elsewhere")));
    KroNoteRecentProject(settings, projects.filePath(QStringLiteral("Gone")));
    KroNoteRecentProject(settings, projects.filePath(QStringLiteral("Neuse"))); // the same folder again
    // Five notes with Neuse twice leave 4 entries, so noting a folder again adds no duplicate.
    EXPECT_EQ(KroRecentProjectFolders(settings).size(), 4);
    // Neuse comes first as the latest note. Roanoke was never noted, Gone has no folder, and
    // Elsewhere lies outside the projects folder, so only Neuse and Tar remain.
    EXPECT_EQ(KroRecentProjectNames(KroRecentProjectFolders(settings), projects.path()),
              (QStringList{QStringLiteral("Neuse"), QStringLiteral("Tar")}));
    for (int i = 0; i < 12; ++i) KroNoteRecentProject(settings, projects.filePath(QStringLiteral("P%1").arg(i)));
    // Twelve more notes push the list to its cap, KroRecentProjectCount.
    EXPECT_EQ(KroRecentProjectFolders(settings).size(), KroRecentProjectCount);
}

TEST(KroDiagnosticWindowTest, TreeShowsEveryObjectWithItsKindPathAndChildCount) {
    QTemporaryDir folder;
    ScriptedPrompter prompter;
    TKroApplication application(folder.filePath(QStringLiteral("Kro7")), {}, &prompter);
    KroDiagnosticWindow window(application);
    const QTreeWidgetItem* root = window.Tree()->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->isExpanded());
    // The root text ends with ":1", its one child. The working directory item ends with ":2", its
    // two children.
    EXPECT_EQ(root->text(0),
              QStringLiteral("KroApp: ") + QDir::toNativeSeparators(folder.path()) + QStringLiteral(":1"));
    ASSERT_EQ(root->childCount(), 1);
    const QTreeWidgetItem* work = root->child(0);
    EXPECT_TRUE(work->text(0).startsWith(QStringLiteral("KroWD: "))) << work->text(0).toStdString();
    EXPECT_TRUE(work->text(0).endsWith(QStringLiteral(":2")));
    QStringList kinds;
    // The first word of each child's text gives its kind. Sorting makes the check independent of
    // child order.
    for (int i = 0; i < work->childCount(); ++i) kinds << work->child(i)->text(0).section(QLatin1Char(' '), 0, 0);
    kinds.sort();
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("KroHD:"), QStringLiteral("KroPD:")}));
}

TEST(KroExceptionPresenterTest, BusinessRuleTextsEndWithOneFullStop) {
    EXPECT_EQ(KroWithFinalFullStop(QStringLiteral("The name cannot be empty")),
              QStringLiteral("The name cannot be empty."));
    // A text that already ends with a full stop is left as it is. An empty text becomes a single
    // ".".
    EXPECT_EQ(KroWithFinalFullStop(QStringLiteral("could not be found.")), QStringLiteral("could not be found."));
    EXPECT_EQ(KroWithFinalFullStop(QString()), QStringLiteral("."));
}
