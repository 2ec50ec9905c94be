// Start-up and shut-down of the program object with its settings file.
#include <gtest/gtest.h>

#include "../support/ScriptedPrompter.h"
#include "core/KroFileFunctions.h"
#include "core/TKroApplication.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
// Returns empty bytes for a missing file, so a comparison fails instead of the test stopping.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test gets a fresh temporary folder as the program's folder and a scripted prompter for any
// messages or questions.
class KroApplicationTest : public ::testing::Test {
protected:
    // The program path has no extension, and the settings file Kro7.ini is placed beside it.
    QString Program() const { return folder.filePath(QStringLiteral("Kro7")); }
    // Uses native separators, the form in which the application reports its paths.
    QString Native(const QString& relative) const { return QDir::toNativeSeparators(folder.filePath(relative)); }
    QTemporaryDir folder;
    ScriptedPrompter prompter;
};
} // namespace

TEST_F(KroApplicationTest, FirstStartWritesEveryDefaultAndCreatesTheFolders) {
    TKroApplication application(Program(), {}, &prompter);
    EXPECT_EQ(application.SettingsFileName(), Native(QStringLiteral("Kro7.ini")));
    // The first start writes every default in a fixed order with CR LF line ends. The working
    // directory defaults to KroWorkingDir beside the program.
    const QByteArray expected = "[KroApp]\r\nKroWorkingDir=" + Native(QStringLiteral("KroWorkingDir")).toUtf8() +
        "\r\nOpenMaximized=0\r\nShowHints=1\r\nShowToolBar=1\r\nShowKroWizardatStartup=1\r\n"
        "ShowRestricedAnalysisWindow=1\r\nLanuageCode=0\r\nAdmin=0\r\n\r\n"
        "[WaterYear]\r\nYear=1994\r\nStartsOn=10/1/1993\r\nKroDaysDiff=-92\r\n";
    EXPECT_EQ(ReadAll(application.SettingsFileName()), expected);
    // Starting up creates the working directory along with its HydroData and Projects subfolders.
    for (const char* sub : {"KroWorkingDir", "KroWorkingDir/HydroData", "KroWorkingDir/Projects"})
        EXPECT_TRUE(FolderExists(folder.filePath(QLatin1String(sub)))) << sub;
    EXPECT_TRUE(application.ShowHints && application.ShowToolBar && application.ShowKroWizardatStartup);
    EXPECT_FALSE(application.OpenMaximized);
    EXPECT_EQ(application.DefaultWaterYear(), StandardWaterYear());
    EXPECT_EQ(application.WorkingDirectory()->HydroDataDirectory()->Path(),
              Native(QStringLiteral("KroWorkingDir/HydroData")));

    // Settings changed in the session come back at the next start.
    application.OpenMaximized = true;
    // A water year starting 1 April 1994 is stored. The next start reads it back with KroDaysDiff
    // 91 in place of the default -92.
    application.SetDefaultWaterYear(MakeWaterYear(1994, PackDate(KroEncodeDate(1994, 4, 1))));
    // ShutDown saves the session's settings so that the next object can read them.
    application.ShutDown();
    TKroApplication next(Program(), {}, &prompter);
    EXPECT_TRUE(next.OpenMaximized);
    EXPECT_EQ(next.DefaultWaterYear().KroDaysDiff, 91);
}

TEST_F(KroApplicationTest, WorkDirParameterIsUsedForOneRunOnly) {
    { TKroApplication first(Program(), {}, &prompter); }
    const QByteArray stored = ReadAll(folder.filePath(QStringLiteral("Kro7.ini")));
    const QString other = Native(QStringLiteral("Elsewhere"));
    // Command-line keys are matched without regard to case, so "workdir=" is recognised.
    TKroApplication application(Program(), {QStringLiteral("Proj=x"), QStringLiteral("workdir=") + other}, &prompter);
    EXPECT_TRUE(application.WorkDirGiven());
    // A given working directory turns the start-up wizard off for this run.
    EXPECT_FALSE(application.ShowKroWizardatStartup);
    EXPECT_EQ(application.WorkingDirectory()->Path(), other);
    EXPECT_TRUE(FolderExists(other + QStringLiteral("/Projects")));
    application.ShutDown();
    // After ShutDown the settings file is byte for byte unchanged, so the given folder is not
    // remembered.
    EXPECT_EQ(ReadAll(folder.filePath(QStringLiteral("Kro7.ini"))), stored);
}

