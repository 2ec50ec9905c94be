// The parent side of a parallel batch run: starts the worker processes, hands
// them data file names and collects their log blocks. A worker gets its next
// name before its current file ends, so that it can begin it while the disk
// takes the last one's files.
#include "cli/KroCliBatchWorkers.h"

#include "cli/KroCliBatchProtocol.h"
#include "cli/KroCliCommand.h"

#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <vector>

namespace {

struct Worker {
    std::unique_ptr<QTemporaryDir> tempFolder; // its run folders, apart from every other worker's
    std::unique_ptr<QProcess> process;
    std::deque<int> files; // indexes of the files handed to it and not ended, in order
    int begun = 0; // how many of them it has begun
    QByteArray pending; // output after the last complete line
    QStringList lines; // lines of the first file's block
    bool ended = false;
};

class WorkerPool {
public:
    WorkerPool(const QString& program, const QStringList& arguments, const QStringList& names,
               const KroBatchWorkerCallbacks& callbacks)
        : program_(program),
          arguments_(arguments),
          names_(names),
          callbacks_(callbacks),
          outcomes_(static_cast<size_t>(names.size())),
          done_(static_cast<size_t>(names.size()), false) {}

    void Run(int jobs) {
        jobs_ = jobs;
        const int count = std::min<int>(jobs, static_cast<int>(names_.size()));
        for (int i = 0; i < count; ++i) StartWorker();
        // A start may fail at once, before the loop could see its quit.
        if (fatal_.isEmpty() && !AllDone()) loop_.exec();
        if (!fatal_.isEmpty()) throw EKroCliFailure(KroExitInternal, fatal_);
    }

private:
    void StartWorker() {
        auto worker = std::make_unique<Worker>();
        Worker* w = worker.get();
        workers_.push_back(std::move(worker));
        w->tempFolder = std::make_unique<QTemporaryDir>();
        w->process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (w->tempFolder->isValid()) environment.insert(QStringLiteral("TMPDIR"), w->tempFolder->path());
        w->process->setProcessEnvironment(environment);
        QObject::connect(w->process.get(), &QProcess::readyReadStandardOutput, w->process.get(),
                         [this, w] { ReadOutput(*w); });
        QObject::connect(w->process.get(), &QProcess::readyReadStandardError, w->process.get(), [this, w] {
            const QByteArray text = w->process->readAllStandardError();
            if (callbacks_.workerErrors && !text.isEmpty()) callbacks_.workerErrors(text);
        });
        QObject::connect(w->process.get(), &QProcess::finished, w->process.get(), [this, w] { Ended(*w); });
        QObject::connect(w->process.get(), &QProcess::errorOccurred, w->process.get(),
                         [this, w](QProcess::ProcessError error) {
                             if (error != QProcess::FailedToStart) return;
                             fatal_ = QStringLiteral("could not start a batch worker (") + program_ +
                                 QStringLiteral("): ") + w->process->errorString();
                             w->ended = true;
                             loop_.quit();
                         });
        w->process->start(program_, arguments_);
        HandOut(*w);
    }

    qsizetype Unassigned() const { return static_cast<qsizetype>(again_.size()) + names_.size() - next_; }

    // Keeps a worker two files ahead while more files are left than workers,
    // then one, so that no worker waits at the end while another has two.
    void HandOut(Worker& w) {
        while (Unassigned() > 0 && (w.files.empty() || (w.files.size() < 2 && Unassigned() > jobs_))) {
            int index;
            if (!again_.empty()) {
                index = again_.front();
                again_.pop_front();
            } else {
                index = static_cast<int>(next_++);
            }
            w.files.push_back(index);
            w.process->write((names_[index] + QLatin1Char('\n')).toUtf8());
        }
        if (Unassigned() == 0) w.process->closeWriteChannel(); // the worker ends after its last file
    }

