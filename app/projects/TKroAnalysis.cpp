// Settings file, validity, staleness and results of a project analysis.
// The engine run itself is in TKroAnalysisRun.cpp.
#include "projects/TKroAnalysis.h"

#include "core/KroFileFunctions.h"
#include "core/KroPrompter.h"
#include "core/TKroIniFile.h"
#include "hydrodata/TKroHydroDataFile.h"
#include "projects/KroAnalysisIni.h"
#include "projects/KroEngineRun.h"
#include "projects/TKroProject.h"

#include <QCoreApplication>
#include <QDir>
#include <cmath>

namespace {

// One factory is shared by every analysis. It is a function-local static, so it exists at first
// use. It stays empty until SetResultsFactory is called, and while it is empty
// CreateResultsIfMissing makes nothing.
KroResultsFactory& ResultsFactory() {
    static KroResultsFactory factory;
    return factory;
}

// Program times are stored to the second: closer times are the same program.
bool SameProgramTime(KroDateTime a, KroDateTime b) { return std::fabs(a - b) < 1.0 / 86400.0; }

// A missing program file gives KroNullDate, which becomes 0. ReadOwnKeys also falls back on 0 when
// a time key is absent, so an absent file and an absent key count as the same program.
KroDateTime ZeroWhenMissing(KroDateTime time) { return time == KroNullDate ? 0 : time; }

// Shows a status text for the length of a scope and clears it on every path.
class ProgressText {
public:
    ProgressText(KroPrompter* prompter, const QString& text) : prompter_(prompter) {
        if (prompter_) prompter_->ShowKroProgress(text);
    }
    // Runs on every exit, including when the analysis run raises, so no progress text stays shown.
    // A null prompter shows and clears nothing.
    ~ProgressText() {
        if (prompter_) prompter_->ShowKroProgress(QString());
    }
    ProgressText(const ProgressText&) = delete;
    ProgressText& operator=(const ProgressText&) = delete;

private:
    KroPrompter* prompter_;
};

// The day values are turned into Julian days before the project decides whether the range passes
// its water year's start.
bool DatesCrossWaterYearStart(const TKroProject& project, KroDateTime first, KroDateTime last) {
    return project.DayRangeCrossesWaterYearStart(KroJulianDayOf(first), KroJulianDayOf(last));
}

} // namespace

TKroAnalysis::TKroAnalysis(TKroProject* project, const QString& name) : TKroCustomAnalysis(project, name) {}

TKroAnalysis::~TKroAnalysis() = default;

TKroProject* TKroAnalysis::Project() const { return dynamic_cast<TKroProject*>(Owner()); }

QString TKroAnalysis::SettingsFileName() const { return QDir(Path()).filePath(QStringLiteral("analysis.ini")); }

// Only a true value reaches the project. Clearing this analysis's mark leaves the project's
// AnalysisModified as it is.
void TKroAnalysis::SetModified(bool modified) {
    TKroCustomAnalysis::SetModified(modified);
    if (modified && Project()) Project()->AnalysisModified = true;
}

// The view is registered with both the analysis and its project, and DetachView undoes both, so
// the two calls must be paired.
void TKroAnalysis::AttachView(KroView* view) {
    AddView(view);
    if (TKroProject* project = Project()) project->AddView(view);
}

void TKroAnalysis::DetachView(KroView* view) {
    RemoveView(view);
    if (TKroProject* project = Project()) project->RemoveView(view);
}

// field picks the year, e.g. SetYear(&KroAnalysisYears::SinglePeriodEndYear, 2001). Setting a year
// to its present value leaves the modified mark alone.
void TKroAnalysis::SetYear(int KroAnalysisYears::*field, int year) {
    if (years_.*field == year) return;
    years_.*field = year;
    SetModified(true);
}

void TKroAnalysis::SetYears(const KroAnalysisYears& years) {
    if (years_ == years) return;
    years_ = years;
    SetModified(true);
}

KroDateTime TKroAnalysis::CurrentEngineDateTime() { return ZeroWhenMissing(FileDateTime(KroDefaultEnginePath())); }

KroDateTime TKroAnalysis::CurrentAppDateTime() {
    return ZeroWhenMissing(FileDateTime(QCoreApplication::applicationFilePath()));
}

