// The "analysis" commands of kro: new, edit, list and show.
#include "cli/KroCliAnalysisLookup.h"
#include "cli/KroCliAnalysisOptions.h"
#include "cli/KroCliCommand.h"
#include "cli/KroCliSession.h"
#include "core/KroFileFunctions.h"
#include "projects/KroAnalysisChanges.h"
#include "projects/KroAnalysisChecks.h"
#include "projects/KroEditAnalysis.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroProject.h"
#include "results/KroWriteSpreadsheet.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Declares the positional words the help shows. The list command passes withName false, so it
// declares only PROJECT.
void DefineProjectAndName(QCommandLineParser& parser, bool withName) {
    parser.addPositionalArgument(QStringLiteral("project"), QStringLiteral("The project's name."),
                                 QStringLiteral("PROJECT"));
    if (withName)
        parser.addPositionalArgument(QStringLiteral("name"), QStringLiteral("The analysis's name."),
                                     QStringLiteral("NAME"));
}

// Checks only how many positional words there are, not what they say. With count 1 the message
// asks for a project name, otherwise for both names; for example "kro analysis show proj" with
// count 2 throws EKroUsage "kro analysis show needs a project name and an analysis name".
QStringList Arguments(const QCommandLineParser& parser, int count, const QString& command) {
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != count)
        throw EKroUsage(QStringLiteral("kro ") + command +
                        (count == 1 ? QStringLiteral(" needs a project name")
                                    : QStringLiteral(" needs a project name and an analysis name")));
    return arguments;
}

// Paths are printed with the platform's own separators, so on Windows a folder shows with
// backslashes.
QString PathText(const QString& path) { return QDir::toNativeSeparators(path); }

