// Folder objects: paths, created folders and the listings of a working directory.
#include <gtest/gtest.h>

#include "core/KroDirectories.h"
#include "core/KroErrors.h"
#include "core/KroFileFunctions.h"
#include "core/TKroIniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
// Creates an empty file; a failed ASSERT here ends only this helper, and the calling test is still
// marked as failed.
void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// A project folder holding a Project.ini that names its first data file is enough for the project
// listings below.
void WriteProject(const QString& projects, const QString& name, const QString& firstFile) {
    ForceFolders(ComposePath(projects, name));
    TKroIniFile ini(ComposePath(ComposePath(projects, name), QStringLiteral("Project.ini")));
    ini.WriteString(QStringLiteral("Project"), QStringLiteral("HydroDataFile"), firstFile);
}
} // namespace

TEST(KroDirectories, WorkingDirectoryFoldersAndListings) {
    QTemporaryDir root;
    // Native separators, so the path matches the expected HydroData path, which is joined with
    // QDir::separator.
    const QString path = QDir::toNativeSeparators(root.filePath(QStringLiteral("Work")));
    TKroWorkingDirectory working(nullptr, path);
    working.Load();
    EXPECT_NO_THROW(working.RequireWorkingDirectory());
    // After Load, both the HydroData and the project folders exist under the working directory.
    const QString data = working.HydroDataDirectory()->Path();
    const QString projects = working.ProjectDirectory()->Path();
    EXPECT_EQ(data, path + QDir::separator() + QStringLiteral("HydroData"));
    EXPECT_TRUE(FolderExists(data) && FolderExists(projects));

    Touch(ComposePath(data, QStringLiteral("b river.krb")));
    Touch(ComposePath(data, QStringLiteral("A creek.krb")));
    Touch(ComposePath(data, QStringLiteral("A creek.ini")));
    // The .ini is not a data file; names come back without the .krb suffix, and A creek sorts
    // before b river whatever the case.
    EXPECT_EQ(working.HydroDataDirectory()->DataFileNames(), QStringList({"A creek", "b river"}));

    WriteProject(projects, QStringLiteral("One"), QStringLiteral("A Creek"));
    WriteProject(projects, QStringLiteral("Two"), QStringLiteral("b river"));
    ForceFolders(ComposePath(projects, QStringLiteral(".hidden")));
    ForceFolders(ComposePath(projects, QStringLiteral("NoIni")));
    // Subfolders are listed whether or not they hold a Project.ini; the dot-named one is left out.
    EXPECT_EQ(working.ProjectDirectory()->ProjectNames(), QStringList({"NoIni", "One", "Two"}));
    // One stored A Creek and is found by a creek, so matching the data file ignores case.
    EXPECT_EQ(working.ProjectDirectory()->ProjectsUsingHydroDataFile(QStringLiteral("a creek")), QStringList({"One"}));
    // Trimmed and without regard to case, " one " collides with One.
    EXPECT_FALSE(working.ProjectDirectory()->NameIsFree(QStringLiteral(" one ")));
    EXPECT_FALSE(working.ProjectDirectory()->NameIsFree(QStringLiteral("Two")));
    EXPECT_TRUE(working.ProjectDirectory()->NameIsFree(QStringLiteral("Three")));
    ForceFolders(ComposePath(projects, QStringLiteral("One/Inside")));
    // A folder nested inside a project is not a project folder itself, so its path still counts as
    // free.
    EXPECT_TRUE(working.ProjectDirectory()->NameIsFree(QStringLiteral("One/Inside"))); // not a project folder

    Touch(ComposePath(path, QStringLiteral("Monthly.bta")));
    // Batch templates are .bta files in the working directory itself, found regardless of case.
    EXPECT_TRUE(working.BatchTemplateExists(QStringLiteral("MONTHLY")));
    EXPECT_FALSE(working.BatchTemplateExists(QStringLiteral("Daily")));
}

// A path under a plain file cannot be made into folders; Load passes, and the problem surfaces
// only when RequireWorkingDirectory raises the business-rule message.
TEST(KroDirectories, WorkingDirectoryThatCannotBeMadeIsReportedWhenNeeded) {
    QTemporaryDir root;
    Touch(root.filePath(QStringLiteral("plain-file")));
    TKroWorkingDirectory working(nullptr, root.filePath(QStringLiteral("plain-file/Work")));
    working.Load();
    try {
        working.RequireWorkingDirectory();
        FAIL() << "a working directory under a file was accepted";
    } catch (const EKroBusinessRuleMessage& error) {
        EXPECT_EQ(error.Text(),
                  QStringLiteral("Please establish a working directory first.  Do this from the Options Menu"));
    }
}
