// The import command: the sequence of questions and messages around the readers.
#include "hydrodata/KroImportCommand.h"

#include "core/KroDateTime.h"
#include "core/KroDirectories.h"
#include "core/KroErrors.h"
#include "core/KroFileCommitGroup.h"
#include "core/KroPrompter.h"
#include "hydrodata/KroImportDat.h"
#include "hydrodata/KroImportDetect.h"
#include "hydrodata/KroImportGaugeReader.h"
#include "hydrodata/KroImportGeneric.h"
#include "hydrodata/KroImportLineReader.h"
#include "hydrodata/KroImportSplit.h"
#include "hydrodata/KroImportUsgs.h"
#include "hydrodata/TKroHydroDataFile.h"

#include <exception>
#include <memory>
#include <vector>

namespace {

// Reports of a generic file longer than this are listed in a window of their own.
constexpr int ListedReportLength = 200;

// Clears the status text when the command ends, also on failure.
class ProgressText {
public:
    explicit ProgressText(KroPrompter& prompter) : prompter_(prompter) {}
    // The destructor clears the status text on every way out of the scope, including exceptions.
    ~ProgressText() { prompter_.ShowKroProgress(QString()); }
    // Not copyable, so exactly one object clears the text, once.
    ProgressText(const ProgressText&) = delete;
    ProgressText& operator=(const ProgressText&) = delete;
    void Show(const QString& text) { prompter_.ShowKroProgress(text); }

private:
    KroPrompter& prompter_;
};

void PostDays(TKroHydroDataFile& file, const ImportedDays& days) {
    // The count is given up front, then each day is appended in the order ImportedDays holds them.
    file.BeginBulkPosting(days.Count());
    for (const ImportedDay& day : days.Days()) file.AppendRecord(day.day, day.flow);
    file.EndBulkPosting();
}

TKroFlowUnits FileUnits(ImportFlowUnits units) {
    // Every unit other than Cms maps to Cfs.
    return units == ImportFlowUnits::Cms ? TKroFlowUnits::Cms : TKroFlowUnits::Cfs;
}

QString FirstLineOf(const QString& path) {
    ImportLineReader reader(path);
    std::string_view line;
    reader.ReadLine(line);
    // Latin-1 keeps one character per byte, so the caller's toLatin1 gives back the line's bytes
    // unchanged.
    return QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
}

// Reads the file into the editor's file: the days read before a report are posted,
// the title set and the file marked modified before the report goes on.
template <typename Reader>
void FillEditorFile(ImportEditor& editor, const QString& path, Reader read) {
    ImportedDays days;
    // Shared by both paths: the days read so far are posted whether the reader finished or raised
    // a report.
    auto finish = [&] {
        PostDays(*editor.file, days);
        // Only a new file gets the import title and the modified mark.
        if (editor.file->IsNew) {
            editor.windowTitle = QStringLiteral("New ") + ImportKindTitleName(editor.kind) +
                QStringLiteral(" data Imported from ") + path;
            editor.file->SetModified(true);
        }
    };
    try {
        read(days);
    } catch (const EImportException&) {
        finish();
        throw;
    }
    finish();
}

TKroHydroDataDirectory& HydroDirectoryOf(const TKroHydroDataFile& file) {
    // A file not owned by a hydro data directory cannot be the base of a batch import, so it stops
    // before anything is saved.
    auto* directory = dynamic_cast<TKroHydroDataDirectory*>(file.Owner());
    if (!directory) throw EKroBusinessRuleMessage(QStringLiteral("The data file has no hydro data folder"));
    return *directory;
}

// Saves the days of one gauge as "<gauge>.krb", replacing a file of that name; it is
// stamped with the time the import began. Returns the file of that name already in
// use, if any, which must show the new records once the file is in place.
TKroHydroDataFile* SaveGaugeFile(TKroHydroDataDirectory& directory, const QString& gauge, const ImportedDays& days,
                                 TKroFlowUnits units, KroDateTime importedAt) {
    const QString fileName = gauge + QStringLiteral(".krb");
    // Looked up before the save, so a file already open under this name can be reloaded
    // afterwards.
    TKroHydroDataFile* loaded = TKroHydroDataFile::FindLoaded(directory, fileName);
    {
        // The temporary file object is destroyed at the end of this block, before any loaded file
        // is reloaded.
        const std::unique_ptr<TKroHydroDataFile> file = std::make_unique<TKroHydroDataFile>(&directory);
        file->OpenTable();
        // Without the change callback the posting leaves the stamp alone; every gauge file then
        // gets the same importedAt stamp.
        file->OnChange = nullptr; // stamped below
        file->SetFlowRateUnits(units);
        PostDays(*file, days);
        file->IsNew = false;
        file->SetModifiedAt(importedAt);
        file->SetFileName(fileName);
        file->Save();
    }
    // A loaded file with a closed table shows no records, so it needs no reload.
    return loaded && loaded->TableIsOpen() ? loaded : nullptr;
}

ImportResult RunBatch(ImportEditor& editor, const QString& path, const ImportDialogAnswer& answer,
                      KroPrompter& prompter) {
    TKroHydroDataDirectory& directory = HydroDirectoryOf(*editor.file);
    // Taken once, so every gauge file of the batch carries the same time.
    const KroDateTime importedAt = KroNow();
    ProgressText progress(prompter);
    progress.Show(editor.kind == TKroImportKind::GenericBatch
                      ? QStringLiteral("Pre-processing the Batch file.  This could take a while.")
                      : QStringLiteral("Pre-processing the USGS file.  This could take a while."));
    ImportReport batchReport;
    // Only the generic batch split uses the missing-value answer and fills the batch report.
    ImportGaugeBlocks gauges = editor.kind == TKroImportKind::UsgsMultiGauge ? SplitUsgs(path)
        : editor.kind == TKroImportKind::UsgsRdbMultiGauge                   ? SplitUsgsRdb(path)
                                                           : SplitGenericBatch(path, answer.missing, batchReport);
    // Notes from the split are shown before any gauge file is saved.
    if (!batchReport.Empty()) prompter.ShowKroLines(QStringLiteral("Notes from Import process"), batchReport.Lines());

    // USGS batches are always in Cfs; only the generic batch uses the dialog's units.
    const TKroFlowUnits units =
        editor.kind == TKroImportKind::GenericBatch ? FileUnits(answer.units) : TKroFlowUnits::Cfs;
    bool anyProvisional = false;
    QStringList notSaved;
    std::vector<TKroHydroDataFile*> inUse; // shown again once the files are in place
    KroFileCommitGroup saved; // the disk is synced once for all the files
    const bool rdb = editor.kind == TKroImportKind::UsgsRdbMultiGauge;
    ImportGaugeReader reader(
        gauges,
        [rdb](ImportedDays& days, const std::vector<ImportTextPiece>& lines, const QString& gauge, bool& provisional) {
            // Only the RDB reader sets the provisional flag; the plain USGS block never touches
            // it.
            if (rdb)
                ImportUsgsRdbBlock(days, lines, gauge, provisional);
            else
                ImportUsgsBlock(days, lines, gauge);
        });
    for (qsizetype index = 0; index < gauges.Gauges().size(); ++index) {
        const QString& gauge = gauges.Gauges()[index];
        progress.Show(QStringLiteral("Creating Hydrodata File ") + gauge);
        ImportGaugeReader::Gauge read = reader.Take(index);
        ImportedDays& days = read.Days;
        try {
            // A failure stored for the gauge is rethrown so that import reports land in the catch
            // below; other exceptions leave RunBatch before the commit.
            if (read.Failure) std::rethrow_exception(read.Failure);
            anyProvisional = anyProvisional || read.Provisional;
        } catch (const EImportException& error) {
            // The gauge's heading line is followed by the report's own lines.
            notSaved << QStringLiteral("Gauge %1 was not imported:").arg(gauge) << error.Lines();
            continue;
        }
        // A gauge without days is reported and no file is written for it.
        if (days.Empty()) {
            notSaved << QStringLiteral("Gauge %1 was not imported: it holds no daily values.").arg(gauge);
            continue;
        }
        if (TKroHydroDataFile* loaded = SaveGaugeFile(directory, gauge, days, units, importedAt))
            inUse.push_back(loaded);
        // Counts every saved gauge file, including those that replaced a file in use.
        ++editor.savedFiles;
    }
    saved.Commit();
    // Reloading comes after the commit, once the new files are on disk.
    for (TKroHydroDataFile* loaded : inUse) loaded->Load();
    // Set before the messages and the final throw, so the editor closes even when some gauges
    // failed.
    editor.closeEditor = true;
    prompter.AskKroQuestion(KroQuestion::ImportSavedCount, BatchCountText(editor.savedFiles),
                            KroMessageKind::Information, KroOk);
    if (editor.kind == TKroImportKind::UsgsRdbMultiGauge && anyProvisional)
        prompter.ShowKroMessage(BatchProvisionalWarningText(), KroMessageKind::Warning, KroOk);
    // Gauges that failed are raised after the count message; the files already saved stay saved.
    if (!notSaved.isEmpty()) throw EImportException(notSaved);
    return ImportResult::Batch;
}

} // namespace

