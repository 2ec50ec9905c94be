// Printing, checking and confirming the years table of a batch analysis.
#include "cli/KroCliBatchYears.h"

#include "cli/KroCliBatchCommon.h"
#include "cli/KroCliSession.h"
#include "core/KroFileFunctions.h"
#include "projects/KroBatchYearsCheck.h"
#include "projects/KroYearsSheetCsv.h"
#include "projects/TKroBatchAnalysis.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Years writes to this file instead of standard output; Confirm reads the edited sheet from the
// kSheet file.
const QString kOutput = QStringLiteral("output");
const QString kSheet = QStringLiteral("sheet");

// The same NAME argument the template commands define for themselves.
void DefineName(QCommandLineParser& parser) {
    parser.addPositionalArgument(QStringLiteral("NAME"), QStringLiteral("The batch analysis."));
}

// Builds the sheet with KroPrepareYearsSheet and turns it into CSV; without --output it goes to
// standard output, otherwise to the file, whose path is printed instead.
int Years(KroCliSession& session, const QCommandLineParser& parser) {
    TKroBatchAnalysis& batch = KroFindBatchTemplate(session, KroBatchNameArgument(parser));
    const QString csv = KroYearsSheetToCsv(KroPrepareYearsSheet(batch));
    if (!parser.isSet(kOutput)) {
        session.Out() << csv << Qt::flush;
        return KroExitOk;
    }
    // Made absolute so the printed path names the file whatever the current directory.
    const QString path = QFileInfo(parser.value(kOutput)).absoluteFilePath();
    WriteWholeFile(path, csv.toUtf8());
    session.Out() << path << Qt::endl;
    return KroExitOk;
}

// The edited sheet: a file, or standard input for "-".
QString ReadSheetText(const QString& path) {
    QFile file;
    // The comma operator sets the file name before opening, so both branches yield the result of
    // open.
    const bool opened = path == QStringLiteral("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                    : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    // Standard input or a file that cannot be opened ends with KroExitRejected and Qt's error
    // text.
    if (!opened)
        throw EKroCliFailure(
            KroExitRejected,
            QStringLiteral("cannot read the years sheet ") + path + QStringLiteral(": ") + file.errorString());
    // The whole sheet is read at once and decoded as UTF-8.
    return QString::fromUtf8(file.readAll());
}

// With --sheet the edited CSV is confirmed, otherwise the years already stored; either way the
// years table's path is printed.
int Confirm(KroCliSession& session, const QCommandLineParser& parser) {
    TKroBatchAnalysis& batch = KroFindBatchTemplate(session, KroBatchNameArgument(parser));
    if (parser.isSet(kSheet)) {
        // The sheet is read and parsed before the batch's own sheet is prepared.
        const KroYearsSheet sheet = KroYearsSheetFromCsv(ReadSheetText(parser.value(kSheet)));
        // Years for data files the sheet does not name come from the table, so it must be ready.
        KroPrepareYearsSheet(batch);
        KroConfirmYearsTable(batch, sheet);
    } else {
        KroConfirmStoredYears(batch);
    }
    session.Out() << batch.YearTableFileName() << Qt::endl;
    return KroExitOk;
}

} // namespace

// The prepared sheet of the stored years is confirmed unchanged; batch run --confirm calls this
// too.
void KroConfirmStoredYears(TKroBatchAnalysis& batch) { KroConfirmYearsTable(batch, KroPrepareYearsSheet(batch)); }

// Both commands take NAME through DefineName; years adds --output and confirm adds --sheet.
QList<KroCliCommand> KroBatchYearsCliCommands() {
    return {
        {{QStringLiteral("batch"), QStringLiteral("years")},
         QStringLiteral("Prints the years sheet of a batch analysis as CSV."),
         QStringLiteral("Finds the years of every data file not yet in the years table and prints the sheet:\n"
                        "HDF Name, Lowest Year, Middle Year, HighestYear, then the years of the analysis\n"
                        "(Per1BeginYear, Per1EndYear, and for two periods Per2BeginYear, Per2EndYear).\n"
                        "Edit the last columns and give the file to 'kro batch confirm --sheet'."),
         [](QCommandLineParser& parser) {
             DefineName(parser);
             parser.addOption({kOutput, QStringLiteral("Write the sheet to this file (its path is printed)."),
                               QStringLiteral("file")});
         },
         Years},
        {{QStringLiteral("batch"), QStringLiteral("confirm")},
         QStringLiteral("Checks and stores the years table; makes the project and analysis of every data file."),
         QStringLiteral("Without --sheet the stored years are confirmed (new data files get their default years).\n"
                        "A sheet that fails a check is refused with status 2 and a message naming the data file;\n"
                        "nothing is stored then. Prints the path of the years table."),
         [](QCommandLineParser& parser) {
             DefineName(parser);
             // Takes a file path, or "-" for standard input, as ReadSheetText reads it.
             parser.addOption({kSheet,
                               QStringLiteral("The edited years sheet (CSV as 'kro batch years' prints "
                                              "it; - for standard input)."),
                               QStringLiteral("file")});
         },
         Confirm},
    };
}
