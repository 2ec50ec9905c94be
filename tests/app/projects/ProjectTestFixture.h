// A working directory in a temporary folder, under a root that answers
// questions from a script, with helpers that make data files and projects.
#pragma once

#include "../support/ScriptedPrompter.h"
#include "core/KroDirectories.h"
#include "hydrodata/TKroHydroDataFile.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroProject.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The date keys of a settings file: none holds a year before 1, and the unset ones read back as no date.
inline void ExpectUnsetDaysWrittenReadably(const QString& settingsFile, const KroAnalysisSettings& readBack) {
    QFile file(settingsFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    for (const char* key : {"Season1StartDay", "Season1EndDay", "Season2StartDay", "Season2EndDay",
                            "LimitAnalysisStartDay", "LimitAnalysisEndDay"})
        EXPECT_TRUE(text.contains(QByteArray(key) + "=0/0/0000\r\n")) << key << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("/-")) << text.toStdString();
    EXPECT_EQ(readBack.Season2EndDay, KroNullDate);
    EXPECT_EQ(readBack.LimitAnalysisStartDay, KroNullDate);
}

class ScriptedRoot : public TKroObject {
public:
    explicit ScriptedRoot(KroPrompter* prompter) : TKroObject(nullptr), prompter_(prompter) {}

protected:
    KroPrompter* OwnPrompter() const override { return prompter_; }

private:
    KroPrompter* prompter_;
};

// Points the system's temporary folder at a private folder for a scope, so
// that a test sees only its own run folders while other tests run in parallel.
class PrivateTempFolder {
public:
    PrivateTempFolder() : saved_(qgetenv("TMPDIR")) { qputenv("TMPDIR", folder_.path().toLocal8Bit()); }
    ~PrivateTempFolder() {
        if (saved_.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", saved_);
    }
    PrivateTempFolder(const PrivateTempFolder&) = delete;
    PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;
    // The run folders left in it.
    QStringList RunFolders() const {
        return QDir(folder_.filePath(QStringLiteral("Kro7TMP"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir folder_;
    QByteArray saved_;
};

class ProjectTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        root = new ScriptedRoot(&prompter);
        working = new TKroWorkingDirectory(root, folder.path());
        working->Load();
    }
    void TearDown() override { delete root; }

    // A saved data file with one value a day from first to last (inclusive).
    TKroHydroDataFile* MakeDataFile(const QString& name, const QDate& first, const QDate& last,
                                    TKroFlowUnits units = TKroFlowUnits::Cfs) {
        auto* file = new TKroHydroDataFile(working->HydroDataDirectory());
        file->SetFileName(name + QStringLiteral(".krb"));
        file->SetFlowRateUnits(units);
        file->OpenTable();
        for (int day = KroDaysFromQDate(first); day <= KroDaysFromQDate(last); ++day)
            file->AppendRecord(day, 100.0 + day % 37);
        file->Save();
        return file;
    }

    // Water years 1950..2000 under the standard water year (1 October start).
    TKroHydroDataFile* MakeFiftyYearFile(const QString& name = QStringLiteral("Gauge")) {
        return MakeDataFile(name, QDate(1949, 10, 1), QDate(2000, 9, 30));
    }

    // A saved one- or two-file project with the standard water year.
    TKroProject* MakeProject(const QString& name, TKroHydroDataFile* first, TKroHydroDataFile* second = nullptr) {
        TKroProject* project = TKroProject::CreateNew(working->ProjectDirectory(), first, second, StandardWaterYear());
        project->SetName(name);
        project->Save();
        return project;
    }

    QTemporaryDir folder;
    ScriptedPrompter prompter;
    ScriptedRoot* root = nullptr;
    TKroWorkingDirectory* working = nullptr;
};
