#include "TMultipleInstance.h"

#include <QLocalSocket>

namespace qel::core {

namespace {

const QByteArray RaiseRequest = QByteArrayLiteral("raise\n");
constexpr int ConnectTimeoutMs = 1000;

bool answers(const QString& name)
{
    QLocalSocket probe;
    probe.connectToServer(name, QIODevice::WriteOnly);
    return probe.waitForConnected(ConnectTimeoutMs);
}

} // namespace

TMultipleInstance::TMultipleInstance(QObject* parent)
    : QObject(parent)
{
    // Only this user's copies may reach the socket.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &TMultipleInstance::acceptConnections);
}

bool TMultipleInstance::ActivatePreviousInstance(const QString& name)
{
    QLocalSocket socket;
    socket.connectToServer(name, QIODevice::WriteOnly);
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return false; // nobody listens: no copy runs, or its socket is a crash's leftover
    socket.write(RaiseRequest);
    const bool sent = socket.waitForBytesWritten(ConnectTimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

bool TMultipleInstance::StoreInstanceHandle(const QString& name)
{
    if (server_.isListening())
        server_.close();
    if (answers(name))
        return false; // another copy holds the name (two started at the same moment)
    // Whatever is left under the name answers nobody: a crashed copy's leftover.
    QLocalServer::removeServer(name);
    return server_.listen(name);
}

void TMultipleInstance::acceptConnections()
{
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const auto readRequests = [this, socket] {
            while (socket->canReadLine())
                if (socket->readLine() == RaiseRequest)
                    emit activationRequested();
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequests);
        readRequests(); // the request may have come with the connection
    }
}

} // namespace qel::core
