// The "import" command of kro.
#include "cli/KroCliCommand.h"
#include "cli/KroCliImport.h"
#include "cli/KroCliSession.h"

// Builds the single "import" command. Its define step registers the import options and one
// positional file. Its run step checks the file count before it reads the options, so a wrong
// count is reported ahead of any malformed option value.
QList<KroCliCommand> KroImportCliCommands() {
    KroCliCommand import;
    import.words = {QStringLiteral("import")};
    import.summary = QStringLiteral("Imports a daily flow file into data files of the working directory.");
    import.details = QStringLiteral(
        "Reads USGS daily values (RDB or the older tab-separated layout), tables of older\n"
        "releases (.dat, needs --first-date) and generic files of dates and flows (needs\n"
        "--missing and --units). A file of one gauge becomes one data file, named by\n"
        "--name or after its gauge number or file name. A file of several gauges (several\n"
        "USGS sites, or a generic file whose first line is BATCH) becomes one data file\n"
        "per gauge, named after the gauge. Prints the names of the data files saved, one\n"
        "per line. An existing data file is replaced only with --replace.");
    import.define = [](QCommandLineParser & parser) { KroAddImportOptions(parser);
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The file to import."));
};
import.run = [](KroCliSession & session, const QCommandLineParser& parser) {
    const QStringList files = parser.positionalArguments();
// Zero or several files are a usage error (exit status 1). The import takes one path, which can
// still yield one data file per gauge.
if (files.size() != 1) throw EKroUsage(QStringLiteral("kro import needs exactly one file"));
const KroCliImportOptions options = KroReadImportOptions(parser);
// Each saved data file name goes to standard output on a line of its own, so the list can be
// piped; the import's notes go to standard error.
for (const QString& name : KroCliImport(session, files.first(), options)) session.Out() << name << '\n';
session.Out().flush();
return static_cast<int>(KroExitOk);
}
;
return {import};
}
