// The import command: questions and messages in order, the editor's file filled
// from each kind of file, reports raised after the usable days were posted, and
// batch mode saving one data file per gauge with no temporary file left behind.
#include "KroImportTestSupport.h"

#include "../support/ScriptedPrompter.h"
#include "core/KroDirectories.h"
#include "core/KroErrors.h"
#include "hydrodata/KroImportCommand.h"
#include "hydrodata/KroImportDat.h"
#include "hydrodata/TKroHydroDataFile.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

namespace {

using import_test::FixtureFile;

// Each test gets a fresh temporary working directory and a separate source folder, and an editor
// holding a new, empty hydro data file for the import to fill; prompter answers are queued before
// RunImport, in the order the command asks for them.
class ImportCommandTest : public ::testing::Test {
protected:
    // The working directory is loaded before its hydro data directory is handed to the file, and
    // the file is marked new and its table opened before the editor receives it, so every test
    // starts from an empty new file.
    void SetUp() override {
        working = new TKroWorkingDirectory(nullptr, folder.path());
        working->Load();
        file = new TKroHydroDataFile(working->HydroDataDirectory());
        file->IsNew = true;
        file->OpenTable();
        editor.file = file;
    }
    void TearDown() override { delete working; }

    QString HydroData() const { return working->HydroDataDirectory()->Path(); }
    // Only plain files are listed, sorted by name, so tests can compare them with exact lists such
    // as the .ini and .krb pair each saved gauge leaves.
    QStringList HydroDataFiles() const { return QDir(HydroData()).entryList(QDir::Files, QDir::Name); }

    // Sources go to their own temporary folder, never the working directory, so a source file
    // never shows up in HydroDataFiles().
    QString WriteSource(const QString& name, const QByteArray& content) const {
        const QString path = sources.filePath(name);
        QFile out(path);
        if (out.open(QIODevice::WriteOnly)) out.write(content);
        return path;
    }

    // Reads a saved file back through a second file object, so the count is what reached the disk
    // rather than what the editor holds.
    int SavedRecordCount(const QString& name) {
        TKroHydroDataFile saved(working->HydroDataDirectory());
        saved.SetFileName(name);
        saved.OpenTable();
        saved.Load();
        return saved.RecordCount();
    }

    // Use this for imports that end by throwing EImportException: it returns the report's lines.
    // If the import returns normally, it records a non-fatal failure and returns an empty list.
    // Any other exception type still escapes to the test.
    QStringList RunExpectingReport() {
        try {
            RunImport(editor, questions, prompter);
        } catch (const EImportException& report) {
            return report.Lines();
        }
        ADD_FAILURE() << "no import report";
        return {};
    }

