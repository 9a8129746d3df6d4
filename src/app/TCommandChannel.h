#pragma once

#include <QObject>

#include <functional>

class QLocalServer;
class QLocalSocket;

// The running program's ear for other processes of the same user: a local
// socket beside the single-instance lock. Each connection brings one request
// line and takes one answer line back; what the lines say is the handler's.
class TCommandChannel : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<QByteArray(const QByteArray& request)>;

    // Listens at once; a socket a crashed instance left is replaced, since the
    // caller holds the single-instance lock.
    explicit TCommandChannel(Handler handler, QObject* parent = nullptr);

    bool Listening() const;

private:
    void Accept();
    void Read(QLocalSocket* socket);

    Handler m_handler;
    QLocalServer* m_server;
};
