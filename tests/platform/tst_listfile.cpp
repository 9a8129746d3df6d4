#include "platform/ListFile.h"
#include "support/FullDevice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestListFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_previous;

    static void write(const QByteArray& bytes) {
        QFile file(QStringLiteral("status.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void init() {
        m_previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
        QFile::remove(QStringLiteral("status.txt"));
    }

    void cleanup() { QDir::setCurrent(m_previous); }

    void load_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("lines") << QByteArray("DONE\nIN PROGRESS\n")
                               << QStringList{"DONE", "IN PROGRESS"};
        QTest::newRow("no final break") << QByteArray("DONE") << QStringList{"DONE"};
        QTest::newRow("windows breaks") << QByteArray("A\r\nB\r\n") << QStringList{"A", "B"};
        QTest::newRow("empty line kept") << QByteArray("\nA\n") << QStringList{"", "A"};
        QTest::newRow("utf-8") << QByteArray("Erledigt ✓\n") << QStringList{"Erledigt ✓"};
        QTest::newRow("empty file") << QByteArray() << QStringList();
    }

    void load() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        write(bytes);
        QCOMPARE(ListFile::Load(QStringLiteral("status.txt")), lines);
    }

    // The file lives in the current folder; what is saved loads back the same.
    void saveAndLoadBack() {
        QVERIFY(ListFile::Load(QStringLiteral("status.txt")).isEmpty());
        const QStringList values{"", "Alpha", "Beta ✓"};
        QString error;
        QVERIFY(ListFile::Save(QStringLiteral("status.txt"), values, error));
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("status.txt"))));
        QCOMPARE(ListFile::Load(QStringLiteral("status.txt")), values);
    }

    void saveFailureIsReported() {
        QVERIFY(QDir().mkdir(QStringLiteral("status.txt")));
        QString error;
        QVERIFY(!ListFile::Save(QStringLiteral("status.txt"), {QStringLiteral("A")}, error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QFileInfo(QStringLiteral("status.txt")).isDir());
        QDir().rmdir(QStringLiteral("status.txt"));
    }

    void fullDiskKeepsTheOldFile() {
        FullDevice device;
        REQUIRE_FULL_DEVICE(device);
        const QString path = device.path() + QStringLiteral("status.txt");
        device.checkSaveKeepsOldFile(path, [&](int version) {
            QString error;
            ListFile::Save(path, {QStringLiteral("DONE"), QString::number(version)}, error);
            return error;
        });
    }
};

QTEST_GUILESS_MAIN(TestListFile)
#include "tst_listfile.moc"
