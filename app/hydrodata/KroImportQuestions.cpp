// Texts of the import questions and their answers through a prompter.
#include "hydrodata/KroImportQuestions.h"

#include "core/KroPrompter.h"

#include <QFile>

namespace {

// Bytes read for the preview. As Latin-1 each byte becomes one character, so the last line may be
// cut anywhere.
constexpr qint64 PreviewCharacters = 10000;
// Each preview line is cut to this length. A file whose lines end at CR alone makes one preview
// line, so it shows only its first 1024 characters.
constexpr int PreviewLineLength = 1024;

} // namespace

QString DatDateCaption() { return QStringLiteral("Importing DAT file - Calendar Date of first column, second row?"); }

QString DatDatePrompt() {
    return QStringLiteral("What Calendar date does the first column, second row of this file represent?");
}

QString ImportDialogCaption() { return QStringLiteral("Import Dialog"); }

QString MissingValueQuestion() {
    return QStringLiteral("If Records are present that denote \"missing data\", what value is used?");
}

QStringList MissingValueChoices() {
    return {QStringLiteral("999999"), QStringLiteral("-1"), QStringLiteral("Use all data")};
}

QString FlowUnitsQuestion() { return QStringLiteral("What are the units of flow?"); }

QStringList FlowUnitsChoices() {
    return {QStringLiteral("cfs (cubic feet per second)"), QStringLiteral("cms (cubic meters per second)")};
}

// Indexes follow MissingValueChoices: 1 is "-1", 2 is "Use all data", and 0 or any other index
// gives Value999999.
TKroMissingValue MissingValueOfChoice(int choice) {
    switch (choice) {
    case 1: return TKroMissingValue::MinusOne;
    case 2: return TKroMissingValue::UseAllData;
    default: return TKroMissingValue::Value999999;
    }
}

QString ImportFilePreview(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives an empty preview rather than an error.
    if (!file.open(QIODevice::ReadOnly)) return QString();
    const QString text = QString::fromLatin1(file.read(PreviewCharacters));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        line.truncate(PreviewLineLength);
    }
    return lines.join(QLatin1Char('\n'));
}

std::optional<QString> PrompterImportQuestions::ChooseImportFile() {
    const std::optional<QString> path = prompter_.AskKroText(KroQuestion::ImportFileName, QStringLiteral("Import Data"),
                                                             QStringLiteral("The file to import:"), QString());
    // A cancelled or blank answer gives no path; surrounding blanks are dropped from the path
    // returned.
    if (!path || path->trimmed().isEmpty()) return std::nullopt;
    return path->trimmed();
}

std::optional<QDate> PrompterImportQuestions::AskDatFirstDate(const QString& filePreview) {
    const std::optional<QString> text =
        prompter_.AskKroText(KroQuestion::ImportDatFirstDate, DatDateCaption(),
                             DatDatePrompt() + QStringLiteral("\n\n") + filePreview, QString());
    // Cancelling asks nothing more and shows no message.
    if (!text) return std::nullopt;
    // The trimmed text is tried as M/d/yyyy, then as yyyy-MM-dd: "3/7/2001" reads as 7 March 2001
    // by the first, and "2001-03-07" reads as the same day by the second.
    for (const QString& format : {QStringLiteral("M/d/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate date = QDate::fromString(text->trimmed(), format);
        if (date.isValid()) return date;
    }
    prompter_.ShowKroMessage(QStringLiteral("'%1' is not a date (M/d/yyyy).").arg(*text), KroMessageKind::Error, KroOk);
    return std::nullopt;
}

std::optional<ImportDialogAnswer> PrompterImportQuestions::AskImportDialog(const QString& topLine) {
    const std::optional<int> missing =
        prompter_.ChooseKroOption(KroQuestion::ImportMissingValue, ImportDialogCaption(),
                                  topLine + QStringLiteral("\n\n") + MissingValueQuestion(), MissingValueChoices(), -1);
    // A cancelled question or an index outside the choices ends the dialog with no answer, before
    // the units question is asked.
    if (!missing || *missing < 0 || *missing >= MissingValueChoices().size()) return std::nullopt;
    const std::optional<int> units = prompter_.ChooseKroOption(KroQuestion::ImportFlowUnits, ImportDialogCaption(),
                                                               FlowUnitsQuestion(), FlowUnitsChoices(), -1);
    if (!units || *units < 0 || *units >= FlowUnitsChoices().size()) return std::nullopt;
    // Units index 1 is cms and 0 is cfs, the order of FlowUnitsChoices.
    return ImportDialogAnswer{MissingValueOfChoice(*missing),
                              *units == 1 ? ImportFlowUnits::Cms : ImportFlowUnits::Cfs};
}
