#include "support/UpdateServer.h"

#include "base/EUpdateError.h"
#include "base/TWebFetch.h"

#include <QBuffer>
#include <QTest>

namespace {

constexpr qint64 Limit = 16 * 1024;

} // namespace

class TestWebFetch : public QObject {
    Q_OBJECT

private slots:
    // No length to refuse up front: the pieces are counted as they come, and the
    // transfer ends as they pass the limit, with nothing past it handed on. The
    // server ends after four times the limit, so a fetch that takes it all
    // fails here at once rather than running on.
    void moreThanTheLimitInSmallPieces_data() {
        QTest::addColumn<bool>("download");
        QTest::newRow("page") << false;
        QTest::newRow("download") << true;
    }
    void moreThanTheLimitInSmallPieces() {
        QFETCH(bool, download);
        UpdateServer server;
        server.route("/big", {UpdateServer::Pieces, QByteArray(4 * Limit, 'x')});
        TWebFetch fetch;
        fetch.Limits().pageBytes = Limit;
        fetch.Limits().fileBytes = Limit;
        QUrl url = server.url(QStringLiteral("/big"));
        QByteArray received;
        QBuffer target(&received);
        QVERIFY(target.open(QIODevice::WriteOnly));
        try {
            if (download)
                fetch.Download(url, url, target, nullptr);
            else
                received = fetch.GetPage(url);
            QFAIL(qPrintable(QStringLiteral("%1 bytes taken").arg(received.size())));
        } catch (const EUpdateError& error) {
            QCOMPARE(error.message(),
                     QStringLiteral("The server sent more data than the program accepts."));
        }
        QVERIFY2(received.size() <= Limit, qPrintable(QString::number(received.size())));
        QVERIFY(!fetch.IsBusy());
    }
};

QTEST_GUILESS_MAIN(TestWebFetch)
#include "tst_webfetch.moc"
