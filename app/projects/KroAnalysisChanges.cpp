// New and edited analyses of a project.
#include "projects/KroAnalysisChanges.h"

#include "core/KroErrors.h"
#include "projects/KroAnalysisChecks.h"
#include "projects/KroEditAnalysis.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroProject.h"

namespace {

// A problem with no text passes; otherwise its text, with any detail in parentheses, becomes the
// exception's message.
void RefuseWhen(const KroAnalysisProblem& problem) {
    if (!problem.IsEmpty()) throw EKroBusinessRuleMessage(problem.Explained());
}

void Check(TEditAnalysis& buffer) {
    RefuseWhen(KroProjectAnalysisProblem(*buffer.Project(), buffer.Settings, buffer.Years, buffer.PreExcludedYears,
                                         buffer.PostExcludedYears));
}

} // namespace

TKroAnalysis& KroAddAnalysis(TEditAnalysis& buffer) {
    TKroProject& project = *buffer.Project();
    // Trimmed before the name check, so the checked name, the default title and the new analysis's
    // name are the same text.
    buffer.AnalysisName = buffer.AnalysisName.trimmed();
    RefuseWhen(KroNewAnalysisNameProblem(project, buffer.AnalysisName));
    if (buffer.Settings.ReportTitle.isEmpty()) buffer.Settings.ReportTitle = buffer.AnalysisName;
    Check(buffer);
    // The analysis is made only after both the name check and the project check have passed; a
    // refusal throws before this line.
    auto* analysis = new TKroAnalysis(&project, buffer.AnalysisName);
    analysis->SetIsNew(true);
    buffer.Attach(analysis);
    buffer.ApplyTo();
    analysis->SetModified(true);
    return *analysis;
}

bool KroApplyAnalysisEdit(TEditAnalysis& buffer) {
    auto* analysis = static_cast<TKroAnalysis*>(buffer.Analysis());
    // A buffer without an analysis returns false before any check runs.
    if (!analysis) return false;
    Check(buffer);
    // Only the settings, the years and the two excluded-year lists are compared; the name is not.
    const bool changed = buffer.Settings != analysis->Settings() || buffer.Years != analysis->Years() ||
        buffer.PreExcludedYears != analysis->PreExcludedYears() ||
        buffer.PostExcludedYears != analysis->PostExcludedYears();
    if (!changed) return false;
    // Results are freed only when something differs, and before the buffer is applied.
    analysis->FreeResults();
    buffer.LastEdited = KroNowAfter(analysis->LastRun);
    buffer.ApplyTo();
    return true;
}