void TKroAnalysis::ReadOwnKeys(const TKroIniFile& ini) {
    KrocalcEXEDatetime = ini.ReadDateTime(KroDetailsSection, QStringLiteral("KrocalcEXEDatetime"), 0);
    AppEXEDatetime = ini.ReadDateTime(KroDetailsSection, QStringLiteral("AppEXEDatetime"), 0);
    KrocalcVersion = ini.ReadString(KroDetailsSection, QStringLiteral("KrocalcVersion"), QString());
    LastEdited = ini.ReadDateTime(KroDetailsSection, QStringLiteral("LastEdited"), KroNullDate);
    LastRun = ini.ReadDateTime(KroDetailsSection, QStringLiteral("LastRun"), KroNullDate);
    const bool twoFiles = Project() && Project()->IsTwoFileProject();
    // Reset first, so that keys of the other project kind, which are not read below, cannot keep
    // earlier values. Any year key missing from the file reads as 0.
    years_ = KroAnalysisYears();
    for (const KroAnalysisYearKey& key : KroAnalysisYearKeys(twoFiles))
        years_.*key.field = ini.ReadInteger(KroDetailsSection, QString::fromLatin1(key.name), 0);
}

void TKroAnalysis::WriteOwnKeys(TKroIniFile& ini) {
    // The current program times are stamped before writing. Right after a save, NeedsRun's
    // program-time tests therefore pass until either program file changes.
    KrocalcEXEDatetime = CurrentEngineDateTime();
    AppEXEDatetime = CurrentAppDateTime();
    ini.WriteDateTime(KroDetailsSection, QStringLiteral("KrocalcEXEDatetime"), KrocalcEXEDatetime);
    ini.WriteDateTime(KroDetailsSection, QStringLiteral("AppEXEDatetime"), AppEXEDatetime);
    ini.WriteString(KroDetailsSection, QStringLiteral("KrocalcVersion"), KrocalcVersion);
    ini.WriteDateTime(KroDetailsSection, QStringLiteral("LastEdited"), LastEdited);
    ini.WriteDateTime(KroDetailsSection, QStringLiteral("LastRun"), LastRun);
    const bool twoFiles = Project() && Project()->IsTwoFileProject();
    for (const KroAnalysisYearKey& key : KroAnalysisYearKeys(twoFiles))
        ini.WriteInteger(KroDetailsSection, QString::fromLatin1(key.name), years_.*key.field);
}

void TKroAnalysis::AfterOlderFileRead() {
    if (Project()) Set(&KroAnalysisSettings::HighFlowExceedsFlowRateUnits, static_cast<int>(Project()->FlowRate));
    // Calls the base class directly and ends with the analysis unmodified, so reading an older
    // file and taking the flow rate from the project do not by themselves ask for a save.
    TKroCustomAnalysis::SetModified(false);
}

bool TKroAnalysis::ChosenYearsHaveData() {
    // Needs a project. Only each period's begin and end years are checked, not the years between.
    // In a two-file project the pre-impact years are looked up in the pre-impact file and the
    // post-impact years in the other file; otherwise every year is looked up in file 1.
    TKroProject& project = *Project();
    const auto has = [&](int year, int fileIndex) { return !project.YearHasNoData(year, fileIndex); };
    const KroAnalysisYears& y = years_;
    if (project.IsTwoFileProject()) {
        const int pre = project.PreImpactHDFFile;
        const int post = project.PostImpactFileIndex();
        return has(y.TwoHDFPreImpactBeginYear, pre) && has(y.TwoHDFPreImpactEndYear, pre) &&
            has(y.TwoHDFPostImpactBeginYear, post) && has(y.TwoHDFPostImpactEndYear, post);
    }
    if (Settings().AnalysisType == KroTwoPeriodAnalysis)
        return has(y.TwoPeriodBeginYear1, 1) && has(y.TwoPeriodEndYear1, 1) && has(y.TwoPeriodBeginYear2, 1) &&
            has(y.TwoPeriodEndYear2, 1);
    return has(y.SinglePeriodBeginYear, 1) && has(y.SinglePeriodEndYear, 1);
}

bool TKroAnalysis::IsValid() {
    const TKroProject& project = *Project();
    const KroAnalysisSettings& s = Settings();
    if (s.UseTwoSeasons) {
        if (DatesCrossWaterYearStart(project, s.Season1StartDay, s.Season1EndDay)) return false;
        // The second season is checked only when at least one of its days is set. A second season
        // with both days null counts as absent.
        const bool secondSeason = s.Season2StartDay != KroNullDate || s.Season2EndDay != KroNullDate;
        if (secondSeason && DatesCrossWaterYearStart(project, s.Season2StartDay, s.Season2EndDay)) return false;
    }
    if (s.LimitAnalysis && DatesCrossWaterYearStart(project, s.LimitAnalysisStartDay, s.LimitAnalysisEndDay))
        return false;
    return ChosenYearsHaveData();
}

