// The run queue of a project window; see KroAnalysisRunQueue.h.
#include "results/KroAnalysisRunQueue.h"

#include <QThread>
#include <algorithm>

KroAnalysisRunQueue::KroAnalysisRunQueue(KroAnalysisRunJobFactory factory, int maxRunning, QObject* parent)
    : QObject(parent),
      factory_(std::move(factory)),
      maxRunning_(maxRunning > 0 ? maxRunning : std::max(1, QThread::idealThreadCount())) {}

KroAnalysisRunQueue::~KroAnalysisRunQueue() {
    // Signals are blocked first, so cancelling the waiting and running entries emits nothing while
    // the queue is being destroyed.
    blockSignals(true);
    CancelAll();
}

QString KroAnalysisRunQueue::WaitingText() { return QStringLiteral("Waiting to run"); }

bool KroAnalysisRunQueue::IsQueuedOrRunning(const TKroAnalysis* analysis) const {
    // The const_cast is needed because the hash is keyed by non-const pointers.
    if (running_.contains(const_cast<TKroAnalysis*>(analysis))) return true;
    return std::any_of(waiting_.begin(), waiting_.end(),
                       [&](const auto& entry) { return entry->analysis == analysis; });
}

// A null or already queued analysis is ignored. A new entry is reported as waiting first. If a
// slot is free, StartWaiting starts it at once, and that status is replaced straight away.
void KroAnalysisRunQueue::Enqueue(TKroAnalysis* analysis, std::function<void(TKroAnalysis&)> whenFinished) {
    if (!analysis || IsQueuedOrRunning(analysis)) return;
    auto entry = std::make_shared<Entry>();
    entry->analysis = analysis;
    entry->whenFinished = std::move(whenFinished);
    waiting_.append(entry);
    emit StatusChanged(analysis, WaitingText());
    StartWaiting();
}

void KroAnalysisRunQueue::StartWaiting() {
    while (!waiting_.isEmpty() && running_.size() < maxRunning_) Start(waiting_.takeFirst());
}

// The handlers capture the analysis, not the entry. Each one first takes the entry off running_
// and returns when it is already gone, so only the first ending signal of a job counts.
void KroAnalysisRunQueue::Start(const std::shared_ptr<Entry>& entry) {
    TKroAnalysis* analysis = entry->analysis;
    entry->job = factory_(*analysis);
    KroAnalysisRunJob* job = entry->job.get();
    running_.insert(analysis, entry);
    connect(job, &KroAnalysisRunJob::Progress, this,
            [this, analysis](const QString& text) { emit StatusChanged(analysis, text); });
    connect(job, &KroAnalysisRunJob::Finished, this, [this, analysis] {
        const std::shared_ptr<Entry> ended = TakeRunning(analysis);
        if (!ended) return;
        emit StatusChanged(analysis, QString());
        emit RunFinished(analysis);
        // whenFinished is called only for a Finished job. It runs after RunFinished and before the
        // next waiting run is started.
        if (ended->whenFinished) ended->whenFinished(*analysis);
        AfterEnd();
    });
    connect(job, &KroAnalysisRunJob::Failed, this, [this, analysis](const QString& message) {
        if (!TakeRunning(analysis)) return;
        emit StatusChanged(analysis, QStringLiteral("Run failed"));
        emit RunFailed(analysis, message);
        AfterEnd();
    });
    connect(job, &KroAnalysisRunJob::Cancelled, this, [this, analysis] {
        if (!TakeRunning(analysis)) return;
        emit StatusChanged(analysis, QString());
        emit RunCancelled(analysis);
        AfterEnd();
    });
    // This is the same text as the Computing stage of a run.
    emit StatusChanged(analysis, QStringLiteral("Analysis statistics are being computed.  Please wait."));
    job->Start();
}

std::shared_ptr<KroAnalysisRunQueue::Entry> KroAnalysisRunQueue::TakeRunning(TKroAnalysis* analysis) {
    std::shared_ptr<Entry> entry = running_.take(analysis);
    // The job is released and deleted later because this runs inside the job's own signal. The job
    // must outlive the emit that called here.
    if (entry && entry->job) entry->job.release()->deleteLater();
    return entry;
}

void KroAnalysisRunQueue::AfterEnd() {
    StartWaiting();
    // Idle is emitted only when nothing is left waiting or running.
    if (!IsBusy()) emit Idle();
}

// A waiting run is removed and reported as cancelled at once, with Idle if that emptied the queue.
// A running one is only asked to cancel. Its removal and signals come when the job emits an ending
// signal. An unknown analysis changes nothing.
void KroAnalysisRunQueue::Cancel(TKroAnalysis* analysis) {
    for (int i = 0; i < waiting_.size(); ++i) {
        if (waiting_[i]->analysis != analysis) continue;
        waiting_.removeAt(i);
        emit StatusChanged(analysis, QString());
        emit RunCancelled(analysis);
        if (!IsBusy()) emit Idle();
        return;
    }
    if (const auto entry = running_.value(analysis); entry && entry->job) entry->job->Cancel();
}

void KroAnalysisRunQueue::CancelAll() {
    while (!waiting_.isEmpty()) Cancel(waiting_.first()->analysis);
    // values() returns a copy, so entries that a job's handler takes off running_ during Cancel do
    // not disturb the loop.
    for (const auto& entry : running_.values())
        if (entry->job) entry->job->Cancel();
}
