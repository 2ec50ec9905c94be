// The desktop program's application object: errors that reach the event loop
// are shown instead of ending the program, and a termination request (a
// logout, kill) closes the main window as the user would.
#pragma once

#include <QApplication>
#include <QPointer>

class KroGuiApplication : public QApplication {
    Q_OBJECT
public:
    KroGuiApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // SIGTERM, SIGINT and SIGHUP close this window (its shut-down rules apply).
    void CloseOnTermination(QWidget* mainWindow);

private:
    QPointer<QWidget> mainWindow_;
};
