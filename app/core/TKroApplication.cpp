// Start-up, settings and shut-down of the program object.
#include "core/TKroApplication.h"

#include "core/KroErrors.h"
#include "core/KroFileFunctions.h"
#include "core/KroPrompter.h"
#include "core/KroWaterYearDefinition.h"
#include "core/TKroIniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString AppSection = QStringLiteral("KroApp");
const QString WaterYearSection = QStringLiteral("WaterYear");
const QString WorkingDirKey = QStringLiteral("KroWorkingDir");
const QString WizardKey = QStringLiteral("ShowKroWizardatStartup");
const QString RestrictedKey = QStringLiteral("ShowRestricedAnalysisWindow");
const QString LanguageKey = QStringLiteral("LanuageCode");
const QString WorkDirPrefix = QStringLiteral("WorkDir=");
// Written and read back as the defaults of the WaterYear section; DefaultKroDaysDiff also replaces
// any stored offset that IsWaterYearOffset rejects.
constexpr int DefaultYear = 1994;
constexpr int DefaultKroDaysDiff = -92;

KroDateTime DefaultStartsOn() { return KroEncodeDate(1993, 10, 1); }

QString FolderOf(const QString& executablePath) {
    // The absolute folder of the program file, in native separators. It becomes the fixed base
    // path that KroFolder returns.
    return QDir::toNativeSeparators(QFileInfo(executablePath).absolutePath());
}
} // namespace

TKroApplication::TKroApplication(const QString& executablePath, const QStringList& arguments, KroPrompter* prompter)
    : TKroConstructorPathFixedRelativeDirectory(nullptr, FolderOf(executablePath), QString()),
      executablePath_(QFileInfo(executablePath).absoluteFilePath()),
      arguments_(arguments),
      prompter_(prompter) {
    // Settings are read during construction, so the working directory exists as soon as the object
    // does.
    Load();
}

bool TKroApplication::ProgramFolderIsWritable() const {
    const QFileInfo folder(KroFolder());
    return folder.isDir() && folder.isWritable();
}

QString TKroApplication::SettingsFileName() const {
    // completeBaseName drops only the last suffix, so a program file "kro.exe" gives "kro.ini" and
    // "kro.app.exe" gives "kro.app.ini".
    const QString fileName = QFileInfo(executablePath_).completeBaseName() + QStringLiteral(".ini");
    if (ProgramFolderIsWritable()) return ComposePath(KroFolder(), fileName);
    // An installed program cannot write beside itself: the user's own folder instead.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return ComposePath(ComposePath(folder, QStringLiteral("Kro")), fileName);
}

QString TKroApplication::KroFolder() const { return QDir::toNativeSeparators(GetBasePath()); }

QString TKroApplication::DefaultWorkingDirectory() const {
    // The folder is named after the key text, inside the program folder when it is writable,
    // otherwise inside the user's documents.
    if (ProgramFolderIsWritable()) return ComposePath(KroFolder(), WorkingDirKey);
    return ComposePath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), WorkingDirKey);
}

QString TKroApplication::EngineProgramName() {
#ifdef Q_OS_WIN
    return QStringLiteral("krocalc.exe");
#else
    return QStringLiteral("krocalc");
#endif
}

KroDateTime TKroApplication::EngineExeDateTime() const {
    const KroDateTime stamp = FileDateTime(ComposePath(KroFolder(), EngineProgramName()));
    // A missing or unreadable engine file gives KroNullDate from FileDateTime; this maps it to 0
    // for callers.
    return stamp == KroNullDate ? 0 : stamp;
}

KroDateTime TKroApplication::AppExeDateTime() const {
    const KroDateTime stamp = FileDateTime(executablePath_);
    return stamp == KroNullDate ? 0 : stamp;
}

