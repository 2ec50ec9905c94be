// The run workflow of an analysis; see KroAnalysisRun.h.
#include "results/KroAnalysisRun.h"

#include "core/KroErrors.h"
#include "projects/TKroAnalysis.h"
#include "results/KroBook.h"
#include "results/KroResultsReader.h"
#include "results/KroWriteSpreadsheet.h"
#include "results/TKroAnalysisResults.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

namespace {

// Returns the message text of a business-rule error. Any other std::exception gives its what()
// string, read in the local 8-bit encoding.
QString ErrorText(const std::exception& error) {
    if (const auto* rule = dynamic_cast<const EKroBusinessRuleMessage*>(&error)) return rule->Text();
    return QString::fromLocal8Bit(error.what());
}

} // namespace

QString KroRunStageText(KroRunStage stage) {
    switch (stage) {
    case KroRunStage::Checking: return QStringLiteral("Checking Kro Parameter validity");
    case KroRunStage::Computing: return QStringLiteral("Analysis statistics are being computed.  Please wait.");
    case KroRunStage::Reading: return QStringLiteral("Analysis results are being read.  Please wait.");
    case KroRunStage::Writing: return QStringLiteral("The result book is being written.  Please wait.");
    }
    // A value outside the four stages gives an empty text.
    return {};
}

KroAnalysisRun::KroAnalysisRun(TKroAnalysis& analysis, const KroEngineStarter& starter, const KroRunRequest& request,
                               QObject* parent)
    : QObject(parent), analysis_(analysis), request_(request), job_(analysis, starter) {
    connect(&job_, &KroAnalysisEngineJob::finished, this, &KroAnalysisRun::EngineDone);
    // A failure reported by the engine job becomes an Error failure. A business-rule exception is
    // built from its message, so Error() has something to raise again.
    connect(&job_, &KroAnalysisEngineJob::failed, this, [this](const QString& message) {
        Fail(KroRunFailure::Error, message, std::make_exception_ptr(EKroBusinessRuleMessage(message)));
    });
    // A cancel from the job only clears running_. failure_ stays None and finished_ stays false,
    // so Wait returns false.
    connect(&job_, &KroAnalysisEngineJob::cancelled, this, [this] {
        running_ = false;
        emit cancelled();
    });
}

KroAnalysisRun::~KroAnalysisRun() = default;

void KroAnalysisRun::Start() {
    // A second Start during a run is ignored. Otherwise the outcome of an earlier run is reset, so
    // the same object can run again.
    if (running_) return;
    running_ = true;
    finished_ = false;
    failure_ = KroRunFailure::None;
    failureText_.clear();
    error_ = nullptr;
    // The caller connects after constructing and may start before it waits:
    // the work begins from the event loop.
    QTimer::singleShot(0, this, &KroAnalysisRun::Check);
}

// While the engine job runs, the job does the stopping, and its cancelled signal ends the run (see
// the constructor). Before Check has run, the run ends here. Check then finds running_ false and
// does nothing.
void KroAnalysisRun::Cancel() {
    if (!running_) return;
    if (job_.IsRunning()) {
        job_.Cancel();
        return;
    }
    // Not begun yet (Check is still queued).
    running_ = false;
    emit cancelled();
}

