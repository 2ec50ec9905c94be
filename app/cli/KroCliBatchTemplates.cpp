// Making, changing, listing, showing and deleting batch templates (".bta"
// files in the working directory, each with its years table ".ytb").
#include "cli/KroCliBatchTemplates.h"

#include "cli/KroCliAnalysisLookup.h"
#include "cli/KroCliAnalysisOptions.h"
#include "cli/KroCliBatchCommon.h"
#include "cli/KroCliProjects.h"
#include "cli/KroCliSession.h"
#include "core/KroDirectories.h"
#include "core/KroErrors.h"
#include "core/KroFileFunctions.h"
#include "core/TKroApplication.h"
#include "core/TKroIniFile.h"
#include "projects/KroAnalysisChecks.h"
#include "projects/KroBatchEdit.h"
#include "projects/KroEditAnalysis.h"
#include "projects/TKroBatchAnalysis.h"

#include <QDir>
#include <QFile>

namespace {

// Added beside the analysis options rather than among them, so Edit has to test it apart from
// KroAnyAnalysisOptionSet.
const QString kWaterYearStart = QStringLiteral("water-year-start");
const QString kYes = QStringLiteral("yes");

// Shared by every template command that names one template; list alone takes no NAME.
void DefineName(QCommandLineParser& parser) {
    parser.addPositionalArgument(QStringLiteral("NAME"), QStringLiteral("The batch analysis."));
}

// New and edit take the same options; for edit each one is optional, but at least one must be
// given.
void DefineSettings(QCommandLineParser& parser) {
    DefineName(parser);
    KroAddAnalysisOptions(parser);
    parser.addOption({kWaterYearStart,
                      QStringLiteral("First day of the water year: october, january, april, july or MM-DD "
                                     "(default for a new batch analysis: the program's default water year)."),
                      QStringLiteral("start")});
}

// Applies the analysis options to the buffer (a template has no years) and
// refuses settings the analysis window would not save.
void ApplySettingOptions(const QCommandLineParser& parser, TBatchEditAnalysis& buffer, const TKroWaterYear& waterYear) {
    // Only the settings part of the buffer is handed over; the other members of the brace list are
    // left null or false.
    KroApplyAnalysisOptions(parser, {&buffer.Settings, nullptr, false, nullptr, nullptr});
    // The check uses the water year that will be stored, so with --water-year-start the settings
    // must fit the new start day.
    KroCliRefuseWhen(KroAnalysisSettingsProblem(buffer.Settings, PackedDay(waterYear.StartsOn)));
}

// The water year the options give, or current.
TKroWaterYear WaterYearOption(const QCommandLineParser& parser, const TKroWaterYear& current) {
    return parser.isSet(kWaterYearStart) ? KroParseWaterYearStart(parser.value(kWaterYearStart)) : current;
}

// Builds the template in a buffer that belongs to no batch yet, from the defaults plus the
// options, and creates it only after the settings pass the check.
int New(KroCliSession& session, const QCommandLineParser& parser) {
    // Blanks around NAME are dropped before it becomes the analysis name.
    const QString name = KroBatchNameArgument(parser).trimmed();
    TBatchEditAnalysis buffer(nullptr);
    buffer.InitDefaults();
    buffer.AnalysisName = name;
    // Without the option a new template takes the application's default water year.
    const TKroWaterYear waterYear = WaterYearOption(parser, session.Application().DefaultWaterYear());
    ApplySettingOptions(parser, buffer, waterYear);
    const TKroBatchAnalysis* batch = KroCreateBatchAnalysis(session.WorkingDirectory(), buffer, waterYear);
    session.Out() << batch->SettingsFileName() << Qt::endl;
    return KroExitOk;
}

// The template is looked up before the options are checked, so an unknown NAME fails with status 2
// even when no setting is given.
int Edit(KroCliSession& session, const QCommandLineParser& parser) {
    TKroBatchAnalysis& batch = KroFindBatchTemplate(session, KroBatchNameArgument(parser));
    if (!KroAnyAnalysisOptionSet(parser) && !parser.isSet(kWaterYearStart))
        throw EKroUsage(QStringLiteral("kro batch edit needs at least one setting to change"));
    TBatchEditAnalysis buffer(&batch);
    // Filling the buffer from the stored template keeps every setting the options leave alone.
    buffer.LoadFrom();
    const TKroWaterYear waterYear = WaterYearOption(parser, batch.WaterYear());
    ApplySettingOptions(parser, buffer, waterYear);
    // Tested before the edit, which may delete the table, so the message below is printed only
    // when there was a table to lose.
    const bool hadYears = QFile::exists(batch.YearTableFileName());
    // A true result from KroApplyBatchEdit is taken as a changed water year.
    if (KroApplyBatchEdit(buffer, waterYear) && hadYears)
        session.Err() << "kro: the water year changed, so the years table was deleted" << Qt::endl;
    // The projects' analyses keep their settings until the next confirmation.
    session.Err() << "kro: confirm the years table again ('kro batch confirm') before the next run" << Qt::endl;
    session.Out() << batch.SettingsFileName() << Qt::endl;
    return KroExitOk;
}

// One analysis name a line; the lines end with '\n' and are flushed once at the end.
int List(KroCliSession& session, const QCommandLineParser&) {
    for (TKroBatchAnalysis* batch : KroLoadBatchTemplates(&session.WorkingDirectory()))
        session.Out() << batch->AnalysisName() << '\n';
    session.Out().flush();
    return KroExitOk;
}

// Prints name, file, water year start and the years table's state as "key: value" lines, then the
// lines KroDescribeAnalysis gives.
int Show(KroCliSession& session, const QCommandLineParser& parser) {
    const TKroBatchAnalysis& batch = KroFindBatchTemplate(session, KroBatchNameArgument(parser));
    QTextStream& out = session.Out();
    out << "name: " << batch.AnalysisName() << '\n';
    out << "file: " << batch.SettingsFileName() << '\n';
    out << "water-year-start: " << KroWaterYearStartText(batch.WaterYear()) << '\n';
    if (QFile::exists(batch.YearTableFileName())) {
        const TKroIniFile table(batch.YearTableFileName());
        // Each section of the table is counted as one data file.
        out << "years-table: " << batch.YearTableFileName() << " (" << table.ReadSections().size() << " data files)\n";
    } else {
        out << "years-table: none (made by 'kro batch years' or 'kro batch confirm')\n";
    }
    for (const QString& line : KroDescribeAnalysis(batch)) out << line << '\n';
    out.flush();
    return KroExitOk;
}

int Delete(KroCliSession& session, const QCommandLineParser& parser) {
    TKroBatchAnalysis& batch = KroFindBatchTemplate(session, KroBatchNameArgument(parser));
    // Without --yes it only asks: it raises with KroExitRejected and the question, and nothing is
    // deleted.
    if (!parser.isSet(kYes))
        throw EKroCliFailure(KroExitRejected,
                             QStringLiteral("Are you sure you want to delete the batch analysis named ") +
                                 batch.AnalysisName() + QStringLiteral(" ?\n(add --yes to delete it)"));
    // Presets the prompter's answer, so the question KroConfirmAndDeleteBatch puts is answered
    // yes.
    session.Prompter().SetButtonAnswer(KroQuestion::DeleteBatch, KroYes);
    // The path is kept before the deletion so the check after it does not read the batch.
    const QString file = batch.SettingsFileName();
    KroConfirmAndDeleteBatch(&session.Prompter(), &batch);
    // Success is judged by the settings file being gone, not by the call.
    if (QFile::exists(file)) throw EKroBusinessRuleMessage(QStringLiteral("Could not delete ") + file);
    return KroExitOk;
}

} // namespace

