// Template look-up, the water-year start option and its description.
#include "cli/CliBatchCommon.h"

#include "cli/KroCliCommand.h"
#include "cli/KroCliSession.h"
#include "core/KroDateTime.h"
#include "core/KroDirectories.h"
#include "core/WaterYearDefinition.h"
#include "projects/TKroBatchAnalysis.h"

#include <QCommandLineParser>
#include <QRegularExpression>

// Loads every template of the working directory and keeps only the first one whose analysis name
// or BatchName equals the trimmed name, ignoring case; every other loaded template is deleted
// here.
TKroBatchAnalysis& KroFindBatchTemplate(KroCliSession& session, const QString& name) {
    TKroWorkingDirectory& working = session.WorkingDirectory();
    const QString wanted = name.trimmed();
    QStringList known;
    TKroBatchAnalysis* found = nullptr;
    for (TKroBatchAnalysis* batch : KroLoadBatchTemplates(&working)) {
        // Every template's analysis name is collected, matching or not, so that the refusal can
        // list them all.
        known << batch->AnalysisName();
        const bool same = batch->AnalysisName().compare(wanted, Qt::CaseInsensitive) == 0 ||
                          batch->BatchName.compare(wanted, Qt::CaseInsensitive) == 0;
        // Only the first match is kept; a later template matching the same name is deleted like a
        // non-match, so duplicates resolve in load order.
        if (same && !found) found = batch;
        else delete batch;
    }
    if (found) return *found;
    // With no templates the refusal suggests 'kro batch new'; otherwise it lists the known names,
    // for example " (it has: Dam, River)".
    throw EKroCliFailure(KroExitRejected,
                         QStringLiteral("no batch analysis named \"") + wanted + QStringLiteral("\" in ") +
                             working.Path() +
                             (known.isEmpty() ? QStringLiteral(" (it has none; make one with 'kro batch new')")
                                              : QStringLiteral(" (it has: ") + known.join(QStringLiteral(", ")) +
                                                    QStringLiteral(")")));
}

// A name with blanks must arrive as one quoted word; two unquoted words give "not 2 words".
QString KroBatchNameArgument(const QCommandLineParser& parser) {
    const QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty()) throw EKroUsage(QStringLiteral("the batch analysis NAME is missing"));
    if (arguments.size() > 1)
        throw EKroUsage(QStringLiteral("one batch analysis NAME expected, not ") +
                        QString::number(arguments.size()) + QStringLiteral(" words (quote a name with blanks)"));
    return arguments.first();
}

TKroWaterYear KroParseWaterYearStart(const QString& text) {
    // Month and day take one or two digits, the optional year four, with blanks allowed only
    // around the whole text.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})(?:/(\\d{4}))?\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    QDate start;
    if (match.hasMatch()) {
        const int month = match.captured(1).toInt();
        const int day = match.captured(2).toInt();
        // Without a year, months 7 to 12 fall in WaterYearExampleYear - 1 and months 1 to 6 in
        // WaterYearExampleYear: "10/1" becomes October 1 of the year before, "3/1" March 1 of the
        // example year itself.
        const int year = match.captured(3).isEmpty() ? (month >= 7 ? WaterYearExampleYear - 1 : WaterYearExampleYear)
                                                     : match.captured(3).toInt();
        // A given year other than those two leaves start invalid, and so does an impossible date
        // such as 2/30, so both end in the usage error below.
        if (year == WaterYearExampleYear - 1 || year == WaterYearExampleYear) start = QDate(year, month, day);
    }
    if (!start.isValid())
        throw EKroUsage(QStringLiteral("--water-year-start needs a month and day such as 10/1 (or M/D/YYYY with "
                                       "YYYY 1993 or 1994), not \"") +
                        text + QStringLiteral("\""));
    return MakeWaterYear(WaterYearExampleYear, PackDate(KroDaysFromQDate(start)));
}

// Gives month/day without leading zeros, for example "10/1", the same form KroParseWaterYearStart
// reads back; a null start gives "none".
QString KroWaterYearStartText(const TKroWaterYear& waterYear) {
    const TKroDateTime start = UnpackDate(MoveToExampleYear(waterYear).StartsOn);
    if (start == KroNullDate) return QStringLiteral("none");
    const QDate first = KroDateOf(start);
    return QString::number(first.month()) + QLatin1Char('/') + QString::number(first.day());
}
