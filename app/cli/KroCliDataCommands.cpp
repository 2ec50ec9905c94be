// The "data" commands of kro: the data files of the working directory.
#include "cli/KroCliCommand.h"
#include "cli/KroCliSession.h"
#include "core/KroDirectories.h"
#include "core/KroErrors.h"
#include "core/KroFileFunctions.h"
#include "core/TKroIniFile.h"
#include "hydrodata/TKroHydroDataFile.h"

#include <QCommandLineParser>
#include <QDir>
#include <stdexcept>

namespace {

// Converts a stored day count to a calendar date and prints it in ISO form, YYYY-MM-DD.
QString IsoDate(std::int32_t day) { return KroQDateFromDays(day).toString(Qt::ISODate); }

// Business-rule messages carry their own text; any other exception falls back to what(), decoded
// from the local 8-bit encoding.
QString ErrorText(const std::exception& error) {
    if (const auto* rule = dynamic_cast<const EKroBusinessRuleMessage*>(&error)) return rule->Text();
    return QString::fromLocal8Bit(error.what());
}

// The data file of that name with its records, loaded once per session.
TKroHydroDataFile& LoadedDataFile(KroCliSession& session, const QString& baseName) {
    // FindOrLoad returns the session's one instance for that name, so the table is opened and its
    // records loaded only on the first call; later calls reuse the records already in memory.
    TKroHydroDataFile* file =
        TKroHydroDataFile::FindOrLoad(baseName + QStringLiteral(".krb"), &session.WorkingDirectory());
    if (!file->TableIsOpen()) {
        file->OpenTable();
        file->Load();
    }
    return *file;
}

// The name as stored, found without regard to case; a clear error when there is none.
QString ExistingDataFileName(KroCliSession& session, const QString& name) {
    // The given name is trimmed and compared without regard to case, so " river " finds a stored
    // "River" and the stored spelling is returned for later use; no match ends the command with
    // status 2 and the folder's path.
    const TKroHydroDataDirectory& folder = *session.WorkingDirectory().HydroDataDirectory();
    for (const QString& present : folder.DataFileNames())
        if (present.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return present;
    throw EKroCliFailure(KroExitRejected,
                         QStringLiteral("no data file named \"") + name.trimmed() + QStringLiteral("\" in ") +
                             QDir::toNativeSeparators(folder.Path()) + QStringLiteral(" ('kro data list' shows them)"));
}

// Projects using the data file as their first or second file.
QStringList ProjectsUsing(KroCliSession& session, const QString& baseName) {
    const TKroProjectDirectory& projects = *session.WorkingDirectory().ProjectDirectory();
    QStringList users;
    for (const QString& project : projects.ProjectNames()) {
        // Each project's Project.ini is read directly; a project folder without one is skipped
        // rather than reported.
        const QString iniPath = ComposePath(ComposePath(projects.Path(), project), QStringLiteral("Project.ini"));
        if (!KroFileExists(iniPath)) continue;
        const TKroIniFile ini(iniPath);
        // The file counts as used when either HydroDataFile or HydroDataFile2 of the Project
        // section names it, in any case; the break lists a project that names it in both keys only
        // once.
        for (const QString& key : {QStringLiteral("HydroDataFile"), QStringLiteral("HydroDataFile2")})
            if (ini.ReadString(QStringLiteral("Project"), key, QString()).compare(baseName, Qt::CaseInsensitive) == 0) {
                users << project;
                break;
            }
    }
    return users;
}

// The missing-flow marker is compared after a cast to float, because the extremes are stored as
// float; a match prints "none".
QString FlowText(float value) {
    return value == static_cast<float>(MissingFlowValue) ? QStringLiteral("none") : QString::number(value);
}

int ListDataFiles(KroCliSession& session, const QCommandLineParser& parser) {
    const QStringList names = session.WorkingDirectory().HydroDataDirectory()->DataFileNames();
    // With --names no file is loaded at all, so unreadable files are still listed and the status
    // stays 0.
    const bool namesOnly = parser.isSet(QStringLiteral("names"));
    int status = KroExitOk;
    for (const QString& name : names) {
        if (namesOnly) {
            session.Out() << name << '\n';
            continue;
        }
        // A file without records prints empty date fields and a count of 0; a file that fails to
        // load prints a message to standard error and sets status 2, but the loop goes on with the
        // rest.
        try {
            const TKroHydroDataFile& file = LoadedDataFile(session, name);
            const auto& records = file.Records();
            session.Out() << name << '\t' << (records.empty() ? QString() : IsoDate(records.front().FlowDate)) << '\t'
                          << (records.empty() ? QString() : IsoDate(records.back().FlowDate)) << '\t' << records.size()
                          << '\t' << FlowUnitShortName(file.FlowRateUnits()) << '\n';
        } catch (const std::exception& error) {
            session.Err() << "kro: data file " << name << " cannot be read: " << ErrorText(error) << Qt::endl;
            status = KroExitRejected;
        }
    }
    // Flushes once after the loop so every line reaches standard output before the status is
    // returned.
    session.Out().flush();
    return status;
}

int ShowDataFile(KroCliSession& session, const QCommandLineParser& parser) {
    const QStringList arguments = parser.positionalArguments();
    // Exactly one positional argument is accepted; none or several are a usage error, status 1.
    if (arguments.size() != 1) throw EKroUsage(QStringLiteral("kro data show needs one data file name"));
    const QString name = ExistingDataFileName(session, arguments.first());
    TKroHydroDataFile& file = LoadedDataFile(session, name);
    // The lowest and highest flow are recomputed from the loaded records before they are printed
    // below.
    file.RecomputeExtremes();
    const auto& records = file.Records();
    QTextStream& out = session.Out();
    out << "name: " << name << '\n';
    out << "units: " << FlowUnitShortName(file.FlowRateUnits()) << '\n';
    out << "days: " << records.size() << '\n';
    if (!records.empty()) {
        const std::int32_t first = records.front().FlowDate;
        const std::int32_t last = records.back().FlowDate;
        out << "first date: " << IsoDate(first) << '\n';
        out << "last date: " << IsoDate(last) << '\n';
        // Days in the span minus days with a value: first 2000-01-01, last 2000-01-10 and 8
        // records give 10 - 8 = 2; the cast keeps the subtraction signed instead of mixing it with
        // the unsigned size.
        out << "missing days: " << (last - first + 1 - static_cast<std::int64_t>(records.size())) << '\n';
        out << "lowest flow: " << FlowText(file.LowestFlowRate) << '\n';
        out << "highest flow: " << FlowText(file.HighestFlowRate) << '\n';
    }
    // Prints one line per using project, after the date block, even when the file has no records.
    for (const QString& project : ProjectsUsing(session, name)) out << "project: " << project << '\n';
    out.flush();
    return static_cast<int>(KroExitOk);
}

} // namespace

// Builds the two commands "data list" and "data show"; the details strings are what --help shows
// under each usage line.
QList<KroCliCommand> KroDataCliCommands() {
    KroCliCommand list;
    list.words = {QStringLiteral("data"), QStringLiteral("list")};
    list.summary = QStringLiteral("Lists the data files of the working directory.");
    list.details = QStringLiteral(
        "One line per data file, its fields separated by tabs: name, first date, last\n"
        "date (YYYY-MM-DD), the number of days with a value, and the units.\n"
        "Status 2 when a data file cannot be read (the others are still listed).");
    // Only "data list" takes an option, the flag --names; "data show" takes the name as its one
    // positional argument.
    list.define = [](QCommandLineParser& parser) {
        parser.addOption({QStringLiteral("names"), QStringLiteral("Prints the names only.")});
    };
    list.run = ListDataFiles;

    KroCliCommand show;
    show.words = {QStringLiteral("data"), QStringLiteral("show")};
    show.summary = QStringLiteral("Describes one data file.");
    show.details = QStringLiteral(
        "Prints 'key: value' lines: name, units, days, first date, last date, missing\n"
        "days between them, lowest and highest flow, and one 'project:' line per project\n"
        "using the file.");
    show.define = [](QCommandLineParser& parser) {
        parser.addPositionalArgument(QStringLiteral("name"), QStringLiteral("The data file's name."));
    };
    show.run = ShowDataFile;
    return {list, show};
}
