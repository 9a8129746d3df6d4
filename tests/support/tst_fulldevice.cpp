#include "support/FullDevice.h"

#include <QFile>
#include <QSaveFile>
#include <QTest>

class TestFullDevice : public QObject {
    Q_OBJECT

private slots:
    // Once filled, the device refuses data at the first write that reaches it and
    // takes them again when room is made; files already on it stay readable.
    void fillsAndMakesRoom() {
        FullDevice device;
        REQUIRE_FULL_DEVICE(device);
        const QString kept = device.path() + QStringLiteral("kept.txt");
        QFile before(kept);
        QVERIFY(before.open(QIODevice::WriteOnly) && before.write("old") == 3 && before.flush());
        before.close();

        device.fill();
        QFile late(device.path() + QStringLiteral("late.txt"));
        QVERIFY(late.open(QIODevice::WriteOnly));
        late.write("new");
        QVERIFY(!late.flush());
        QCOMPARE(late.errorString(), QStringLiteral("No space left on device"));
        late.close();

        QFile old(kept);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));

        device.makeRoom();
        QSaveFile again(device.path() + QStringLiteral("late.txt"));
        QVERIFY(again.open(QIODevice::WriteOnly) && again.write("new") == 3 && again.commit());
    }

    // Each device is its own: a second one is empty and mounted elsewhere.
    void devicesAreSeparate() {
        FullDevice first;
        REQUIRE_FULL_DEVICE(first);
        first.fill();
        FullDevice second(64 * 1024);
        QVERIFY(second.isMounted());
        QVERIFY(first.path() != second.path());
        QFile file(second.path() + QStringLiteral("fits.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("fits") == 4 && file.flush());
    }
};

QTEST_GUILESS_MAIN(TestFullDevice)
#include "tst_fulldevice.moc"
