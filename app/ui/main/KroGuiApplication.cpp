// Last-chance error handling and orderly ending on termination signals. The
// signal handler only writes a byte to a pipe; the event loop does the rest.
#include "ui/main/KroGuiApplication.h"

#include "ui/main/KroExceptionPresenter.h"

#include <QSocketNotifier>
#include <QWidget>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

namespace {
// Both ends stay -1 until socketpair succeeds. The handler writes to end 0 and the notifier
// watches end 1; each end of a socket pair can both read and write.
int TerminationPipe[2] = {-1, -1};

// Only write, which may be called in a signal handler. A failed write is ignored.
void OnTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(TerminationPipe[0], &byte, 1);
}
} // namespace

KroGuiApplication::KroGuiApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Kro7"));
    setApplicationDisplayName(QStringLiteral("Kro"));
}

// An exception thrown while an event is handled is shown, and the event counts as not handled. The
// event loop goes on.
bool KroGuiApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        KroPresentException(std::current_exception(), activeWindow());
        return false;
    }
}

void KroGuiApplication::CloseOnTermination(QWidget* mainWindow) {
    mainWindow_ = mainWindow;
    // The pair is made only on the first call. If socketpair fails, no handlers are installed and
    // the signals keep their default action.
    if (TerminationPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, TerminationPipe) != 0) return;
    auto* notifier = new QSocketNotifier(TerminationPipe[1], QSocketNotifier::Read, this);
    // Runs in the event loop. It takes one byte, and the QPointer is null once the window is gone.
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(TerminationPipe[1], &byte, 1);
        if (mainWindow_) mainWindow_->close();
    });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    // SA_RESTART resumes system calls the signal interrupted.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}
