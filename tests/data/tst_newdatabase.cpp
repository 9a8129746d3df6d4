/*
 * Checks that a database opened through the embedded connection comes with every keyed table and
 * column the schemas list, a 512-page cache, and room for long durations and Unicode text. It also
 * checks that NewDatabase::create and NewDatabase::make refuse existing files, folders and blocked
 * paths. The last pair runs the quorvane-newdb tool as a separate process and checks its exit
 * codes, its output and whether its working folder changed. Each test uses its own
 * TestProgramFolder, and cleanup drops the shared default connection between tests.
 */
#include "data/BudgetSchema.h"
#include "data/LaterSchema.h"
#include "data/NewDatabase.h"
#include "data/TagSchema.h"
#include "dataset/DatabaseConnection.h"
#include "dataset/RecordKey.h"
#include "platform/DateTime.h"
#include "support/TestProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

class TestNewDatabase : public QObject {
    Q_OBJECT

    static QSqlDatabase open(const QString& path) {
        // Registers under Qt's default connection name, so only one connection from open can exist
        // at a time.
        return DatabaseConnection::embedded(path).addTo(
            QLatin1String(QSqlDatabase::defaultConnection));
    }

private slots:
    // Runs after every test so the next test's open can register the default name afresh.
    void cleanup() { QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection)); }

    // Every table and column of this release, so that people without the
    // right to change tables can work in it from the first start.
    void makesEveryTableWithItsKey() {
        TestProgramFolder folder;
        QSqlDatabase db = open(folder.databasePath());
        QVERIFY(db.open());
        QSqlQuery q(db);
        // Joining key constraints to their index segments keeps only tables whose primary key has
        // fields, and DISTINCT folds a multi-column key into one row. ORDER BY 1 sorts the names
        // to match expected after its sort.
        QVERIFY(q.exec(
            QStringLiteral("SELECT DISTINCT TRIM(c.RDB$RELATION_NAME) FROM "
                           "RDB$RELATION_CONSTRAINTS c "
                           "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                           "WHERE c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY 1")));
        QStringList tables;
        while (q.next())
            tables << q.value(0).toString();
        QStringList expected{"CATEGORIES", "CLIENT", "PROJECT", "TIMESHEET"};
        // The tags' views of names have no key.
        for (const InvoiceSchema::Table& table :
             LaterSchema::FirstTables() + InvoiceSchema::Tables() + TagSchema::Tables()) {
            // Only entries whose first statement creates a table count, since views have no key.
            if (table.statements.first().startsWith(QLatin1String("CREATE TABLE")))
                expected << table.name;
        }
        expected << LaterSchema::RunningTimersTable().name << BudgetSchema::AlertsTable().name;
        expected.sort();
        QCOMPARE(tables, expected);
        for (const InvoiceSchema::Column& column : InvoiceSchema::Columns() +
                                                       QList{LaterSchema::ContactColumn()} +
                                                       BudgetSchema::Columns()) {
            // Each listed column must exist exactly once in its named table, so a count of 0 means
            // the column is missing.
            QVERIFY(
                q.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS "
                                      "WHERE RDB$RELATION_NAME = '%1' AND RDB$FIELD_NAME = '%2'")
                           .arg(column.table, column.name)));
            QVERIFY(q.next());
            // The message names the column that failed.
            QVERIFY2(q.value(0).toInt() == 1, qPrintable(column.name));
        }
        // A small page cache of its own keeps the program's memory low.
        QVERIFY(q.exec(QStringLiteral("SELECT MON$PAGE_BUFFERS FROM MON$DATABASE")));
        QVERIFY(q.next());
        // MON$PAGE_BUFFERS is the page cache set on the database itself, read here as 512 pages.
        QCOMPARE(q.value(0).toInt(), 512);
        db.close();
    }

    void keepsLongDurationsAndTexts() {
        TestProgramFolder folder;
        QSqlDatabase db = open(folder.databasePath());
        QVERIFY(db.open());
        const QString key = NewRecordKey();
        // The key must be an upper-case GUID in braces, 38 characters long.
        QVERIFY(QRegularExpression(
                    QStringLiteral(
                        "^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"))
                    .match(key)
                    .hasMatch());
        // Accented, three-byte and four-byte UTF-8 characters followed by 20000 more characters
        // test that long text survives whole, not only ASCII.
        const QString notes = QStringLiteral("Café ✓ — 😀 ") + QString(20000, QLatin1Char('x'));
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral(
            "INSERT INTO TIMESHEET (TS_PK, TS_DURATION, TS_NOTES) VALUES (:PK, :DUR, :NOTES)"));
        insert.bindValue(QStringLiteral(":PK"), key);
        // 25.0 / 24 is one day and one hour as a fraction of a day, so a duration over 24 hours
        // must survive the datetime column. Read back and multiplied by 24, it gives 25.
        insert.bindValue(QStringLiteral(":DUR"), DateTime::toQDateTime(25.0 / 24));
        insert.bindValue(QStringLiteral(":NOTES"), notes);
        QVERIFY(insert.exec());
        QSqlQuery read(db);
        QVERIFY(read.exec(QStringLiteral("SELECT TS_PK, TS_DURATION, TS_NOTES FROM TIMESHEET")));
        QVERIFY(read.next());
        QCOMPARE(read.value(0).toString(), key);
        QCOMPARE(DateTime::fromQDateTime(read.value(1).toDateTime()) * 24, 25.0);
        // The notes are read as bytes and decoded from UTF-8 before they are compared.
        QCOMPARE(QString::fromUtf8(read.value(2).toByteArray()), notes);
        db.close();
    }

    void refusesAnExistingFile() {
        TestProgramFolder folder;
        QString error;
        // The folder already holds its database, so create fails with "exists". A path under
        // missing folders fails too, which shows that create does not make folders the way make
        // does.
        QVERIFY(!NewDatabase::create(DatabaseConnection::embedded(folder.databasePath()), error));
        QVERIFY(error.contains(QLatin1String("exists")));
        QVERIFY(!NewDatabase::create(
            DatabaseConnection::embedded(folder.path() + QStringLiteral("no/such/dir/x.fdb")),
            error));
        QVERIFY(!error.isEmpty());
    }

    // What the program and the tool make when asked: the folder too, but
    // never over a folder or a file.
    void makeMakesTheFolderToo() {
        // false gives a folder without a database, so make has nothing in its way.
        TestProgramFolder folder(false);
        QString error;
        const QString file = folder.path() + QStringLiteral("new/place/quorvanedb.fdb");
        QVERIFY2(NewDatabase::make(DatabaseConnection::embedded(file), error), qPrintable(error));
        QVERIFY(QFileInfo(file).isFile());
        // A second make over the file just made must be refused.
        QVERIFY(!NewDatabase::make(DatabaseConnection::embedded(file), error));
        QVERIFY(error.contains(QLatin1String("exists")));
        QVERIFY(!NewDatabase::make(
            DatabaseConnection::embedded(folder.path() + QStringLiteral("new")), error));
        // The "new" folder that make created above is now refused with this exact message.
        QCOMPARE(error, QStringLiteral("it is a folder."));
        // A plain file named blocked sits where a folder is needed below.
        QFile blocker(folder.path() + QStringLiteral("blocked"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(!NewDatabase::make(
            DatabaseConnection::embedded(folder.path() + QStringLiteral("blocked/quorvanedb.fdb")),
            error));
        QVERIFY2(error.startsWith(QLatin1String("the folder")), qPrintable(error));
    }

    // The tool answers --help and takes no option for a file name.
    void theToolsArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output"); // a piece of what it writes
        // A help request exits 0, usage errors exit 2, a folder given as the file exits 1, and a
        // new path exits 0 with its folders made.
        QTest::newRow("help") << QStringList{"--help"} << 0 << "usage: quorvane-newdb";
        QTest::newRow("an unknown option") << QStringList{"--force"} << 2 << "usage:";
        QTest::newRow("none") << QStringList() << 2 << "usage:";
        QTest::newRow("two files") << QStringList{"a.fdb", "b.fdb"} << 2 << "usage:";
        QTest::newRow("a folder") << QStringList{"."} << 1 << "it is a folder";
        QTest::newRow("a new file") << QStringList{"sub/made.fdb"} << 0 << "Made the database";
    }
    void theToolsArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        TestProgramFolder folder;
        // A snapshot taken before the run shows whether a refused run or --help left anything
        // behind.
        const QStringList before =
            QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
        QProcess tool;
        tool.setWorkingDirectory(folder.path());
        // The tool is expected next to the test binary.
        tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/quorvane-newdb"),
                   arguments);
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), exitCode);
        const QString written =
            QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
        QVERIFY2(written.contains(output), qPrintable(written));
        // A failed run or a run led by an option must leave the folder as it was. Otherwise the
        // file named relative to the working folder must now exist.
        if (exitCode != 0 || arguments.value(0).startsWith(QLatin1Char('-')))
            QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                     before);
        else
            QVERIFY(QFileInfo::exists(folder.path() + arguments.first()));
    }
};

QTEST_GUILESS_MAIN(TestNewDatabase)
#include "tst_newdatabase.moc"
