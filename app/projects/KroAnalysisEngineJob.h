// One engine run of an analysis, without blocking: the run folder, the daily
// flow file and the two parameter files, the engine, "error.log", and the
// outputs moved into the analysis folder. Until the engine has ended the run
// folder is the only place written to, so a cancelled run leaves the analysis
// and its folder as they were; the outputs are swapped in at the end.
#pragma once

#include "projects/KroAnalysisSettings.h"
#include "projects/KroEngineRun.h"

#include <QObject>
#include <QString>
#include <memory>

class TKroAnalysis;

class KroAnalysisEngineJob : public QObject {
    Q_OBJECT

public:
    KroAnalysisEngineJob(TKroAnalysis& analysis, const KroEngineStarter& starter, QObject* parent = nullptr);
    // A job still running is stopped and its run folder deleted.
    ~KroAnalysisEngineJob() override;

    // Makes the run folder, writes the input files and starts the engine.
    // Raises when the input files cannot be prepared (missing data file, no
    // data, disk errors); the run folder is then removed and nothing changed.
    void Start();
    // Stops the engine and deletes the run folder; the analysis and its
    // folder stay as they were. Emits cancelled() when a run was going.
    void Cancel();
    bool IsRunning() const { return engine_ != nullptr || inProcessPending_; }
    const KroEngineOutcome& Outcome() const { return outcome_; }

signals:
    void engineStarted();
    // The outputs are in the analysis folder and the analysis is stamped
    // with the run time (also after a time-out: the reader reports what is missing).
    void finished();
    // Moving the outputs in failed; the message says why.
    void failed(const QString& message);
    void cancelled();

private:
    void StartInProcess(const KroEngineInputs& inputs);
    void EngineEnded(const KroEngineOutcome& outcome);
    void MoveOutputsIn();
    void DropRunFolder();

    TKroAnalysis& analysis_;
    const KroEngineStarter& starter_;
    QString runFolder_;
    KroAnalysisYears fittedYears_; // the years moved into the data's range, applied at the end
    std::unique_ptr<KroEngineProcess> engine_;
    bool inProcessPending_ = false; // an in-process run is queued or going
    KroEngineOutcome outcome_;
};
