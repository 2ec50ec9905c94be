// New and edited batch templates.
#include "projects/KroBatchEdit.h"

#include "core/KroDirectories.h"
#include "core/KroErrors.h"
#include "core/KroFileFunctions.h"
#include "core/KroPrompter.h"
#include "projects/KroEditAnalysis.h"
#include "projects/TKroBatchAnalysis.h"

#include <QFile>
#include <memory>

// Runs the checks in order on the trimmed name and returns the first that fails, each pointing at
// the "name" field; an empty problem means the name is accepted. The uniqueness check looks up the
// file name made by KroBatchSafeName, not the typed text.
KroAnalysisProblem KroNewBatchNameProblem(const TKroWorkingDirectory& working, const QString& name) {
    const auto problem = [](const QString& text) { return KroAnalysisProblem{text, {}, QStringLiteral("name")}; };
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return problem(QStringLiteral("Please give the Batch Analysis a Name"));
    const QString fileName = KroBatchSafeName(trimmed);
    // A name of signs only would give a file without a name.
    if (fileName.isEmpty())
        return problem(QStringLiteral("Please give the Batch Analysis a Name made of letters or digits"));
    if (!NameHasOnlyAllowedCharacters(trimmed))
        return problem(QStringLiteral("A name can contain the following characters: a-z, 0-9, space and -"));
    if (working.BatchTemplateExists(fileName))
        return problem(
            QStringLiteral("The Batch Analysis Name is already used in the Working "
                           "Directory.  Please give the Batch Analysis a unique Name"));
    return {};
}

TKroBatchAnalysis* KroCreateBatchAnalysis(TKroWorkingDirectory& working, TBatchEditAnalysis& buffer,
                                          const TKroWaterYear& waterYear) {
    // The name is checked again here, so a caller that skipped the form's check still gets the
    // message. The throw comes before the buffer or any file is touched.
    if (const KroAnalysisProblem problem = KroNewBatchNameProblem(working, buffer.AnalysisName); !problem.IsEmpty())
        throw EKroBusinessRuleMessage(problem.Text);
    const QString name = buffer.AnalysisName.trimmed();
    // The unique_ptr frees the new template if anything up to Save throws. Ownership passes to the
    // caller only at the release after a successful save.
    auto batch = std::make_unique<TKroBatchAnalysis>(&working, QString());
    batch->SetIsNew(true);
    batch->SetAnalysisName(name);
    const QString fileName = batch->SafeName();
    buffer.AnalysisName = name;
    buffer.Attach(batch.get());
    buffer.ApplyTo();
    // BatchName and the water year are set after ApplyTo, so whatever ApplyTo writes cannot
    // replace them.
    batch->BatchName = fileName;
    batch->SetWaterYear(waterYear);
    batch->Save();
    return batch.release();
}

bool KroApplyBatchEdit(TBatchEditAnalysis& buffer, const TKroWaterYear& waterYear) {
    // Only a buffer attached to a batch template is applied; any other analysis gives false with
    // nothing changed.
    auto* batch = dynamic_cast<TKroBatchAnalysis*>(buffer.Analysis());
    if (!batch) return false;
    // The old start day must be read before SetWaterYear replaces it. For example, a start moved
    // from 10-01 to 01-01 gives true, and the year table is removed after the save.
    const bool startMoved = PackedDay(batch->WaterYear().StartsOn) != PackedDay(waterYear.StartsOn);
    buffer.ApplyTo();
    batch->SetWaterYear(waterYear);
    batch->Save();
    if (startMoved) QFile::remove(batch->YearTableFileName());
    return startMoved;
}

// With no prompter the template is deleted without asking. After true the caller's pointer is
// freed and must not be used.
bool KroConfirmAndDeleteBatch(KroPrompter* prompter, TKroBatchAnalysis* batch) {
    if (!batch) return false;
    const QString question = QStringLiteral("Are you sure you want to delete the batch analysis named ") +
        batch->AnalysisName() + QStringLiteral(" ?");
    if (prompter &&
        prompter->AskKroQuestion(KroQuestion::DeleteBatch, question, KroMessageKind::Confirmation, KroYes | KroNo) !=
            KroYes)
        return false;
    batch->DeleteFolder();
    delete batch;
    return true;
}
