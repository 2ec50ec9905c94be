// Waiting for an object's signal in a local event loop, as the command line
// and the batch run wait for work that windows run without waiting.
#pragma once

#include <QEventLoop>
#include <QObject>

class KroLocalWait {
public:
    // The wait ends when sender emits signal.
    template <typename Sender, typename Signal>
    void EndOn(const Sender* sender, Signal signal) {
        QObject::connect(sender, signal, &loop_, [this] {
            ended_ = true;
            loop_.quit();
        });
    }

    // Calls start, then runs the loop unless the wait already ended during start.
    template <typename Start>
    void Run(Start start) {
        start();
        if (!ended_) loop_.exec();
    }

private:
    QEventLoop loop_;
    bool ended_ = false;
};
