// The whole import command on one file: kind detection, the reader or the
// splitter of that kind, the data files it saves, and the ranges and
// water-year table of what was imported.
#include "../../FuzzTargets.h"
#include "AppScratch.h"

#include "core/KroErrors.h"
#include "hydrodata/KroImportCommand.h"
#include "hydrodata/TKroHydroDataFile.h"

namespace kro::fuzz {

namespace {

class FileQuestions : public ImportQuestions {
public:
    explicit FileQuestions(QString path) : path_(std::move(path)) {}
    std::optional<QString> ChooseImportFile() override { return path_; }
    std::optional<QDate> AskDatFirstDate(const QString&) override { return QDate(1960, 10, 1); }
    std::optional<ImportDialogAnswer> AskImportDialog(const QString&) override {
        return ImportDialogAnswer{TKroMissingValue::Value999999, ImportFlowUnits::Cms};
    }

private:
    QString path_;
};

} // namespace

void Import(std::string_view input) {
    ScratchWorkingDirectory scratch;
    FileQuestions questions(scratch.Write(QStringLiteral("import.txt"), input));
    auto* file = new TKroHydroDataFile(scratch.Working()->HydroDataDirectory());
    file->IsNew = true;
    file->OpenTable();
    ImportEditor editor;
    editor.file = file;
    try {
        RunImport(editor, questions, *file->Prompter());
    } catch (const EKroBusinessRuleMessage&) {
        // A refused file or a report of unusable lines: the days read stay in the file.
    }
    try {
        ExerciseDataFile(*file);
    } catch (const EKroBusinessRuleMessage&) {}
}

} // namespace kro::fuzz
