// The project object: "Project.ini", its data files, year caches, flow range
// and analyses. The dialogs of saving, closing and deleting are in
// TKroProjectCommands.cpp.
#include "projects/TKroProject.h"

#include "core/KroErrors.h"
#include "core/KroFileFunctions.h"
#include "core/KroPrompter.h"
#include "core/KroWriteLock.h"
#include "core/TKroIniFile.h"
#include "hydrodata/TKroHydroDataFile.h"
#include "projects/TKroAnalysis.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// Holds a project's data-file links, water year, flow units and analyses, and reads and writes
// them as "Project.ini" in the project folder, with one child analysis per subfolder. Each setter
// changes a field only when it differs, marks the project modified and notifies views; the units
// also recompute the flow range, and the water year empties the year caches. The years with data
// are worked out per data file on first use and kept until a cache is cleared. Save locks the
// project file and every analysis it will write before writing any of them, and checks each
// against the digest recorded when it was last read or written.
const QString kProject = QStringLiteral("Project");
const QString kWaterYear = QStringLiteral("WaterYear");

// Plain failures are raised as std::runtime_error; ErrorText turns them back into text for the
// user.
[[noreturn]] void Fail(const QString& text) { throw std::runtime_error(text.toStdString()); }

QString ErrorText(const std::exception& error) {
    // A business-rule message keeps its own text; any other exception falls back to what(),
    // decoded as local 8-bit.
    if (const auto* rule = dynamic_cast<const EKroBusinessRuleMessage*>(&error)) return rule->Text();
    return QString::fromLocal8Bit(error.what());
}

} // namespace

TKroProject::TKroProject(TKroProjectDirectory* projectDirectory, const QString& name)
    : TKroOwnerPathDirectory(projectDirectory), ProjectName(name) {}

TKroProject* TKroProject::CreateNew(TKroProjectDirectory* projectDirectory, TKroHydroDataFile* first,
                                    TKroHydroDataFile* second, const TKroWaterYear& waterYear) {
    // Starts as new and modified with an empty name, so the first save has to go through Save As;
    // the file count follows whether a second file was given.
    auto* project = new TKroProject(projectDirectory, QString());
    project->IsNew = true;
    project->modified_ = true;
    project->hydroDataFile_ = first;
    project->hydroDataFile2_ = second;
    project->HydroDataFileCount = second ? 2 : 1;
    // The first file is the pre-impact one until this is changed.
    project->preImpactHDFFile_ = 1;
    project->waterYear_ = waterYear;
    // Without a first file the units fall back to cfs and the flow range keeps its defaults,
    // because RecomputeFlowRange raises when there is no first file.
    project->flowRate_ = first ? first->FlowRateUnits() : TKroFlowUnits::Cfs;
    if (first) project->RecomputeFlowRange();
    return project;
}

TKroProjectDirectory* TKroProject::ProjectDirectory() const { return dynamic_cast<TKroProjectDirectory*>(Owner()); }

TKroWorkingDirectory* TKroProject::WorkingDirectory() const {
    // Walks up the owner chain, so a working directory any number of levels above is found;
    // returns null when there is none.
    for (TKroObject* owner = Owner(); owner; owner = owner->Owner())
        if (auto* folder = dynamic_cast<TKroWorkingDirectory*>(owner)) return folder;
    return nullptr;
}

// Renaming notifies views but leaves the modified flag alone; SaveAs marks the project modified
// itself.
void TKroProject::SetName(const QString& name) {
    if (ProjectName == name) return;
    ProjectName = name;
    NotifyChange(KroChangeNotifier::Change::Name);
}

void TKroProject::SetModified(bool modified) {
    if (modified_ == modified) return;
    modified_ = modified;
    NotifyChange(KroChangeNotifier::Change::Modified);
}

// Kept separate from the project's own flag: Save writes Project.ini only when modified_ is set,
// while IsModified combines the two.
void TKroProject::SetAnalysisModified(bool modified) {
    if (analysisModified_ == modified) return;
    analysisModified_ = modified;
    NotifyChange(KroChangeNotifier::Change::Modified);
}

QString TKroProject::ProjectFileName() const { return ComposePath(Path(), QStringLiteral("Project.ini")); }

