// The import from the command line: options answer the import's questions, a
// single record is saved under its name, and the data files of a file of
// several gauges are made in a scratch folder first, so that nothing is
// replaced unless --replace allows it.
#include "cli/KroCliImport.h"

#include "cli/KroCliCommand.h"
#include "cli/KroCliSession.h"
#include "core/KroDirectories.h"
#include "core/KroErrors.h"
#include "core/KroFileFunctions.h"
#include "core/KroWriteLock.h"
#include "hydrodata/KroImportCommand.h"
#include "hydrodata/KroImportDetect.h"
#include "hydrodata/TKroHydroDataFile.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>

namespace {

// The long option names, shared by KroAddImportOptions, which declares them, and
// KroReadImportOptions, which reads them back.
const QString kName = QStringLiteral("name");
const QString kMissing = QStringLiteral("missing");
const QString kUnits = QStringLiteral("units");
const QString kFirstDate = QStringLiteral("first-date");
const QString kReplace = QStringLiteral("replace");

// The bytes CheckedSourceFile scans for a NUL, the lines FirstUsgsGauge reads before giving up,
// and the report lines ReportExcerpt keeps.
constexpr qint64 TextSniffBytes = 4096;
constexpr int GaugeSearchLines = 2000;
constexpr int ReportLinesInError = 12;

// Ends the command with status 2; because it is noreturn, a function such as TargetFileName may
// end on it without a return statement.
[[noreturn]] void Refuse(const QString& text) { throw EKroCliFailure(KroExitRejected, text); }

QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

// The first lines of a report, with a count of the rest.
QString ReportExcerpt(const QStringList& lines) {
    // A report of 15 lines keeps its first 12 and adds "... and 3 more lines"; every line is
    // indented by two spaces, the first by the leading literal and the rest by the join.
    QStringList shown = lines.mid(0, ReportLinesInError);
    if (lines.size() > ReportLinesInError)
        shown << QStringLiteral("... and %1 more lines").arg(lines.size() - ReportLinesInError);
    return QStringLiteral("  ") + shown.join(QStringLiteral("\n  "));
}

// An existing, readable text file (a NUL byte near the start marks a binary file).
QString CheckedSourceFile(const QString& path) {
    const QFileInfo info(path);
    // Checks run in order: an empty path is a usage error (status 1); a missing file, a folder, an
    // unreadable file or a NUL in the first 4096 bytes is a refusal (status 2). A NUL further on
    // is not seen.
    if (path.isEmpty()) throw EKroUsage(QStringLiteral("kro import needs the file to import"));
    if (!info.exists()) Refuse(QStringLiteral("no such file: ") + Shown(path));
    if (info.isDir()) Refuse(Shown(path) + QStringLiteral(" is a folder; give the file to import"));
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) Refuse(QStringLiteral("cannot read ") + Shown(path));
    if (file.read(TextSniffBytes).contains('\0'))
        Refuse(Shown(path) + QStringLiteral(" is not a text file of daily flows"));
    return info.absoluteFilePath();
}

// Gauge number of the first data line of a USGS file, or empty.
QString FirstUsgsGauge(const QString& path) {
    // Reads at most 2000 lines; the first line beginning with "USGS" and a tab gives its second
    // tab-separated field, trimmed. A file that cannot be opened, or that has no such line within
    // reach, gives an empty string.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    for (int count = 0; count < GaugeSearchLines && !file.atEnd(); ++count) {
        const QByteArray line = file.readLine();
        if (!line.startsWith("USGS\t")) continue;
        return QString::fromLatin1(line.split('\t').value(1)).trimmed();
    }
    return {};
}

// Letters, digits and spaces are kept and each run of other characters becomes one dash, with
// dashes and spaces stripped from both ends: "Gauge #12 (2020)" gives "Gauge -12 -2020".
QString ReducedName(const QString& text) {
    QString name;
    for (const QChar c : text) {
        const bool allowed = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
            c == QLatin1Char(' ');
        if (allowed)
            name += c;
        else if (!name.endsWith(QLatin1Char('-')))
            name += QLatin1Char('-');
    }
    while (!name.isEmpty() && (name.front() == QLatin1Char('-') || name.front() == QLatin1Char(' '))) name.remove(0, 1);
    while (!name.isEmpty() && (name.back() == QLatin1Char('-') || name.back() == QLatin1Char(' '))) name.chop(1);
    // A name with nothing left falls back to "imported".
    return name.isEmpty() ? QStringLiteral("imported") : name;
}

