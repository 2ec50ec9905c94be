// The "project" commands of kro: new, list and show.
#include "cli/KroCliCommand.h"
#include "cli/KroCliProjects.h"
#include "cli/KroCliSession.h"
#include "core/KroDirectories.h"
#include "core/KroTexts.h"
#include "core/KroWaterYearDefinition.h"
#include "hydrodata/TKroHydroDataFile.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroProject.h"

#include <QCommandLineParser>

namespace {

// The same names are used by the define lambda and NewProject, so registration and lookup cannot
// drift apart.
const QString kData = QStringLiteral("data");
const QString kData2 = QStringLiteral("data2");

// Exactly one positional argument is required. The command word appears in the message, so "new"
// and "show" each name themselves.
QString OneName(const QCommandLineParser& parser, const QString& command) {
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 1)
        throw EKroUsage(QStringLiteral("kro project ") + command + QStringLiteral(" needs one project name"));
    return arguments.first();
}

// Checks --data, then reads the settings (which can raise usage errors). It refuses --pre-impact
// without --data2 as a usage error, which also covers "--pre-impact 1", before any project work
// starts.
int NewProject(KroCliSession& session, const QCommandLineParser& parser) {
    const QString name = OneName(parser, QStringLiteral("new"));
    if (!parser.isSet(kData)) throw EKroUsage(QStringLiteral("kro project new needs --data, the data file to study"));
    QStringList dataFiles{parser.value(kData)};
    if (parser.isSet(kData2)) dataFiles << parser.value(kData2);
    const KroCliProjectSettings settings = KroReadProjectSettings(parser);
    if (parser.isSet(QStringLiteral("pre-impact")) && !parser.isSet(kData2))
        throw EKroUsage(QStringLiteral("--pre-impact needs two data files (--data and --data2)"));
    const TKroProject* project = KroCliNewProject(session, name, dataFiles, settings);
    // Prints the name as the project now holds it, which is set from the trimmed argument.
    session.Out() << project->ProjectName << Qt::endl;
    return static_cast<int>(KroExitOk);
}

int ListProjects(KroCliSession& session, const QCommandLineParser& /*parser*/) {
    // Names appear in the order ProjectNames returns them.
    for (const QString& name : session.WorkingDirectory().ProjectDirectory()->ProjectNames())
        session.Out() << name << '\n';
    session.Out().flush();
    return static_cast<int>(KroExitOk);
}

QString YearRangeText(TKroProject& project, int fileIndex) {
    // A first year of 0 means no data and prints "none"; otherwise the result looks like
    // "1950-2001".
    const auto [first, last] = project.DataYearRange(fileIndex);
    return first == 0 ? QStringLiteral("none") : QString::number(first) + QLatin1Char('-') + QString::number(last);
}

// Shows the example year's name and span. For a water year named 1994 that starts 1993-10-01, it
// prints "1994 = 1993-10-01 to 1994-09-30": the end is the day before the same start one year
// later.
QString WaterYearText(const TKroWaterYear& waterYear) {
    const TKroWaterYear example = MoveToExampleYear(waterYear);
    const KroDateTime start = UnpackDate(example.StartsOn);
    if (start == KroNullDate) return QStringLiteral("none");
    const QDate first = KroDateOf(start);
    return QString::number(example.Year) + QStringLiteral(" = ") + first.toString(Qt::ISODate) +
        QStringLiteral(" to ") + first.addYears(1).addDays(-1).toString(Qt::ISODate);
}

// KroCliOpenProject refuses unknown or unreadable names, so the dereference here always has a
// project. The impact-file lines are printed only for two-file projects.
int ShowProject(KroCliSession& session, const QCommandLineParser& parser) {
    TKroProject& project = *KroCliOpenProject(session, OneName(parser, QStringLiteral("show")));
    QTextStream& out = session.Out();
    out << "name: " << project.ProjectName << '\n';
    out << "data file: " << project.HydroDataFile()->BaseName() << '\n';
    if (project.IsTwoFileProject()) {
        out << "data file 2: " << project.HydroDataFile2()->BaseName() << '\n';
        out << "pre-impact data file: " << project.PreImpactFile()->BaseName() << '\n';
        out << "post-impact data file: " << project.PostImpactFile()->BaseName() << '\n';
    }
    out << "water year start: " << KroWaterYearStartText(MoveToExampleYear(project.WaterYear())) << '\n';
    out << "water year: " << WaterYearText(project.WaterYear()) << '\n';
    out << "units: " << FlowUnitShortName(project.FlowRate()) << '\n';
    // DataYearRange takes file indexes 1 and 2, not 0 and 1.
    out << "years with data: " << YearRangeText(project, 1) << '\n';
    if (project.IsTwoFileProject()) out << "years with data 2: " << YearRangeText(project, 2) << '\n';
    for (const TKroAnalysis* analysis : project.Analyses())
        out << "analysis: " << analysis->AnalysisName() << " (" << AnalysisTypeText(analysis->Settings().AnalysisType)
            << ", " << StatisticsTypeText(analysis->Settings().StatisticsType) << ")\n";
    out.flush();
    return static_cast<int>(KroExitOk);
}

} // namespace

// All three commands share the first word "project", so a bare "kro project" is answered with this
// group's list.
QList<KroCliCommand> KroProjectCliCommands() {
    KroCliCommand create;
    create.words = {QStringLiteral("project"), QStringLiteral("new")};
    create.summary = QStringLiteral("Makes a project on one or two data files.");
    create.details = QStringLiteral(
        "A project ties one data file (one period, or two split at an impact year) or two\n"
        "data files (a pre-impact and a post-impact record) to a water year and units.\n"
        "Names may hold a-z, A-Z, 0-9, blanks and \"-\". Prints the project's name.\n"
        "A water year starting in July to December is named by the year in which it ends,\n"
        "one starting in January to June by the year in which it begins.");
    create.define = [](QCommandLineParser& parser) {
        parser.addOption(
            {kData, QStringLiteral("The data file (the pre-impact one with --data2)."), QStringLiteral("name")});
        parser.addOption(
            {kData2, QStringLiteral("A second data file (the post-impact record)."), QStringLiteral("name")});
        KroAddProjectSettingsOptions(parser);
        parser.addPositionalArgument(QStringLiteral("name"), QStringLiteral("The new project's name."));
    };
    create.run = NewProject;

    KroCliCommand list;
    list.words = {QStringLiteral("project"), QStringLiteral("list")};
    list.summary = QStringLiteral("Lists the projects of the working directory.");
    list.details = QStringLiteral("One project name per line.");
    // list has no define step, so its parser holds only --workdir and --help.
    list.run = ListProjects;

    KroCliCommand show;
    show.words = {QStringLiteral("project"), QStringLiteral("show")};
    show.summary = QStringLiteral("Describes one project.");
    show.details = QStringLiteral(
        "Prints 'key: value' lines: name, data file(s), pre- and post-impact files of a\n"
        "two-file project, water year start (MM-DD) and the water year it names, units,\n"
        "the first and last water year with data, and one 'analysis:' line per analysis\n"
        "with its kind.");
    // show takes only the project name as a positional argument.
    show.define = [](QCommandLineParser& parser) {
        parser.addPositionalArgument(QStringLiteral("name"), QStringLiteral("The project's name."));
    };
    show.run = ShowProject;
    return {create, list, show};
}
