/*
 * Tests ListFile, which loads and saves a file as a list of lines. init makes the temporary folder
 * current and empties it, and cleanup restores the old folder, so relative names like "status.txt"
 * land in the temporary folder. Load rows cover line breaks, empty lines, UTF-8 and empty files.
 * The defaults rows check the built-in values some list names get when no file exists.
 */
#include "platform/ListFile.h"
#include "support/FullDevice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestListFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Current folder before init, restored by cleanup.
    QString m_previous;

    // A relative name, so the file goes into the folder init made current.
    static void write(const QByteArray& bytes) {
        QFile file(QStringLiteral("status.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void init() {
        m_previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
        // Removes files a previous test left, so the rows that expect no file hold.
        for (const QString& name : QDir::current().entryList(QDir::Files))
            QFile::remove(name);
    }

    void cleanup() { QDir::setCurrent(m_previous); }

    void load_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("lines") << QByteArray("DONE\nIN PROGRESS\n")
                               << QStringList{"DONE", "IN PROGRESS"};
        QTest::newRow("no final break") << QByteArray("DONE") << QStringList{"DONE"};
        QTest::newRow("windows breaks") << QByteArray("A\r\nB\r\n") << QStringList{"A", "B"};
        // Empty lines inside the file are kept, but an empty file gives an empty list, not one
        // empty string.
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

    // The expense lists start with common values until someone saves them;
    // saved entries, or a list emptied on purpose, are never mixed with them.
    void defaults_data() {
        QTest::addColumn<QString>("name");
        // A null QByteArray means no file is written; QByteArray("") writes an empty file, as in
        // the "emptied stays empty" row.
        QTest::addColumn<QByteArray>("bytes"); // null: no file
        QTest::addColumn<QString>("expected"); // a value expected, empty for none
        QTest::addColumn<int>("count");        // -1: more than one value
        // Three expense list names get several defaults that include the named value; -1 only asks
        // for more than one.
        QTest::newRow("new category") << "expensecat.txt" << QByteArray() << "Travel" << -1;
        QTest::newRow("new type") << "exptype.txt" << QByteArray() << "Mileage" << -1;
        QTest::newRow("new payment") << "expaytype.txt" << QByteArray() << "Cash" << -1;
        // A file's own entries replace the defaults entirely, hence a count of 1.
        QTest::newRow("own entries kept")
            << "expaytype.txt" << QByteArray("Barter\n") << "Barter" << 1;
        QTest::newRow("emptied stays empty") << "expensecat.txt" << QByteArray("") << "" << 0;
        // A name without defaults loads as empty when it has no file.
        QTest::newRow("other lists none") << "status.txt" << QByteArray() << "" << 0;
    }

    void defaults() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QFETCH(int, count);
        if (!bytes.isNull()) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        QStringList values = ListFile::Load(name);
        if (count < 0)
            QVERIFY2(values.size() > 1, qPrintable(values.join(u',')));
        else
            QCOMPARE(values.size(), count);
        if (!expected.isEmpty())
            QVERIFY2(values.contains(expected), qPrintable(values.join(u',')));
        // removeDuplicates returns how many it removed; 0 means defaults and file entries were
        // never mixed.
        QCOMPARE(values.removeDuplicates(), 0);
        // Loading writes nothing: the defaults become a file only when saved.
        QCOMPARE(QFile::exists(name), !bytes.isNull());
    }

    // The file lives in the current folder; what is saved loads back the same.
    void saveAndLoadBack() {
        // init removed the file, and status.txt has no defaults, so this starts empty.
        QVERIFY(ListFile::Load(QStringLiteral("status.txt")).isEmpty());
        // A leading empty line and a non-ASCII value must survive the round trip.
        const QStringList values{"", "Alpha", "Beta ✓"};
        QString error;
        QVERIFY(ListFile::Save(QStringLiteral("status.txt"), values, error));
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("status.txt"))));
        QCOMPARE(ListFile::Load(QStringLiteral("status.txt")), values);
    }

    void saveFailureIsReported() {
        // A folder under the file's name makes Save fail. The folder must still be there
        // afterwards, so a failed save does not remove what is in the way.
        QVERIFY(QDir().mkdir(QStringLiteral("status.txt")));
        QString error;
        QVERIFY(!ListFile::Save(QStringLiteral("status.txt"), {QStringLiteral("A")}, error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QFileInfo(QStringLiteral("status.txt")).isDir());
        // init removes files only, so the folder is removed here.
        QDir().rmdir(QStringLiteral("status.txt"));
    }

    void fullDiskKeepsTheOldFile() {
        FullDevice device;
        REQUIRE_FULL_DEVICE(device);
        const QString path = device.path() + QStringLiteral("status.txt");
        device.checkSaveKeepsOldFile(path, [&](int version) {
            QString error;
            // Each version is saved as the second line after a fixed first line.
            ListFile::Save(path, {QStringLiteral("DONE"), QString::number(version)}, error);
            return error;
        });
    }
};

QTEST_GUILESS_MAIN(TestListFile)
#include "tst_listfile.moc"