QString FileNameOf(const QString& path) { return QFileInfo(path).fileName(); }

// Answers the import's questions from the options; a needed option that is
// absent ends the command with a message naming it.
class OptionImportQuestions : public ImportQuestions {
public:
    // Only references to the options and the error stream are kept, so both must outlive the
    // object; RunImportInto holds them for the whole import.
    OptionImportQuestions(const QString& path, const KroCliImportOptions& options, QTextStream& err)
        : path_(path), options_(options), err_(err) {}

    // The file was already chosen and checked, so the import's file question is answered with that
    // path.
    std::optional<QString> ChooseImportFile() override { return path_; }

    std::optional<QDate> AskDatFirstDate(const QString& /*filePreview*/) override {
        // Only tables of older releases ask for the first date; without --first-date the command
        // is refused with a message naming the option and where the date sits in the file.
        if (!options_.firstDate)
            Refuse(FileNameOf(path_) +
                   QStringLiteral(" is a table of an older release (a row of water years, then one row per day): give "
                                  "--first-date YYYY-MM-DD, the calendar date of its first value (first column, "
                                  "second row)"));
        return options_.firstDate;
    }

    // Tells what the import found (which columns it reads); the options answer the questions.
    std::optional<ImportDialogAnswer> AskImportDialog(const QString& topLine) override {
        // The part of the top line before "Before importing" tells what the import found and goes
        // to standard error; when that phrase is absent the whole line is printed.
        const qsizetype questions = topLine.indexOf(QStringLiteral("Before importing"));
        err_ << "kro: " << (questions < 0 ? topLine : topLine.left(questions)).trimmed() << Qt::endl;
        QStringList absent;
        // Absent options are gathered before refusing, so a single message names both when both
        // are missing; the dereference below is reached only when both are set.
        if (!options_.missing) absent << QStringLiteral("--missing 999999|-1|all (the value that marks a missing day)");
        if (!options_.units) absent << QStringLiteral("--units cfs|cms (the units of its flows)");
        if (!absent.isEmpty())
            Refuse(FileNameOf(path_) + QStringLiteral(" is a generic file of dates and flows: give ") +
                   absent.join(QStringLiteral(" and ")));
        return ImportDialogAnswer{*options_.missing, *options_.units};
    }

private:
    QString path_;
    const KroCliImportOptions& options_;
    QTextStream& err_;
};

// The session's prompter for the import: the batch-mode question is answered
// by the command itself, the count of saved files is replaced by their names
// on standard output, and reports of unused lines get one title.
class ImportPrompter : public KroPrompter {
public:
    // Wraps the session's prompter and forwards every call it does not change.
    ImportPrompter(KroPrompter& inner, const QString& fileName) : inner_(inner), fileName_(fileName) {}

    KroButton AskKroQuestion(KroQuestion question, const QString& text, KroMessageKind kind, KroButtons buttons,
                             int helpContext = 0) override {
        // The batch-mode and saved-count questions are answered Ok here and never reach the inner
        // prompter, so the import does not stop on them.
        if (question == KroQuestion::ImportBatchMode || question == KroQuestion::ImportSavedCount) return KroOk;
        QString shown = text;
        // A leading "Warning: " (nine characters) is dropped before the text is passed on.
        if (shown.startsWith(QStringLiteral("Warning: "))) shown.remove(0, 9);
        return inner_.AskKroQuestion(question, shown, kind, buttons, helpContext);
    }
    void ShowKroLines(const QString& /*title*/, const QStringList& lines) override {
        // The import's own title is replaced, so every report appears under one title naming the
        // source file.
        inner_.ShowKroLines(QStringLiteral("notes from the import of ") + fileName_ + QStringLiteral(":"), lines);
    }
    std::optional<QString> AskKroText(KroQuestion question, const QString& caption, const QString& prompt,
                                      const QString& initial) override {
        return inner_.AskKroText(question, caption, prompt, initial);
    }
    std::optional<int> ChooseKroOption(KroQuestion question, const QString& caption, const QString& prompt,
                                       const QStringList& choices, int initial) override {
        return inner_.ChooseKroOption(question, caption, prompt, choices, initial);
    }
    void ShowKroProgress(const QString& text) override { inner_.ShowKroProgress(text); }

private:
    KroPrompter& inner_;
    QString fileName_;
};