void TKroProject::SetHydroDataFile(TKroHydroDataFile* file) {
    if (hydroDataFile_ == file) return;
    hydroDataFile_ = file;
    // A new first file invalidates only its own year cache; the second file's cache stays.
    yearsKnown1_ = false;
    SetModified(true);
    NotifyChange(KroChangeNotifier::Change::Contents);
}

void TKroProject::SetHydroDataFile2(TKroHydroDataFile* file) {
    if (hydroDataFile2_ == file) return;
    hydroDataFile2_ = file;
    yearsKnown2_ = false;
    SetModified(true);
    NotifyChange(KroChangeNotifier::Change::Contents);
}

void TKroProject::SetFlowRate(TKroFlowUnits units) {
    if (flowRate_ == units) return;
    flowRate_ = units;
    SetModified(true);
    // Recomputed in the new units; this raises when the first file is absent, or the second file
    // of a two-file project.
    RecomputeFlowRange();
    NotifyChange(KroChangeNotifier::Change::Settings);
}

void TKroProject::SetWaterYear(const TKroWaterYear& waterYear) {
    if (waterYear_ == waterYear) return;
    waterYear_ = waterYear;
    SetModified(true);
    // Which water years have data depends on where the year starts, so both caches are emptied.
    ClearYearCaches();
    NotifyChange(KroChangeNotifier::Change::Settings);
}

void TKroProject::SetPreImpactHDFFile(int fileIndex) {
    if (preImpactHDFFile_ == fileIndex) return;
    preImpactHDFFile_ = fileIndex;
    SetModified(true);
    NotifyChange(KroChangeNotifier::Change::Contents);
}

int TKroProject::WaterYearBeginDay() const { return PackedDay(waterYear_.StartsOn); }

void TKroProject::ClearYearCaches() {
    yearsWithData1_.clear();
    yearsWithData2_.clear();
    yearsKnown1_ = yearsKnown2_ = false;
}

// Any index other than 1 selects the second file. A known set is returned as it is; without a file
// the current, possibly empty, set is returned and is not marked known, so it is tried again on
// the next call.
const QSet<int>& TKroProject::YearsWithData(int fileIndex) {
    const bool first = fileIndex == 1;
    QSet<int>& years = first ? yearsWithData1_ : yearsWithData2_;
    bool& known = first ? yearsKnown1_ : yearsKnown2_;
    TKroHydroDataFile* file = first ? hydroDataFile_ : hydroDataFile2_;
    if (known || !file) return years;
    // An unopened table is opened and loaded before its extremes and years are read.
    if (!file->TableIsOpen()) {
        file->OpenTable();
        file->Load();
    }
    file->RecomputeExtremes();
    years.clear();
    // Years arrive as text and are stored as integers; a text that is not a number becomes 0
    // through toInt.
    for (const QString& year : file->WaterYearsWithData(waterYear_)) years.insert(year.toInt());
    known = true;
    return years;
}

// Fills the cache on first use, so this may open and load the data file.
bool TKroProject::YearHasNoData(int year, int fileIndex) { return !YearsWithData(fileIndex).contains(year); }

std::pair<int, int> TKroProject::DataYearRange(int fileIndex) {
    const QSet<int>& years = YearsWithData(fileIndex);
    // Example: the years {1990, 1995, 1992} give (1990, 1995); no years give (0, 0).
    if (years.isEmpty()) return {0, 0};
    return {*std::min_element(years.begin(), years.end()), *std::max_element(years.begin(), years.end())};
}

bool TKroProject::DayRangeCrossesWaterYearStart(int firstDay, int lastDay) const {
    return DayRangeCrossesDay(WaterYearBeginDay(), firstDay, lastDay);
}

