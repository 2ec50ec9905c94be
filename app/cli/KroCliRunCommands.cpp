// The "run" command of kro: runs an analysis and writes its workbook.
#include "cli/KroCliAnalysisLookup.h"
#include "cli/KroCliCommand.h"
#include "cli/KroCliRun.h"
#include "cli/KroCliSession.h"
#include "projects/TKroProject.h"

#include <QDir>

namespace {

const QString kForce = QStringLiteral("force");

int RunAnalysis(KroCliSession& session, const QCommandLineParser& parser) {
    const QStringList arguments = parser.positionalArguments();
    // Exactly two positional arguments are accepted: arguments[0] names the project and
    // arguments[1] the analysis.
    if (arguments.size() != 2) throw EKroUsage(QStringLiteral("kro run needs a project name and an analysis name"));
    TKroProject& project = KroCliAnalysisProject(session, arguments[0]);
    // The analysis is looked up within the project found from the first argument.
    TKroAnalysis& analysis = KroCliFindAnalysis(project, arguments[1]);
    // --force makes the engine run even when the results are current, and --lean selects the lean
    // workbook.
    const QString workbook = KroCliRunAnalysis(session, analysis, parser.isSet(kForce), KroBookContentsOption(parser));
    // The workbook path is the only thing written to standard output, so a script can capture it.
    // Notes and progress go to standard error.
    session.Out() << QDir::toNativeSeparators(workbook) << Qt::endl;
    return KroExitOk;
}

} // namespace

QList<KroCliCommand> KroRunCliCommands() {
    return {
        {{QStringLiteral("run")},
         QStringLiteral("Runs an analysis and writes its workbook; prints the workbook's path."),
         QStringLiteral("The engine runs when the analysis, its project or its data changed since the last\n"
                        "run (or with --force); the results are then read and written to\n"
                        "AnalysisResults.xlsx in the analysis folder. Status 3: the run left no results."),
         [](QCommandLineParser& parser) {
             // The order of these calls sets the order in help, matching arguments[0] and
             // arguments[1] in RunAnalysis.
             parser.addPositionalArgument(QStringLiteral("project"), QStringLiteral("The project's name."),
                                          QStringLiteral("PROJECT"));
             parser.addPositionalArgument(QStringLiteral("name"), QStringLiteral("The analysis's name."),
                                          QStringLiteral("NAME"));
             parser.addOption(
                 QCommandLineOption(kForce, QStringLiteral("Runs the engine even when the results are current.")));
             // This is the same --lean option the other workbook-writing commands add.
             KroAddLeanBookOption(parser);
         },
         RunAnalysis},
    };
}
