// Making, changing, listing, showing and deleting batch templates (".bta"
// files in the working directory, each with its years table ".ytb").
#include "cli/CliBatchTemplates.h"

#include "cli/CliBatchCommon.h"
#include "cli/KroCliSession.h"
#include "core/KroApplication.h"
#include "core/KroDirectories.h"
#include "core/KroErrors.h"
#include "core/KroFileFunctions.h"
#include "core/KroIniFile.h"
#include "core/KroTexts.h"
#include "projects/TKroBatchAnalysis.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace {

// Option names shared by the definitions and by the code that reads the options back.
const QString kWaterYearStart = QStringLiteral("water-year-start");
const QString kYes = QStringLiteral("yes");

void DefineName(QCommandLineParser& parser) {
    parser.addPositionalArgument(QStringLiteral("NAME"), QStringLiteral("The batch analysis."));
}

// New and edit take the same settings: NAME plus --water-year-start with its M/D value.
void DefineSettings(QCommandLineParser& parser) {
    DefineName(parser);
    parser.addOption({kWaterYearStart,
                      QStringLiteral("First day of the water year, month/day (default for a new batch analysis: "
                                     "the program's default water year, usually 10/1)."),
                      QStringLiteral("M/D")});
}

// Applies the options to the template; answers whether the water year changed.
bool ApplyOptions(const QCommandLineParser& parser, TKroBatchAnalysis& batch) {
    // A malformed option value escapes as EKroUsage from KroParseWaterYearStart before anything is
    // changed.
    bool waterYearChanged = false;
    if (parser.isSet(kWaterYearStart)) {
        const TKroWaterYear waterYear = KroParseWaterYearStart(parser.value(kWaterYearStart));
        // An equal water year leaves the template unmodified, so Edit neither saves nor deletes
        // its years table.
        if (!(waterYear == batch.WaterYear)) {
            batch.WaterYear = waterYear;
            batch.SetModified(true);
            waterYearChanged = true;
        }
    }
    return waterYearChanged;
}

// Returns an empty string when the name is acceptable, otherwise the message; it checks emptiness,
// then characters, then whether a template of that file name or that name already exists.
QString CheckNewName(const TKroWorkingDirectory& working, const QString& name, const QString& fileName) {
    if (name.isEmpty() || fileName.isEmpty()) return QStringLiteral("Please give the Batch Analysis a Name");
    if (!NameHasOnlyAllowedCharacters(name))
        return QStringLiteral("A name can contain the following characters: a-z, 0-9, space and -");
    if (working.BatchTemplateExists(fileName) || working.BatchTemplateExists(name))
        return QStringLiteral("The Batch Analysis Name is already used in the Working Directory.  "
                              "Please give the Batch Analysis a unique Name");
    return {};
}

// Builds the template in memory, validates its name before anything is written, then saves it and
// prints only its settings file path.
int New(KroCliSession& session, const QCommandLineParser& parser) {
    const QString name = KroBatchNameArgument(parser).trimmed();
    TKroWorkingDirectory& working = session.WorkingDirectory();
    auto batch = std::make_unique<TKroBatchAnalysis>(&working, name);
    batch->SetAnalysisName(name);
    // BatchName must be set before CheckNewName, which refuses an empty file name the same way as
    // an empty name.
    batch->BatchName = batch->SafeName();
    const QString error = CheckNewName(working, name, batch->BatchName);
    // A refused name throws before Save, so nothing is written to the working directory.
    if (!error.isEmpty()) throw EKroBusinessRuleMessage(error);
    batch->SetIsNew(true);
    // The application's default water year is set first so that --water-year-start, applied next,
    // overrides it.
    batch->WaterYear = session.Application().DefaultWaterYear();
    ApplyOptions(parser, *batch);
    batch->Save();
    session.Out() << batch->SettingsFileName() << Qt::endl;
    return KroExitOk;
}

int Edit(KroCliSession& session, const QCommandLineParser& parser) {
    TKroBatchAnalysis& batch = KroFindBatchTemplate(session, KroBatchNameArgument(parser));
    const bool waterYearChanged = ApplyOptions(parser, batch);
    // Saves only when something changed; edit without options writes nothing.
    if (batch.Modified()) batch.Save();
    // Its years were water years of the old definition.
    if (waterYearChanged && QFile::exists(batch.YearTableFileName())) {
        QFile::remove(batch.YearTableFileName());
        session.Err() << "kro: the water year changed: the years table was deleted; confirm it again with "
                         "'kro batch confirm'" << Qt::endl;
    }
    session.Out() << batch.SettingsFileName() << Qt::endl;
    return KroExitOk;
}

