// One running Kro7 per user: the first start listens on a local socket named
// for the user; a later start hands its arguments (a project, a record file)
// to the first one, which comes to the front, and ends.
#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

class KroSingleInstance : public QObject {
    Q_OBJECT
public:
    // serverName: the socket's name; DefaultServerName() in the program.
    explicit KroSingleInstance(QString serverName, QObject* parent = nullptr);
    ~KroSingleInstance() override;

    // "Kro7-" + the user's name: one instance per user on a shared machine.
    static QString DefaultServerName();

    // Hands the arguments to a running instance; true when one took them.
    bool HandOver(const QStringList& arguments, int timeoutMilliseconds = 3000) const;
    // Starts listening (replacing a socket left by a program that crashed);
    // false when the socket cannot be made.
    bool Listen();

signals:
    // Arguments a later start handed over.
    void ArgumentsReceived(const QStringList& arguments);

private:
    void ReadConnection();

    QString serverName_;
    QLocalServer* server_ = nullptr;
};

// The arguments with relative file paths made absolute against the folder
// the later start was run in, so that the first instance finds the files.
QStringList KroAbsoluteArguments(const QStringList& arguments, const QString& currentFolder);
