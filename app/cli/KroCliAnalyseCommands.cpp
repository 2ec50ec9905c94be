// "kro analyse FILE": from a record to its headline numbers in one step —
// import, project, analysis, run, workbook.
#include "cli/KroCliAnalysisLookup.h"
#include "cli/KroCliAnalysisOptions.h"
#include "cli/KroCliCommand.h"
#include "cli/KroCliHeadline.h"
#include "cli/KroCliImport.h"
#include "cli/KroCliProjects.h"
#include "cli/KroCliRun.h"
#include "cli/KroCliSession.h"
#include "hydrodata/KroFlowUnits.h"
#include "projects/KroAnalysisChecks.h"
#include "projects/KroEditAnalysis.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroProject.h"
#include "results/TKroAnalysisResults.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// kProjectUnits is passed to the shared project-settings helpers, so the units option of this
// command is called "output-units".
const QString kAnalysis = QStringLiteral("analysis");
const QString kProjectUnits = QStringLiteral("output-units");
const QString kDefaultAnalysisName = QStringLiteral("Flow regime");

// Options that ask for two periods; without any of them the analysis has one.
bool TwoPeriodsAsked(const QCommandLineParser& parser) {
    // Any one of these options asks for two periods, for example --impact-year 1980 alone;
    // otherwise only --type two does, and --type single gives one period.
    for (const char* option : {"two-period", "impact-year", "pre-begin", "pre-end", "post-begin", "post-end"})
        if (parser.isSet(QString::fromLatin1(option))) return true;
    return parser.isSet(QStringLiteral("type")) &&
        parser.value(QStringLiteral("type")).trimmed() == QStringLiteral("two");
}

// Without --workdir the record goes into a new scratch working directory,
// kept so that the workbook can be opened afterwards.
void ChooseWorkingDirectory(KroCliSession& session) {
    // With --workdir the session's directory is left as given.
    if (!session.WorkdirOption().isEmpty()) return;
    // QTemporaryDir replaces XXXXXX with random characters, giving a new folder under the system's
    // temporary folder.
    QTemporaryDir scratch(QDir::temp().filePath(QStringLiteral("kro-analyse-XXXXXX")));
    if (!scratch.isValid())
        throw EKroCliFailure(KroExitRejected,
                             QStringLiteral("cannot make a scratch working directory in ") +
                                 QDir::toNativeSeparators(QDir::tempPath()) +
                                 QStringLiteral(" (give one with --workdir)"));
    // Auto-removal is turned off so the folder, with the imported record and the workbook,
    // survives the QTemporaryDir going out of scope at the end of this function.
    scratch.setAutoRemove(false);
    session.SetWorkdir(scratch.path());
}

// The project named after the data file; an older one of that name is
// replaced only when --replace was given.
TKroProject* MakeProject(KroCliSession& session, const QString& dataFile, const KroCliProjectSettings& settings,
                         bool replace) {
    // The project takes exactly the data file's name.
    TKroProjectDirectory* projects = session.WorkingDirectory().ProjectDirectory();
    if (!projects->NameIsFree(dataFile)) {
        if (!replace)
            throw EKroCliFailure(KroExitRejected,
                                 QStringLiteral("a project named \"") + dataFile +
                                     QStringLiteral("\" exists already (--replace replaces it)"));
        // The old project is opened and its folder deleted before KroCliNewProject makes the new
        // one, so the name is free again.
        KroCliOpenProject(session, dataFile)->DeleteFolder();
    }
    // The new project holds just this one data file.
    return KroCliNewProject(session, dataFile, {dataFile}, settings);
}

// Checks the name first, then fills a TEditAnalysis buffer with defaults, the type, the project's
// name as report title and its flow units, before the command's analysis options are applied to
// it.
TKroAnalysis& MakeAnalysis(TKroProject& project, const QString& name, const QCommandLineParser& parser) {
    KroCliRefuseWhen(KroNewAnalysisNameProblem(project, name));
    TEditAnalysis buffer(&project, nullptr);
    buffer.InitDefaults();
    buffer.AnalysisName = name;
    buffer.Settings.AnalysisType = TwoPeriodsAsked(parser) ? KroTwoPeriodAnalysis : KroSinglePeriodAnalysis;
    buffer.Settings.ReportTitle = project.ProjectName;
    // The threshold's flow-rate units follow the project's flow rate, stored as its int value.
    buffer.Settings.HighFlowExceedsFlowRateUnits = static_cast<int>(project.FlowRate());
    KroApplyAnalysisOptions(
        parser, {&buffer.Settings, &buffer.Years, false, &buffer.PreExcludedYears, &buffer.PostExcludedYears});
    return KroCliCreateAnalysis(buffer);
}

