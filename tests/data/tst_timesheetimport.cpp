#include "base/TProgramOptions.h"
#include "data/DatabaseBackup.h"
#include "data/EImportRefused.h"
#include "data/ImportBatches.h"
#include "data/TimesheetImport.h"
#include "dataset/DatabaseError.h"
#include "import/TimewarriorReader.h"
#include "import/TogglCsvReader.h"
#include "support/ProgramFixture.h"
#include "support/TestSql.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>

namespace {

const QByteArray Header = "User,Email,Client,Project,Task,Description,Billable,Start date,Start "
                          "time,End date,End time,Duration,Tags,Amount (USD)\n";

// Names in other letter cases than the database's; a row with no amount of its
// own, on the project's rate (80 an hour for 20 minutes: 26.67); the same call
// twice, both worked; a day that does not exist.
const QByteArray November =
    Header + "Ana,a@example.com,acme,WEBSITE,design,Header,Yes,2026-11-03,08:15:00,2026-11-03,"
             "09:45:30,01:30:30,,150.83\n"
             "Ana,a@example.com,Acme,Website,Design,Footer,Yes,2026-11-03,10:00:00,2026-11-03,"
             "10:20:00,00:20:00,,\n"
             "Ana,a@example.com,Globex,Shop,Support,Call,Yes,2026-11-04,09:00:00,2026-11-04,"
             "09:07:00,00:07:00,,12.34\n"
             "Ana,a@example.com,Globex,Shop,Support,Call,Yes,2026-11-04,09:00:00,2026-11-04,"
             "09:07:00,00:07:00,,12.34\n"
             "Ana,a@example.com,Acme,Website,Design,Later,Yes,2026-02-30,10:00:00,2026-02-30,"
             "11:00:00,01:00:00,,80.00\n";

// November's rows exported again with one more in front of them: every line moved.
const QByteArray NovemberAgain =
    Header +
    "Ana,a@example.com,Globex,Shop,Support,Setup,No,2026-11-02,14:00:00,2026-11-02,"
    "15:00:00,01:00:00,,\n" +
    November.mid(Header.size());

const QByteArray December =
    Header + "Ana,a@example.com,Initech,Audit,Review,Ledger,Yes,2026-12-01,09:00:00,2026-12-01,"
             "10:00:00,01:00:00,,95.00\n";

// An interval of no client or project, with tags and a note; one without;
// one still running.
const QByteArray Timewarrior =
    "[\n{\"id\":3,\"start\":\"20261103T081500Z\",\"end\":\"20261103T094500Z\","
    "\"tags\":[\"acme\",\"design\"],\"annotation\":\"Logo\"},\n"
    "{\"id\":2,\"start\":\"20261103T120000Z\",\"end\":\"20261103T123000Z\",\"tags\":[]},\n"
    "{\"id\":1,\"start\":\"20261104T070000Z\",\"tags\":[\"acme\"]}\n]\n";

std::unique_ptr<TimesheetImport> readWith(ImportReader& reader, const QString& format,
                                          const QByteArray& text) {
    auto import = std::make_unique<TimesheetImport>(format, QStringLiteral("/home/ana/export"));
    QBuffer file;
    file.setData(text);
    file.open(QIODevice::ReadOnly);
    if (!reader.read(file, *import))
        qFatal("The sample was refused: %s", qPrintable(reader.failure()));
    return import;
}

std::unique_ptr<TimesheetImport> readToggl(const QByteArray& text) {
    TogglCsvReader reader;
    return readWith(reader, QStringLiteral("toggl"), text);
}

QString count(const char* table) {
    return TestSql::value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))
        .toString();
}

// Per client: its rows, seconds and cents, as the database sums them.
QStringList storedTotals() {
    return TestSql::column(QStringLiteral(
        "SELECT CL_NAME || ' ' || COUNT(*) || ' ' || "
        "SUM(DATEDIFF(SECOND FROM TIMESTAMP '1899-12-30 00:00' TO TS_DURATION)) || ' ' || "
        "CAST(SUM(TS_AMOUNT) * 100 AS BIGINT) FROM TIMESHEET JOIN CLIENT ON CL_PK = TS_CL "
        "GROUP BY CL_NAME ORDER BY CL_NAME"));
}

QStringList totalsOf(const ImportPreview& preview) {
    QStringList totals;
    for (const ImportClientTotal& t : preview.totals)
        totals << QStringLiteral("%1 %2 %3").arg(t.client).arg(t.seconds).arg(t.cents);
    return totals;
}