// A time of zero or below counts as not set and prints "never". Any other value is converted by
// KroToQDateTime and printed as year-month-day hour:minute:second, which sorts as text.
QString DateTimeText(KroDateTime value) {
    if (value <= 0) return QStringLiteral("never");
    return KroToQDateTime(value).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The name is checked before any buffer is built, so a refused name leaves nothing behind. The
// buffer then takes the defaults, the name, the project's unit and the options, in that order.
// KroCliCreateAnalysis checks the finished buffer and saves the project.
int NewAnalysis(KroCliSession& session, const QCommandLineParser& parser) {
    const QStringList arguments = Arguments(parser, 2, QStringLiteral("analysis new"));
    TKroProject& project = KroCliAnalysisProject(session, arguments[0]);
    // Trimmed so that blanks around the name neither reach the check nor become part of the saved
    // name.
    const QString name = arguments[1].trimmed();
    KroCliRefuseWhen(KroNewAnalysisNameProblem(project, name));

    // The buffer has no analysis behind it, unlike EditAnalysis, which passes the one it found.
    TEditAnalysis buffer(&project, nullptr);
    buffer.InitDefaults();
    buffer.AnalysisName = name;
    // Flow-rate thresholds are read in the project's units; say so unless told otherwise.
    buffer.Settings.HighFlowExceedsFlowRateUnits = static_cast<int>(project.FlowRate);
    // Options come after the unit is set, so a unit option, or a single threshold that selects its
    // unit, replaces the project's unit.
    KroApplyAnalysisOptions(parser,
                            {&buffer.Settings, &buffer.Years, project.IsTwoFileProject(), &buffer.PreExcludedYears,
                             &buffer.PostExcludedYears});
    const TKroAnalysis& analysis = KroCliCreateAnalysis(buffer);
    // On success only the new folder is printed, which lets a script capture it.
    session.Out() << PathText(analysis.Path()) << Qt::endl;
    return KroExitOk;
}

// Refuses an edit without options before loading anything, since such an edit would change
// nothing.
int EditAnalysis(KroCliSession& session, const QCommandLineParser& parser) {
    const QStringList arguments = Arguments(parser, 2, QStringLiteral("analysis edit"));
    TKroProject& project = KroCliAnalysisProject(session, arguments[0]);
    TKroAnalysis& analysis = KroCliFindAnalysis(project, arguments[1]);
    if (!KroAnyAnalysisOptionSet(parser))
        throw EKroUsage(QStringLiteral("kro analysis edit needs at least one setting to change"));

    TEditAnalysis buffer(&project, &analysis);
    // The buffer starts from the saved analysis, so the options change only what they name and
    // every other setting keeps its saved value.
    buffer.LoadFrom();
    KroApplyAnalysisOptions(parser,
                            {&buffer.Settings, &buffer.Years, project.IsTwoFileProject(), &buffer.PreExcludedYears,
                             &buffer.PostExcludedYears});
    // The edited buffer is checked before it is applied. A refusal throws here, and the analysis
    // and the project stay as they were.
    KroCliRefuseWhen(KroProjectAnalysisProblem(project, buffer.Settings, buffer.Years, buffer.PreExcludedYears,
                                               buffer.PostExcludedYears));
    // The project is saved only when KroApplyAnalysisEdit reports a change. Otherwise a note goes
    // to the error stream, but the status is still KroExitOk and the folder is still printed.
    if (KroApplyAnalysisEdit(buffer))
        project.Save();
    else
        session.Err() << "kro: the analysis already has these settings; nothing changed" << Qt::endl;
    session.Out() << PathText(analysis.Path()) << Qt::endl;
    return KroExitOk;
}

// Prints one tab-separated line per analysis, in the order project.Analyses() yields them. A
// project without analyses prints nothing and still succeeds.
int ListAnalyses(KroCliSession& session, const QCommandLineParser& parser) {
    const QStringList arguments = Arguments(parser, 1, QStringLiteral("analysis list"));
    const TKroProject& project = KroCliAnalysisProject(session, arguments[0]);
    for (const TKroAnalysis* analysis : project.Analyses())
        session.Out() << analysis->AnalysisName() << '\t' << KroAnalysisTypeName(analysis->Settings().AnalysisType)
                      << '\t' << KroStatisticsTypeName(analysis->Settings().StatisticsType) << Qt::endl;
    return KroExitOk;
}

// Prints a fixed sequence of "key: value" lines. The settings lines come from KroDescribeAnalysis
// and use the option names as keys.
int ShowAnalysis(KroCliSession& session, const QCommandLineParser& parser) {
    const QStringList arguments = Arguments(parser, 2, QStringLiteral("analysis show"));
    TKroProject& project = KroCliAnalysisProject(session, arguments[0]);
    TKroAnalysis& analysis = KroCliFindAnalysis(project, arguments[1]);
    QTextStream& out = session.Out();
    out << "name: " << analysis.AnalysisName() << '\n' << "project: " << project.ProjectName << '\n';
    for (const QString& line : KroDescribeAnalysis(analysis)) out << line << '\n';
    out << "valid: " << (analysis.IsValid() ? "yes" : "no") << '\n';
    // Runs the same project check that new and edit refuse with, this time on the saved values.
    // The problem line appears only when that check finds one.
    const KroAnalysisProblem problem = KroProjectAnalysisProblem(
        project, analysis.Settings(), analysis.Years(), analysis.PreExcludedYears(), analysis.PostExcludedYears());
    if (!problem.IsEmpty()) out << "problem: " << KroCliProblemText(problem) << '\n';
    out << "needs-run: " << (analysis.NeedsRun() ? "yes" : "no") << '\n'
        << "last-run: " << DateTimeText(analysis.LastRun) << '\n'
        << "last-edited: " << DateTimeText(analysis.LastEdited) << '\n'
        << "folder: " << PathText(analysis.Path()) << '\n';
    // The workbook is looked for under its fixed name inside the analysis folder; "none" is
    // printed when that file is absent.
    const QString workbook = QDir(analysis.Path()).filePath(AnalysisResultsBookName);
    out << "workbook: " << (QFileInfo::exists(workbook) ? PathText(workbook) : QStringLiteral("none")) << Qt::endl;
    return KroExitOk;
}

// Shared by the help of new and edit, the two commands that add the analysis options.
const QString kOptionsNote = QStringLiteral(
    "Years are water years of the project. Days are given as MM-DD. Threshold values\n"
    "select their unit when the unit is not given; a setting of a group (limit,\n"
    "seasons, floods, extreme low flows, advanced calibration) switches the group on.");

} // namespace

// Each entry pairs the command words and help texts with a lambda that declares the command's
// arguments on the parser, and with the function that runs it. Only new and edit call
// KroAddAnalysisOptions.
QList<KroCliCommand> KroAnalysisCliCommands() {
    return {
        {{QStringLiteral("analysis"), QStringLiteral("new")},
         QStringLiteral("Creates an analysis of a project and prints its folder."),
         QStringLiteral("New analyses start from the usual settings: two periods split at the middle of the\n"
                        "data, non-parametric statistics, the data's whole range.\n") +
             kOptionsNote,
         [](QCommandLineParser& parser) {
             DefineProjectAndName(parser, true);
             KroAddAnalysisOptions(parser);
         },
         NewAnalysis},
        {{QStringLiteral("analysis"), QStringLiteral("edit")},
         QStringLiteral("Changes settings of an analysis (its results must be run again)."),
         kOptionsNote,
         [](QCommandLineParser& parser) {
             DefineProjectAndName(parser, true);
             KroAddAnalysisOptions(parser);
         },
         EditAnalysis},
        {{QStringLiteral("analysis"), QStringLiteral("list")},
         QStringLiteral("Lists the analyses of a project: name, type and statistics, tab-separated."),
         QString(),
         [](QCommandLineParser& parser) { DefineProjectAndName(parser, false); },
         ListAnalyses},
        {{QStringLiteral("analysis"), QStringLiteral("show")},
         QStringLiteral("Shows an analysis: its settings (as option: value), validity and last run."),
         QString(),
         [](QCommandLineParser& parser) { DefineProjectAndName(parser, true); },
         ShowAnalysis},
    };
}