// The kind of file in notes; the files of several gauges have no name in window titles.
QString KindName(TKroImportKind kind) {
    // The several-gauge kinds and USGS RDB get their names here; every other kind uses
    // ImportKindTitleName.
    if (kind == TKroImportKind::UsgsMultiGauge) return QStringLiteral("USGS, several gauges");
    if (kind == TKroImportKind::UsgsRdbMultiGauge) return QStringLiteral("USGS RDB, several gauges");
    if (kind == TKroImportKind::UsgsRdb) return QStringLiteral("USGS RDB");
    return ImportKindTitleName(kind);
}

// Options that only some kinds of file use: a note when they are given to others.
void NoteUnusedOptions(KroCliSession& session, TKroImportKind kind, const KroCliImportOptions& options) {
    // --missing and --units apply only to the three generic kinds, --first-date only to older
    // tables: a USGS file given --units and --first-date gets one note naming both, with "are".
    const bool generic =
        kind == TKroImportKind::Generic || kind == TKroImportKind::GenericTable || kind == TKroImportKind::GenericBatch;
    QStringList unused;
    if (!generic && options.missing) unused << QStringLiteral("--missing");
    if (!generic && options.units) unused << QStringLiteral("--units");
    if (kind != TKroImportKind::PreVersion7Dat && options.firstDate) unused << QStringLiteral("--first-date");
    if (!unused.isEmpty())
        session.Err() << "kro: note: " << unused.join(QStringLiteral(", ")) << (unused.size() == 1 ? " is" : " are")
                      << " not used for this kind of file (" << KindName(kind) << ")" << Qt::endl;
}

// The data file name to save under (the existing file's spelling when it is replaced).
QString TargetFileName(const TKroHydroDataDirectory& folder, const QString& name, bool replace) {
    const QString trimmed = name.trimmed();
    // Blank or disallowed names are refused with ValidateNewName's text and the name. Lookup
    // ignores case: with "River.krb" present and the name "river", --replace returns "River.krb",
    // keeping the stored spelling, and without it the command is refused.
    if (trimmed.isEmpty() || !NameHasOnlyAllowedCharacters(trimmed))
        Refuse(ValidateNewName(folder.Path(), trimmed, QStringLiteral(".krb")) + QStringLiteral(" (data file name \"") +
               trimmed + QStringLiteral("\")"));
    const QString existing = FileNameIgnoringCase(folder.Path(), trimmed + QStringLiteral(".krb"));
    if (!KroFileExists(ComposePath(folder.Path(), existing))) return trimmed + QStringLiteral(".krb");
    if (replace) return existing;
    Refuse(QStringLiteral("This name is already being used: a data file named \"") + trimmed +
           QStringLiteral("\" exists in ") + Shown(folder.Path()) +
           QStringLiteral("; give --replace to replace it, or --name to choose another name"));
}

// Tells which projects use a data file that was replaced.
void NoteProjectsUsing(KroCliSession& session, const QString& baseName) {
    // Only a note on standard error, printed just when some project uses the replaced file.
    const QStringList users = session.WorkingDirectory().ProjectDirectory()->ProjectsUsingHydroDataFile(baseName);
    if (users.isEmpty()) return;
    session.Err() << "kro: note: data file " << baseName << " was replaced; review the years of the analyses of "
                  << (users.size() == 1 ? "project " : "projects ") << users.join(QStringLiteral(", ")) << Qt::endl;
}

// A data file already loaded in the session shows what was saved under its name.
void ReloadIfLoaded(const TKroHydroDataDirectory& folder, const QString& fileName) {
    // Only a file the session has already loaded is reloaded; nothing new is loaded here.
    if (TKroHydroDataFile* loaded = TKroHydroDataFile::FindLoaded(folder, fileName)) loaded->Load();
}