// If the run has already ended, no loop is entered and the stored outcome is returned at once.
// Otherwise any of the three ending signals quits the loop.
bool KroAnalysisRun::Wait() {
    if (running_) {
        QEventLoop loop;
        connect(this, &KroAnalysisRun::finished, &loop, &QEventLoop::quit);
        connect(this, &KroAnalysisRun::failed, &loop, &QEventLoop::quit);
        connect(this, &KroAnalysisRun::cancelled, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return finished_;
}

void KroAnalysisRun::Stage(KroRunStage stage) { emit progress(stage, KroRunStageText(stage)); }

bool KroAnalysisRun::ScorecardPresent() const {
    // The scorecard counts as present when "output.sco" lies directly in the analysis folder.
    return QFileInfo::exists(QDir(analysis_.Path()).filePath(QStringLiteral("output.sco")));
}

bool KroAnalysisRun::EngineIsDue() const {
    // For example, under WhenNeededOrWithoutScorecard an analysis that needs no run but has no
    // output.sco still runs the engine. A rule outside the three falls through to running it.
    switch (request_.RunEngine) {
    case KroEngineRunRule::WhenNeeded: return analysis_.NeedsRun();
    case KroEngineRunRule::WhenNeededOrWithoutScorecard: return !ScorecardPresent() || analysis_.NeedsRun();
    case KroEngineRunRule::Always: return true;
    }
    return true;
}

// Check runs from the timer queued by Start. The running_ test drops it when Cancel came first. An
// invalid analysis fails before any engine work. When the engine is not due, reading and writing
// happen here, synchronously. Otherwise the job is started, and the run goes on in EngineDone or
// the job's failed or cancelled handlers.
void KroAnalysisRun::Check() {
    if (!running_) return;
    emit started();
    Stage(KroRunStage::Checking);
    if (!analysis_.IsValid()) {
        Fail(KroRunFailure::Invalid, analysis_.InvalidMessage());
        return;
    }
    if (!EngineIsDue()) {
        ReadAndWrite();
        return;
    }
    Stage(KroRunStage::Computing);
    try {
        job_.Start();
        // engineRan_ is set only when job_.Start returns without throwing. A throw there is a
        // Preparation failure that keeps the exception.
        engineRan_ = true;
    } catch (const std::exception& error) {
        Fail(KroRunFailure::Preparation, ErrorText(error), std::current_exception());
    } catch (...) {
        Fail(KroRunFailure::Preparation, QStringLiteral("Unknown error"), std::current_exception());
    }
}

void KroAnalysisRun::EngineDone() {
    emit engineFinished();
    // When incomplete results are refused, a missing scorecard fails before anything is read. The
    // engine's log is the failure message.
    if (request_.RefuseIncompleteResults && !ScorecardPresent()) {
        Fail(KroRunFailure::NoResults, EngineOutcome().Log);
        return;
    }
    ReadAndWrite();
}

void KroAnalysisRun::ReadAndWrite() {
    try {
        Stage(KroRunStage::Reading);
        // A lean book needs neither of the two long daily reports: reading
        // them would be most of the work after the engine.
        const bool lean = request_.WriteBook && request_.BookContents == KroBookContents::Lean;
        auto results = std::make_unique<TKroAnalysisResults>(
            analysis_.Path(), ResultsLoadContextOf(analysis_), analysis_.Prompter(), &analysis_,
            lean ? KroReportSelection::WithoutDailyReports : KroReportSelection::All);
        // The analysis takes ownership of the results, and results_ keeps only a pointer to them.
        // It is set before the refusal checks, so Results() still gives what was read after an
        // UnreadableReports or NoResults failure.
        results_ = results.get();
        analysis_.SetResults(std::move(results));
        // Load errors are tested before the scorecard flag, so results with both faults fail as
        // UnreadableReports.
        if (request_.RefuseIncompleteResults && !results_->LoadErrors().isEmpty()) {
            Fail(KroRunFailure::UnreadableReports, results_->LoadErrors().join(u'\n'));
            return;
        }
        if (request_.RefuseIncompleteResults && !results_->ScoAvailable) {
            Fail(KroRunFailure::NoResults, EngineOutcome().Log);
            return;
        }
        if (request_.WriteBook) {
            Stage(KroRunStage::Writing);
            KroBook book;
            FillAndSaveResultBook(*results_, book, request_.BookContents);
            // bookPath_ is set only after the book has been saved without throwing.
            bookPath_ = QDir(analysis_.Path()).filePath(AnalysisResultsBookName);
        }
    } catch (const std::exception& error) {
        Fail(KroRunFailure::Error, ErrorText(error), std::current_exception());
        return;
    } catch (...) {
        Fail(KroRunFailure::Error, QStringLiteral("Unknown error"), std::current_exception());
        return;
    }
    // This is reached only when no exception was thrown and no refusal applied.
    running_ = false;
    finished_ = true;
    emit finished();
}

void KroAnalysisRun::Fail(KroRunFailure failure, const QString& message, std::exception_ptr error) {
    // finished_ is left as Start reset it, false. error_ is empty for the Invalid, NoResults and
    // UnreadableReports failures, which pass no exception.
    running_ = false;
    failure_ = failure;
    failureText_ = message;
    error_ = error;
    emit failed(failure, message);
}