// Both extremes come from the first file, converted from its units into the project's; in a
// two-file project the second file's converted extremes can widen them.
void TKroProject::RecomputeFlowRange() {
    if (!hydroDataFile_) Fail(QStringLiteral("Unable to access the first HydroDataFile"));
    if (IsTwoFileProject() && !hydroDataFile2_) Fail(QStringLiteral("Unable to access the second HydroDataFile"));
    // An unknown extreme (999999) stays unknown instead of being converted.
    const auto convert = [&](const TKroHydroDataFile* file, float value) {
        // The missing-flow marker is compared as a float and passes through unconverted.
        if (value == static_cast<float>(MissingFlowValue)) return value;
        return static_cast<float>(ConvertFlow(file->FlowRateUnits(), flowRate_, value));
    };
    HighestFlowRate = convert(hydroDataFile_, hydroDataFile_->HighestFlowRate);
    LowestFlowRate = convert(hydroDataFile_, hydroDataFile_->LowestFlowRate);
    if (!IsTwoFileProject()) return;
    // A missing value never wins. For example: current 500 with the other missing keeps 500;
    // current missing with the other 300 gives 300; current 500 with the other 800 gives 800 for
    // the highest and keeps 500 for the lowest.
    const auto merge = [](float& current, float other, bool highest) {
        if (other == static_cast<float>(MissingFlowValue)) return;
        if (current == static_cast<float>(MissingFlowValue))
            current = other;
        else
            current = highest ? std::max(current, other) : std::min(current, other);
    };
    merge(HighestFlowRate, convert(hydroDataFile2_, hydroDataFile2_->HighestFlowRate), true);
    merge(LowestFlowRate, convert(hydroDataFile2_, hydroDataFile2_->LowestFlowRate), false);
}

QList<TKroAnalysis*> TKroProject::Analyses() const {
    QList<TKroAnalysis*> analyses;
    // The analyses are the project's children that are TKroAnalysis objects, in child order.
    for (TKroObject* child : Children())
        if (auto* analysis = dynamic_cast<TKroAnalysis*>(child)) analyses.append(analysis);
    return analyses;
}

TKroAnalysis* TKroProject::FindAnalysis(const QString& name) const {
    // Names match regardless of case, so "Base" finds "base"; the first match wins.
    for (TKroAnalysis* analysis : Analyses())
        if (analysis->AnalysisName().compare(name, Qt::CaseInsensitive) == 0) return analysis;
    return nullptr;
}

QStringList TKroProject::AnalysisNames() const {
    QStringList names;
    for (const TKroAnalysis* analysis : Analyses()) names << analysis->AnalysisName();
    return names;
}