// Runs the import into a new, empty data file with the questions answered by
// the options; returns the report of unusable lines (empty when there was none).
QStringList RunImportInto(KroCliSession& session, const QString& source, const KroCliImportOptions& options,
                          TKroHydroDataFile& file) {
    // Marked new and opened before the import so it starts empty; saving is left to the callers.
    file.IsNew = true;
    file.OpenTable();
    ImportEditor editor;
    editor.file = &file;
    OptionImportQuestions questions(source, options, session.Err());
    ImportPrompter prompter(session.Prompter(), FileNameOf(source));
    session.Progress(QStringLiteral("Importing ") + FileNameOf(source) + QStringLiteral(" ..."));
    QStringList report;
    // An EImportException does not end the command: its lines become the report and the records
    // read so far stay in the file, so the callers decide by record count and kind whether to
    // save.
    try {
        if (RunImport(editor, questions, prompter) == ImportResult::Cancelled)
            Refuse(QStringLiteral("the import of ") + Shown(source) + QStringLiteral(" was cancelled"));
    } catch (const EImportException& error) {
        report = error.Lines();
    }
    // Clears the progress line after an import that was not refused.
    session.Progress(QString());
    return report;
}

QStringList ImportOneGauge(KroCliSession& session, const QString& source, TKroImportKind kind,
                           const KroCliImportOptions& options) {
    TKroHydroDataDirectory& folder = *session.WorkingDirectory().HydroDataDirectory();
    // Without --name the default name comes from the gauge number or the source file's name.
    const QString name = options.name.isEmpty() ? KroDefaultDataFileName(source, kind) : options.name;
    const QString fileName = TargetFileName(folder, name, options.replace);
    // Looked up before the import, because a file of this name already loaded in the session must
    // show the new records afterwards.
    TKroHydroDataFile* previous = TKroHydroDataFile::FindLoaded(folder, fileName);

    auto file = std::make_unique<TKroHydroDataFile>(&folder);
    const QStringList report = RunImportInto(session, source, options, *file);
    // An import that read no record is refused, with an excerpt of the report when there is one.
    if (file->RecordCount() == 0)
        Refuse(QStringLiteral("no daily flow could be read from ") + Shown(source) +
               (report.isEmpty() ? QString() : QStringLiteral(":\n") + ReportExcerpt(report)));
    // A USGS file stops at its first faulty line: a record cut there is not saved.
    if (!report.isEmpty() && (kind == TKroImportKind::Usgs || kind == TKroImportKind::UsgsRdb))
        Refuse(QStringLiteral("the import of ") + Shown(source) + QStringLiteral(" stopped; nothing was saved:\n") +
               ReportExcerpt(report));
    // For the other kinds the records read are saved and the report of unused lines is shown.
    if (!report.isEmpty()) ImportPrompter(session.Prompter(), FileNameOf(source)).ShowKroLines(QString(), report);

    // Checked before Save, because after it the file always exists; only a file that was there
    // before leads to the projects note.
    const bool replacing = KroFileExists(ComposePath(folder.Path(), fileName));
    file->SetFileName(fileName);
    file->IsNew = false;
    file->SetModified(true);
    file->Save();
    const QString baseName = file->BaseName();
    if (replacing) NoteProjectsUsing(session, baseName);
    // When the session already held a file of this name it reloads from disk and the new object is
    // freed by the unique_ptr; otherwise the pointer is released and the folder's tree keeps it.
    if (previous)
        previous->Load(); // the loaded file of that name stands for the new one
    else
        file.release(); // stays loaded in the working directory's tree
    return {baseName};
}

