// Runs analyses of a project one after another or side by side (up to a
// number at once, the number of cores by default), each through a run job,
// and tells its window the state of each: waiting, the job's progress texts,
// finished, failed or cancelled. Nothing waits: jobs report by signals.
#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class TKroAnalysis;
// Signals carry analyses by address only.
Q_DECLARE_OPAQUE_POINTER(TKroAnalysis*)
Q_DECLARE_METATYPE(TKroAnalysis*)

// One run of one analysis as the queue drives it.
class KroAnalysisRunJob : public QObject {
    Q_OBJECT
public:
    virtual void Start() = 0;
    // Stops the run; the analysis is left as it was before it started.
    virtual void Cancel() = 0;

signals:
    void Progress(const QString& text);
    void Finished();
    void Failed(const QString& message);
    void Cancelled();
};

using KroAnalysisRunJobFactory = std::function<std::unique_ptr<KroAnalysisRunJob>(TKroAnalysis&)>;

class KroAnalysisRunQueue : public QObject {
    Q_OBJECT
public:
    // maxRunning 0: as many at once as the machine has cores.
    explicit KroAnalysisRunQueue(KroAnalysisRunJobFactory factory, int maxRunning = 0, QObject* parent = nullptr);
    ~KroAnalysisRunQueue() override;

    // Queues a run of the analysis (nothing when it is queued or running
    // already); whenFinished is called after it finished well.
    void Enqueue(TKroAnalysis* analysis, std::function<void(TKroAnalysis&)> whenFinished = {});
    bool IsQueuedOrRunning(const TKroAnalysis* analysis) const;
    bool IsBusy() const { return !waiting_.isEmpty() || !running_.isEmpty(); }
    int RunningCount() const { return static_cast<int>(running_.size()); }
    int MaxRunning() const { return maxRunning_; }
    // Takes a waiting run off the queue, or stops a running one.
    void Cancel(TKroAnalysis* analysis);
    void CancelAll();

    static QString WaitingText(); // "Waiting to run"

signals:
    // The state shown beside the analysis; empty when it ended well.
    void StatusChanged(TKroAnalysis* analysis, const QString& status);
    void RunFinished(TKroAnalysis* analysis);
    void RunFailed(TKroAnalysis* analysis, const QString& message);
    void RunCancelled(TKroAnalysis* analysis);
    // Nothing is waiting or running any more.
    void Idle();

private:
    struct Entry {
        TKroAnalysis* analysis = nullptr;
        std::function<void(TKroAnalysis&)> whenFinished;
        std::unique_ptr<KroAnalysisRunJob> job;
    };
    void StartWaiting();
    void Start(const std::shared_ptr<Entry>& entry);
    // Takes a running entry off the list; its job is deleted once its signal returns.
    std::shared_ptr<Entry> TakeRunning(TKroAnalysis* analysis);
    void AfterEnd();

    KroAnalysisRunJobFactory factory_;
    int maxRunning_;
    QList<std::shared_ptr<Entry>> waiting_;
    QHash<TKroAnalysis*, std::shared_ptr<Entry>> running_;
};
