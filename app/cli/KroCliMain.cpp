// Command dispatch: the longest run of command words that names a command,
// then that command's own parser (with --workdir and --help), then the run.
#include "cli/KroCliMain.h"

#include "cli/KroCliCommand.h"
#include "cli/KroCliSession.h"
#include "core/KroErrors.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <optional>

namespace {

// The same name serves the global scan and each command's parser, so --workdir is read the same
// way before and after the command words.
const QString kWorkdir = QStringLiteral("workdir");

QCommandLineOption WorkdirOption() {
    return QCommandLineOption(kWorkdir, QStringLiteral("Working directory (default: the configured one)."),
                              QStringLiteral("dir"));
}

// Global options before the command words: --workdir, --help, --version.
struct GlobalOptions {
    QString workdir;
    bool help = false;
    bool version = false;
};

// Consumes leading arguments that start with '-' up to the first command word. Example: "--workdir
// /w project list" leaves {"project","list"} with workdir "/w". Any other dash argument before the
// command is a usage error.
GlobalOptions TakeGlobalOptions(QStringList& arguments) {
    GlobalOptions options;
    while (!arguments.isEmpty() && arguments.first().startsWith(QLatin1Char('-'))) {
        const QString argument = arguments.takeFirst();
        if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h")) {
            options.help = true;
        } else if (argument == QStringLiteral("--version")) {
            options.version = true;
        } else if (argument == QStringLiteral("--workdir")) {
            if (arguments.isEmpty()) throw EKroUsage(QStringLiteral("--workdir needs a folder"));
            options.workdir = arguments.takeFirst();
        } else if (argument.startsWith(QStringLiteral("--workdir="))) {
            // mid(10) skips the ten characters of "--workdir=", so "--workdir=/w" gives "/w".
            options.workdir = argument.mid(10);
        } else {
            throw EKroUsage(QStringLiteral("unknown option ") + argument + QStringLiteral(" before the command"));
        }
    }
    return options;
}

QString CommandName(const KroCliCommand& command) { return command.words.join(QLatin1Char(' ')); }

// With a group word, only commands whose first word equals it are listed; "project" gives its new,
// list and show lines. Names are padded to 18 columns so the summaries line up. An empty result
// means no command starts with that word.
QString CommandList(const QList<KroCliCommand>& commands, const QString& group = QString()) {
    QString text;
    QTextStream stream(&text);
    for (const KroCliCommand& command : commands) {
        if (!group.isEmpty() && command.words.first() != group) continue;
        stream << "  " << CommandName(command).leftJustified(18) << ' ' << command.summary << '\n';
    }
    return text;
}

QString MainHelp(const QList<KroCliCommand>& commands) {
    return QStringLiteral(
               "Usage: kro [--workdir DIR] COMMAND [options] [arguments]\n\n"
               "Describes a river's flow regime from daily streamflow and measures how a dam or a\n"
               "diversion changed it, without windows: the same data files, projects, analyses and\n"
               "results as the desktop program.\n\nCommands:\n") +
        CommandList(commands) +
        QStringLiteral(
               "\n'kro COMMAND --help' describes a command. Exit statuses: 0 done, 1 usage error,\n"
               "2 input refused, 3 run without results, 4 batch with failed data files,\n"
               "5 unexpected error.\n");
}

// The command named by the longest run of leading words.
std::optional<KroCliCommand> FindCommand(const QList<KroCliCommand>& commands, const QStringList& arguments) {
    std::optional<KroCliCommand> best;
    // A command matches when its words are a prefix of the arguments. The match with the most
    // words wins; among equally long matches the first in list order stays, because only a
    // strictly longer one replaces it.
    for (const KroCliCommand& command : commands) {
        if (command.words.size() > arguments.size()) continue;
        if (arguments.mid(0, command.words.size()) != command.words) continue;
        if (!best || command.words.size() > best->words.size()) best = command;
    }
    return best;
}

QString CommandHelp(const KroCliCommand& command, const QCommandLineParser& parser) {
    QString help = parser.helpText();
    // The parser names the program file; the usage line names the command.
    help.replace(QRegularExpression(QStringLiteral("^Usage: \\S+")),
                 QStringLiteral("Usage: kro ") + CommandName(command));
    return help;
}

