#include "base/EUpdateError.h"
#include "base/MetaTags.h"
#include "base/SafeFileName.h"
#include "base/TWebFetch.h"
#include "base/UpdateVersion.h"

#include <QTest>

class TestUpdateCheck : public QObject {
    Q_OBJECT

private slots:
    void versions_data() {
        QTest::addColumn<QString>("web");
        QTest::addColumn<bool>("newer");
        QTest::newRow("equal") << "7.0.2.208" << false;
        QTest::newRow("10 is more than 2") << "7.0.10.1" << true;
        QTest::newRow("999 in a lower place") << "7.0.1.999" << false;
        QTest::newRow("last part one more") << "7.0.2.209" << true;
        QTest::newRow("a part past the current version's") << "7.0.2.208.1" << false;
        QTest::newRow("fewer parts, higher") << "7.1" << true;
        QTest::newRow("fewer parts, missing ones count as 0") << "7" << false;
        QTest::newRow("blanks around") << " 8.0.0.0 " << true;
        QTest::newRow("leading zeros") << "007.000.010" << true;
        // A part that is no number counts as 0.
        QTest::newRow("7.1.beta is 7.1.0") << "7.1.beta" << true;
        QTest::newRow("7.x is 7.0") << "7.x" << false;
        QTest::newRow("a word after the last part") << "7.0.2.208 beta" << false;
        QTest::newRow("an empty part") << "7..1" << false;
        QTest::newRow("signs") << "+8.-1" << false;
        QTest::newRow("digits of another script") << "\u0667.0" << false;
    }

    void versions() {
        QFETCH(QString, web);
        QFETCH(bool, newer);
        const UpdateVersion current = UpdateVersion::Parse(QStringLiteral("7.0.2.208"));
        QCOMPARE(UpdateVersion::Parse(web).IsNewerThan(current), newer);
    }

    void notVersions_data() {
        QTest::addColumn<QString>("text");
        for (const char* text :
             {"99999999999999999999", "7.0.1234567890123456789", "1.2.3.4.5.6.7.8.9"})
            QTest::newRow(text) << QString::fromUtf8(text);
    }

    void notVersions() {
        QFETCH(QString, text);
        try {
            UpdateVersion::Parse(text);
            QFAIL("no error");
        } catch (const EUpdateError& error) {
            QCOMPARE(error.message(), "The version \"" + text.trimmed() +
                                          "\" on the update page is not a version number.");
        }
    }

    void metaTags() {
        const QByteArray page = "<html><head>\n"
                                "<meta name=\"mxProduct\" content=\"Quorvane \xc3\xa9 Pro\">\n"
                                "<META NAME = \"mxVersion\" CONTENT = \"7.0.10.1\">\n"
                                "<META NAME=\"mxVersion\" CONTENT=\"1.0\">\n"
                                "<META NAME=\"mxAuthor\" CONTENT=\"Bell\x07 and\tTab\">\n"
                                "<META NAME=\"mxEmail\" CONTENT=\"unclosed>\n"
                                "<META NAME=\"mxDownload\">\n"
                                "<META CONTENT=\"x\" NAME=\"mxRedirection\">\n"
                                "<META NAME=\"mxClientSideName\" CONTENT=\"" +
                                QByteArray(3000, 'a') + "\">\n</head></html>";
        const QHash<QString, QString> tags = ReadMetaTags(page);
        QCOMPARE(tags.value("mxProduct"), QStringLiteral("Quorvane é Pro"));
        QCOMPARE(tags.value("mxVersion"), QStringLiteral("7.0.10.1")); // the first one counts
        QCOMPARE(tags.value("mxAuthor"), QStringLiteral("Bell andTab"));
        QCOMPARE(tags.value("mxClientSideName").size(), 2000);
        for (const char* missing : {"mxEmail", "mxDownload", "mxRedirection"})
            QVERIFY2(!tags.contains(missing), missing);
        QVERIFY(ReadMetaTags(QByteArray("\0\xff\xfe garbage", 11)).isEmpty());
    }

    void safeFileNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("plain") << "Quorvane Setup 7.1.exe"
                               << "Quorvane Setup 7.1.exe";
        QTest::newRow("folder parts") << "../../etc/passwd"
                                      << "passwd";
        QTest::newRow("backslashes") << "C:\\Windows\\evil.exe"
                                     << "evil.exe";
        QTest::newRow("leading dot") << ".bashrc"
                                     << "bashrc";
        QTest::newRow("leading dash") << "-rf setup.zip"
                                      << "rf setup.zip";
        QTest::newRow("only dots") << ".."
                                   << "";
        QTest::newRow("ends in a slash") << "files/"
                                         << "";
        QTest::newRow("trailing dots and blanks") << "setup.zip. ."
                                                  << "setup.zip";
        QTest::newRow("control characters") << "set\x01up\n.zip"
                                            << "setup.zip";
        QTest::newRow("right-to-left override")
            << QString::fromUtf8("setup\u202Etxt.exe") << "setuptxt.exe";
        QTest::newRow("shell characters") << "$(reboot);x.sh"
                                          << "_(reboot)_x.sh";
        QTest::newRow("accents stay")
            << QString::fromUtf8("Mise à jour.zip") << QString::fromUtf8("Mise à jour.zip");
        QTest::newRow("too long") << QString(300, 'a') + ".zip" << QString(96, 'a') + ".zip";
    }

    void safeFileNames() {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(SafeFileName(name), safe);
    }

    void addresses_data() {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("refusal");
        const QString secure = QStringLiteral("https://www.quorvane.com/update.htm");
        QTest::newRow("https to https") << "https://cdn.quorvane.com/s.zip" << secure << "";
        QTest::newRow("http to https") << "https://a.com/x"
                                       << "http://a.com/"
                                       << "";
        QTest::newRow("http to http") << "http://a.com/x"
                                      << "http://a.com/"
                                      << "";
        QTest::newRow("https to http")
            << "http://a.com/x" << secure
            << "The server sent the program from a secure address to an insecure one "
               "(http://a.com/x).";
        QTest::newRow("a local file")
            << "file:///etc/passwd" << secure << "\"file:///etc/passwd\" is not a web address.";
        QTest::newRow("ftp") << "ftp://a.com/x" << secure
                             << "\"ftp://a.com/x\" is not a web address.";
        QTest::newRow("no host") << "https:///x" << secure
                                 << "\"https:///x\" is not a web address.";
    }

    void addresses() {
        QFETCH(QString, to);
        QFETCH(QString, from);
        QFETCH(QString, refusal);
        QCOMPARE(TWebFetch::Refusal(QUrl(to), QUrl(from)), refusal);
    }
};

QTEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