TEST_F(KroApplicationTest, ChangingTheWorkingDirectoryMovesTheMainWindowAndSaves) {
    TKroApplication application(Program(), {}, &prompter);
    QObject mainWindow;
    // Attaching the view registers it with the working directory's project folder.
    application.AttachView(&mainWindow);
    TKroWorkingDirectory* original = application.WorkingDirectory();
    EXPECT_EQ(original->ProjectDirectory()->Views().size(), 1u);

    // The paths are compared without case, so the same working directory object stays in use.
    application.SetWorkingDirectory(original->Path().toUpper());
    EXPECT_EQ(application.WorkingDirectory(), original); // same path in another case: nothing happens

    const QString other = Native(QStringLiteral("Second"));
    // A different path builds a new working directory object. The view moves from the old folders
    // to the new ones, and the new path is saved at once.
    application.SetWorkingDirectory(other);
    EXPECT_NE(application.WorkingDirectory(), original);
    EXPECT_TRUE(original->Views().empty());
    EXPECT_EQ(application.WorkingDirectory()->HydroDataDirectory()->Views().size(), 1u);
    EXPECT_TRUE(ReadAll(application.SettingsFileName()).contains(("KroWorkingDir=" + other).toUtf8()));
    application.DetachView(&mainWindow);
}

TEST_F(KroApplicationTest, UnwritableProgramFolderKeepsSettingsAndDataWithTheUser) {
    // The program "folder" is a plain file here: nothing can be written beside the program.
    QFile blocker(folder.filePath(QStringLiteral("Program")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // HOME and XDG_CONFIG_HOME are pointed into the temporary folder so that the fallback
    // locations land there, and they are restored at the end.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", folder.filePath(QStringLiteral("home")).toUtf8());
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("home/.config")).toUtf8());
    {
        TKroApplication application(folder.filePath(QStringLiteral("Program/Kro7")), {}, &prompter);
        // Settings fall back to a Kro subfolder of the config folder, and the working directory
        // goes under the home folder.
        EXPECT_EQ(application.SettingsFileName(), Native(QStringLiteral("home/.config/Kro/Kro7.ini")));
        EXPECT_TRUE(QFile::exists(application.SettingsFileName()));
        EXPECT_TRUE(application.WorkingDirectory()->Path().startsWith(Native(QStringLiteral("home/"))));
        EXPECT_TRUE(application.WorkingDirectory()->Path().endsWith(QStringLiteral("KroWorkingDir")));
        EXPECT_TRUE(FolderExists(application.WorkingDirectory()->Path()));
    }
    // Restores the environment for later tests, and an empty old XDG_CONFIG_HOME is unset instead
    // of set to empty.
    qputenv("HOME", oldHome);
    if (oldConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

TEST_F(KroApplicationTest, CommandLineValueLastOneWinsAndDayRangeUsesDefaultWaterYear) {
    // The same key is given twice in different case, and the later value wins.
    TKroApplication application(Program(), {QStringLiteral("PROJ=a"), QStringLiteral("proj=b")}, &prompter);
    QString value;
    EXPECT_TRUE(application.FindCommandLineValue(QStringLiteral("Proj="), value));
    EXPECT_EQ(value, QStringLiteral("b"));
    // FindCommandLineValue returns false for a key that was not given.
    EXPECT_FALSE(application.FindCommandLineValue(QStringLiteral("WorkDir="), value));
    // Days 200 to 300 span the default water year's start, while days 275 to 366 do not.
    EXPECT_TRUE(application.DayRangeCrossesWaterYearStart(200, 300));
    EXPECT_FALSE(application.DayRangeCrossesWaterYearStart(275, 366));
}
