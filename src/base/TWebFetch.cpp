/*
 * Fetches one web address at a time through one QNetworkAccessManager, waiting in a local event
 * loop until the reply finishes. Run calls RunOnce once per hop and follows each redirection it
 * returns after checking the new address with Refusal and the hop limit. RunOnce sends the
 * request, passes the body of a 200 answer to a sink while timers and byte counts bound it, and
 * turns the outcome into an exception, a redirection target or an empty address. Cancel and Fail
 * set m_cancelled or m_failure and abort the reply held in m_reply; RunOnce reads them once the
 * loop ends.
 */
#include "base/TWebFetch.h"

#include "base/EUpdateError.h"
#include "base/StringTable.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace {

QString shown(const QUrl& url) {
    const QString text = url.toDisplayString();
    return text.size() > 100 ? text.left(100) + QStringLiteral("...") : text;
}

bool isWeb(const QUrl& url) {
    return url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
}

// A few common failures get a plain message, the host-not-found one naming the host; any other
// error is prefixed to the network module's own text.
QString errorText(const QNetworkReply& reply) {
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("The server refused the connection.");
    case QNetworkReply::HostNotFoundError:
        return FormatText(QStringLiteral("The server %s could not be found."),
                          {reply.url().host()});
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("The server closed the connection before the end.");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("No secure connection could be made to the server: its "
                              "certificate or encryption was not accepted.");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return QStringLiteral("The network is not available.");
    default:
        return QStringLiteral("The transfer failed: ") + reply.errorString();
    }
}

struct LaterDeleter {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

} // namespace

TWebFetch::TWebFetch(QObject* parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this)) {}

TWebFetch::~TWebFetch() = default;

QString TWebFetch::Refusal(const QUrl& to, const QUrl& from) {
    // A relative address, another scheme such as ftp or file, or an address without a host is
    // refused whatever `from` is; passing the same address twice, as RunOnce does, checks only
    // this.
    if (!to.isValid() || !isWeb(to) || to.host().isEmpty())
        return FormatText(QStringLiteral("\"%s\" is not a web address."), {shown(to)});
    if (from.scheme() == QLatin1String("https") && to.scheme() == QLatin1String("http")) {
        return FormatText(
            QStringLiteral("The server sent the program from a secure address to an insecure "
                           "one (%s)."),
            {shown(to)});
    }
    return QString();
}

QByteArray TWebFetch::GetPage(QUrl& url) {
    QByteArray page;
    Run(
        url, m_limits.pageBytes, m_limits.pageMs, [&](const QByteArray& data) { page += data; },
        nullptr);
    return page;
}

void TWebFetch::Download(const QUrl& url, const QUrl& from, QIODevice& target,
                         const Progress& progress) {
    const QString refusal = Refusal(url, from);
    if (!refusal.isEmpty())
        throw EUpdateError(refusal);
    QUrl address = url;
    Run(
        address, m_limits.fileBytes, 0,
        [&](const QByteArray& data) {
            // A short write fails the transfer, which aborts the reply, and RunOnce then throws
            // with this reason.
            if (target.write(data) != data.size())
                Fail(QStringLiteral("The file could not be written: ") + target.errorString());
        },
        progress);
}

bool TWebFetch::IsBusy() const {
    return !m_reply.isNull();
}

void TWebFetch::Cancel() {
    // The flag is set before the abort so RunOnce reports EUpdateCancelled rather than the error
    // the abort leaves on the reply.
    m_cancelled = true;
    if (m_reply)
        m_reply->abort();
}

void TWebFetch::Fail(const QString& reason) {
    if (m_failure.isEmpty())
        m_failure = reason;
    if (m_reply)
        m_reply->abort();
}

// Redirections are followed here rather than by the network module, so each
// new address is checked and counted before anything is asked of it.
void TWebFetch::Run(QUrl& url, qint64 maxBytes, int wholeMs, const Sink& sink,
                    const Progress& progress) {
    m_cancelled = false;
    for (int hop = 0;; ++hop) {
        const QUrl next = RunOnce(url, maxBytes, wholeMs, sink, progress);
        if (next.isEmpty())
            return;
        // With redirections at 3, hops 0 to 2 follow their redirection, and a fourth one, returned
        // at hop 3, throws.
        if (hop >= m_limits.redirections)
            throw EUpdateError(QStringLiteral("The server sent the program on too many times."));
        // The new address is checked against the one that sent it, so a move from https to http is
        // refused at any hop.
        const QString refusal = Refusal(next, url);
        if (!refusal.isEmpty())
            throw EUpdateError(refusal);
        url = next;
    }
}

