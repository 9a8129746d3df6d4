#pragma once

#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

#include <memory>

class QTcpSocket;

// A small HTTP server on 127.0.0.1 that answers each path as told, well or badly.
// A secure one speaks HTTPS with the certificate in tls/, which TrustTestCertificate
// makes this process trust.
class UpdateServer : public QObject {
    Q_OBJECT

public:
    enum Kind {
        Reply,    // status, headers and the whole body, then close
        Silent,   // never answers
        Drip,     // headers, then a byte every 100 ms without end
        Stream,   // headers without a length, then data without end
        Stall,    // headers with the length, half the body, then nothing
        Truncate, // headers with the length, half the body, then close
        Pieces,   // headers without a length, then the body a kilobyte at a time, then close
    };
    struct Route {
        Route(Kind kind = Reply, const QByteArray& body = {}, const QByteArray& status = "200 OK",
              const QByteArray& headers = {})
            : kind(kind), body(body), status(status), headers(headers) {}
        Kind kind;
        QByteArray body;
        QByteArray status;
        QByteArray headers; // extra header lines, each ending in "\r\n"
    };

    explicit UpdateServer(bool secure = false);
    static void TrustTestCertificate();

    QUrl url(const QString& path) const;
    void route(const QByteArray& path, const Route& route);
    // An update page with the given META lines.
    void page(const QByteArray& path, const QList<std::pair<QByteArray, QByteArray>>& tags);
    int hits(const QByteArray& path) const { return m_hits.value(path); }
    int allHits() const;

private:
    void answer(QTcpSocket* socket);
    void every(QTcpSocket* socket, int ms, const QByteArray& data);
    void inPieces(QTcpSocket* socket, const QByteArray& body);

    std::unique_ptr<QTcpServer> m_server;
    QHash<QByteArray, Route> m_routes;
    QHash<QByteArray, int> m_hits;
};
