// A run of the run queue that goes through the analysis run workflow: the
// validity check, the engine, the results read and the book written. Its
// stage texts become the queue's status texts.
#pragma once

#include "results/KroAnalysisRun.h"
#include "results/KroAnalysisRunQueue.h"

class KroWorkflowRunJob : public KroAnalysisRunJob {
    Q_OBJECT
public:
    KroWorkflowRunJob(TKroAnalysis& analysis, const KroEngineStarter& starter, const KroRunRequest& request = {});

    void Start() override;
    void Cancel() override;
    const KroAnalysisRun& Run() const { return run_; }

private:
    KroAnalysisRun run_;
};

// A factory of such runs for a queue, all started by one engine starter.
KroAnalysisRunJobFactory KroWorkflowRunJobs(const KroEngineStarter& starter, const KroRunRequest& request = {});