void TKroApplication::Load() {
    const QString settingsPath = SettingsFileName();
    TKroIniFile ini(settingsPath);
    QString workingPath = ini.ReadString(AppSection, WorkingDirKey, QString());
    // An empty stored working directory is taken as a settings file without the app's keys.
    if (workingPath.isEmpty()) {
        // First start (or a lost file): every key with its default.
        workingPath = DefaultWorkingDirectory();
        try {
            // ForceFolders runs first because the settings folder may not exist yet when it lies
            // in the user's configuration folder.
            ForceFolders(QFileInfo(settingsPath).absolutePath());
            KroIniUpdate update(ini);
            ini.WriteString(AppSection, WorkingDirKey, workingPath);
            ini.WriteBool(AppSection, QStringLiteral("OpenMaximized"), false);
            ini.WriteBool(AppSection, QStringLiteral("ShowHints"), true);
            ini.WriteBool(AppSection, QStringLiteral("ShowToolBar"), true);
            ini.WriteBool(AppSection, WizardKey, true);
            ini.WriteBool(AppSection, RestrictedKey, true);
            ini.WriteInteger(AppSection, LanguageKey, 0);
            ini.WriteInteger(AppSection, QStringLiteral("Admin"), 0);
            ini.WriteInteger(WaterYearSection, QStringLiteral("Year"), DefaultYear);
            ini.WriteDate(WaterYearSection, QStringLiteral("StartsOn"), DefaultStartsOn());
            ini.WriteInteger(WaterYearSection, QStringLiteral("KroDaysDiff"), DefaultKroDaysDiff);
        } catch (const EKroBusinessRuleMessage&) {
            // A settings file that cannot be written leaves the defaults in use.
        }
    }
    OpenMaximized = ini.ReadBool(AppSection, QStringLiteral("OpenMaximized"), false);
    ShowHints = ini.ReadBool(AppSection, QStringLiteral("ShowHints"), true);
    ShowToolBar = ini.ReadBool(AppSection, QStringLiteral("ShowToolBar"), true);
    ShowKroWizardatStartup = ini.ReadBool(AppSection, WizardKey, true);
    defaultWaterYear_.Year =
        static_cast<std::uint16_t>(ini.ReadInteger(WaterYearSection, QStringLiteral("Year"), DefaultYear));
    defaultWaterYear_.StartsOn =
        PackDate(ini.ReadDate(WaterYearSection, QStringLiteral("StartsOn"), DefaultStartsOn()));
    // A damaged offset falls back to the default; the file is rewritten at exit.
    const int daysDiff = ini.ReadInteger(WaterYearSection, QStringLiteral("KroDaysDiff"), DefaultKroDaysDiff);
    defaultWaterYear_.KroDaysDiff =
        static_cast<std::int16_t>(IsWaterYearOffset(daysDiff) ? daysDiff : DefaultKroDaysDiff);

    QString givenPath;
    // A "WorkDir=" parameter overrides the stored folder for this run only and turns off the
    // start-up wizard; Save then leaves both stored values untouched.
    workDirGiven_ = FindCommandLineValue(WorkDirPrefix, givenPath);
    if (workDirGiven_) {
        workingPath = givenPath;
        ShowKroWizardatStartup = false;
    }
    workingDirectory_ = FindWorkingDirectory(workingPath);
    // An existing working-directory child with the same path is reused; otherwise one is created
    // with this object as its parent. Either way it is loaded before use.
    if (!workingDirectory_) workingDirectory_ = new TKroWorkingDirectory(this, workingPath);
    workingDirectory_->Load();
    // The directory's own Path() is kept, not the raw text, so later comparisons and Save use the
    // same native form.
    workingPath_ = workingDirectory_->Path();
}

void TKroApplication::Save() {
    TKroIniFile ini(SettingsFileName());
    ForceFolders(QFileInfo(ini.FileName()).absolutePath());
    KroIniUpdate update(ini);
    // Skipped when the folder came from the command line, so the user's stored folder and wizard
    // choice survive a run started with "WorkDir=".
    if (!workDirGiven_) {
        ini.WriteString(AppSection, WorkingDirKey, workingPath_);
        ini.WriteBool(AppSection, WizardKey, ShowKroWizardatStartup);
    }
    ini.WriteBool(AppSection, QStringLiteral("OpenMaximized"), OpenMaximized);
    ini.WriteBool(AppSection, QStringLiteral("ShowHints"), ShowHints);
    ini.WriteBool(AppSection, QStringLiteral("ShowToolBar"), ShowToolBar);
    ini.WriteInteger(WaterYearSection, QStringLiteral("Year"), defaultWaterYear_.Year);
    ini.WriteDate(WaterYearSection, QStringLiteral("StartsOn"), UnpackDate(defaultWaterYear_.StartsOn));
    ini.WriteInteger(WaterYearSection, QStringLiteral("KroDaysDiff"), defaultWaterYear_.KroDaysDiff);
}

void TKroApplication::ShutDown() {
    // Walks backwards and re-checks the count each time, because releasing one child can remove
    // others from the list.
    for (int i = Children().Count() - 1; i >= 0; --i)
        if (i < Children().Count()) Children()[i]->Release();
    // A working directory without windows is gone now; its path is kept.
    if (workingDirectory_ && Children().IndexOf(workingDirectory_) < 0) workingDirectory_ = nullptr;
    Save();
}

