// The hand-over protocol: the later start writes its arguments as one block
// (a QDataStream QStringList) and waits for a one-byte acknowledgement.
#include "ui/main/KroSingleInstance.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace {
constexpr char Acknowledgement = '1';

// The block carries only the serialized list; HandOver sends its length as a separate quint32
// before it.
QByteArray Encoded(const QStringList& arguments) {
    QByteArray block;
    QDataStream stream(&block, QIODevice::WriteOnly);
    stream << arguments;
    return block;
}

QString UserName() {
    // USER is tried first and USERNAME second; with neither set, the server name becomes
    // "Kro7-user".
    const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    return user.isEmpty() ? QStringLiteral("user") : user;
}
} // namespace

KroSingleInstance::KroSingleInstance(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)) {}

KroSingleInstance::~KroSingleInstance() = default;

QString KroSingleInstance::DefaultServerName() { return QStringLiteral("Kro7-") + UserName(); }

bool KroSingleInstance::HandOver(const QStringList& arguments, int timeoutMilliseconds) const {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    // No running instance within the timeout means false, and the caller goes on as the first
    // instance.
    if (!socket.waitForConnected(timeoutMilliseconds)) return false;
    const QByteArray block = Encoded(arguments);
    QDataStream header(&socket);
    // The length prefix lets the reader wait until the whole block has arrived before decoding it.
    header << static_cast<quint32>(block.size());
    socket.write(block);
    if (!socket.waitForBytesWritten(timeoutMilliseconds)) return false;
    // The first instance acknowledges once it has taken the arguments.
    return socket.waitForReadyRead(timeoutMilliseconds) && socket.read(1) == QByteArray(1, Acknowledgement);
}

bool KroSingleInstance::Listen() {
    server_ = new QLocalServer(this);
    // UserAccessOption restricts the socket to the current user.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(serverName_)) {
        // A socket file left by a crashed instance: nobody answered HandOver.
        QLocalServer::removeServer(serverName_);
        if (!server_->listen(serverName_)) return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &KroSingleInstance::ReadConnection);
    return true;
}

void KroSingleInstance::ReadConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // Each connection socket deletes itself once the later start disconnects.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QDataStream stream(socket);
            quint32 size = 0;
            // Fewer than four bytes cannot hold the length yet, so reading waits for the next
            // readyRead.
            if (socket->bytesAvailable() < static_cast<qint64>(sizeof(size))) return;
            stream.startTransaction();
            stream >> size;
            // Inside the transaction, bytesAvailable counts only what follows the length; a
            // partial block is rolled back so the length is read again later.
            if (socket->bytesAvailable() < size) {
                stream.rollbackTransaction();
                return;
            }
            QStringList arguments;
            stream >> arguments;
            // A failed commit means the list could not be decoded yet; no acknowledgement is sent.
            if (!stream.commitTransaction()) return;
            socket->write(QByteArray(1, Acknowledgement));
            socket->flush();
            emit ArgumentsReceived(arguments);
        });
    }
}

QStringList KroAbsoluteArguments(const QStringList& arguments, const QString& currentFolder) {
    QStringList result;
    const QDir folder(currentFolder);
    for (const QString& argument : arguments) {
        // Each argument is resolved against the given folder, so an absolute argument stays as it
        // is.
        const QFileInfo file(folder, argument);
        // Arguments containing '=' are kept as they are, so "Proj=A" is never turned into a path.
        // An existing "data.txt" run in "/home/u" becomes "/home/u/data.txt".
        result.append(!argument.contains(QLatin1Char('=')) && file.exists() ? file.absoluteFilePath() : argument);
    }
    return result;
}