QUrl TWebFetch::RunOnce(const QUrl& url, qint64 maxBytes, int wholeMs, const Sink& sink,
                        const Progress& progress) {
    const QString refusal = Refusal(url, url);
    if (!refusal.isEmpty())
        throw EUpdateError(refusal);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray("Quorvane/" QUORVANE_VERSION));

    m_failure.clear();
    const std::unique_ptr<QNetworkReply, LaterDeleter> reply(m_manager->get(request));
    // Held so Cancel and Fail, called from the window or a timer while the loop runs, can abort
    // this reply.
    m_reply = reply.get();
    reply->setReadBufferSize(64 * 1024);

    QEventLoop loop;
    QTimer quiet; // first the wait for an answer, then the wait for each read
    QTimer whole;
    quiet.setSingleShot(true);
    whole.setSingleShot(true);
    int status = 0;
    qint64 received = 0;
    qint64 total = -1;

    connect(&quiet, &QTimer::timeout, this, [&] {
        Fail(status == 200 ? QStringLiteral("The server stopped sending data.")
                           : QStringLiteral("The server did not answer in time."));
    });
    connect(&whole, &QTimer::timeout, this,
            [&] { Fail(QStringLiteral("The server took too long to send the page.")); });
    connect(reply.get(), &QNetworkReply::metaDataChanged, this, [&] {
        status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status != 200)
            return; // a redirection is followed, anything else refused, at the end
        // A declared length above the limit fails before any data arrives: with pageBytes at
        // 262144, a Content-Length of 300000 stops the page at once. Without the header total
        // stays -1, never above the limit.
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            total = length.toLongLong();
        if (total > maxBytes)
            return Fail(QStringLiteral("The server offers more data than the program accepts."));
        quiet.start(m_limits.readMs);
    });
    const auto take = [&] {
        // The data is read out even when it is not kept, so an error or redirection body does not
        // fill the 64 KiB buffer.
        const QByteArray data = reply->readAll();
        if (status != 200 || !m_failure.isEmpty())
            return; // the text of an error or a redirection is not wanted
        received += data.size();
        // Counted as it arrives, so a server that declares no length, or too small a one, is still
        // stopped at maxBytes.
        if (received > maxBytes)
            return Fail(QStringLiteral("The server sent more data than the program accepts."));
        sink(data);
        if (!m_failure.isEmpty())
            return;
        quiet.start(m_limits.readMs);
        if (progress)
            progress(received, total);
    };
    connect(reply.get(), &QNetworkReply::readyRead, this, take);
    connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);

    quiet.start(m_limits.answerMs);
    if (wholeMs > 0)
        whole.start(wholeMs);
    loop.exec();
    // Data that came with the end and never got its own readyRead is taken here, only when the
    // transfer ended without error.
    if (!m_cancelled && m_failure.isEmpty() && reply->error() == QNetworkReply::NoError)
        take(); // whatever came with the end
    // Cleared before any throw, so Cancel and IsBusy no longer see the reply, which the unique_ptr
    // hands to deleteLater on return.
    m_reply = nullptr;

    // A cancel also aborts the reply, so it is tested first; a recorded failure comes before the
    // status and network error because its abort leaves an error too.
    if (m_cancelled)
        throw EUpdateCancelled();
    if (!m_failure.isEmpty())
        throw EUpdateError(m_failure);
    if (status >= 300 && status < 400) {
        const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (target.isEmpty())
            throw EUpdateError(
                QStringLiteral("The server sent the program on without an address."));
        return url.resolved(target);
    }
    if (status != 0 && status != 200) {
        throw EUpdateError(
            QStringLiteral("The server answered with status %1.").arg(QString::number(status)));
    }
    if (reply->error() != QNetworkReply::NoError)
        throw EUpdateError(errorText(*reply));
    if (status != 200)
        throw EUpdateError(QStringLiteral("The server sent no answer."));
    // A declared length must match what came: 1000 announced and 600 received means the connection
    // ended early.
    if (total >= 0 && received != total)
        throw EUpdateError(QStringLiteral("The transfer broke off before the end."));
    return QUrl();
}
