#include "app/TCommandChannel.h"

#include "app/TSingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

namespace {

// An answer the other side has not taken by then is dropped.
constexpr int WriteLimitMs = 30000;

} // namespace

TCommandChannel::TCommandChannel(Handler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)), m_server(new QLocalServer(this)) {
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(TSingleInstance::ChannelName());
    m_server->listen(TSingleInstance::ChannelName());
    connect(m_server, &QLocalServer::newConnection, this, &TCommandChannel::Accept);
}

bool TCommandChannel::Listening() const {
    return m_server->isListening();
}

void TCommandChannel::Accept() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        if (socket->bytesAvailable() > 0)
            Read(socket);
    }
}

void TCommandChannel::Read(QLocalSocket* socket) {
    if (!socket->canReadLine())
        return;
    // One request per connection: later lines are not read.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    // The caller may give up and the socket go while the handler works.
    const QPointer<QLocalSocket> asked(socket);
    const QByteArray answer = m_handler(socket->readLine().trimmed());
    if (!asked || socket->state() != QLocalSocket::ConnectedState)
        return;
    socket->write(answer + '\n');
    socket->waitForBytesWritten(WriteLimitMs);
    socket->disconnectFromServer();
}