QStringList ImportInformationParagraphs() {
    return {
        QStringLiteral("The Kro software can import hydrologic data in three text file formats:"),
        QStringLiteral("(1)    Daily flow data downloaded from the USGS website."),
        QStringLiteral("(2)    Data in the .dat file format used by pre-Version 7 releases of the Kro."),
        QStringLiteral("(3)    A generic two column format, where the first column contains the date and the second "
                       "column contains the flow value."),
        QStringLiteral("Once pointed towards a file, the Kro will automatically determine the type of file and import "
                       "it.  For data types (2) and (3), you will need to specify some additional information about "
                       "the file.  The Kro will also automatically determine if batch processing is necessary."),
        QStringLiteral("See Help for more information on allowable data formats."),
        QStringLiteral("Click OK to select the data file to import."),
    };
}

QString DataPresentQuestion() {
    return QStringLiteral("Data is present already!  Remove it and continue with Import?");
}

QString WizardMultipleDatasetsText() {
    return QStringLiteral(
        "The file you have selected contains multiple hydrologic datasets  and cannot be used in the Wizard.  See help "
        "for more information on how to import this type of file. Clicking OK will cancel the import process.");
}

QString BatchModeQuestion() {
    return QStringLiteral(
        "The Kro has detected that your input file contains multiple hydrologic\r\n"
        "datasets, so these data will be imported in batch mode.  Each dataset will\r\n"
        "be automatically named and saved in your current working directory,\r\n"
        "overwriting any existing Hydro Data files with the same name.\r\n"
        "\r\n"
        "If you are importing a large number of Hydro Data files, it may be helpful\r\n"
        "to put them all in a separate working directory.  The current working\r\n"
        "directory can be changed from the Options menu.\r\n"
        "\r\n"
        "Continue?");
}