// Moves a saved data file (binary and ini) into the working directory's data folder.
void MoveDataFile(const QString& fromFolder, const QString& toFolder, const QString& fromName, const QString& toName) {
    // Both the .krb and its .ini are moved. A failed rename falls back to a copy that overwrites
    // the target, leaving the source in the scratch folder; a failed copy refuses the command.
    for (const QString& suffix : {QStringLiteral(".krb"), QStringLiteral(".ini")}) {
        const std::filesystem::path from = QFile::encodeName(ComposePath(fromFolder, fromName + suffix)).toStdString();
        const std::filesystem::path to = QFile::encodeName(ComposePath(toFolder, toName + suffix)).toStdString();
        std::error_code error;
        std::filesystem::rename(from, to, error);
        if (error) {
            std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
            if (error)
                Refuse(QStringLiteral("cannot write ") + Shown(QString::fromStdString(to.string())) +
                       QStringLiteral(": ") + QString::fromStdString(error.message()));
        }
    }
}

QStringList ImportSeveralGauges(KroCliSession& session, const QString& source, const KroCliImportOptions& options) {
    // Every gauge is saved under its own gauge number, so --name is refused before anything is
    // imported.
    if (!options.name.isEmpty())
        Refuse(FileNameOf(source) +
               QStringLiteral(" holds several gauges, each saved under its gauge number: --name cannot be used"));
    TKroWorkingDirectory& working = session.WorkingDirectory();
    TKroHydroDataDirectory& target = *working.HydroDataDirectory();
    // The scratch folder lies beside the data folder, so that the files move in one step.
    QTemporaryDir scratch(ComposePath(working.Path(), QStringLiteral(".kro-import-XXXXXX")));
    if (!scratch.isValid()) Refuse(QStringLiteral("cannot write in the working directory ") + Shown(working.Path()));
    const KroUnsharedFolderScope unshared(scratch.path());
    // A second working-directory tree rooted at the scratch folder receives the import, so the
    // real data folder stays untouched until every name has been checked.
    TKroWorkingDirectory staging(nullptr, scratch.path());
    staging.Load();
    TKroHydroDataDirectory& staged = *staging.HydroDataDirectory();

    auto* file = new TKroHydroDataFile(&staged); // owned by the staging tree
    const QStringList report = RunImportInto(session, source, options, *file);
    // The saved names are read back from the scratch data folder; an empty folder means that no
    // gauge could be read.
    const QStringList saved = staged.DataFileNames();
    if (saved.isEmpty())
        Refuse(QStringLiteral("no gauge of ") + Shown(source) + QStringLiteral(" could be imported") +
               (report.isEmpty() ? QString() : QStringLiteral(":\n") + ReportExcerpt(report)));

    QStringList targetNames;
    QStringList present;
    // A gauge whose name exists in the target in any case keeps the stored spelling (the name
    // minus its four-character ".krb"); the rest keep the staged name. saved and targetNames pair
    // up by index.
    for (const QString& name : saved) {
        const QString existing = FileNameIgnoringCase(target.Path(), name + QStringLiteral(".krb"));
        const bool exists = KroFileExists(ComposePath(target.Path(), existing));
        if (exists) present << name;
        targetNames << (exists ? existing.chopped(4) : name);
    }
    // All clashes are checked before the first move, so without --replace a single clash refuses
    // the whole file and nothing is moved.
    if (!present.isEmpty() && !options.replace)
        Refuse(QStringLiteral("data files named ") + present.join(QStringLiteral(", ")) +
               QStringLiteral(" already exist in ") + Shown(target.Path()) +
               QStringLiteral("; give --replace to replace them (nothing was imported)"));
    // Each move is followed by a reload of any loaded file of that name and, for replaced files,
    // the note on the projects using them.
    for (qsizetype i = 0; i < saved.size(); ++i) {
        MoveDataFile(staged.Path(), target.Path(), saved[i], targetNames[i]);
        ReloadIfLoaded(target, targetNames[i] + QStringLiteral(".krb"));
        if (present.contains(saved[i])) NoteProjectsUsing(session, targetNames[i]);
    }
    // The report of unused lines is shown only after every file has been moved.
    if (!report.isEmpty()) ImportPrompter(session.Prompter(), FileNameOf(source)).ShowKroLines(QString(), report);
    return targetNames;
}

} // namespace