int Analyse(KroCliSession& session, const QCommandLineParser& parser) {
    const QStringList arguments = parser.positionalArguments();
    // Exactly one record file: none or two give a usage error.
    if (arguments.size() != 1) throw EKroUsage(QStringLiteral("kro analyse needs one record file"));
    KroCliImportOptions importOptions = KroReadImportOptions(parser);
    // Generic records: days marked 999999 are missing and flows are in cfs unless told otherwise.
    if (!importOptions.missing) importOptions.missing = TKroMissingValue::Value999999;
    // Only options left unset get these defaults, so an explicit --missing or --units still wins.
    if (!importOptions.units) importOptions.units = ImportFlowUnits::Cfs;
    const KroCliProjectSettings projectSettings = KroReadProjectSettings(parser, kProjectUnits);
    // Without --analysis every analysis is named "Flow regime"; a given name is trimmed.
    const QString analysisName = parser.isSet(kAnalysis) ? parser.value(kAnalysis).trimmed() : kDefaultAnalysisName;
    // The file is checked before a working directory is chosen, so a wrong path leaves no scratch
    // folder behind.
    if (!QFileInfo(arguments[0]).isFile())
        throw EKroCliFailure(KroExitRejected, QStringLiteral("no such file: ") + arguments[0]);

    ChooseWorkingDirectory(session);
    // The directory goes to the error stream so that standard output carries only results.
    session.Err() << "kro: working directory " << QDir::toNativeSeparators(session.WorkingDirectory().Path())
                  << Qt::endl;
    // One record can import as several data files; each gets its own project and analysis, and a
    // "== name ==" heading when there is more than one.
    const QStringList dataFiles = KroCliImport(session, arguments[0], importOptions);
    QTextStream& out = session.Out();
    for (const QString& dataFile : dataFiles) {
        if (dataFiles.size() > 1) out << "== " << dataFile << " ==" << Qt::endl;
        TKroProject* project = MakeProject(session, dataFile, projectSettings, importOptions.replace);
        TKroAnalysis& analysis = MakeAnalysis(*project, analysisName, parser);
        const QString workbook = KroCliRunAnalysis(session, analysis, true, KroBookContentsOption(parser));
        session.Progress(QString());
        const auto* results = analysis.ResultsAs<TKroAnalysisResults>();
        // The water-year range is that of the project's first data file.
        const auto [first, last] = project->DataYearRange(1);
        out << "Record: " << dataFile << ", water years " << first << "-" << last << Qt::endl;
        // Headline lines appear only when the results are TKroAnalysisResults; the record and
        // workbook lines are printed either way.
        if (results)
            for (const QString& line : KroHeadlineLines(*results, FlowUnitShortName(project->FlowRate())))
                out << line << Qt::endl;
        out << "Workbook: " << QDir::toNativeSeparators(workbook) << Qt::endl;
    }
    return KroExitOk;
}

} // namespace

QList<KroCliCommand> KroAnalyseCliCommands() {
    return {
        {{QStringLiteral("analyse")},
         QStringLiteral("Imports a record, analyses it and prints the headline numbers and the workbook."),
         QStringLiteral("One step from a daily flow record to results: the record is imported into the working\n"
                        "directory (without --workdir, a new scratch folder under the temporary folder, kept),\n"
                        "a project and an analysis are made, the engine runs and the workbook is written.\n"
                        "Without a two-period option the analysis has one period over all the data; with\n"
                        "--impact-year Y the pre-impact period ends with Y-1 and the post-impact one begins\n"
                        "with Y. A generic record of dates and flows is read with 999999 as the missing\n"
                        "value and flows in cfs unless --missing and --units say otherwise. Prints the periods, their "
                        "mean annual flow, the parameters that changed\n"
                        "most and the workbook's path; every analysis option of 'kro analysis new' applies."),
         [](QCommandLineParser& parser) {
             // The record is the single positional argument; the import, output-units, analysis
             // name, analysis and book options follow.
             parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The daily flow record."),
                                          QStringLiteral("FILE"));
             KroAddImportOptions(parser);
             KroAddProjectSettingsOptions(parser, kProjectUnits);
             parser.addOption(
                 {kAnalysis,
                  QStringLiteral("Name of the analysis (default \"") + kDefaultAnalysisName + QStringLiteral("\")."),
                  QStringLiteral("name")});
             KroAddAnalysisOptions(parser);
             KroAddLeanBookOption(parser);
         },
         Analyse},
    };
}
