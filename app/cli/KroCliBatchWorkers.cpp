// The worker processes of a parallel batch run and the line protocol between
// them and the parent: a data file name goes down, its log lines come back
// followed by an end line that says how the file ended.
#include "cli/KroCliBatchWorkers.h"

#include "cli/KroCliCommand.h"

#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

namespace {

// A log line never starts with this control character.
constexpr char kEndMark = '\x1f';
const QString kSucceeded = QStringLiteral("ok");
const QString kFailed = QStringLiteral("failed");

struct Worker {
    std::unique_ptr<QTemporaryDir> tempFolder; // its run folders, apart from every other worker's
    std::unique_ptr<QProcess> process;
    int current = -1; // index of the file it works on, -1 when none
    QByteArray pending; // output after the last complete line
    QStringList lines; // lines of the current block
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

    void HandOut(Worker& w) {
        if (next_ >= names_.size()) {
            w.process->closeWriteChannel(); // the worker ends after its last file
            return;
        }
        w.current = next_++;
        if (callbacks_.started) callbacks_.started(w.current + 1, names_[w.current]);
        w.process->write((names_[w.current] + QLatin1Char('\n')).toUtf8());
    }

    void ReadOutput(Worker& w) {
        w.pending += w.process->readAllStandardOutput();
        qsizetype start = 0;
        for (qsizetype end = w.pending.indexOf('\n'); end >= 0; end = w.pending.indexOf('\n', start)) {
            const QByteArray line = w.pending.mid(start, end - start);
            start = end + 1;
            if (!line.startsWith(kEndMark)) {
                w.lines << QString::fromUtf8(line);
                continue;
            }
            if (w.current < 0) continue; // an end line without a file: nothing to close
            Finish(w.current, w.lines, QString::fromUtf8(line.mid(1)) == kSucceeded);
            w.lines.clear();
            w.current = -1;
            HandOut(w);
        }
        w.pending.remove(0, start);
    }

    void Ended(Worker& w) {
        ReadOutput(w);
        w.ended = true;
        if (w.current >= 0) {
            // It died on this file: log that, and let a fresh worker take the rest.
            QStringList lines = w.lines;
            lines << QStringLiteral("  The batch worker ended unexpectedly while running this data file (") +
                    (w.process->exitStatus() == QProcess::CrashExit
                         ? QStringLiteral("it crashed")
                         : QStringLiteral("exit status ") + QString::number(w.process->exitCode())) +
                    QStringLiteral(")");
            Finish(w.current, lines, false);
            w.current = -1;
            if (next_ < names_.size()) StartWorker();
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
    qsizetype reported_ = 0;
    QString fatal_;
    QEventLoop loop_;
};

} // namespace

void KroServeBatchWorker(std::istream& input, QTextStream& output, const KroBatchFileStep& step) {
    // getline returns each name as soon as its line is in the pipe.
    std::string line;
    while (std::getline(input, line)) {
        const QString name = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())).trimmed();
        if (name.isEmpty()) continue;
        const KroBatchFileOutcome outcome = step(name);
        for (const QString& line : outcome.Log)
            for (const QString& part : line.split(QLatin1Char('\n'))) output << part << '\n';
        output << kEndMark << (outcome.Ok ? kSucceeded : kFailed) << '\n' << Qt::flush;
    }
}

void KroRunBatchInWorkers(const QString& program, const QStringList& arguments, const QStringList& names, int jobs,
                          const KroBatchWorkerCallbacks& callbacks) {
    if (names.isEmpty()) return;
    WorkerPool pool(program, arguments, names, callbacks);
    pool.Run(std::max(1, jobs));
}
