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

QString errorText(const QNetworkReply& reply) {
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("The server refused the connection.");
    case QNetworkReply::HostNotFoundError:
        return FormatText(QStringLiteral("The server %s could not be found."),
                          {reply.url().host()});
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("The server closed the connection before the end.");
    case QNetworkReply::ProtocolUnknownError:
        return QStringLiteral("The server sent the program to an address that is not on the web.");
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
            if (target.write(data) != data.size())
                Fail(QStringLiteral("The file could not be written: ") + target.errorString());
        },
        progress);
}

bool TWebFetch::IsBusy() const {
    return !m_reply.isNull();
}

void TWebFetch::Cancel() {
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

void TWebFetch::Run(QUrl& url, qint64 maxBytes, int wholeMs, const Sink& sink,
                    const Progress& progress) {
    const QString refusal = Refusal(url, url);
    if (!refusal.isEmpty())
        throw EUpdateError(refusal);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(m_limits.redirections + 1); // the count below decides
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray("Quorvane/" QUORVANE_VERSION));

    m_failure.clear();
    m_cancelled = false;
    const std::unique_ptr<QNetworkReply, LaterDeleter> reply(m_manager->get(request));
    m_reply = reply.get();
    reply->setReadBufferSize(64 * 1024);

    QEventLoop loop;
    QTimer quiet; // first the wait for an answer, then the wait for each read
    QTimer whole;
    quiet.setSingleShot(true);
    whole.setSingleShot(true);
    bool answered = false;
    qint64 received = 0;
    qint64 total = -1;
    int redirections = 0;

    connect(&quiet, &QTimer::timeout, this, [&] {
        Fail(answered ? QStringLiteral("The server stopped sending data.")
                      : QStringLiteral("The server did not answer in time."));
    });
    connect(&whole, &QTimer::timeout, this,
            [&] { Fail(QStringLiteral("The server took too long to send the page.")); });
    connect(reply.get(), &QNetworkReply::redirected, this, [&](const QUrl& to) {
        const QString why = Refusal(to, url);
        if (!why.isEmpty())
            return Fail(why);
        if (++redirections > m_limits.redirections)
            return Fail(QStringLiteral("The server sent the program on too many times."));
        url = to;
        quiet.start(m_limits.answerMs);
        emit reply->redirectAllowed();
    });
    connect(reply.get(), &QNetworkReply::metaDataChanged, this, [&] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status < 200 || (status >= 300 && status < 400))
            return; // an interim answer, or a redirection followed or refused above
        if (status != 200) {
            return Fail(
                QStringLiteral("The server answered with status %1.").arg(QString::number(status)));
        }
        answered = true;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            total = length.toLongLong();
        if (total > maxBytes)
            return Fail(QStringLiteral("The server offers more data than the program accepts."));
        quiet.start(m_limits.readMs);
    });
    const auto take = [&] {
        const QByteArray data = reply->readAll();
        if (!answered || !m_failure.isEmpty())
            return;
        received += data.size();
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
    if (!m_cancelled && m_failure.isEmpty() && reply->error() == QNetworkReply::NoError)
        take(); // whatever came with the end
    m_reply = nullptr;

    if (m_cancelled)
        throw EUpdateCancelled();
    if (!m_failure.isEmpty())
        throw EUpdateError(m_failure);
    if (reply->error() != QNetworkReply::NoError)
        throw EUpdateError(errorText(*reply));
    if (!answered)
        throw EUpdateError(QStringLiteral("The server sent no answer."));
    if (total >= 0 && received != total)
        throw EUpdateError(QStringLiteral("The transfer broke off before the end."));
}