    QTemporaryDir folder;
    QTemporaryDir sources;
    TKroWorkingDirectory* working = nullptr;
    TKroHydroDataFile* file = nullptr;
    ScriptedPrompter prompter;
    // Declared after prompter, so prompter is already constructed when questions is built from it.
    PrompterImportQuestions questions{prompter};
    ImportEditor editor;
};

// The path is the only answer. The 31 days go into the editor's file, which is marked modified,
// and the provisional warning is the only message; AllAnswersUsed checks that no queued answer was
// left over.
TEST_F(ImportCommandTest, RdbFileFillsTheEditorAndWarnsOfProvisionalData) {
    const QString path = FixtureFile("usgs-rdb-02177000-chattooga-example.txt");
    prompter.QueueText(path);
    EXPECT_EQ(RunImport(editor, questions, prompter), ImportResult::Imported);
    EXPECT_EQ(file->RecordCount(), 31);
    EXPECT_EQ(editor.windowTitle, QStringLiteral("New USGS data Imported from ") + path);
    EXPECT_TRUE(file->Modified());
    EXPECT_EQ(prompter.MessageTexts(), QStringList{ProvisionalWarningText()});
    EXPECT_TRUE(prompter.AllAnswersUsed());
}

// Three runs, each cancelled at a different question: data already present, the Import Dialog, and
// the batch-mode question. Afterwards the one earlier record is still there and no file has been
// written.
TEST_F(ImportCommandTest, CancellingAnyQuestionChangesNothing) {
    // A record already in the file makes the command first ask whether data is present, before it
    // asks for the file.
    ASSERT_TRUE(file->AppendRecord(36526, 5.0));
    prompter.QueueButton(KroCancel); // "Data is present already!..."
    EXPECT_EQ(RunImport(editor, questions, prompter), ImportResult::Cancelled);
    EXPECT_EQ(prompter.MessageTexts(), QStringList{DataPresentQuestion()});

    // Answering OK this time lets the run go on to the file question and then to the dialog.
    prompter.QueueButton(KroOk);
    prompter.QueueText(RealRecord("twocol-01491000-choptank-cms.txt"));
    prompter.QueueChoice(std::nullopt); // the Import Dialog
    EXPECT_EQ(RunImport(editor, questions, prompter), ImportResult::Cancelled);

    prompter.QueueButton(KroOk);
    prompter.QueueText(RealRecord("usgs-rdb-multisite-09070500-09071750-colorado.txt"));
    prompter.QueueButton(KroCancel); // batch mode
    EXPECT_EQ(RunImport(editor, questions, prompter), ImportResult::Cancelled);
    EXPECT_EQ(file->RecordCount(), 1);
    EXPECT_TRUE(HydroDataFiles().isEmpty());
}

TEST_F(ImportCommandTest, GenericFileAsksMarkerAndUnitsAndPassesOverItsHeader) {
    const QString path = RealRecord("twocol-01491000-choptank-cms.txt");
    prompter.QueueText(path);
    // Choices are indexes in the dialog's order: the missing-value marker first, then the units;
    // index 1 gives the Cms checked below.
    prompter.QueueChoice(0); // 999999
    prompter.QueueChoice(1); // cms
    EXPECT_EQ(RunImport(editor, questions, prompter), ImportResult::Imported);
    EXPECT_EQ(file->RecordCount(), 4383);
    EXPECT_EQ(file->FlowRateUnits(), TKroFlowUnits::Cms);
    EXPECT_EQ(editor.windowTitle, QStringLiteral("New generic data Imported from ") + path);
    // questions[0] is the file question, so questions[1] is the Import Dialog, whose prompt must
    // start with the Generic top line.
    ASSERT_GE(prompter.questions.size(), 2u); // the file, then the Import Dialog
    EXPECT_TRUE(prompter.questions[1].prompt.startsWith(ImportDialogTopLine(TKroImportKind::Generic)));
}

TEST_F(ImportCommandTest, TableNamesItsColumnsAndListsALongReport) {
    const QString path = RealRecord("csv-07141220-arkansas-larned-intermittent.csv");
    // While the guided wizard runs, a listed report still ends the import, and the editor is
    // marked doneInWizard.
    editor.guidedWizardRunning = true;
    prompter.QueueText(path);
    prompter.QueueChoice(0);
    prompter.QueueChoice(0);
    EXPECT_EQ(RunImport(editor, questions, prompter), ImportResult::ReportListed);
    EXPECT_TRUE(editor.doneInWizard);
    // 61 unusable rows are left out of 8462. The report is shown once, as one list of 2 × 61 = 122
    // lines.
    EXPECT_EQ(file->RecordCount(), 8462 - 61);
    ASSERT_EQ(prompter.lineLists.size(), 1u);
    EXPECT_EQ(prompter.lineLists.front().size(), 2 * 61);
    EXPECT_EQ(editor.windowTitle, QStringLiteral("New generic table data Imported from ") + path);
    // The dialog prompt names the detected date and flow columns in quotes.
    EXPECT_TRUE(prompter.questions.at(1).prompt.contains(QStringLiteral("\"Date\"")));
    EXPECT_TRUE(prompter.questions.at(1).prompt.contains(QStringLiteral("\"X_00060_00003\"")));
}

TEST_F(ImportCommandTest, MultiSiteRdbSavesEachGaugeWithDischargeAndNamesTheOthers) {
    prompter.QueueText(RealRecord("usgs-rdb-multisite-09070500-09071750-colorado.txt"));
    prompter.QueueButton(KroOk);
    // The report is thrown only after batch saving: gauge 09070500 is saved, and 09071750 is named
    // as not imported.
    const QStringList report = RunExpectingReport();
    EXPECT_EQ(report.value(0), QStringLiteral("Gauge 09071750 was not imported:"));
    EXPECT_EQ(editor.savedFiles, 1);
    EXPECT_TRUE(editor.closeEditor);
    EXPECT_TRUE(prompter.MessageTexts().contains(BatchCountText(1)));
    EXPECT_EQ(HydroDataFiles(), (QStringList{"09070500.ini", "09070500.krb"}));
    EXPECT_EQ(SavedRecordCount(QStringLiteral("09070500.krb")), 4018);
    // Each created file gets a progress line, and the last progress entry is an empty text.
    EXPECT_TRUE(prompter.progress.contains(QStringLiteral("Creating Hydrodata File 09070500")));
    EXPECT_EQ(prompter.progress.last(), QString());
}

TEST_F(ImportCommandTest, BatchFileSavesEveryGaugeInTheChosenUnitsAfterShowingItsReport) {
    const QString path = WriteSource(QStringLiteral("batch.csv"),
                                     "BATCH\nG1,10/1/1950,5\nG1,10/2/1950,x\nG2,10/1/1950,7\nG2,10/2/1950,8\n"
                                     "G1,10/3/1950,6\n");
    prompter.QueueText(path);
    prompter.QueueButton(KroOk);
    prompter.QueueChoice(0);
    prompter.QueueChoice(1);
    // Unlike the multi-site RDB run, the report here is listed rather than thrown, and the result
    // is Batch.
    EXPECT_EQ(RunImport(editor, questions, prompter), ImportResult::Batch);
    ASSERT_EQ(prompter.lineLists.size(), 1u);
    EXPECT_EQ(prompter.lineLists.front().value(0), QStringLiteral("Flow value not readable at line # 3"));
    EXPECT_EQ(HydroDataFiles(), (QStringList{"G1.ini", "G1.krb", "G2.ini", "G2.krb"}));
    EXPECT_EQ(SavedRecordCount(QStringLiteral("G1.krb")), 2);
    // G2 is read back from disk to show that the chosen units (choice 1, Cms) were saved with each
    // gauge.
    TKroHydroDataFile saved(working->HydroDataDirectory());
    saved.SetFileName(QStringLiteral("G2.krb"));
    saved.Load();
    EXPECT_EQ(saved.FlowRateUnits(), TKroFlowUnits::Cms);
    EXPECT_TRUE(prompter.MessageTexts().contains(BatchCountText(2)));
}

// In the wizard, a multi-gauge file is refused before any batch question: only the wizard message
// appears, and no file is written.
TEST_F(ImportCommandTest, SeveralGaugesCannotBeImportedInTheWizard) {
    editor.guidedWizardRunning = true;
    prompter.QueueText(RealRecord("usgs-rdb-multisite-09070500-09071750-colorado.txt"));
    EXPECT_EQ(RunImport(editor, questions, prompter), ImportResult::Cancelled);
    EXPECT_EQ(prompter.MessageTexts(), QStringList{WizardMultipleDatasetsText()});
    EXPECT_TRUE(HydroDataFiles().isEmpty());
}

TEST_F(ImportCommandTest, PreVersion7TableReadsWaterYearColumns) {
    QByteArray table = "1950 1951\n";
    // The first line holds one water year per column, and then there are 366 day rows. Row 2
    // separates its values with a blank and carries 999999, while the other rows use a comma, so
    // both separators are read.
    for (int day = 1; day <= 366; ++day) table += day == 2 ? "999999 7\n" : "5,6\n";
    prompter.QueueText(WriteSource(QStringLiteral("old.dat"), table));
    prompter.QueueText(QStringLiteral("10/1/1949"));
    EXPECT_EQ(RunImport(editor, questions, prompter), ImportResult::Imported);
    // two years of 365 days (neither has a 29 February), less the one 999999
    EXPECT_EQ(file->RecordCount(), 365 + 365 - 1);
    EXPECT_EQ(file->Records().front().FlowDate, KroEncodeDate(1949, 10, 1));
    EXPECT_EQ(file->Records().back().FlowDate, KroEncodeDate(1951, 9, 30));
    // Only the first 30 characters are compared; the full title goes on with the source path.
    EXPECT_EQ(editor.windowTitle.left(30), QStringLiteral("New Pre Kro-Version7 data Impo"));

    // The file now holds records, so OK answers the data-present question. A table with a single
    // day row is then reported as the wrong row count.
    prompter.QueueButton(KroOk);
    prompter.QueueText(WriteSource(QStringLiteral("short.dat"), "1950 1951\n5 6\n"));
    prompter.QueueText(QStringLiteral("10/1/1949"));
    EXPECT_EQ(RunExpectingReport(), QStringList{DatRowCountText()});
}

// The inputs are empty, binary with NUL bytes, one headerless line of the old layout, and a
// two-site RDB header whose gauge id is "../x". Each input may throw a business-rule message with
// text or return, but no data file may appear, and no x.krt may appear in the working folder
// itself.
TEST_F(ImportCommandTest, UnreadableFilesEndInAClearErrorAndWriteNothing) {
    const QByteArray inputs[] = {
        "",
        QByteArray("\0\0binary", 8),
        "USGS\t01\t2000-01-01\t5\t\n", // one line of the older layout without a header
        "# Data for the following 2 site(s) are contained in this file\n#    USGS ../x A\n#    USGS y B\n"
        "USGS\t../x\t2000-01-01\t1\t\n",
    };
    int index = 0;
    for (const QByteArray& input : inputs) {
        prompter.QueueText(WriteSource(QStringLiteral("bad%1.txt").arg(index++), input));
        try {
            RunImport(editor, questions, prompter);
        } catch (const EKroBusinessRuleMessage& error) {
            EXPECT_FALSE(error.Text().isEmpty());
        }
        // index is streamed so a failure names its input.
        EXPECT_TRUE(HydroDataFiles().isEmpty()) << index;
        EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("x.krt"))));
    }
}

} // namespace
