// A queued run over the run workflow; see KroWorkflowRunJob.h.
#include "results/KroWorkflowRunJob.h"

// The run is a member, so the job owns it; each of its four outcomes is re-emitted as the job's
// own queue signal.
KroWorkflowRunJob::KroWorkflowRunJob(TKroAnalysis& analysis, const KroEngineStarter& starter,
                                     const KroRunRequest& request)
    : run_(analysis, starter, request) {
    // The stage is dropped and only its text reaches the queue as progress.
    connect(&run_, &KroAnalysisRun::progress, this, [this](KroRunStage, const QString& text) { emit Progress(text); });
    connect(&run_, &KroAnalysisRun::finished, this, &KroAnalysisRunJob::Finished);
    // The failure kind is dropped and only the message is passed on.
    connect(&run_, &KroAnalysisRun::failed, this,
            [this](KroRunFailure, const QString& message) { emit Failed(message); });
    connect(&run_, &KroAnalysisRun::cancelled, this, &KroAnalysisRunJob::Cancelled);
}

void KroWorkflowRunJob::Start() { run_.Start(); }

void KroWorkflowRunJob::Cancel() { run_.Cancel(); }

KroAnalysisRunJobFactory KroWorkflowRunJobs(const KroEngineStarter& starter, const KroRunRequest& request) {
    // The starter is captured by reference, so it must outlive every job the factory makes; the
    // request is copied into the factory.
    return [&starter, request](TKroAnalysis& analysis) -> std::unique_ptr<KroAnalysisRunJob> {
        return std::make_unique<KroWorkflowRunJob>(analysis, starter, request);
    };
}