QString TKroAnalysis::InvalidMessage() const {
    return QStringLiteral("At least one parameter in the Analysis named ") + AnalysisName() +
        QStringLiteral(" is no longer valid.  This Analysis will be re-opened ") +
        QStringLiteral("and may need to be edited.  Pressing the Save button on the Analysis Properties window will ") +
        QStringLiteral("either make the required changes automatically or generate an error message ") +
        QStringLiteral("describing the problem.");
}

KroDateTime TKroAnalysis::HydroLastEdited() const {
    const TKroProject* project = Project();
    return project && project->HydroDataFile ? project->HydroDataFile->LastEditedDateTime : KroNullDate;
}

KroDateTime TKroAnalysis::ProjectLastEdited() const { return Project() ? Project()->LastEditedDateTime : KroNullDate; }

// A rerun is due when the data file, the project or the analysis was edited after the last run. It
// is also due when the engine or this program file differs by a second or more from the time
// stamped at the last save, so a rebuilt engine alone forces a run.
bool TKroAnalysis::NeedsRun() const {
    return HydroLastEdited() > LastRun || ProjectLastEdited() > LastRun || LastRun < LastEdited ||
        !SameProgramTime(CurrentEngineDateTime(), KrocalcEXEDatetime) ||
        !SameProgramTime(CurrentAppDateTime(), AppEXEDatetime);
}

bool TKroAnalysis::ResultsNeedReading() const { return !results_ || results_->ReadTime() < LastRun; }

// Every comparison is strict and results must exist, so a view built in the same instant as an
// edit, run or read counts as out of date.
bool TKroAnalysis::ViewIsCurrent(KroDateTime viewTime) const {
    return HydroLastEdited() < viewTime && ProjectLastEdited() < viewTime && LastEdited < viewTime &&
        LastRun < viewTime && results_ && results_->ReadTime() < viewTime;
}

QStringList TKroAnalysis::SavedGraphNames() const {
    QStringList names;
    // The last four characters, ".tee", are cut off; the names come sorted by file name.
    for (const QString& file : QDir(Path()).entryList({QStringLiteral("*.tee")}, QDir::Files, QDir::Name))
        names << file.left(file.size() - 4);
    return names;
}

void TKroAnalysis::SetResultsFactory(KroResultsFactory factory) { ResultsFactory() = std::move(factory); }

void TKroAnalysis::CreateResultsIfMissing() {
    if (!results_ && ResultsFactory()) results_ = ResultsFactory()(*this);
}

// Freeing first makes CreateResultsIfMissing build a fresh object from the folder's current files.
void TKroAnalysis::ReloadResults() {
    FreeResults();
    CreateResultsIfMissing();
}

void TKroAnalysis::FreeResults() { results_.reset(); }

int EnsureResults(TKroAnalysis& analysis, KroDateTime viewTime, const KroEngineStarter& starter, KroPrompter* prompter,
                  const std::function<void(TKroAnalysis&)>& openForEditing) {
    // A current view returns 2 at once. Otherwise a stale analysis is checked and, if valid, run,
    // and then results older than the last run are read again. Returning 1 tells the caller to
    // rebuild its view.
    if (analysis.ViewIsCurrent(viewTime)) return 2;
    if (analysis.NeedsRun()) {
        bool valid = false;
        {
            // The progress text lives in its own block, so it is cleared before the notice and the
            // editing window appear.
            ProgressText progress(prompter, QStringLiteral("Checking Kro Parameter validity"));
            valid = analysis.IsValid();
        }
        if (!valid) {
            if (prompter) prompter->ShowKroNote(analysis.InvalidMessage());
            if (openForEditing) openForEditing(analysis);
            return 2;
        }
        ProgressText progress(prompter, QStringLiteral("Analysis statistics are being computed.  Please wait."));
        // When Run raises, the progress text is still cleared and the exception reaches the
        // caller, skipping the reading below.
        analysis.Run(starter);
    }
    if (analysis.ResultsNeedReading()) {
        ProgressText progress(prompter, QStringLiteral("Analysis results are being read.  Please wait."));
        analysis.ReloadResults();
    }
    return 1;
}