    void ReadOutput(Worker& w) {
        w.pending += w.process->readAllStandardOutput();
        qsizetype start = 0;
        for (qsizetype end = w.pending.indexOf('\n'); end >= 0; end = w.pending.indexOf('\n', start)) {
            const QByteArray line = w.pending.mid(start, end - start);
            start = end + 1;
            if (line.startsWith(kBatchStartMark)) {
                if (w.begun == static_cast<int>(w.files.size())) continue; // a start line without a file
                const int index = w.files[static_cast<std::size_t>(w.begun++)];
                if (callbacks_.started) callbacks_.started(index + 1, names_[index]);
                continue;
            }
            if (!line.startsWith(kBatchEndMark)) {
                w.lines << QString::fromUtf8(line);
                continue;
            }
            if (w.files.empty()) continue; // an end line without a file: nothing to close
            Finish(w.files.front(), w.lines, QString::fromUtf8(line.mid(1)) == kBatchSucceeded);
            w.files.pop_front();
            w.begun = std::max(w.begun - 1, 0);
            w.lines.clear();
            HandOut(w);
        }
        w.pending.remove(0, start);
    }

    void Ended(Worker& w) {
        ReadOutput(w);
        w.ended = true;
        if (!w.files.empty()) {
            // It died on the last file it began: log that, hand the others out
            // again, and let a fresh worker take the rest.
            const auto died = static_cast<std::size_t>(std::max(w.begun, 1) - 1);
            const int index = w.files[died];
            QStringList lines = died == 0 ? w.lines : QStringList();
            // The worker writes a file's block when the file ends: name the file here.
            if (lines.isEmpty() || lines.front() != KroBatchProcessingLine(names_[index]))
                lines.prepend(KroBatchProcessingLine(names_[index]));
            lines << QStringLiteral("  The batch worker ended unexpectedly while running this data file (") +
                    (w.process->exitStatus() == QProcess::CrashExit
                         ? QStringLiteral("it crashed")
                         : QStringLiteral("exit status ") + QString::number(w.process->exitCode())) +
                    QStringLiteral(")");
            w.files.erase(w.files.begin() + static_cast<std::ptrdiff_t>(died));
            again_.insert(again_.begin(), w.files.begin(), w.files.end());
            w.files.clear();
            Finish(index, lines, false);
            if (Unassigned() > 0) StartWorker();
        }
        if (AllDone()) loop_.quit();
    }

    void Finish(int index, const QStringList& log, bool ok) {
        KroBatchFileOutcome& outcome = outcomes_[static_cast<size_t>(index)];
        outcome.DataFile = names_[index];
        outcome.Log = log;
        outcome.Ok = ok;
        done_[static_cast<size_t>(index)] = true;
        while (reported_ < names_.size() && done_[static_cast<size_t>(reported_)]) {
            if (callbacks_.report)
                callbacks_.report(static_cast<int>(reported_), outcomes_[static_cast<size_t>(reported_)]);
            outcomes_[static_cast<size_t>(reported_)] = {};
            ++reported_;
        }
    }

    bool AllDone() const {
        if (reported_ < names_.size()) return false;
        for (const auto& w : workers_)
            if (!w->ended) return false;
        return true;
    }

    QString program_;
    QStringList arguments_;
    QStringList names_;
    KroBatchWorkerCallbacks callbacks_;
    std::vector<KroBatchFileOutcome> outcomes_;
    std::vector<bool> done_;
    std::vector<std::unique_ptr<Worker>> workers_;
    qsizetype next_ = 0;
    std::deque<int> again_; // files of a worker that died, to hand out before the next
    int jobs_ = 1;
    qsizetype reported_ = 0;
    QString fatal_;
    QEventLoop loop_;
};

} // namespace

void KroRunBatchInWorkers(const QString& program, const QStringList& arguments, const QStringList& names, int jobs,
                          const KroBatchWorkerCallbacks& callbacks) {
    if (names.isEmpty()) return;
    WorkerPool pool(program, arguments, names, callbacks);
    pool.Run(std::max(1, jobs));
}
