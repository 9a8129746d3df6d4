#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;

// The bounds on every transfer.
struct TWebLimits {
    int answerMs = 15000;               // until the server sends its headers
    int readMs = 20000;                 // between two pieces of data
    int pageMs = 60000;                 // for a whole page
    qint64 pageBytes = 256 * 1024;      // for a page
    qint64 fileBytes = qint64(1) << 30; // for a download
    int redirections = 3;
};

// Reads from the web within bounds: http and https only, never from https
// back to plain http, a few redirections, time limits for the answer and for
// each read, size limits. Every failure throws EUpdateError with a reason the
// user can act on; Cancel() makes the transfer in progress throw
// EUpdateCancelled. Transfers wait in a local event loop, so the window that
// started one stays responsive (and can cancel it).
class TWebFetch : public QObject {
    Q_OBJECT

public:
    explicit TWebFetch(QObject* parent = nullptr);
    ~TWebFetch() override;

    TWebLimits& Limits() { return m_limits; }

    // The page at `url`, which becomes the address it came from after redirections.
    QByteArray GetPage(QUrl& url);

    // Writes what `url` holds into `target`; `progress(done, total)` follows it
    // (total -1 while unknown). The address must be no less safe than `from`.
    using Progress = std::function<void(qint64 done, qint64 total)>;
    void Download(const QUrl& url, const QUrl& from, QIODevice& target, const Progress& progress);

    void Cancel();
    bool IsBusy() const;

    // Why moving from `from` to `to` is refused, or an empty text when it is
    // allowed: only http and https, and never from https to http.
    static QString Refusal(const QUrl& to, const QUrl& from);

private:
    using Sink = std::function<void(const QByteArray&)>;
    void Run(QUrl& url, qint64 maxBytes, int wholeMs, const Sink& sink, const Progress& progress);
    // One request; the address it redirects to, or an empty one when it is done.
    QUrl RunOnce(const QUrl& url, qint64 maxBytes, int wholeMs, const Sink& sink,
                 const Progress& progress);
    void Fail(const QString& reason);

    TWebLimits m_limits;
    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_reply;
    QString m_failure;
    bool m_cancelled = false;
};