// Prints one analysis name per line; since '\n' does not flush, the stream is flushed at the end.
int List(KroCliSession& session, const QCommandLineParser&) {
    for (TKroBatchAnalysis* batch : KroLoadBatchTemplates(&session.WorkingDirectory()))
        session.Out() << batch->AnalysisName() << '\n';
    session.Out().flush();
    return KroExitOk;
}

int Show(KroCliSession& session, const QCommandLineParser& parser) {
    const TKroBatchAnalysis& batch = KroFindBatchTemplate(session, KroBatchNameArgument(parser));
    QTextStream& out = session.Out();
    out << "name: " << batch.AnalysisName() << '\n';
    out << "file: " << batch.SettingsFileName() << '\n';
    out << "water year start: " << KroDescribeWaterYear(batch.WaterYear) << '\n';
    out << "analysis type: " << AnalysisTypeText(batch.Settings().AnalysisType) << '\n';
    out << "statistics type: " << StatisticsTypeText(batch.Settings().StatisticsType) << '\n';
    // The count of data files is the number of sections in the years table's ini file.
    if (QFile::exists(batch.YearTableFileName())) {
        const TKroIniFile table(batch.YearTableFileName());
        out << "years table: " << batch.YearTableFileName() << " (" << table.ReadSections().size()
            << " data files)\n";
    } else {
        out << "years table: none (make it with 'kro batch confirm')\n";
    }
    out.flush();
    return KroExitOk;
}

// Without --yes it refuses with KroExitRejected, printing the question, and deletes nothing.
int Delete(KroCliSession& session, const QCommandLineParser& parser) {
    TKroBatchAnalysis& batch = KroFindBatchTemplate(session, KroBatchNameArgument(parser));
    const QString question = QStringLiteral("Are you sure you want to delete the batch analysis named ") +
                             batch.AnalysisName() + QStringLiteral(" ?");
    if (!parser.isSet(kYes))
        throw EKroCliFailure(KroExitRejected, question + QStringLiteral("\n(add --yes to delete it)"));
    batch.DeleteFolder();
    // Success is judged afterwards: if either the settings file or the years table is still there,
    // the command fails.
    if (QFile::exists(batch.SettingsFileName()) || QFile::exists(batch.YearTableFileName()))
        throw EKroBusinessRuleMessage(QStringLiteral("Could not delete ") + batch.SettingsFileName());
    return KroExitOk;
}

}  // namespace

// Each entry pairs the command words with its summary and detail texts, the function defining its
// options and its handler; list defines no options.
QList<KroCliCommand> KroBatchTemplateCliCommands() {
    // Delete takes NAME and --yes but not the water-year option.
    const auto defineDelete = [](QCommandLineParser& parser) {
        DefineName(parser);
        parser.addOption({kYes, QStringLiteral("Answer yes to the question whether to delete it.")});
    };
    return {
        {{QStringLiteral("batch"), QStringLiteral("new")},
         QStringLiteral("Makes a batch analysis: one analysis definition for every data file."),
         QStringLiteral("Prints the path of its file (NAME.bta in the working directory; only letters, digits\n"
                        "and blanks of the name are kept, blanks as \"_\")."),
         DefineSettings, New},
        {{QStringLiteral("batch"), QStringLiteral("edit")},
         QStringLiteral("Changes settings of a batch analysis."),
         QStringLiteral("Changing the water year deletes its years table (confirm it again)."), DefineSettings,
         Edit},
        {{QStringLiteral("batch"), QStringLiteral("list")},
         QStringLiteral("Lists the batch analyses of the working directory."), QString(), {}, List},
        {{QStringLiteral("batch"), QStringLiteral("show")}, QStringLiteral("Shows a batch analysis's settings."),
         QString(), DefineName, Show},
        {{QStringLiteral("batch"), QStringLiteral("delete")},
         QStringLiteral("Deletes a batch analysis and its years table."),
         QStringLiteral("The projects and analyses it made stay."), defineDelete, Delete},
    };
}