// Declares the import options on a command's parser; KroReadImportOptions reads them back under
// the same names.
void KroAddImportOptions(QCommandLineParser& parser) {
    parser.addOption({kName,
                      QStringLiteral("Name of the new data file (default: the gauge number, or the file's name)."),
                      QStringLiteral("name")});
    parser.addOption({kMissing,
                      QStringLiteral("Generic files: the flow value that marks a missing day: 999999, -1, or all "
                                     "(no value marks one)."),
                      QStringLiteral("value")});
    parser.addOption(
        {kUnits, QStringLiteral("Generic files: the units of the flows, cfs or cms."), QStringLiteral("units")});
    parser.addOption({kFirstDate,
                      QStringLiteral("Tables of older releases: the calendar date of the first value (first column, "
                                     "second row), YYYY-MM-DD."),
                      QStringLiteral("date")});
    parser.addOption({kReplace, QStringLiteral("Replace data files of the same name.")});
}

KroCliImportOptions KroReadImportOptions(const QCommandLineParser& parser) {
    KroCliImportOptions options;
    // An absent --name leaves the name empty, which means the default; a --name of only spaces
    // trims to empty and is a usage error.
    options.name = parser.value(kName).trimmed();
    if (parser.isSet(kName) && options.name.isEmpty()) throw EKroUsage(QStringLiteral("--name needs a name"));
    if (parser.isSet(kMissing)) {
        // Values are trimmed and lowercased, so "ALL" is accepted; anything else is a usage error
        // quoting the value as typed.
        const QString value = parser.value(kMissing).trimmed().toLower();
        if (value == QStringLiteral("999999"))
            options.missing = TKroMissingValue::Value999999;
        else if (value == QStringLiteral("-1"))
            options.missing = TKroMissingValue::MinusOne;
        else if (value == QStringLiteral("all"))
            options.missing = TKroMissingValue::UseAllData;
        else
            throw EKroUsage(QStringLiteral("--missing needs 999999, -1 or all, not \"") + parser.value(kMissing) +
                            QStringLiteral("\""));
    }
    if (parser.isSet(kUnits)) {
        const QString value = parser.value(kUnits).trimmed().toLower();
        if (value == QStringLiteral("cfs"))
            options.units = ImportFlowUnits::Cfs;
        else if (value == QStringLiteral("cms"))
            options.units = ImportFlowUnits::Cms;
        else
            throw EKroUsage(QStringLiteral("--units needs cfs or cms, not \"") + parser.value(kUnits) +
                            QStringLiteral("\""));
    }
    if (parser.isSet(kFirstDate)) {
        const QString text = parser.value(kFirstDate).trimmed();
        // ISO form is tried first and M/d/yyyy second, so "3/7/1950" is read as 1950-03-07.
        QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid()) date = QDate::fromString(text, QStringLiteral("M/d/yyyy"));
        if (!date.isValid())
            throw EKroUsage(QStringLiteral("--first-date needs a date YYYY-MM-DD, not \"") + text +
                            QStringLiteral("\""));
        options.firstDate = date;
    }
    options.replace = parser.isSet(kReplace);
    return options;
}

// Single-gauge USGS kinds use the gauge number of the first data line when it is an allowed name;
// otherwise the file name without its last suffix is reduced, so "flows.2020.txt" gives
// "flows-2020".
QString KroDefaultDataFileName(const QString& path, TKroImportKind kind) {
    if (kind == TKroImportKind::Usgs || kind == TKroImportKind::UsgsRdb) {
        const QString gauge = FirstUsgsGauge(path);
        if (!gauge.isEmpty() && NameHasOnlyAllowedCharacters(gauge)) return gauge;
    }
    return ReducedName(QFileInfo(path).completeBaseName());
}

QStringList KroCliImport(KroCliSession& session, const QString& path, const KroCliImportOptions& options) {
    const QString source = CheckedSourceFile(path);
    // Detection, the refusal of unrecognised files and the notes on unused options all happen
    // before any import; batch kinds go to the several-gauge path, and both paths return the base
    // names they saved.
    const TKroImportKind kind = DetectImportKind(source);
    if (kind == TKroImportKind::NotRecognised)
        Refuse(Shown(path) + QStringLiteral(" holds no daily records that can be imported"));
    NoteUnusedOptions(session, kind, options);
    return IsBatchImportKind(kind) ? ImportSeveralGauges(session, source, options)
                                   : ImportOneGauge(session, source, kind, options);
}