// Each command gets a fresh parser holding --workdir, -h/--help and the command's own options.
// Single-dash words parse as long options, so "-workdir" works like "--workdir".
int RunCommand(const KroCliCommand& command, const QStringList& arguments, const GlobalOptions& global,
               const QString& executablePath, QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    QString description = command.summary;
    if (!command.details.isEmpty()) description += QStringLiteral("\n\n") + command.details;
    parser.setApplicationDescription(description);
    parser.addOption(WorkdirOption());
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    parser.addOption(help);
    // Commands without a define step get only --workdir and --help.
    if (command.define) command.define(parser);
    // QCommandLineParser expects the program name first.
    if (!parser.parse(QStringList{QStringLiteral("kro")} + arguments))
        throw EKroUsage(parser.errorText() + QStringLiteral(" (kro ") + CommandName(command) + QStringLiteral(")"));
    // Help given before or after the command words prints the command's help without opening a
    // session or running the command.
    if (global.help || parser.isSet(help)) {
        out << CommandHelp(command, parser);
        return KroExitOk;
    }
    QString workdir = global.workdir;
    // A --workdir after the command overrides one given before it. With neither, the empty string
    // is handed to the session.
    if (parser.isSet(kWorkdir)) workdir = parser.value(kWorkdir);
    KroCliSession session(executablePath, workdir, out, err);
    return command.run(session, parser);
}

} // namespace

// Parses the trimmed text as a whole number. Text that is not a number, or a value outside the
// range, gives a usage error that quotes the untrimmed text. With range 1..2, " 2 " returns 2 and
// "3" fails.
int KroIntegerOption(const QCommandLineParser& parser, const QString& name, int minimum, int maximum) {
    bool ok = false;
    const int value = parser.value(name).trimmed().toInt(&ok);
    if (!ok || value < minimum || value > maximum)
        throw EKroUsage(QStringLiteral("--") + name + QStringLiteral(" needs a whole number from ") +
                        QString::number(minimum) + QStringLiteral(" to ") + QString::number(maximum) +
                        QStringLiteral(", not \"") + parser.value(name) + QStringLiteral("\""));
    return value;
}

// Every exception is mapped to a message and a status: usage errors give 1 with a hint to try
// --help, CLI failures give the status they carry, and unanswered questions, import stops and rule
// messages give the rejected status. Any other std::exception gives the internal status.
int KroCliMain(const QString& executablePath, const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const QList<KroCliCommand> commands = KroAllCliCommands();
    try {
        QStringList rest = arguments;
        const GlobalOptions global = TakeGlobalOptions(rest);
        if (global.version) {
            out << "kro " << KRO_VERSION << Qt::endl;
            return KroExitOk;
        }
        // With no command, --help prints the command list to standard output and succeeds; a bare
        // "kro" prints the list to standard error as a usage error.
        if (rest.isEmpty()) {
            (global.help ? out : err) << MainHelp(commands);
            return global.help ? KroExitOk : KroExitUsage;
        }
        const std::optional<KroCliCommand> command = FindCommand(commands, rest);
        // When no command matches but the first word starts a group, as in "kro project", the
        // group's commands are listed. They are printed as help when --help is present anywhere,
        // and otherwise inside a usage error.
        if (!command) {
            const QString group = CommandList(commands, rest.first());
            if (!group.isEmpty()) {
                if (global.help || rest.contains(QStringLiteral("--help"))) {
                    out << "Commands of kro " << rest.first() << ":\n" << group;
                    return KroExitOk;
                }
                throw EKroUsage(QStringLiteral("kro ") + rest.first() + QStringLiteral(" needs one of:\n") + group);
            }
            throw EKroUsage(QStringLiteral("unknown command \"") + rest.first() + QStringLiteral("\""));
        }
        // Only the words after the command's own words reach its parser: "project new P --data d"
        // passes {"P","--data","d"}.
        return RunCommand(*command, rest.mid(command->words.size()), global, executablePath, out, err);
    } catch (const EKroUsage& e) {
        err << "kro: " << e.Text() << "\nTry 'kro --help'." << Qt::endl;
        return KroExitUsage;
    } catch (const EKroCliFailure& e) {
        err << "kro: " << e.Text() << Qt::endl;
        return e.Status();
    } catch (const EKroCliUnanswered& e) {
        err << "kro: " << e.Text() << Qt::endl;
        return KroExitRejected;
    } catch (const EImportException& e) {
        err << "kro: the import stopped:" << Qt::endl;
        // Each line of the import's report is written indented, on its own line.
        for (const QString& line : e.Lines()) err << "  " << line << Qt::endl;
        return KroExitRejected;
    } catch (const EKroBusinessRuleMessage& e) {
        err << "kro: " << e.Text() << Qt::endl;
        return KroExitRejected;
    } catch (const std::exception& e) {
        err << "kro: unexpected error: " << e.what() << Qt::endl;
        return KroExitInternal;
    }
}
