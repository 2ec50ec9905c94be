// New and edited batch templates.
#include "projects/KroBatchEdit.h"

#include "core/KroDirectories.h"
#include "core/KroErrors.h"
#include "core/KroPrompter.h"
#include "projects/KroEditAnalysis.h"
#include "projects/TKroBatchAnalysis.h"

#include <QFile>
#include <memory>

TKroBatchAnalysis* KroCreateBatchAnalysis(TKroWorkingDirectory& working, TBatchEditAnalysis& buffer,
                                          const TKroWaterYear& waterYear) {
    const QString name = buffer.AnalysisName.trimmed();
    if (name.isEmpty()) throw EKroBusinessRuleMessage(QStringLiteral("Please give the Batch Analysis a Name"));
    auto batch = std::make_unique<TKroBatchAnalysis>(&working, QString());
    batch->SetIsNew(true);
    batch->SetAnalysisName(name);
    const QString fileName = batch->SafeName();
    // A name of signs only would give a file without a name.
    if (fileName.isEmpty())
        throw EKroBusinessRuleMessage(
            QStringLiteral("Please give the Batch Analysis a Name made of letters or digits"));
    if (working.BatchTemplateExists(fileName))
        throw EKroBusinessRuleMessage(
            QStringLiteral("The Batch Analysis Name is already used in the Working "
                           "Directory.  Please give the Batch Analysis a unique Name"));
    buffer.AnalysisName = name;
    buffer.Attach(batch.get());
    buffer.ApplyTo();
    batch->BatchName = fileName;
    batch->SetWaterYear(waterYear);
    batch->Save();
    return batch.release();
}

bool KroApplyBatchEdit(TBatchEditAnalysis& buffer, const TKroWaterYear& waterYear) {
    auto* batch = dynamic_cast<TKroBatchAnalysis*>(buffer.Analysis());
    if (!batch) return false;
    const bool startMoved = PackedDay(batch->WaterYear().StartsOn) != PackedDay(waterYear.StartsOn);
    buffer.ApplyTo();
    batch->SetWaterYear(waterYear);
    batch->Save();
    if (startMoved) QFile::remove(batch->YearTableFileName());
    return startMoved;
}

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
