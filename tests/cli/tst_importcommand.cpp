/*
 * Runs the import command in this process on CSV files each test writes itself, then checks the
 * command's text, its status and what reached the database. The helper file writes the bytes to
 * disk, run carries out the command words, and written condenses the database to counts of
 * timesheets, import batches and clients. Before each test, init empties the tables, puts back the
 * single client ACME and removes the saved mappings, so each test begins from the counts 0/0/1.
 * The ProgramFixture is made once for the whole case and dropped at its end.
 */
#include "base/TProgramOptions.h"
#include "cli/CommandOutput.h"
#include "data/ImportMappingStore.h"
#include "support/CommandsHere.h"
#include "support/ProgramFixture.h"
#include "support/TestSql.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

namespace {

// The header of a Toggl Track detailed CSV; each row of the fixtures below gives its fourteen
// fields in this order, with Tags left empty and the amount last.
const QByteArray Header = "User,Email,Client,Project,Task,Description,Billable,Start date,Start "
                          "time,End date,End time,Duration,Tags,Amount (USD)\n";

// Acme in other letters than the database's; a row without an amount, not billed.
const QByteArray Toggl =
    Header + "Ana,a@example.com,Acme,Website,Design,Header,Yes,2026-11-03,08:15:00,2026-11-03,"
             "09:45:30,01:30:30,,150.83\n"
             "Ana,a@example.com,Globex,Shop,Support,Call,Yes,2026-11-04,09:00:00,2026-11-04,"
             "09:07:00,00:07:00,,12.34\n"
             "Ana,a@example.com,Acme,Website,Design,Footer,No,2026-11-05,10:00:00,2026-11-05,"
             "10:20:00,00:20:00,,\n";

// The second of its rows names a day that does not exist.
const QByteArray TogglWithABadDay =
    Header + "Ana,a@example.com,Acme,Website,Design,Header,Yes,2026-11-03,08:15:00,2026-11-03,"
             "09:45:30,01:30:30,,150.83\n"
             "Ana,a@example.com,Acme,Website,Design,Later,Yes,2026-02-30,10:00:00,2026-02-30,"
             "11:00:00,01:00:00,,80.00\n";

// Answers the row count of one table as text; the name is pasted into the SQL as it is, so only
// the fixed table names of this file go in.
QString count(const char* table) {
    return TestSql::value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))
        .toString();
}

// The database in one string, timesheets/import batches/clients: "0/0/1" right after init, "3/1/2"
// once the three Toggl rows, their one batch and the new client Globex are written.
QString written() {
    return count("TIMESHEET") + QLatin1Char('/') + count("IMPORTBATCH") + QLatin1Char('/') +
           count("CLIENT");
}

} // namespace

// The import command, carried out in this process as it is without a running
// program, on files of its own.
class TestImportCommand : public QObject, CommandsHere {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_program;

