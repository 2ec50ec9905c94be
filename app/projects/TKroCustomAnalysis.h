// What every analysis has, project analyses and batch templates alike: the
// settings with setters that mark the object modified and tell its views, and
// their file.
#pragma once

#include "core/KroDirectories.h"
#include "core/KroWriteLock.h"
#include "projects/KroAnalysisSettings.h"

class TKroIniFile;

class TKroCustomAnalysis : public TKroOwnerPathDirectory {
public:
    TKroCustomAnalysis(TKroObject* owner, const QString& name);

    // Reads the settings file (missing keys take their Absent values).
    void Load() override;
    // Writes the settings file in its key order; clears IsNew and Modified.
    // Holds the file's write lock meanwhile, and refuses to write over a file
    // another program saved since this one read it.
    void Save() override;
    // Save in two steps, so that a project takes every lock before it writes anything.
    KroWriteLock LockForSave();
    void SaveLocked();
    QString GetName() const override { return AnalysisName(); }

    virtual QString SettingsFileName() const = 0;
    virtual void SetModified(bool modified);
    bool Modified() const { return modified_; }
    bool IsNew() const { return isNew_; }
    void SetIsNew(bool isNew) { isNew_ = isNew; }

    const QString& AnalysisName() const { return analysisName_; }
    void SetAnalysisName(const QString& name);

    const KroAnalysisSettings& Settings() const { return settings_; }
    // Stores a setting when it differs and then marks the analysis modified.
    template <typename T>
    void Set(T KroAnalysisSettings::*field, const T& value) {
        if (settings_.*field == value) return;
        settings_.*field = value;
        SetModified(true);
        NotifyChange(KroChangeNotifier::Change::Settings);
    }
    // Every setting through its setter: only real changes mark the analysis modified.
    void SetSettings(const KroAnalysisSettings& settings);

    // Water years left out of the flow duration curves, joined by ",".
    const QString& PreExcludedYears() const { return preExcludedYears_; }
    const QString& PostExcludedYears() const { return postExcludedYears_; }
    void SetPreExcludedYears(const QString& years);
    void SetPostExcludedYears(const QString& years);

    // Deletes the analysis folder with all it holds (nothing for a new analysis).
    // Raises EKroBusinessRuleMessage when something is left.
    virtual void DeleteFolder();

protected:
    // Sets the name without marking the analysis modified (reading a file).
    void SetNameQuietly(const QString& name) { analysisName_ = name; }
    // The keys a descendant adds, read after and written after the common ones.
    virtual void ReadOwnKeys(const TKroIniFile& ini) { (void)ini; }
    virtual void WriteOwnKeys(TKroIniFile& ini) { (void)ini; }
    // Called after a settings file of the older kind was read.
    virtual void AfterOlderFileRead() {}
    // Where the folder is that DeleteFolder removes.
    virtual QString FolderToDelete() const { return Path(); }

private:
    QString analysisName_;
    KroAnalysisSettings settings_;
    QString preExcludedYears_;
    QString postExcludedYears_;
    bool isNew_ = false;
    bool modified_ = false;
    // The settings file as this object last read or wrote it (empty: unknown).
    QByteArray fileDigest_;
};