void TKroApplication::AttachView(KroView* view) {
    AddView(view);
    // Each view is registered both on the application and on the current working directory, which
    // lets SetWorkingDirectory move the views later.
    if (workingDirectory_) workingDirectory_->AttachView(view);
}

void TKroApplication::DetachView(KroView* view) {
    RemoveView(view);
    if (workingDirectory_) workingDirectory_->DetachView(view);
}

TKroWorkingDirectory* TKroApplication::FindWorkingDirectory(const QString& path) const {
    // Paths match without regard to case after both are converted to native separators, so
    // "C:/Data" finds a folder stored as "C:\data".
    const QString native = QDir::toNativeSeparators(path);
    for (TKroObject* child : Children())
        if (auto* folder = dynamic_cast<TKroWorkingDirectory*>(child);
            folder && folder->Path().compare(native, Qt::CaseInsensitive) == 0)
            return folder;
    return nullptr;
}

void TKroApplication::SetWorkingDirectory(const QString& path) {
    // Choosing the current folder again returns here: no disk check, no view changes and no save.
    if (workingDirectory_ &&
        workingDirectory_->Path().compare(QDir::toNativeSeparators(path), Qt::CaseInsensitive) == 0)
        return;
    // The low-disk warning comes before any switch. Whether it can stop the switch depends on
    // WarnLowDiskSpace and the prompter.
    WarnLowDiskSpace(prompter_, path, KroMinimumFreeDiskBytes);
    TKroWorkingDirectory* next = FindWorkingDirectory(path);
    if (!next) {
        next = new TKroWorkingDirectory(this, QDir::toNativeSeparators(path));
        next->Load();
    }
    TKroWorkingDirectory* previous = workingDirectory_;
    workingDirectory_ = next;
    workingPath_ = next->Path();
    // The main window follows the current working directory.
    for (KroView* view : Views()) {
        // Every view is detached from the old folder and attached to the new one, in that order,
        // so no view stays on both.
        if (previous) previous->DetachView(view);
        next->AttachView(view);
    }
    // Saved at once, so the new folder is stored in the settings even if the program ends without
    // ShutDown.
    Save();
}

bool TKroApplication::FindCommandLineValue(const QString& prefix, QString& value) const {
    bool found = false;
    const QString lowerPrefix = prefix.toLower();
    for (const QString& argument : arguments_) {
        // Only the argument is compared in lower case, against the lowered prefix. "workdir=D:\x"
        // matches "WorkDir=" and yields "D:\x". The loop does not stop, so a later match
        // overwrites value.
        if (argument.toLower().startsWith(lowerPrefix)) {
            value = argument.mid(prefix.size());
            found = true;
        }
    }
    return found;
}

bool TKroApplication::EditDefaultWaterYear() {
    if (!prompter_) return false;
    const std::optional<TKroWaterYear> chosen = AskWaterYearDefinition(*prompter_, defaultWaterYear_);
    // Returns false without a prompter, on cancel, or when the answer equals the current
    // definition. Only a real change is stored.
    if (!chosen || *chosen == defaultWaterYear_) return false;
    defaultWaterYear_ = *chosen;
    return true;
}

bool TKroApplication::DayRangeCrossesWaterYearStart(int firstDay, int lastDay) const {
    const KroDateTime start = UnpackDate(defaultWaterYear_.StartsOn);
    // With no start date the range is tested against day 1.
    const int beginDay = start == KroNullDate ? 1 : JulianDay(start);
    return DayRangeCrossesDay(beginDay, firstDay, lastDay);
}

bool TKroApplication::ShowRestricedAnalysisWindow() const {
    // Each of these settings opens the file anew. A read sees what is on disk now, and a write
    // goes to the file at once because no update scope is open.
    return TKroIniFile(SettingsFileName()).ReadBool(AppSection, RestrictedKey, true);
}

void TKroApplication::SetShowRestricedAnalysisWindow(bool show) {
    TKroIniFile(SettingsFileName()).WriteBool(AppSection, RestrictedKey, show);
}

int TKroApplication::LanguageCode() const {
    return TKroIniFile(SettingsFileName()).ReadInteger(AppSection, LanguageKey, 0);
}

void TKroApplication::SetLanguageCode(int code) {
    TKroIniFile(SettingsFileName()).WriteInteger(AppSection, LanguageKey, code);
}

bool TKroApplication::Admin() const {
    // Only a stored 1 counts. Values such as 2 or "yes" give false.
    return TKroIniFile(SettingsFileName()).ReadInteger(AppSection, QStringLiteral("Admin"), 0) == 1;
}