// The database refuses rows that start at nine, while it lives.
struct RefusingTrigger {
    RefusingTrigger() {
        TestSql::exec(QStringLiteral("CREATE EXCEPTION E_IMPORT_REFUSED 'the test refuses this'"));
        TestSql::exec(QStringLiteral(
            "CREATE TRIGGER T_IMPORT_REFUSED FOR TIMESHEET BEFORE INSERT AS BEGIN "
            "IF (NEW.TS_STARTTIME = '09:00:00') THEN EXCEPTION E_IMPORT_REFUSED; END"));
    }
    ~RefusingTrigger() {
        TestSql::exec(QStringLiteral("DROP TRIGGER T_IMPORT_REFUSED"));
        TestSql::exec(QStringLiteral("DROP EXCEPTION E_IMPORT_REFUSED"));
    }
};

QStringList backupsMade() {
    return QDir(options->BackupLocation).entryList({QStringLiteral("*.fbk")}, QDir::Files);
}

// The timesheets in a backup, restored into a file of its own.
int timesheetsIn(const QString& backupFile) {
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("peek.fdb"));
    if (QProcess::execute(DatabaseBackup::ToolPath(),
                          {QStringLiteral("-c"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                           backupFile, file}) != 0)
        return -1;
    int rows = -1;
    {
        QSqlDatabase db = DatabaseConnection::embedded(file).addTo(QStringLiteral("peek"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM TIMESHEET")) && q.next())
                rows = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    return rows;
}

} // namespace

class TestTimesheetImport : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_fixture;

private slots:
    void initTestCase() { m_fixture = std::make_unique<ProgramFixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }

    // One client, project and category there already, named in capitals and
    // in small letters; one row typed by hand.
    void init() {
        for (const char* table : {"TIMESHEET", "IMPORTBATCH", "PROJECT", "CLIENT", "CATEGORIES"})
            TestSql::exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('C1', 'ACME')"));
        TestSql::exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_RATE) "
                                     "VALUES ('P1', 'C1', 'website', 80)"));
        TestSql::exec(
            QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME) VALUES ('K1', 'DESIGN')"));
        TestSql::exec(QStringLiteral(
            "INSERT INTO TIMESHEET (TS_PK, TS_CL, TS_PR, TS_CA, TS_STARTDATE, TS_DURATION, "
            "TS_AMOUNT) VALUES ('T0', 'C1', 'P1', 'K1', '2026-10-01', '1899-12-30 02:00', 160)"));
    }

    // The preview says what will be matched and made and sums the file per
    // client; the rows written sum to the same.
    void previewThenWrite() {
        const auto import = readToggl(November);
        const ImportPreview& preview = import->preview();
        QCOMPARE(preview.rows, 4);
        QCOMPARE(preview.alreadyImported, 0);
        QCOMPARE(preview.badRowCount, 1);
        QCOMPARE(preview.badRows.size(), 1);
        QCOMPARE(preview.badRows.first().line, 6);
        QVERIFY(!preview.badRows.first().reason.isEmpty());
        QCOMPARE(preview.matchedClients, QStringList{QStringLiteral("ACME")});
        QCOMPARE(preview.newClients, QStringList{QStringLiteral("Globex")});
        QCOMPARE(preview.matchedProjects, QStringList{QStringLiteral("ACME / website")});
        QCOMPARE(preview.newProjects, QStringList{QStringLiteral("Globex / Shop")});
        QCOMPARE(preview.matchedCategories, QStringList{QStringLiteral("DESIGN")});
        QCOMPARE(preview.newCategories, QStringList{QStringLiteral("Support")});
        // 1:30:30 + 0:20 and 150.83 + 26.67; twice 0:07 and 12.34.
        const QStringList fileSums{QStringLiteral("ACME 6630 17750"),
                                   QStringLiteral("Globex 840 2468")};
        QCOMPARE(totalsOf(preview), fileSums);

        const QString batch = import->write();
        QVERIFY(!batch.isEmpty());
        QCOMPARE(storedTotals(), (QStringList{QStringLiteral("ACME 3 13830 33750"),
                                              QStringLiteral("Globex 2 840 2468")}));
        QCOMPARE(
            TestSql::column(QStringLiteral("SELECT COUNT(*) FROM TIMESHEET WHERE "
                                           "TS_IMPORTBATCH = ? AND TS_SOURCEID LIKE 'toggl:%'"),
                            {batch}),
            QStringList{QStringLiteral("4")});
        QCOMPARE(
            TestSql::rowTexts(QStringLiteral("SELECT IB_FILENAME, IB_FORMAT, IB_ROWS FROM "
                                             "IMPORTBATCH")),
            (QStringList{QStringLiteral("export"), QStringLiteral("toggl"), QStringLiteral("4")}));
        // Matched whatever the case: no second Acme, website or design.
        QCOMPARE(count("CLIENT"), QStringLiteral("2"));
        QCOMPARE(count("PROJECT"), QStringLiteral("2"));
        QCOMPARE(count("CATEGORIES"), QStringLiteral("2"));
        // Keys of the registry form that sort as the rows were written, so a
        // large import lands at one end of the key index.
        const QStringList keys = TestSql::column(
            QStringLiteral("SELECT TS_PK FROM TIMESHEET WHERE TS_IMPORTBATCH = ? ORDER BY TS_PK"),
            {batch});
        QCOMPARE(keys.size(), 4);
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 4);
        for (const QString& key : keys)
            QVERIFY2(QUuid::fromString(key).toString(QUuid::WithBraces).toUpper() == key,
                     qPrintable(key));
        QCOMPARE(TestSql::column(QStringLiteral("SELECT TS_NOTES FROM TIMESHEET WHERE "
                                                "TS_IMPORTBATCH = ? ORDER BY TS_PK"),
                                 {batch}),
                 (QStringList{QStringLiteral("Header"), QStringLiteral("Footer"),
                              QStringLiteral("Call"), QStringLiteral("Call")}));
        // The row without an amount: the project's rate for its 20 minutes, billed.
        QCOMPARE(
            TestSql::rowTexts(QStringLiteral(
                "SELECT TS_PR, TS_CA, CAST(TS_STARTDATE AS VARCHAR(24)), CAST(TS_STARTTIME AS "
                "VARCHAR(13)), CAST(TS_ENDTIME AS VARCHAR(13)), TS_RATE, TS_BILLABLE, TS_AMOUNT "
                "FROM TIMESHEET WHERE TS_AMOUNT BETWEEN 26 AND 27")),
            (QStringList{QStringLiteral("P1"), QStringLiteral("K1"),
                         QStringLiteral("2026-11-03 00:00:00.0000"),
                         QStringLiteral("10:00:00.0000"), QStringLiteral("10:20:00.0000"),
                         QStringLiteral("80"), QStringLiteral("1"), QStringLiteral("26.67")}));
    }

    // Work with no client, project or task comes under names that say so, with
    // its tags; a run not yet stopped is a bad row, not written.
    void rowsWithoutNames() {
        TimewarriorReader reader;
        const auto import = readWith(reader, QStringLiteral("timewarrior"), Timewarrior);
        const ImportPreview& preview = import->preview();
        QCOMPARE(preview.rows, 2);
        QCOMPARE(preview.badRowCount, 1);
        QCOMPARE(preview.badRows.first().line, 4);
        QCOMPARE(preview.newClients, QStringList{QStringLiteral("No client")});
        QCOMPARE(preview.newProjects, QStringList{QStringLiteral("No client / No project")});
        QCOMPARE(preview.newCategories, QStringList{QStringLiteral("No category")});
        QCOMPARE(totalsOf(preview), QStringList{QStringLiteral("No client 7200 0")});
        import->write();
        QCOMPARE(
            TestSql::column(QStringLiteral("SELECT TS_NOTES FROM TIMESHEET WHERE "
                                           "TS_IMPORTBATCH IS NOT NULL ORDER BY TS_STARTTIME")),
            (QStringList{QStringLiteral("Logo"), QString()}));
        // Its tags are tags, as the lists show them.
        QCOMPARE(TestSql::column(QStringLiteral(
                     "SELECT TN_TAGS FROM TIMESHEET LEFT JOIN TIMESHEETTAGNAMES ON TN_TS = TS_PK "
                     "WHERE TS_IMPORTBATCH IS NOT NULL ORDER BY TS_STARTTIME")),
                 (QStringList{QStringLiteral("acme, design"), QString()}));
    }

    // The client chosen for rows whose file names none is matched as any name.
    void aClientForRowsWithout() {
        TimewarriorReader reader;
        auto import = std::make_unique<TimesheetImport>(QStringLiteral("timewarrior"),
                                                        QStringLiteral("timew.json"));
        import->setClientOfRowsWithout(QStringLiteral(" acme "));
        QBuffer file;
        file.setData(Timewarrior);
        file.open(QIODevice::ReadOnly);
        QVERIFY(reader.read(file, *import));
        QCOMPARE(import->preview().matchedClients, QStringList{QStringLiteral("ACME")});
        QVERIFY(import->preview().newClients.isEmpty());
        QCOMPARE(import->preview().newProjects, QStringList{QStringLiteral("ACME / No project")});
        import->write();
        QCOMPARE(storedTotals(), QStringList{QStringLiteral("ACME 3 14400 16000")});
    }

    // A name longer than the database holds is a bad row, in words; the
    // other rows are written.
    void namesTooLong() {
        const QString longest = QString(100, QLatin1Char('x'));
        const QByteArray text =
            Header + "Ana,a@example.com," + longest.toUtf8() +
            "x,Site,Design,,Yes,2026-11-03,08:00:00,2026-11-03,09:00:00,01:00:00,,\n"
            "Ana,a@example.com," +
            longest.toUtf8() +
            ",Site,Design,,Yes,2026-11-03,10:00:00,2026-11-03,11:00:00,01:00:00,,\n"
            "Ana,a@example.com,Acme,Site," +
            QByteArray(61, 'y') + ",,Yes,2026-11-03,12:00:00,2026-11-03,13:00:00,01:00:00,,\n";
        const auto import = readToggl(text);
        QCOMPARE(import->preview().rows, 1);
        QCOMPARE(import->preview().badRows.size(), 2);
        QCOMPARE(import->preview().badRows.at(0).line, 2);
        QVERIFY(import->preview().badRows.at(0).reason.contains(QLatin1String("100")));
        QCOMPARE(import->preview().badRows.at(1).line, 4);
        QVERIFY(import->preview().badRows.at(1).reason.contains(QLatin1String("60")));
        QVERIFY(!import->write().isEmpty());
        QCOMPARE(TestSql::column(QStringLiteral("SELECT CHAR_LENGTH(CL_NAME) FROM TIMESHEET JOIN "
                                                "CLIENT ON CL_PK = TS_CL WHERE TS_IMPORTBATCH IS "
                                                "NOT NULL")),
                 QStringList{QStringLiteral("100")});
    }

    // The same work again, as the same file or as a later export whose lines
    // all moved: only what is new is written, in a batch of its own.
    void importingAgainAddsNothing() {
        const auto first = readToggl(November);
        QVERIFY(!first->write().isEmpty());
        QVERIFY(first->write().isEmpty());
        const auto again = readToggl(November);
        QCOMPARE(again->preview().alreadyImported, 4);
        QCOMPARE(again->preview().newRows(), 0);
        QVERIFY(again->preview().newClients.isEmpty());
        QCOMPARE(totalsOf(again->preview()).size(), 2);
        QVERIFY(again->write().isEmpty());
        QCOMPARE(count("TIMESHEET"), QStringLiteral("5"));
        QCOMPARE(count("IMPORTBATCH"), QStringLiteral("1"));

        const auto moved = readToggl(NovemberAgain);
        QCOMPARE(moved->preview().alreadyImported, 4);
        QCOMPARE(moved->preview().newRows(), 1);
        const QString batch = moved->write();
        QCOMPARE(TestSql::column(QStringLiteral("SELECT TS_NOTES FROM TIMESHEET WHERE "
                                                "TS_IMPORTBATCH = ?"),
                                 {batch}),
                 QStringList{QStringLiteral("Setup")});
        QCOMPARE(count("TIMESHEET"), QStringLiteral("6"));
        QCOMPARE(count("IMPORTBATCH"), QStringLiteral("2"));
    }

    // Two programs import the same file at once: the second finds the rows
    // there when it writes, and writes nothing.
    void theSameFileTwiceAtOnce() {
        const auto first = readToggl(November);
        const auto second = readToggl(November);
        QCOMPARE(second->preview().alreadyImported, 0);
        QVERIFY(!first->write().isEmpty());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, second->write());
        QCOMPARE(count("TIMESHEET"), QStringLiteral("5"));
        QCOMPARE(count("IMPORTBATCH"), QStringLiteral("1"));
        QCOMPARE(count("CLIENT"), QStringLiteral("2"));
    }

    // A batch goes whole, and nothing else with it; an invoice billing one of
    // its rows keeps it all.
    void removingABatch() {
        const QString november = readToggl(November)->write();
        const QString december = readToggl(December)->write();
        TestSql::exec(QStringLiteral("UPDATE TIMESHEET SET TS_INVOICE = 'I1' WHERE "
                                     "TS_IMPORTBATCH = ?"),
                      {december});
        QVERIFY_THROWS_EXCEPTION(EImportRefused, ImportBatches::Remove(december));
        QCOMPARE(count("TIMESHEET"), QStringLiteral("6"));
        QCOMPARE(count("IMPORTBATCH"), QStringLiteral("2"));

        ImportBatches::Remove(november);
        QVERIFY_THROWS_EXCEPTION(EImportRefused, ImportBatches::Remove(november));
        QCOMPARE(TestSql::column(QStringLiteral("SELECT COALESCE(TS_IMPORTBATCH, '-') FROM "
                                                "TIMESHEET ORDER BY 1")),
                 (QStringList{QStringLiteral("-"), december}));
        QCOMPARE(TestSql::column(QStringLiteral("SELECT IB_PK FROM IMPORTBATCH")),
                 QStringList{december});
        // Removed, it may be imported again.
        QCOMPARE(readToggl(November)->preview().alreadyImported, 0);
    }

    // The database as it was is kept before the first row is written, and only
    // when there is something to write; with no backup nothing is written.
    void backupBeforeWriting() {
        const QStringList before = backupsMade();
        const auto import = readToggl(November);
        QVERIFY(!import->write().isEmpty());
        const QStringList after = backupsMade();
        QCOMPARE(after.size(), before.size() + 1);
        QVERIFY(!before.contains(QFileInfo(import->backupFile()).fileName()));
        QCOMPARE(import->backupFile(),
                 options->BackupLocation + QFileInfo(import->backupFile()).fileName());
        QVERIFY(after.contains(QFileInfo(import->backupFile()).fileName()));
        QCOMPARE(timesheetsIn(import->backupFile()), 1);
        QVERIFY(readToggl(November)->write().isEmpty());
        QCOMPARE(backupsMade(), after);

        const auto keepFolder =
            qScopeGuard([folder = options->BackupLocation] { options->BackupLocation = folder; });
        options->BackupLocation = QStringLiteral("/proc/quorvane-backup/");
        const auto refused = readToggl(December);
        try {
            refused->write();
            QFAIL("An import without a backup was written.");
        } catch (const EImportRefused& e) {
            QVERIFY2(e.message().startsWith(QLatin1String("No copy of the database could be kept "
                                                          "before the import")),
                     qPrintable(e.message()));
        }
        QCOMPARE(count("TIMESHEET"), QStringLiteral("5"));
        QCOMPARE(count("IMPORTBATCH"), QStringLiteral("1"));
        QCOMPARE(count("CLIENT"), QStringLiteral("2"));
    }

    // The database refuses the last rows: the clients, projects, categories
    // and rows before them are not kept either.
    void aRefusedRowWritesNothing() {
        {
            const RefusingTrigger refusing;
            const auto import = readToggl(November);
            QVERIFY_THROWS_EXCEPTION(EDatabaseError, import->write());
        }
        QCOMPARE(count("TIMESHEET"), QStringLiteral("1"));
        QCOMPARE(count("IMPORTBATCH"), QStringLiteral("0"));
        QCOMPARE(count("CLIENT"), QStringLiteral("1"));
        QCOMPARE(count("PROJECT"), QStringLiteral("1"));
        QCOMPARE(count("CATEGORIES"), QStringLiteral("1"));
    }

    // A file of more rows than an import keeps in memory stops being read at
    // the first row past them, in words, whichever reader reads it.
    void tooManyRowsStopTheReading_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("toggl") << QStringLiteral("toggl") << November;
        QTest::newRow("timewarrior") << QStringLiteral("timewarrior") << Timewarrior;
    }
    void tooManyRowsStopTheReading() {
        QFETCH(QString, format);
        QFETCH(QByteArray, text);
        TimesheetImport import(format, QStringLiteral("big"), 1);
        TogglCsvReader toggl;
        TimewarriorReader timewarrior;
        ImportReader& reader =
            format == QLatin1String("toggl") ? static_cast<ImportReader&>(toggl) : timewarrior;
        QBuffer file;
        file.setData(text);
        file.open(QIODevice::ReadOnly);
        QVERIFY(!reader.read(file, import));
        QVERIFY2(reader.failure().startsWith(QLatin1String("The file holds more than 1 rows")),
                 qPrintable(reader.failure()));
        QCOMPARE(import.preview().rows, 1);
    }
};

QTEST_GUILESS_MAIN(TestTimesheetImport)
#include "tst_timesheetimport.moc"
