// Finding a batch template by name.
#include "cli/KroCliBatchCommon.h"

#include "cli/KroCliCommand.h"
#include "cli/KroCliSession.h"
#include "core/KroDirectories.h"
#include "projects/TKroBatchAnalysis.h"

#include <QCommandLineParser>

// Loads every template and compares the trimmed name, case-insensitively, with both AnalysisName
// and BatchName. The first match is kept and returned; every other loaded template is deleted
// here. Every AnalysisName is collected for the refusal.
TKroBatchAnalysis& KroFindBatchTemplate(KroCliSession& session, const QString& name) {
    TKroWorkingDirectory& working = session.WorkingDirectory();
    const QString wanted = name.trimmed();
    QStringList known;
    TKroBatchAnalysis* found = nullptr;
    for (TKroBatchAnalysis* batch : KroLoadBatchTemplates(&working)) {
        known << batch->AnalysisName();
        const bool same = batch->AnalysisName().compare(wanted, Qt::CaseInsensitive) == 0 ||
            batch->BatchName.compare(wanted, Qt::CaseInsensitive) == 0;
        // The check on found means that a later match is deleted like any non-match.
        if (same && !found)
            found = batch;
        else
            delete batch;
    }
    if (found) return *found;
    // The refusal names the working directory and lists the known names, or suggests 'kro batch
    // new' when it has none.
    throw EKroCliFailure(
        KroExitRejected,
        QStringLiteral("no batch analysis named \"") + wanted + QStringLiteral("\" in ") + working.Path() +
            (known.isEmpty() ? QStringLiteral(" (it has none; make one with 'kro batch new')")
                             : QStringLiteral(" (it has: ") + known.join(QStringLiteral(", ")) + QStringLiteral(")")));
}

// Takes exactly one positional word. A name with blanks split into several words is a usage error
// that states the count.
QString KroBatchNameArgument(const QCommandLineParser& parser) {
    const QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty()) throw EKroUsage(QStringLiteral("the batch analysis NAME is missing"));
    if (arguments.size() > 1)
        throw EKroUsage(QStringLiteral("one batch analysis NAME expected, not ") + QString::number(arguments.size()) +
                        QStringLiteral(" words (quote a name with blanks)"));
    return arguments.first();
}