QString ProvisionalWarningText() {
    return QStringLiteral(
        "Warning: The USGS file just imported contains provisional data for the current water year, which may be "
        "revised in the future by USGS.");
}

QString BatchProvisionalWarningText() {
    return QStringLiteral(
        "Warning: One or more of the USGS files just imported contains provisional data for the current water year, "
        "which may be revised in the future by USGS.");
}

QString BatchCountText(int count) {
    return QString::number(count) +
        QStringLiteral(" Hydro Data files were imported.  These files can be viewed individually from the Kro menu.");
}

QString ImportDialogTopLine(TKroImportKind kind, const QString& dateColumn, const QString& flowColumn) {
    if (kind == TKroImportKind::GenericTable)
        return QStringLiteral(
                   "The Kro has determined that your hydrologic data is a table with a line of column names.  The "
                   "dates will be read from column \"%1\" and the flows from column \"%2\".  Before importing, please "
                   "answer the following questions:")
            .arg(dateColumn, flowColumn);
    return QStringLiteral(
               "The Kro has determined that your hydrologic data is in generic %1 column format.  Before importing, "
               "please answer the following questions:")
        .arg(kind == TKroImportKind::GenericBatch ? QStringLiteral("three") : QStringLiteral("two"));
}

ImportResult RunImport(ImportEditor& editor, ImportQuestions& questions, KroPrompter& prompter) {
    TKroHydroDataFile& file = *editor.file;
    // step 1
    if (file.RecordCount() > 0 &&
        prompter.AskKroQuestion(KroQuestion::ImportReplaceData, DataPresentQuestion(), KroMessageKind::Warning,
                                KroOk | KroCancel) != KroOk)
        return ImportResult::Cancelled;
    // step 2
    const std::optional<QString> chosen = questions.ChooseImportFile();
    if (!chosen) return ImportResult::Cancelled;
    const QString path = *chosen;
    editor.kind = DetectImportKind(path);
    // An unrecognised file is reported before any question, so nothing has changed yet.
    if (editor.kind == TKroImportKind::NotRecognised)
        throw EImportException(
            {QStringLiteral("The file ") + path + QStringLiteral(" holds no daily records that can be imported.")});
    // steps 3 and 4, and the Import Dialog, all before anything is changed
    QDate datFirstDate;
    if (editor.kind == TKroImportKind::PreVersion7Dat) {
        // Pre-version 7 files give no dates, so the first date is asked with a preview of the
        // file.
        const std::optional<QDate> date = questions.AskDatFirstDate(ImportFilePreview(path));
        if (!date) return ImportResult::Cancelled;
        datFirstDate = *date;
    }
    if (IsBatchImportKind(editor.kind)) {
        // The guided wizard refuses files of several gauges.
        if (editor.guidedWizardRunning) {
            prompter.ShowKroMessage(WizardMultipleDatasetsText(), KroMessageKind::Warning, KroOk);
            return ImportResult::Cancelled;
        }
        if (prompter.AskKroQuestion(KroQuestion::ImportBatchMode, BatchModeQuestion(), KroMessageKind::Confirmation,
                                    KroOk | KroCancel) != KroOk)
            return ImportResult::Cancelled;
    }
    std::optional<ImportTableColumns> columns;
    if (editor.kind == TKroImportKind::GenericTable) {
        // The column names come from the header line; if none are detected the import is
        // cancelled.
        columns = DetectTableColumns(FirstLineOf(path).toLatin1().toStdString());
        if (!columns) return ImportResult::Cancelled;
    }
    ImportDialogAnswer answer;
    // Only the generic kinds ask the dialog; the other kinds keep a default answer.
    if (editor.kind == TKroImportKind::Generic || editor.kind == TKroImportKind::GenericBatch ||
        editor.kind == TKroImportKind::GenericTable) {
        const std::optional<ImportDialogAnswer> given = questions.AskImportDialog(ImportDialogTopLine(
            editor.kind, columns ? columns->dateName : QString(), columns ? columns->flowName : QString()));
        if (!given) return ImportResult::Cancelled;
        answer = *given;
    }
    // step 5
    editor.clearFilter = true;
    // The editor's table is emptied for batch kinds too, before RunBatch saves the gauge files.
    file.EmptyTable();
    // step 6
    switch (editor.kind) {
    case TKroImportKind::Usgs: FillEditorFile(editor, path, [&](ImportedDays& days) { ImportUsgs(days, path); }); break;
    case TKroImportKind::PreVersion7Dat:
        FillEditorFile(editor, path, [&](ImportedDays& days) { ImportDat(days, path, datFirstDate); });
        file.SetActiveIndex(KroDatasetIndex::KroDatasetIndexPrimary);
        break;
    case TKroImportKind::UsgsRdb: {
        bool provisional = false;
        // An empty gauge name reads the single gauge of the RDB file.
        FillEditorFile(editor, path, [&](ImportedDays& days) { ImportUsgsRdb(days, path, QString(), provisional); });
        // Shown only when the fill returned; a raised report skips the warning.
        if (provisional) prompter.ShowKroMessage(ProvisionalWarningText(), KroMessageKind::Warning, KroOk);
        break;
    }
    case TKroImportKind::Generic:
    case TKroImportKind::GenericTable:
        // The units are set before the days are posted.
        file.SetFlowRateUnits(FileUnits(answer.units));
        try {
            FillEditorFile(editor, path, [&](ImportedDays& days) {
                if (columns)
                    ImportGenericTable(days, path, answer.missing, *columns);
                else
                    ImportGeneric(days, path, answer.missing);
            });
        } catch (const EImportException& report) {
            // Reports up to 200 characters are raised to the caller; longer ones are listed, with
            // the usable days already posted.
            if (report.Text().size() <= ListedReportLength) throw;
            prompter.ShowKroLines(QStringLiteral("Kro Message"), report.Lines());
            editor.doneInWizard = editor.guidedWizardRunning;
            return ImportResult::ReportListed;
        }
        break;
    // Every kind not handled above is run as a batch.
    default: return RunBatch(editor, path, answer, prompter);
    }
    return ImportResult::Imported;
}
