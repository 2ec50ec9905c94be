// The import command of the hydrologic data editor: asks which file, finds its
// kind, asks what the kind needs, fills the editor's data file or, for files of
// several gauges, saves one data file per gauge in the hydro data folder.
#pragma once

#include "hydrodata/KroImportQuestions.h"
#include "hydrodata/KroImportTypes.h"

#include <QString>
#include <QStringList>

class KroPrompter;
class TKroHydroDataFile;

// The editor around an import, as the command sees it and leaves it.
struct ImportEditor {
    // The editor's data file: owned by the hydro data directory, table open.
    TKroHydroDataFile* file = nullptr;
    bool guidedWizardRunning = false;

    // Set by the import.
    TKroImportKind kind = TKroImportKind::NotRecognised;
    QString windowTitle; // the editor's new title when its file was filled
    bool clearFilter = false; // the editor clears its grid filter (the table was emptied)
    bool closeEditor = false; // batch mode closes the editor
    bool doneInWizard = false; // a long report was listed; the guided wizard counts the import as done
    int savedFiles = 0; // data files saved in batch mode
};

enum class ImportResult {
    Cancelled, // the user stopped before anything changed
    Imported, // the editor's file holds the imported days
    ReportListed, // imported, and the long report of unusable lines was listed
    Batch, // one data file per gauge was saved
};

// The paragraphs of the "Import Information" window shown before the command.
QStringList ImportInformationParagraphs();

// Texts the command shows.
QString DataPresentQuestion();
QString WizardMultipleDatasetsText();
QString BatchModeQuestion();
QString ProvisionalWarningText();
QString BatchProvisionalWarningText();
QString BatchCountText(int count);
QString ImportDialogTopLine(TKroImportKind kind, const QString& dateColumn = QString(),
                            const QString& flowColumn = QString());

// Runs the import. Import reports are raised as EImportException after the usable days
// were posted (a long report of a generic file is listed through the prompter instead).
// Temporary gauge files are removed whatever happens.
ImportResult RunImport(ImportEditor& editor, ImportQuestions& questions, KroPrompter& prompter);
