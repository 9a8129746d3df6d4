#include "support/UpdateServer.h"

#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

QByteArray testFile(const char* name) {
    QFile file(QStringLiteral(QUORVANE_TEST_TLS_DIR "/") + QLatin1String(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

UpdateServer::UpdateServer(bool secure) {
    if (secure) {
        auto* server = new QSslServer;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(testFile("localhost.crt")));
        tls.setPrivateKey(QSslKey(testFile("localhost.key"), QSsl::Rsa));
        server->setSslConfiguration(tls);
        m_server.reset(server);
    } else {
        m_server = std::make_unique<QTcpServer>();
    }
    m_server->listen(QHostAddress::LocalHost);
    // A secure connection is pending only once its handshake is done.
    const auto take = [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            answer(socket);
        }
    };
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, take);
}

void UpdateServer::TrustTestCertificate() {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificate(QSslCertificate(testFile("localhost.crt")));
    QSslConfiguration::setDefaultConfiguration(tls);
}

QUrl UpdateServer::url(const QString& path) const {
    const bool secure = dynamic_cast<QSslServer*>(m_server.get());
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                    .arg(secure ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(m_server->serverPort())
                    .arg(path));
}

void UpdateServer::route(const QByteArray& path, const Route& route) {
    m_routes.insert(path, route);
}

void UpdateServer::page(const QByteArray& path,
                        const QList<std::pair<QByteArray, QByteArray>>& tags) {
    QByteArray html = "<html><head><title>Quorvane update</title>\n";
    for (const auto& [name, value] : tags)
        html += "<META NAME=\"" + name + "\" CONTENT=\"" + value + "\">\n";
    html += "</head><body><h1>Quorvane Time Tracker</h1><p>What is new.</p></body></html>\n";
    route(path, {Reply, html});
}

int UpdateServer::allHits() const {
    int total = 0;
    for (int n : m_hits)
        total += n;
    return total;
}

void UpdateServer::answer(QTcpSocket* socket) {
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (request.startsWith('\x16')) { // a TLS handshake: the answer cannot be TLS
        socket->write("HTTP/1.1 400 Bad Request\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    if (!request.contains("\r\n\r\n") || socket->property("answered").toBool())
        return;
    socket->setProperty("answered", true);
    const QByteArray path = request.split(' ').value(1);
    m_hits[path] += 1;
    const Route route = m_routes.value(path, Route{Reply, "no such page", "404 Not Found", {}});
    if (route.kind == Silent)
        return;
    QByteArray head = "HTTP/1.1 " + route.status + "\r\nConnection: close\r\n" + route.headers;
    if (route.kind != Drip && route.kind != Stream && route.kind != Pieces)
        head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
    socket->write(head + "\r\n");
    switch (route.kind) {
    case Reply:
        socket->write(route.body);
        socket->disconnectFromHost();
        break;
    case Drip:
        every(socket, 100, "x");
        break;
    case Stream:
        every(socket, 5, QByteArray(64 * 1024, 'x'));
        break;
    case Pieces:
        inPieces(socket, route.body);
        break;
    case Stall:
    case Truncate:
        socket->write(route.body.left(route.body.size() / 2));
        if (route.kind == Truncate)
            socket->disconnectFromHost();
        break;
    case Silent:
        break;
    }
}

void UpdateServer::inPieces(QTcpSocket* socket, const QByteArray& body) {
    constexpr int PieceBytes = 1024;
    auto* timer = new QTimer(socket);
    connect(timer, &QTimer::timeout, socket, [socket, timer, body, sent = qsizetype(0)]() mutable {
        socket->write(body.mid(sent, PieceBytes));
        sent += PieceBytes;
        if (sent < body.size())
            return;
        timer->stop();
        socket->disconnectFromHost();
    });
    timer->start(1);
}

void UpdateServer::every(QTcpSocket* socket, int ms, const QByteArray& data) {
    auto* timer = new QTimer(socket);
    connect(timer, &QTimer::timeout, socket, [socket, data] { socket->write(data); });
    timer->start(ms);
}
