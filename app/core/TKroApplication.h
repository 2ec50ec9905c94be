// The program object at the root of the model tree: reads the program's
// settings file at start-up, opens the working directory and writes the
// settings back at shut-down and after every change of working directory.
#pragma once

#include "core/KroDayCalendar.h"
#include "core/KroDirectories.h"

#include <QString>
#include <QStringList>

class KroPrompter;

class TKroApplication : public TKroConstructorPathFixedRelativeDirectory {
public:
    // executablePath: the program file; arguments: the command-line
    // parameters after the program name. Reads the settings (Load()).
    TKroApplication(const QString& executablePath, const QStringList& arguments, KroPrompter* prompter);

    void Load() override;
    // Writes the settings: the working directory and start-up wizard only
    // when no "WorkDir=" parameter was given; the rest always.
    void Save() override;
    // Releases the model objects below the application, then saves the settings.
    void ShutDown();

    void AttachView(KroView* view) override;
    void DetachView(KroView* view) override;

    // The settings file: next to the executable with the extension ".ini", or
    // in the user's configuration folder when the program folder is not writable.
    QString SettingsFileName() const;
    QString KroFolder() const; // the program's folder, no trailing separator
    QString DefaultWorkingDirectory() const; // KroWorkingDir in the program folder (or the user's documents)
    static QString EngineProgramName(); // "krocalc" with the platform's executable suffix
    KroDateTime EngineExeDateTime() const; // 0 when the engine program is missing
    KroDateTime AppExeDateTime() const;

    // Makes the working directory of that path current (see the .cpp).
    void SetWorkingDirectory(const QString& path);
    TKroWorkingDirectory* WorkingDirectory() const { return workingDirectory_; }

    // True, with the rest of the parameter, when a command-line parameter
    // begins with prefix (without regard to case); the last such one wins.
    bool FindCommandLineValue(const QString& prefix, QString& value) const;
    bool WorkDirGiven() const { return workDirGiven_; }

    const TKroWaterYear& DefaultWaterYear() const { return defaultWaterYear_; }
    void SetDefaultWaterYear(const TKroWaterYear& waterYear) { defaultWaterYear_ = waterYear; }
    // Asks for a new default water year through the prompter; true when it changed.
    bool EditDefaultWaterYear();
    bool DayRangeCrossesWaterYearStart(int firstDay, int lastDay) const;

    bool ShowHints = true;
    bool ShowToolBar = true;
    bool OpenMaximized = false;
    bool ShowKroWizardatStartup = true;

    // Settings written at once by the windows that change them.
    bool ShowRestricedAnalysisWindow() const;
    void SetShowRestricedAnalysisWindow(bool show);
    int LanguageCode() const;
    void SetLanguageCode(int code);
    bool Admin() const;

protected:
    KroPrompter* OwnPrompter() const override { return prompter_; }

private:
    bool ProgramFolderIsWritable() const;
    TKroWorkingDirectory* FindWorkingDirectory(const QString& path) const;

    QString executablePath_;
    QStringList arguments_;
    KroPrompter* prompter_;
    TKroWorkingDirectory* workingDirectory_ = nullptr;
    QString workingPath_; // of the current working directory, kept past its release
    TKroWaterYear defaultWaterYear_ = StandardWaterYear();
    bool workDirGiven_ = false;
};