QList<KroCliCommand> KroBatchTemplateCliCommands() {
    // Only delete adds --yes, on top of NAME.
    const auto defineDelete = [](QCommandLineParser& parser) {
        DefineName(parser);
        parser.addOption({kYes, QStringLiteral("Answer yes to the question whether to delete it.")});
    };
    // Each entry gives the command words, a one-line summary, the help text, the option definer
    // and the handler; list's empty definer leaves it without arguments.
    return {
        {{QStringLiteral("batch"), QStringLiteral("new")},
         QStringLiteral("Makes a batch analysis: one analysis definition for every data file."),
         QStringLiteral("Takes every analysis setting (see 'kro analysis new --help'; years come from the years\n"
                        "table, see 'kro batch years'). Prints the path of its file: NAME.bta in the working\n"
                        "directory, with only the letters, digits and blanks of NAME, blanks as \"_\"."),
         DefineSettings,
         New},
        {{QStringLiteral("batch"), QStringLiteral("edit")},
         QStringLiteral("Changes settings of a batch analysis."),
         QStringLiteral("Changing the water year deletes its years table. The projects' analyses take the new\n"
                        "settings when the years table is confirmed again ('kro batch confirm')."),
         DefineSettings,
         Edit},
        {{QStringLiteral("batch"), QStringLiteral("list")},
         QStringLiteral("Lists the batch analyses of the working directory."),
         QString(),
         {},
         List},
        {{QStringLiteral("batch"), QStringLiteral("show")},
         QStringLiteral("Shows a batch analysis's settings."),
         QString(),
         DefineName,
         Show},
        {{QStringLiteral("batch"), QStringLiteral("delete")},
         QStringLiteral("Deletes a batch analysis and its years table."),
         QStringLiteral("The projects and analyses it made stay."),
         defineDelete,
         Delete},
    };
}
