#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

class TestUnansweredDialogs : public QObject {
    Q_OBJECT

private slots:
    // A dialog no test answers fails that test within seconds, naming the dialog.
    void failTheTestAtOnce() {
        QProcess victim;
        victim.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer clock;
        clock.start();
        victim.start(QCoreApplication::applicationDirPath() +
                     QStringLiteral("/unanswered_dialog_victim"));
        QVERIFY(victim.waitForFinished(30000));
        const QString output = QString::fromUtf8(victim.readAll());
        QVERIFY2(clock.elapsed() < 30000, qPrintable(output));
        QCOMPARE(victim.exitStatus(), QProcess::NormalExit);
        QCOMPARE(victim.exitCode(), 1);
        QVERIFY2(output.contains(QLatin1String("a dialog nobody answers: Edit Record")),
                 qPrintable(output));
    }
};

QTEST_GUILESS_MAIN(TestUnansweredDialogs)
#include "tst_unanswereddialogs.moc"
