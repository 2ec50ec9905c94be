// Settings, setters and settings file shared by every analysis.
#include "projects/TKroCustomAnalysis.h"

#include "core/KroErrors.h"
#include "core/KroFileFunctions.h"
#include "core/TKroIniFile.h"
#include "projects/KroAnalysisIni.h"

#include <QDir>
#include <QFileInfo>

// Keeps an analysis's name, settings and two excluded-year lists, and reads and writes them in its
// settings file. Each setter returns early on an equal value; otherwise it stores the value, marks
// the object modified and notifies views, so setting an unchanged value never dirties the
// analysis. Load fills the fields from the file, lets a descendant read its own keys, and records
// a digest of the file's text. Saving takes the file's write lock and checks the file on disk
// against that digest, then SaveLocked writes every key, refreshes the digest and clears IsNew and
// Modified.
TKroCustomAnalysis::TKroCustomAnalysis(TKroObject* owner, const QString& name)
    : TKroOwnerPathDirectory(owner), analysisName_(name) {}

void TKroCustomAnalysis::SetAnalysisName(const QString& name) {
    if (analysisName_ == name) return;
    analysisName_ = name;
    SetModified(true);
    NotifyChange(KroChangeNotifier::Change::Name);
}

void TKroCustomAnalysis::SetModified(bool modified) {
    // Only a real change notifies, so SetModified(false) on an unmodified analysis sends nothing.
    if (modified_ == modified) return;
    modified_ = modified;
    NotifyChange(KroChangeNotifier::Change::Modified);
}

void TKroCustomAnalysis::SetSettings(const KroAnalysisSettings& settings) {
    if (settings_ == settings) return;
    settings_ = settings;
    SetModified(true);
    NotifyChange(KroChangeNotifier::Change::Settings);
}

void TKroCustomAnalysis::SetPreExcludedYears(const QString& years) {
    if (preExcludedYears_ == years) return;
    preExcludedYears_ = years;
    SetModified(true);
    NotifyChange(KroChangeNotifier::Change::Years);
}

void TKroCustomAnalysis::SetPostExcludedYears(const QString& years) {
    if (postExcludedYears_ == years) return;
    postExcludedYears_ = years;
    SetModified(true);
    NotifyChange(KroChangeNotifier::Change::Years);
}

void TKroCustomAnalysis::Load() {
    ForceFolders(Path());
    const QFileInfo file(SettingsFileName());
    // A settings file that does not exist passes this check; only a path that exists but is a
    // folder or cannot be read raises.
    if (file.exists() && (!file.isFile() || !file.isReadable()))
        throw EKroBusinessRuleMessage(QStringLiteral("Unable to read the analysis settings file ") +
                                      QDir::toNativeSeparators(file.filePath()));
    const TKroIniFile ini(SettingsFileName());
    // The return value says whether the file is of the older kind; AfterOlderFileRead runs only
    // after every key, the descendant's included, has been read.
    const bool older = KroReadAnalysisSettings(ini, settings_);
    preExcludedYears_ = ini.ReadString(KroExcludedYearsSection, QStringLiteral("PreExcludedYears"), QString());
    postExcludedYears_ = ini.ReadString(KroExcludedYearsSection, QStringLiteral("PostExcludedYears"), QString());
    ReadOwnKeys(ini);
    // LockForSave later compares this digest of the text as read with the file on disk.
    fileDigest_ = ini.TextDigest();
    if (older) AfterOlderFileRead();
    NotifyChange(KroChangeNotifier::Change::Settings);
}

void TKroCustomAnalysis::Save() {
    // The lock lives until SaveLocked returns, so the check and the writing happen under one lock.
    const KroWriteLock lock = LockForSave();
    SaveLocked();
}

KroWriteLock TKroCustomAnalysis::LockForSave() {
    ForceFolders(Path());
    const QString path = SettingsFileName();
    KroWriteLock lock(path);
    // A file renamed or deleted meanwhile is written anew.
    if (!isNew_ && !fileDigest_.isEmpty() && QFileInfo::exists(path))
        KroWriteLock::CheckUnchangedSince(path, fileDigest_);
    return lock;
}

void TKroCustomAnalysis::SaveLocked() {
    TKroIniFile ini(SettingsFileName());
    {
        KroIniUpdate update(ini);
        KroWriteAnalysisSettings(ini, settings_);
        ini.WriteString(KroExcludedYearsSection, QStringLiteral("PreExcludedYears"), preExcludedYears_);
        ini.WriteString(KroExcludedYearsSection, QStringLiteral("PostExcludedYears"), postExcludedYears_);
        WriteOwnKeys(ini);
    }
    // The digest is taken after the update scope has closed, so it matches the file as written.
    fileDigest_ = ini.TextDigest();
    isNew_ = false;
    SetModified(false);
}

void TKroCustomAnalysis::DeleteFolder() {
    // An analysis that was never saved has nothing on disk to remove.
    if (isNew_) return;
    const QString folder = FolderToDelete();
    if (!FolderExists(folder)) return;
    // Raises both when the delete reports failure and when the folder still exists afterwards.
    if (!DeleteFolderTree(folder) || FolderExists(folder))
        throw EKroBusinessRuleMessage(
            QStringLiteral(
                "This Analysis could not be completely deleted.  You will need to manually delete it from ") +
            QDir::toNativeSeparators(folder) +
            QStringLiteral(" after closing any Windows that are reading files in this directory."));
}
