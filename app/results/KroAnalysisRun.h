// The one run workflow of an analysis, shared by the project window, kro and
// the batch run: the validity check, the engine run when it is due (without
// blocking: KroAnalysisEngineJob), the results read from the analysis folder
// and the result book written there. A window connects to the signals and
// may cancel; the command line waits on the same object.
#pragma once

#include "projects/KroAnalysisEngineJob.h"
#include "results/KroWriteSpreadsheet.h"

#include <QObject>
#include <QString>
#include <exception>
#include <memory>

class TKroAnalysis;
class TKroAnalysisResults;

// When the engine runs.
enum class KroEngineRunRule {
    WhenNeeded, // the analysis needs a run (edited, data or programs changed)
    WhenNeededOrWithoutScorecard, // ... or its folder holds no scorecard yet
    Always,
};

struct KroRunRequest {
    KroEngineRunRule RunEngine = KroEngineRunRule::WhenNeeded;
    // A run that leaves no scorecard, a report that cannot be read, or results
    // without a scorecard fail (NoResults, UnreadableReports) before the book
    // is written; otherwise the results are read and written as far as they go.
    bool RefuseIncompleteResults = false;
    bool WriteBook = true; // "AnalysisResults.xlsx" in the analysis folder
    // A lean book's run does not read the daily EFC and flow duration
    // reports at all, so a fault in them is not reported either.
    KroBookContents BookContents = KroBookContents::Full;
};

enum class KroRunFailure {
    None,
    Invalid, // the analysis is no longer valid (InvalidMessage); nothing ran
    Preparation, // the input files could not be made; the analysis is as it was
    NoResults, // the engine left no scorecard
    UnreadableReports, // a report could not be read (the message lists them, one a line)
    Error, // the outputs, the results or the book could not be handled
};

// The status texts of the stages, in order.
enum class KroRunStage { Checking, Computing, Reading, Writing };
QString KroRunStageText(KroRunStage stage);

class KroAnalysisRun : public QObject {
    Q_OBJECT

public:
    KroAnalysisRun(TKroAnalysis& analysis, const KroEngineStarter& starter, const KroRunRequest& request = {},
                   QObject* parent = nullptr);
    ~KroAnalysisRun() override;

    TKroAnalysis& Analysis() const { return analysis_; }

    // Starts the workflow; the signals tell how it goes, the first of them
    // after Start has returned.
    void Start();
    // Stops a running engine: the analysis folder stays as before the run.
    // Nothing happens once the engine has ended.
    void Cancel();
    // Waits in a local event loop until the run has ended; true when it finished.
    bool Wait();

    bool IsRunning() const { return running_; }
    bool IsFinished() const { return finished_; }
    bool EngineRan() const { return engineRan_; }
    KroRunFailure Failure() const { return failure_; }
    const QString& FailureText() const { return failureText_; }
    // The error behind a Preparation or Error failure, to be raised again by
    // callers that report errors by exception; none otherwise.
    std::exception_ptr Error() const { return error_; }
    const KroEngineOutcome& EngineOutcome() const { return job_.Outcome(); }
    // The results read by the run (owned by the analysis), or none.
    const TKroAnalysisResults* Results() const { return results_; }
    QString BookPath() const { return bookPath_; }

signals:
    void started();
    void progress(KroRunStage stage, const QString& text);
    // The engine has ended and its outputs are in the analysis folder.
    void engineFinished();
    void finished();
    void failed(KroRunFailure failure, const QString& message);
    void cancelled();

private:
    void Check();
    void EngineDone();
    void ReadAndWrite();
    void Fail(KroRunFailure failure, const QString& message, std::exception_ptr error = {});
    void Stage(KroRunStage stage);
    bool EngineIsDue() const;
    bool ScorecardPresent() const;

    TKroAnalysis& analysis_;
    KroRunRequest request_;
    KroAnalysisEngineJob job_;
    bool running_ = false;
    bool finished_ = false;
    bool engineRan_ = false;
    KroRunFailure failure_ = KroRunFailure::None;
    QString failureText_;
    std::exception_ptr error_;
    const TKroAnalysisResults* results_ = nullptr;
    QString bookPath_;
};