QStringList TKroProject::AnalysisFolders() const {
    QStringList folders;
    // Every subfolder counts as an analysis folder, sorted by name; hidden folders are listed, but
    // names that start with a dot are skipped.
    for (const QString& name : QDir(Path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
        if (!name.startsWith(QLatin1Char('.'))) folders << name;
    return folders;
}

TKroAnalysis* TKroProject::CopyAnalysis(const QString& sourceName, const QString& newName) {
    const TKroAnalysis* source = FindAnalysis(sourceName);
    if (!source)
        throw EKroBusinessRuleMessage(QStringLiteral("The Analysis \"") + sourceName +
                                      QStringLiteral("\" could not be found."));
    // The copy takes this project as its owner; settings, years and exclusions go through the
    // setters, while results are not carried over.
    auto* copy = new TKroAnalysis(this, newName);
    copy->SetSettings(source->Settings());
    copy->SetYears(source->Years());
    copy->SetPreExcludedYears(source->PreExcludedYears());
    copy->SetPostExcludedYears(source->PostExcludedYears());
    copy->LastEdited = KroNow();
    // LastRun 0 marks the copy as never run; IsNew and Modified make the next Save lock and write
    // it.
    copy->LastRun = 0;
    copy->SetIsNew(true);
    copy->SetModified(true);
    return copy;
}

void TKroProject::DeleteFolder() {
    if (IsNew) return;
    const QString folder = Path();
    if (!FolderExists(folder)) return;
    if (!DeleteFolderTree(folder) || FolderExists(folder))
        throw EKroBusinessRuleMessage(
            QStringLiteral("This Project could not be completely deleted.  You will need to manually delete it from ") +
            folder + QStringLiteral(" after closing any Windows that are reading files in this directory."));
}

void TKroProject::Load() {
    const QString iniPath = ProjectFileName();
    const TKroIniFile ini(iniPath);
    const QString first = ini.ReadString(kProject, QStringLiteral("HydroDataFile"), QString());
    if (first.isEmpty()) Fail(QStringLiteral("Inifile ") + iniPath + QStringLiteral(" is missing HydroDataFile text"));
    // The stored base name gets ".krb" appended and is found in, or loaded from, the working
    // directory.
    hydroDataFile_ = TKroHydroDataFile::FindOrLoad(first + QStringLiteral(".krb"), WorkingDirectory());
    // The count defaults to 1, and only exactly 2 reads a second file; the second file and the
    // pre-impact index are reset first so that a one-file project keeps no earlier values.
    HydroDataFileCount = ini.ReadInteger(kProject, QStringLiteral("HydroDataFileCount"), 1);
    hydroDataFile2_ = nullptr;
    preImpactHDFFile_ = 1;
    if (HydroDataFileCount == 2) {
        const QString second = ini.ReadString(kProject, QStringLiteral("HydroDataFile2"), QString());
        if (second.isEmpty())
            Fail(QStringLiteral("Inifile ") + iniPath + QStringLiteral(" is missing HydroDataFile 2 text"));
        hydroDataFile2_ = TKroHydroDataFile::FindOrLoad(second + QStringLiteral(".krb"), WorkingDirectory());
        preImpactHDFFile_ = ini.ReadInteger(kProject, QStringLiteral("PreImpactHDFFile"), 1);
    }
    // The setter returns early when the units are unchanged, so the range is recomputed on the
    // next line in either case; any modified mark the setter sets is cleared at the end of Load.
    SetFlowRate(FlowUnitsFromOrdinal(ini.ReadInteger(kProject, QStringLiteral("FlowRate"), 0)));
    RecomputeFlowRange();
    LastEditedDateTime = ini.ReadDateTime(kProject, QStringLiteral("LastEditedDateTime"), 0);
    waterYear_.Year = static_cast<std::uint16_t>(ini.ReadInteger(kWaterYear, QStringLiteral("Year"), 1994));
    waterYear_.StartsOn = PackDate(ini.ReadDate(kWaterYear, QStringLiteral("StartsOn"), KroNullDate));
    const int daysDiff = ini.ReadInteger(kWaterYear, QStringLiteral("KroDaysDiff"), 0);
    // A damaged offset is refused before the narrowing cast to int16, which can hold the whole
    // allowed range of -366 to 365.
    if (!IsWaterYearOffset(daysDiff))
        Fail(QStringLiteral("Inifile ") + iniPath + QStringLiteral(" has a damaged water year: KroDaysDiff=") +
             QString::number(daysDiff) + QStringLiteral(" is outside -366 to 365"));
    waterYear_.KroDaysDiff = static_cast<std::int16_t>(daysDiff);
    ClearYearCaches();
    fileDigest_ = ini.TextDigest();

    // Analyses already loaded are deleted first, then one is built for each subfolder.
    for (TKroAnalysis* loaded : Analyses()) delete loaded;
    for (const QString& name : AnalysisFolders()) {
        auto* analysis = new TKroAnalysis(this, name);
        // A folder that fails to load is dropped and reported, and loading goes on with the next
        // folder; without a prompter the error goes unreported.
        try {
            analysis->Load();
            // Marked unmodified after loading, whatever the load's setters did.
            analysis->SetModified(false);
        } catch (const std::exception& error) {
            delete analysis;
            if (KroPrompter* prompter = Prompter())
                prompter->ShowKroMessage(ErrorText(error), KroMessageKind::Error, KroOk);
        }
    }
    SetModified(false);
    SetAnalysisModified(false);
    IsNew = false;
    NotifyChange(KroChangeNotifier::Change::Contents);
}

void TKroProject::Save() {
    ForceFolders(Path());
    WarnLowDiskSpace(Prompter(), Path(), KroMinimumFreeDiskBytes);
    // Every file this save writes is locked before the first is written, so
    // that a save another program holds up changes nothing.
    std::vector<KroWriteLock> locks;
    // The project file is locked and checked only when the project's own keys changed.
    if (modified_) {
        locks.emplace_back(ProjectFileName());
        // Another program's save since this project was read would be lost.
        if (!IsNew && !fileDigest_.isEmpty() && QFileInfo::exists(ProjectFileName()))
            KroWriteLock::CheckUnchangedSince(ProjectFileName(), fileDigest_);
    }
    QList<TKroAnalysis*> saved;
    for (TKroAnalysis* analysis : Analyses()) {
        // Only new or modified analyses are locked and later written; if LockForSave throws, no
        // file has been written yet.
        if (!analysis->IsNew() && !analysis->Modified()) continue;
        locks.push_back(analysis->LockForSave());
        saved.append(analysis);
    }
    if (modified_) {
        // The data files are checked only after every lock has been taken, and still before the
        // first write.
        if (!hydroDataFile_ || hydroDataFile_->BaseName().isEmpty())
            throw EKroBusinessRuleMessage(QStringLiteral("HydroDataFile for ") + ProjectName +
                                          QStringLiteral(" is missing"));
        if (IsTwoFileProject() && (!hydroDataFile2_ || hydroDataFile2_->BaseName().isEmpty()))
            throw EKroBusinessRuleMessage(QStringLiteral("HydroDataFile 2 for ") + ProjectName +
                                          QStringLiteral(" is missing"));
        const KroDateTime now = KroNow();
        TKroIniFile ini(ProjectFileName());
        {
            KroIniUpdate update(ini);
            ini.WriteString(kProject, QStringLiteral("HydroDataFile"), hydroDataFile_->BaseName());
            // The second file's keys are written only for a two-file project; a one-file project
            // relies on the count defaulting to 1 when it is read back.
            if (IsTwoFileProject()) {
                ini.WriteString(kProject, QStringLiteral("HydroDataFile2"), hydroDataFile2_->BaseName());
                ini.WriteInteger(kProject, QStringLiteral("HydroDataFileCount"), 2);
                ini.WriteInteger(kProject, QStringLiteral("PreImpactHDFFile"), preImpactHDFFile_);
            }
            // Units are written as their enum value, which Load reads back through
            // FlowUnitsFromOrdinal.
            ini.WriteInteger(kProject, QStringLiteral("FlowRate"), static_cast<int>(flowRate_));
            ini.WriteDateTime(kProject, QStringLiteral("LastEditedDateTime"), now);
            ini.WriteInteger(kWaterYear, QStringLiteral("Year"), waterYear_.Year);
            ini.WriteDate(kWaterYear, QStringLiteral("StartsOn"), UnpackDate(waterYear_.StartsOn));
            ini.WriteInteger(kWaterYear, QStringLiteral("KroDaysDiff"), waterYear_.KroDaysDiff);
        }
        fileDigest_ = ini.TextDigest();
        LastEditedDateTime = now;
        SetModified(false);
    }
    // Analyses are written last, while every lock in locks is still held until Save returns.
    for (TKroAnalysis* analysis : saved) analysis->SaveLocked();
    SetAnalysisModified(false);
    IsNew = false;
}

void TKroProject::AttachView(KroView* view) {
    // The view is added to the project, the directories above it, both data files and each
    // analysis, so a change to any of them reaches it; DetachView removes it from the same list.
    AddView(view);
    if (TKroProjectDirectory* projects = ProjectDirectory()) projects->AddView(view);
    if (TKroWorkingDirectory* working = WorkingDirectory()) {
        working->AddView(view);
        if (working->HydroDataDirectory()) working->HydroDataDirectory()->AddView(view);
    }
    if (hydroDataFile_) hydroDataFile_->AddView(view);
    if (hydroDataFile2_) hydroDataFile2_->AddView(view);
    for (TKroAnalysis* analysis : Analyses()) analysis->AddView(view);
}

void TKroProject::DetachView(KroView* view) {
    RemoveView(view);
    if (TKroProjectDirectory* projects = ProjectDirectory()) projects->RemoveView(view);
    if (TKroWorkingDirectory* working = WorkingDirectory()) {
        working->RemoveView(view);
        if (working->HydroDataDirectory()) working->HydroDataDirectory()->RemoveView(view);
    }
    if (hydroDataFile_) hydroDataFile_->RemoveView(view);
    if (hydroDataFile2_) hydroDataFile2_->RemoveView(view);
    for (TKroAnalysis* analysis : Analyses()) analysis->RemoveView(view);
}
