// The questions the import asks the user: which file, the date of a pre-version-7
// table, and the missing-value marker and units of a generic file. Windows answer
// them with dialogs; PrompterImportQuestions answers through a KroPrompter.
#pragma once

#include "hydrodata/KroImportTypes.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class KroPrompter;

// The answers of the "Import Dialog".
struct ImportDialogAnswer {
    TKroMissingValue missing = TKroMissingValue::Value999999;
    ImportFlowUnits units = ImportFlowUnits::Cfs;
};

class ImportQuestions {
public:
    virtual ~ImportQuestions() = default;

    // The file to import; nullopt when the user cancels.
    virtual std::optional<QString> ChooseImportFile() = 0;

    // The calendar date of the first column, second row of a pre-version-7 table, shown
    // with the start of the file; nullopt when the user cancels.
    virtual std::optional<QDate> AskDatFirstDate(const QString& filePreview) = 0;

    // The "Import Dialog": `topLine` says what was found; nullopt when the user cancels.
    virtual std::optional<ImportDialogAnswer> AskImportDialog(const QString& topLine) = 0;
};

// Texts of the questions.
QString DatDateCaption();
QString DatDatePrompt();
QString ImportDialogCaption();
QString MissingValueQuestion();
QStringList MissingValueChoices(); // "999999", "-1", "Use all data"
QString FlowUnitsQuestion();
QStringList FlowUnitsChoices(); // cfs, cms

// The missing-value choice of an entry of MissingValueChoices().
TKroMissingValue MissingValueOfChoice(int choice);

// The start of a file as the date question shows it: at most 10000 characters,
// each line cut to 1024.
QString ImportFilePreview(const QString& path);

// Asks every import question through a prompter: the file name as text, the date as
// text ("M/d/yyyy" or "yyyy-MM-dd"), the dialog's two lists as two choices.
class PrompterImportQuestions : public ImportQuestions {
public:
    explicit PrompterImportQuestions(KroPrompter& prompter) : prompter_(prompter) {}

    std::optional<QString> ChooseImportFile() override;
    std::optional<QDate> AskDatFirstDate(const QString& filePreview) override;
    std::optional<ImportDialogAnswer> AskImportDialog(const QString& topLine) override;

private:
    KroPrompter& prompter_;
};