    // Writes the bytes where out() puts the name and answers the full path; a failed open or a
    // short write ends the whole run with qFatal, as no test could go on without its file.
    QString file(const char* name, const QByteArray& bytes) const {
        QFile f(out(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("%s cannot be written", name);
        return f.fileName();
    }

private slots:
    // One fixture serves every test of the case; init, not a new fixture, clears the tables
    // between tests.
    void initTestCase() { m_program = std::make_unique<ProgramFixture>(); }
    void cleanupTestCase() { m_program.reset(); }
    // Each test starts from empty tables, so the counts written checks are the test's own.
    void init() {
        for (const char* table :
             {"TIMESHEET", "IMPORTBATCH", "PROJECT", "CLIENT", "CATEGORIES", "EXPENSES"})
            TestSql::exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // One client in capitals: the CSV's "Acme" must match it whatever the letter case, and the
        // preview then names it ACME.
        TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('C1', 'ACME')"));
        // With no saved mappings, savedMapping's store starts with its own alone, and the CSV of
        // no known layout is told that no mapping is saved yet.
        QFile::remove(ImportMappingStore::FileName());
    }

    // A dry run shows the preview and writes nothing; the import writes it
    // all; a second import finds every row there and adds nothing.
    void dryRunThenImportThenAgain() {
        const QString toggl = file("toggl.csv", Toggl);
        // The dry run names the file bare; the imports below give the full path file answered.
        const CommandOutput dry = run({"import", "toggl.csv", "--dry-run"});
        QCOMPARE(dry.err(), QString());
        QCOMPARE(dry.status(), CommandOutput::Success);
        // The totals sum every row read, billed or not: ACME's 01:30:30 and 00:20:00 make
        // 01:50:30, while the empty amount of its unbilled row adds nothing to 150.83.
        QCOMPARE(QString::fromUtf8(dry.out()),
                 QStringLiteral("Format: Toggl Track detailed CSV\n"
                                "Rows: 3 read, 0 already imported, 3 new; 0 cannot be read\n"
                                "Clients: 1 new (Globex); 1 matched (ACME)\n"
                                "Projects: 2 new (ACME / Website, Globex / Shop); 0 matched\n"
                                "Categories: 2 new (Design, Support); 0 matched\n"
                                "Totals by client, of every row read (hours, amount):\n"
                                "  ACME\t01:50:30\t150.83\n"
                                "  Globex\t00:07:00\t12.34\n"
                                "Nothing was written: this was a dry run.\n"));
        // Still only init's client: the dry run wrote no timesheet, batch or client.
        QCOMPARE(written(), QStringLiteral("0/0/1"));

        // The backups there before, so the one the import adds is found by taking them out of the
        // list made after it.
        const QStringList before = QDir(options->BackupLocation).entryList(QDir::Files);
        const CommandOutput imported = run({"import", toggl});
        QCOMPARE(imported.err(), QString());
        QStringList made = QDir(options->BackupLocation).entryList(QDir::Files);
        for (const QString& name : before)
            made.removeAll(name);
        QCOMPARE(made.size(), 1);
        const QStringList said = QString::fromUtf8(imported.out()).split(QLatin1Char('\n'));
        // The path said is BackupLocation joined straight to the new file's name, with no
        // separator added between them.
        QVERIFY2(said.contains(QStringLiteral("Imported 3 rows. The database as it was before is "
                                              "kept in %1.")
                                   .arg(options->BackupLocation + made.first())),
                 imported.out());
        // Three timesheets, one batch for them all, and Globex as a second client.
        QCOMPARE(written(), QStringLiteral("3/1/2"));

        const CommandOutput again = run({"import", toggl});
        QCOMPARE(again.status(), CommandOutput::Success);
        // The rows are told apart from those already written, so the second run adds nothing yet
        // ends in Success.
        QVERIFY(again.out().contains("Rows: 3 read, 3 already imported, 0 new;"));
        QVERIFY(again.out().endsWith("\nNothing to import: 3 rows already imported.\n"));
        QCOMPARE(written(), QStringLiteral("3/1/2"));
    }

    // A row that cannot be read stops the import, said with its line, unless
    // the good ones are asked for.
    void badRows() {
        const QString bad = file("bad.csv", TogglWithABadDay);
        // With --dry-run and with --json alike, one bad row makes the whole command fail with the
        // same words, and nothing is written.
        for (const char* dryRun : {"--dry-run", "--json"}) {
            const CommandOutput refused = run({"import", bad, QLatin1String(dryRun)});
            QCOMPARE(refused.status(), CommandOutput::Failure);
            QCOMPARE(refused.err(), QStringLiteral("quorvane import: 1 row cannot be read, so "
                                                   "nothing was imported; --skip-bad imports the "
                                                   "others\n"));
            QCOMPARE(written(), QStringLiteral("0/0/1"));
        }
        const CommandOutput text = run({"import", bad});
        QVERIFY2(text.out().contains("Rows that cannot be read:\n  line 3: "), text.out());

        // --skip-bad writes the good row alone; its Description, "Header", becomes TS_NOTES.
        const CommandOutput skipped = run({"import", bad, "--skip-bad"});
        QCOMPARE(skipped.status(), CommandOutput::Success);
        QVERIFY(skipped.out().contains("\nImported 1 row."));
        QCOMPARE(TestSql::column(QStringLiteral("SELECT TS_NOTES FROM TIMESHEET")),
                 QStringList{QStringLiteral("Header")});
    }

    // The preview as a script reads it, then what was written.
    void json() {
        file("toggl.csv", Toggl);
        // --json without --dry-run still imports: the answer carries the preview and then what was
        // written.
        const CommandOutput output = run({"import", "toggl.csv", "--json"});
        QCOMPARE(output.err(), QString());
        QJsonParseError error{};
        const QJsonObject answer = QJsonDocument::fromJson(output.out(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(answer.value("format").toString(), QStringLiteral("toggl"));
        QCOMPARE(answer.value("rows").toInt(), 3);
        QCOMPARE(answer.value("newRows").toInt(), 3);
        QCOMPARE(answer.value("badRows").toArray().size(), 0);
        QCOMPARE(answer.value("clients").toObject().value("new").toArray(),
                 QJsonArray{QStringLiteral("Globex")});
        const QJsonObject acme = answer.value("totals").toArray().at(0).toObject();
        QCOMPARE(acme.value("client").toString(), QStringLiteral("ACME"));
        // 01:50:30 in seconds: 3600 + 50 × 60 + 30 = 6630.
        QCOMPARE(acme.value("seconds").toInt(), 6630);
        QCOMPARE(acme.value("amount").toDouble(), 150.83);
        QCOMPARE(answer.value("imported").toInt(), 3);
        // The backup's path comes in the answer and names a file that exists.
        QVERIFY(QFile::exists(answer.value("backup").toString()));
        QCOMPARE(written(), QStringLiteral("3/1/2"));

        // A refused dry run still prints its JSON, so the bad row's line and reason can be read
        // from it.
        const QJsonObject bad =
            QJsonDocument::fromJson(
                run({"import", file("bad.csv", TogglWithABadDay), "--json", "--dry-run"}).out())
                .object();
        const QJsonObject row = bad.value("badRows").toArray().at(0).toObject();
        QCOMPARE(row.value("line").toInt(), 3);
        QVERIFY(!row.value("reason").toString().isEmpty());
    }

    // A CSV of a layout of one's own, read through a mapping saved by name:
    // its columns, day first, a decimal comma.
    void savedMapping() {
        ImportMappingStore store;
        // Four fields map to the file's column names; the dates are read day first and a comma
        // marks the decimals.
        store.Put(QStringLiteral("Own hours"),
                  {{{CsvField::Date, QStringLiteral("Day")},
                    {CsvField::Length, QStringLiteral("Hours")},
                    {CsvField::Client, QStringLiteral("Customer")},
                    {CsvField::Project, QStringLiteral("Job")}},
                   {TextEncoding::Detect, QChar(), DateOrder::DayMonthYear, QLatin1Char(',')}});
        QString error;
        QVERIFY2(store.Save(&error), qPrintable(error));
        // "03/11/2026" read day first is 3 November 2026; "1,5" is quoted as its comma would end
        // the field, and with a decimal comma it is 1.5 hours, 5400 seconds.
        file("own.csv", "Day,Hours,Customer,Job\n03/11/2026,\"1,5\",Acme,Website\n");

        // A name one letter short is answered with the nearest saved name.
        const CommandOutput unknown = run({"import", "own.csv", "--map", "Own hour"});
        QCOMPARE(unknown.err(), QStringLiteral("quorvane import: --map: no mapping is named "
                                               "\"Own hour\"; did you mean \"Own hours\"?\n"));
        // A name close to none lists the saved mappings instead.
        QCOMPARE(run({"import", "own.csv", "--map", "Weekly"}).err(),
                 QStringLiteral("quorvane import: --map: no mapping is named \"Weekly\"; the "
                                "saved mappings are Own hours\n"));
        // Completion after --map offers the saved names.
        QCOMPARE(QString::fromUtf8(run({"complete", "--", "import", "own.csv", "--map", ""}).out()),
                 QStringLiteral("Own hours\n"));
        // The name matches whatever its letter case.
        const CommandOutput output = run({"import", "own.csv", "--map", "own HOURS"});
        QCOMPARE(output.err(), QString());
        // TS_DURATION holds a time on 1899-12-30, so the seconds since that day's midnight give
        // the length; the file's Acme lands on the client ACME already there.
        QCOMPARE(TestSql::rowTexts(QStringLiteral(
                     "SELECT CAST(TS_STARTDATE AS DATE), DATEDIFF(SECOND FROM TIMESTAMP "
                     "'1899-12-30 00:00' TO TS_DURATION), CL_NAME FROM TIMESHEET JOIN CLIENT ON "
                     "CL_PK = TS_CL")),
                 (QStringList{QStringLiteral("2026-11-03"), QStringLiteral("5400"),
                              QStringLiteral("ACME")}));
    }

    // A file that cannot be read as a whole is refused in words, nothing written.
    void refusals_data() {
        // Each row gives the file's bytes, the words added after the path and the error expected,
        // with %1 standing for the path.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QByteArray() << QStringList()
                               << "quorvane import: %1 is empty: there is nothing to import\n";
        // Sixteen bytes given by length, since the literal holds NUL bytes at which a plain C
        // string would end.
        QTest::newRow("another format")
            << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << QStringList()
            << "quorvane import: %1 is of no format Quorvane imports; the formats are toggl, "
               "clockify, harvest, kimai, timewarrior, ical, csv (give --format when it is one of "
               "them)\n";
        // No mapping is saved, init having removed them, so the message says how to save one.
        QTest::newRow("a CSV of no known layout")
            << QByteArray("When,How long\n2026-11-03,1:00\n") << QStringList()
            << "quorvane import: %1 is a CSV file of no layout Quorvane knows: give --map with "
               "the name of a column mapping; no mapping is saved yet: map the file's columns "
               "in File > Import once and save the mapping by name\n";
        // An empty message: only the ending of the reader's own words is checked.
        QTest::newRow("a quote left open")
            << Header + "Ana,a@example.com,Acme,Website,Design,\"Header,Yes,2026-11-03\n"
            << QStringList() << "";
        // --format forces the reader, whose own refusal is passed on.
        QTest::newRow("Toggl's file as Timewarrior's")
            << Toggl << QStringList{"--format", "timewarrior"}
            << "quorvane import: This is not a Timewarrior export: it does not begin with "
               "\u201C[\u201D. Nothing was imported.\n";
    }
    // Whatever the refusal, the status is Failure and the database keeps the counts init left.
    void refusals() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        const QString name = file("refused.txt", bytes);
        const CommandOutput output = run(QStringList{"import", name} + options);
        QCOMPARE(output.status(), CommandOutput::Failure);
        if (message.isEmpty())
            QVERIFY2(output.err().endsWith(QLatin1String(". Nothing was imported.\n")),
                     qPrintable(output.err()));
        else
            QCOMPARE(output.err(), message.arg(name));
        QCOMPARE(written(), QStringLiteral("0/0/1"));
    }
};

QTEST_MAIN(TestImportCommand)
#include "tst_importcommand.moc"
