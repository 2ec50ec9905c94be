// The run queue over stand-in jobs: no more runs at once than allowed, in the
// order asked, each state reported, cancelling waiting and running runs.
#include "results/KroAnalysisRunQueue.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QHash>

namespace {

// A job that runs until the test ends it.
class StandInJob : public KroAnalysisRunJob {
public:
    // started lists the jobs that have started and are not yet destroyed: a job adds itself on
    // Start and removes itself in its destructor. After Settle, started[0] is therefore the oldest
    // job still running.
    explicit StandInJob(QList<StandInJob*>& started) : started_(started) {}
    ~StandInJob() override { started_.removeAll(this); }
    void Start() override {
        started_.append(this);
        emit Progress(QStringLiteral("Analysis results are being read.  Please wait."));
    }
    void Cancel() override { emit Cancelled(); }
    void Finish() { emit Finished(); }
    void Fail() { emit Failed(QStringLiteral("No data in input file")); }

private:
    QList<StandInJob*>& started_;
};

// Analyses are only compared by address here.
TKroAnalysis* Analysis(int n) { return reinterpret_cast<TKroAnalysis*>(static_cast<quintptr>(0x1000 + 16 * n)); }

class RunQueueTest : public ::testing::Test {
protected:
    RunQueueTest() : queue([this](TKroAnalysis&) { return std::make_unique<StandInJob>(started); }, 2) {
        QObject::connect(&queue, &KroAnalysisRunQueue::StatusChanged,
                         [this](TKroAnalysis* analysis, const QString& status) { statuses[analysis] = status; });
        QObject::connect(&queue, &KroAnalysisRunQueue::RunCancelled, [this] { ++cancelled; });
        QObject::connect(&queue, &KroAnalysisRunQueue::Idle, [this] { ++idle; });
    }
    QString LastStatus(TKroAnalysis* analysis) const { return statuses.value(analysis, QStringLiteral("(none)")); }
    // Delivers pending deferred deletes, so jobs that finished, failed or were cancelled are
    // destroyed and leave started.
    void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QList<StandInJob*> started;
    KroAnalysisRunQueue queue;
    QHash<TKroAnalysis*, QString> statuses;
    int cancelled = 0;
    int idle = 0;
};

} // namespace

TEST_F(RunQueueTest, RunsNoMoreAtOnceThanAllowedAndInTheOrderAsked) {
    QList<TKroAnalysis*> done;
    // Runs 1 and 2 start and 3 waits. Finishing 1 frees a place for 3, so started becomes [2, 3];
    // failing 2 leaves [3]; finishing 3 empties the queue. Only finished runs call back, so done
    // never holds 2.
    for (int n = 1; n <= 3; ++n) queue.Enqueue(Analysis(n), [&](TKroAnalysis& a) { done << &a; });
    queue.Enqueue(Analysis(1)); // already queued: nothing
    EXPECT_EQ(started.size(), 2);
    EXPECT_EQ(queue.RunningCount(), 2);
    EXPECT_EQ(LastStatus(Analysis(3)), KroAnalysisRunQueue::WaitingText());
    EXPECT_EQ(LastStatus(Analysis(1)), "Analysis results are being read.  Please wait.");
    EXPECT_TRUE(queue.IsQueuedOrRunning(Analysis(3)));

    started[0]->Finish();
    Settle();
    EXPECT_EQ(done, QList<TKroAnalysis*>{Analysis(1)});
    EXPECT_EQ(LastStatus(Analysis(1)), QString());
    EXPECT_EQ(started.size(), 2); // the third started in the freed place
    started[0]->Fail();
    Settle();
    EXPECT_EQ(LastStatus(Analysis(2)), "Run failed");
    started[0]->Finish();
    Settle();
    EXPECT_EQ(done, (QList<TKroAnalysis*>{Analysis(1), Analysis(3)}));
    EXPECT_FALSE(queue.IsBusy());
    EXPECT_EQ(idle, 1);
}

TEST_F(RunQueueTest, CancellingTakesWaitingRunsOffAndStopsRunningOnes) {
    int finished = 0;
    // Cancelling the waiting run 3 counts one cancellation. CancelAll then stops running jobs 1
    // and 2, bringing the count to 3, and no done callback fires.
    for (int n = 1; n <= 3; ++n) queue.Enqueue(Analysis(n), [&](TKroAnalysis&) { ++finished; });
    queue.Cancel(Analysis(3));
    EXPECT_FALSE(queue.IsQueuedOrRunning(Analysis(3)));
    EXPECT_EQ(cancelled, 1);
    queue.CancelAll();
    Settle();
    EXPECT_EQ(cancelled, 3);
    EXPECT_FALSE(queue.IsBusy());
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(started.isEmpty());
}

TEST(KroAnalysisRunQueue, AsManyAtOnceAsCoresByDefault) {
    // The factory returns no job, but nothing is enqueued, so it is never called.
    KroAnalysisRunQueue queue([](TKroAnalysis&) { return std::unique_ptr<KroAnalysisRunJob>(); });
    EXPECT_GE(queue.MaxRunning(), 1);
}
