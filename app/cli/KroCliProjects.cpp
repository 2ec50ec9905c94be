// Making and opening projects for the commands of kro.
#include "cli/KroCliProjects.h"

#include "cli/KroCliCommand.h"
#include "cli/KroCliMain.h"
#include "cli/KroCliSession.h"
#include "core/KroDirectories.h"
#include "core/KroErrors.h"
#include "core/TKroApplication.h"
#include "hydrodata/TKroHydroDataFile.h"
#include "projects/TKroProject.h"

#include <QCommandLineParser>
#include <QDir>
#include <memory>

namespace {

const QString kPreImpact = QStringLiteral("pre-impact");
const QString kWaterYearStart = QStringLiteral("water-year-start");

// Refusals carry the rejected status, and KroCliMain reports them without the usage hint.
// [[noreturn]] lets callers such as ChosenDataFile end without a return after it.
[[noreturn]] void Refuse(const QString& text) { throw EKroCliFailure(KroExitRejected, text); }

// Uses the text of the program's own message types when the error is one of them, else what()
// decoded from the local encoding.
QString ErrorText(const std::exception& error) {
    if (const auto* rule = dynamic_cast<const EKroBusinessRuleMessage*>(&error)) return rule->Text();
    if (const auto* failure = dynamic_cast<const EKroCliFailure*>(&error)) return failure->Text();
    return QString::fromLocal8Bit(error.what());
}

// The stored spelling of a name in a list, found without regard to case, or empty.
QString Matching(const QStringList& names, const QString& name) {
    // The argument is trimmed and compared without case, so " river a " finds a stored "River A".
    // The first match in list order is returned.
    for (const QString& present : names)
        if (present.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return present;
    return {};
}

// The name must be among the offered data files. The stored spelling plus ".krb" is then found or
// loaded, and any load error becomes a refusal that names the file.
TKroHydroDataFile* ChosenDataFile(KroCliSession& session, const QStringList& offered, const QString& name) {
    const QString stored = Matching(offered, name);
    if (stored.isEmpty())
        Refuse(QStringLiteral("no data file named \"") + name.trimmed() + QStringLiteral("\" in ") +
               QDir::toNativeSeparators(session.WorkingDirectory().HydroDataDirectory()->Path()) +
               QStringLiteral(" ('kro data list' shows them)"));
    try {
        return TKroHydroDataFile::FindOrLoad(stored + QStringLiteral(".krb"), &session.WorkingDirectory());
    } catch (const std::exception& error) {
        Refuse(QStringLiteral("data file ") + stored + QStringLiteral(" cannot be read: ") + ErrorText(error));
    }
}

} // namespace

// The units option's name is chosen by the caller. The other two option names are fixed here and
// read back by KroReadProjectSettings.
void KroAddProjectSettingsOptions(QCommandLineParser& parser, const QString& unitsOption) {
    parser.addOption({kPreImpact,
                      QStringLiteral("Two data files: which one is the pre-impact record, 1 (default) or 2."),
                      QStringLiteral("n")});
    parser.addOption({kWaterYearStart,
                      QStringLiteral("First day of the water year: october, january, april, july, or MM-DD "
                                     "(default: the program's setting, usually october)."),
                      QStringLiteral("start")});
    parser.addOption({unitsOption,
                      QStringLiteral("Units of the analyses: cfs or cms for flows, feet or meters for gauge heights "
                                     "(default: those of the first data file)."),
                      QStringLiteral("units")});
}

// Only options actually given are filled in; the rest keep the struct's defaults. waterYear and
// units stay empty optionals, so KroCliNewProject can tell "not given" from a choice.
KroCliProjectSettings KroReadProjectSettings(const QCommandLineParser& parser, const QString& unitsOption) {
    KroCliProjectSettings settings;
    if (parser.isSet(kPreImpact)) settings.preImpactFile = KroIntegerOption(parser, kPreImpact, 1, 2);
    if (parser.isSet(kWaterYearStart)) settings.waterYear = KroParseWaterYearStart(parser.value(kWaterYearStart));
    if (parser.isSet(unitsOption)) settings.units = KroParseFlowUnits(parser.value(unitsOption), unitsOption);
    return settings;
}

// Every start is placed in the water year named 1994: starts from July to December fall in 1993,
// and starts from January to June in 1994, matching the naming rule in the project help. Example:
// "11-15" parses as 1994-11-15, whose month is 7 or later, so it becomes 1993-11-15; "03-01" stays
// 1994-03-01.
TKroWaterYear KroParseWaterYearStart(const QString& text) {
    const QString value = text.trimmed().toLower();
    QDate start;
    if (value == QStringLiteral("october"))
        start = QDate(1993, 10, 1);
    else if (value == QStringLiteral("january"))
        start = QDate(1994, 1, 1);
    else if (value == QStringLiteral("april"))
        start = QDate(1994, 4, 1);
    else if (value == QStringLiteral("july"))
        start = QDate(1993, 7, 1);
    else if (value.size() == 5) {
        // 1994 is not a leap year, so "02-29" fails to parse and is refused below.
        const QDate day = QDate::fromString(QStringLiteral("1994-") + value, QStringLiteral("yyyy-MM-dd"));
        if (day.isValid()) start = day.month() >= 7 ? day.addYears(-1) : day;
    } else {
        // A full date must fall in 1993 or 1994, and it is used as given, without the month shift
        // applied to MM-DD.
        start = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
        if (start.isValid() && (start.year() < 1993 || start.year() > 1994)) start = QDate();
    }
    if (!start.isValid())
        throw EKroUsage(QStringLiteral("--water-year-start needs october, january, april, july, MM-DD or a date of "
                                       "1993 or 1994, not \"") +
                        text + QStringLiteral("\""));
    // The start date is converted to a day count and packed before the water year is built with
    // the number 1994.
    return MakeWaterYear(1994, PackDate(KroDaysFromQDate(start)));
}

// Returns month-day text such as "10-01", or an empty string when the water year has no start
// date.
QString KroWaterYearStartText(const TKroWaterYear& waterYear) {
    const KroDateTime start = UnpackDate(waterYear.StartsOn);
    return start == KroNullDate ? QString() : KroDateOf(start).toString(QStringLiteral("MM-dd"));
}

// The trimmed, lower-cased text is matched against each unit's short name, so "CFS" gives cfs.
// optionName only shapes the error message.
TKroFlowUnits KroParseFlowUnits(const QString& text, const QString& optionName) {
    const QString value = text.trimmed().toLower();
    for (const TKroFlowUnits units :
         {TKroFlowUnits::Cfs, TKroFlowUnits::Cms, TKroFlowUnits::Feet, TKroFlowUnits::Meters})
        if (value == FlowUnitShortName(units)) return units;
    throw EKroUsage(QStringLiteral("--") + optionName + QStringLiteral(" needs cfs, cms, feet or meters, not \"") +
                    text + QStringLiteral("\""));
}

// Checks run in order: the project name, that data files exist, the number requested, that each
// file exists and can be read, that they are distinct, the status of their units, the pre-impact
// choice, and the requested units. Any refusal comes before the project is created, so nothing is
// saved.
TKroProject* KroCliNewProject(KroCliSession& session, const QString& name, const QStringList& dataFiles,
                              const KroCliProjectSettings& settings) {
    TKroWorkingDirectory& working = session.WorkingDirectory();
    TKroProjectDirectory* projects = working.ProjectDirectory();
    const QString projectName = name.trimmed();
    const QString nameError = TKroProject::ValidateProjectName(projects, projectName);
    if (!nameError.isEmpty())
        Refuse(nameError + QStringLiteral(" (project name \"") + projectName + QStringLiteral("\")"));

    const QStringList offered = working.HydroDataDirectory()->DataFileNames();
    // With no data files in the directory, the refusal comes before any requested name is looked
    // at.
    if (offered.isEmpty()) Refuse(KroNewProjectStatus(0, {}));
    if (dataFiles.isEmpty()) Refuse(KroNewProjectStatus(static_cast<int>(offered.size()), {}));
    // For more than two names, a units list as long as the request is passed, so the status text
    // reflects how many files were asked for.
    if (dataFiles.size() > 2)
        Refuse(KroNewProjectStatus(static_cast<int>(offered.size()),
                                   QList<TKroFlowUnits>(dataFiles.size(), TKroFlowUnits::Cfs)));
    QList<TKroHydroDataFile*> chosen;
    for (const QString& dataFile : dataFiles) chosen << ChosenDataFile(session, offered, dataFile);
    // Two names that resolve to the same stored file, such as names differing only in case, are
    // caught by comparing the pointers FindOrLoad returned.
    if (chosen.size() == 2 && chosen[0] == chosen[1])
        Refuse(QStringLiteral("the pre-impact and post-impact data files must be two different files"));
    QList<TKroFlowUnits> units;
    for (const TKroHydroDataFile* file : chosen) units << file->FlowRateUnits();
    // An empty status means the files' units are accepted together.
    const QString status = KroNewProjectStatus(static_cast<int>(offered.size()), units);
    if (!status.isEmpty()) Refuse(status);
    if (chosen.size() == 1 && settings.preImpactFile != 1)
        Refuse(QStringLiteral("--pre-impact 2 needs a second data file"));
    // Requested units need only be compatible with the first file's units: flow files take cfs or
    // cms, and gauge-height files take feet or meters.
    if (settings.units && !UnitsAreCompatible(*settings.units, units.first()))
        Refuse(QStringLiteral("the data files are in ") + FlowUnitShortName(units.first()) +
               (IsFlowRate(units.first()) ? QStringLiteral(": the units must be cfs or cms")
                                          : QStringLiteral(": the units must be feet or meters")));

    // Without --water-year-start, the application's default water year is used.
    const TKroWaterYear waterYear = settings.waterYear.value_or(session.Application().DefaultWaterYear());
    // The unique_ptr frees the project if a later call raises; release hands the pointer to the
    // caller only after Save returns.
    std::unique_ptr<TKroProject> project(
        TKroProject::CreateNew(projects, chosen[0], chosen.size() == 2 ? chosen[1] : nullptr, waterYear));
    project->SetPreImpactHDFFile(settings.preImpactFile);
    if (settings.units) project->SetFlowRate(*settings.units);
    project->SetName(projectName);
    project->Save();
    return project.release();
}

// Reuses a project with the matching stored name that is already open. Otherwise it builds and
// loads one; if Load raises, the unique_ptr frees it and the error becomes a refusal.
TKroProject* KroCliOpenProject(KroCliSession& session, const QString& name) {
    TKroProjectDirectory* projects = session.WorkingDirectory().ProjectDirectory();
    const QString stored = Matching(projects->ProjectNames(), name);
    if (stored.isEmpty())
        Refuse(QStringLiteral("no project named \"") + name.trimmed() + QStringLiteral("\" in ") +
               QDir::toNativeSeparators(projects->Path()) + QStringLiteral(" ('kro project list' shows them)"));
    if (auto* open = dynamic_cast<TKroProject*>(projects->FindOpenProject(stored))) return open;
    auto project = std::make_unique<TKroProject>(projects, stored);
    try {
        project->Load();
    } catch (const std::exception& error) {
        Refuse(QStringLiteral("project ") + stored + QStringLiteral(" cannot be opened: ") + ErrorText(error));
    }
    return project.release();
}
