// The worker side of a parallel batch run: runs the data files named on its
// input one after another, and puts each one's files in place on a thread of
// its own while it begins the next.
#include "cli/KroCliBatchWorkers.h"

#include "cli/KroCliBatchProtocol.h"
#include "core/KroErrors.h"
#include "core/KroFileCommitGroup.h"

#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace {

// A file's outcome once its step is done, with the files the step wrote.
struct StepDone {
    std::unique_ptr<KroFileCommitGroup> files;
    KroBatchFileOutcome outcome;
};

// Puts the step's files in place (syncing them to the disk first), then
// writes its log block. A file that cannot be put in place fails the step;
// its message replaces the line that reported the save.
void Close(StepDone& done, QTextStream& output, std::mutex& outputLock) {
    KroBatchFileOutcome& outcome = done.outcome;
    try {
        done.files->Commit();
    } catch (const EKroBusinessRuleMessage& error) {
        if (outcome.Ok && !outcome.Log.isEmpty()) outcome.Log.removeLast();
        outcome.Log << QStringLiteral("  ") + error.Text();
        outcome.Ok = false;
    }
    done.files.reset(); // gives up the write locks of the files
    const std::lock_guard guard(outputLock);
    for (const QString& line : outcome.Log)
        for (const QString& part : line.split(QLatin1Char('\n'))) output << part << '\n';
    output << kBatchEndMark << (outcome.Ok ? kBatchSucceeded : kBatchFailed) << '\n' << Qt::flush;
}

// The last file, put in place on a thread of its own beside the next one's step.
class Closing {
public:
    ~Closing() { Wait(); }

    void Start(std::unique_ptr<StepDone> file, QTextStream& output, std::mutex& outputLock) {
        Wait();
        file_ = std::move(file);
        try {
            thread_ = std::thread([this, &output, &outputLock] { Close(*file_, output, outputLock); });
        } catch (const std::system_error&) {
            Close(*file_, output, outputLock); // no thread to be had: here and now
        }
    }

    void Wait() {
        if (thread_.joinable()) thread_.join();
        file_.reset();
    }

private:
    std::unique_ptr<StepDone> file_;
    std::thread thread_;
};

} // namespace

void KroServeBatchWorker(std::istream& input, QTextStream& output, const KroBatchFileStep& step) {
    std::mutex outputLock; // start lines come from this thread, log blocks from the closing one
    Closing closing;
    // getline returns each name as soon as its line is in the pipe.
    std::string line;
    while (std::getline(input, line)) {
        const QString name = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())).trimmed();
        if (name.isEmpty()) continue;
        {
            const std::lock_guard guard(outputLock);
            output << kBatchStartMark << '\n' << Qt::flush;
        }
        // Each data file's project folder is its own, so a file's step never
        // reads what the one before it has still to put in place.
        auto done = std::make_unique<StepDone>();
        done->files = std::make_unique<KroFileCommitGroup>();
        done->outcome = step(name);
        done->files->Leave();
        closing.Start(std::move(done), output, outputLock);
    }
}
