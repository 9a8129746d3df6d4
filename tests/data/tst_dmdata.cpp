/*
 * Tests the data module TdmData: opening the database in the data folder, reporting one that
 * cannot be opened, and the schema upgrade. It also covers deletes and changes that meet rows held
 * by another connection, moving a project's rows to a new client, refused commits, categories,
 * project totals and closing. The upgrade tests record every statement the module reports through
 * statementRun and compare that log with lists built by the helpers below. Those helpers rebuild
 * each statement and its parameters in the log's format and in the upgrade's order. Other tests
 * take the schema back to an earlier release's file and cut the upgrade after any changing
 * statement. The next run must then finish with the same tables, indexes and rows as a single run
 * does.
 */
#include "base/ProgramDatabase.h"
#include "base/StringTable.h"
#include "base/TProgramOptions.h"
#include "data/BudgetSchema.h"
#include "data/InvoiceSchema.h"
#include "data/LaterSchema.h"
#include "data/PreparedChange.h"
#include "data/SchemaCatalogue.h"
#include "data/SchemaUpgradeLock.h"
#include "data/TDataTransaction.h"
#include "data/TagSchema.h"
#include "data/TdmData.h"
#include "dataset/ConnectionSettings.h"
#include "dataset/DatabaseError.h"
#include "dataset/ERecordConflict.h"
#include "dataset/LockWaitLimit.h"
#include "dataset/TClientDataset.h"
#include "platform/BusyNotice.h"
#include "support/MessageQueue.h"
#include "support/OtherPerson.h"
#include "support/ProgramFixture.h"
#include "support/TestSql.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>

namespace {

// Finds a user table by name once :TABLENAME is bound. The upgrade reports it with that parameter.
const QString TableExists =
    QStringLiteral("SELECT a.RDB$RELATION_NAME FROM RDB$RELATIONS a WHERE (a.RDB$SYSTEM_FLAG = 0) "
                   "AND (RDB$RELATION_NAME = :TABLENAME)");
// Finds one column of one user table. The \r\n line ends are part of the text the log must match.
const QString ColumnExists = QStringLiteral("SELECT a.RDB$RELATION_NAME, b.RDB$FIELD_NAME\r\n"
                                            "FROM   RDB$RELATIONS a\r\n"
                                            "INNER JOIN RDB$RELATION_FIELDS b\r\n"
                                            "ON     a.RDB$RELATION_NAME = b.RDB$RELATION_NAME\r\n"
                                            "WHERE  a.RDB$SYSTEM_FLAG = 0\r\n"
                                            "AND a.RDB$RELATION_NAME = :TABLENAME\r\n"
                                            "AND b.RDB$FIELD_NAME = :FIELDNAME\r\n");

// One table's check as logStatements writes it, with the parameter appended in brackets: '...
// [TABLENAME=EXPENSES]'.
QString tableExists(const QString& table) {
    return TableExists + QStringLiteral(" [TABLENAME=") + table + QLatin1Char(']');
}

// The grant the upgrade issues after making a table, with spacing and line ends as its log shows
// them.
QString grant(const QString& table) {
    return QStringLiteral("GRANT DELETE, INSERT, REFERENCES, SELECT, UPDATE\r\n ON ") + table +
           QStringLiteral(" TO  SYSDBA WITH GRANT OPTION;\r\n");
}

// The logged QVariantMap sorts its keys, so FIELDNAME comes before TABLENAME.
const QString ContactExists =
    ColumnExists + QStringLiteral(" [FIELDNAME=PR_CONTACT TABLENAME=PROJECT]");
// The look a server run makes at the database's owner, and at whether the login is the
// administrator, that owner, or holds the admin role.
const QString RightToUpgrade =
    QStringLiteral("SELECT TRIM(MON$OWNER), IIF(CURRENT_USER IN ('SYSDBA', MON$OWNER) OR "
                   "CURRENT_ROLE = 'RDB$ADMIN', 1, 0) FROM MON$DATABASE");
const QString Catalogue = SchemaCatalogue::Statement();
const QString AddContact = QStringLiteral("ALTER TABLE PROJECT ADD PR_CONTACT VARCHAR(30)");

// The look at the length columns that every upgrade ends with.
QStringList lengthChecks() {
    return {QStringLiteral("SELECT TRIM(r.RDB$FIELD_NAME), f.RDB$FIELD_TYPE FROM "
                           "RDB$RELATION_FIELDS r JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = "
                           "r.RDB$FIELD_SOURCE WHERE r.RDB$RELATION_NAME = 'TIMESHEET' ORDER BY "
                           "r.RDB$FIELD_POSITION")};
}

// FIELDNAME comes before TABLENAME, the order the logged map's keys take.
QString columnCheck(const char* table, const char* column) {
    return ColumnExists + QStringLiteral(" [FIELDNAME=%1 TABLENAME=%2]")
                              .arg(QLatin1String(column), QLatin1String(table));
}

// The index name is written into the text rather than bound, so its logged check has no brackets.
QString indexCheck(const char* index) {
    return QStringLiteral("SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE RDB$INDEX_NAME = '%1'")
        .arg(QLatin1String(index));
}

// The invoice tables with their indexes, and the invoice columns with theirs,
// in the upgrade's order.
const std::pair<const char*, QList<const char*>> InvoiceTables[] = {
    {"INVOICE", {"IX_INVOICE_CL"}},
    {"INVOICELINE", {"IX_INVOICELINE_IN"}},
    {"INVOICEPAYMENT", {"IX_INVOICEPAYMENT_IN"}},
    {"INVOICEENTRY", {"IX_INVOICEENTRY_IN", "IX_INVOICEENTRY_IL"}},
    {"IMPORTBATCH", {}}};
// Each column comes with the index the upgrade makes on it, or nullptr where there is none, in the
// upgrade's order.
const std::tuple<const char*, const char*, const char*> InvoiceColumns[] = {
    {"TIMESHEET", "TS_INVOICE", "IX_TIMESHEET_INVOICE"},
    {"EXPENSES", "EX_INVOICE", "IX_EXPENSES_INVOICE"},
    {"CLIENT", "CL_TAXNUMBER", nullptr},
    {"INVOICE", "IN_SENDER", nullptr},
    {"CLIENT", "CL_CURRENCY", nullptr},
    {"INVOICE", "IN_CURRENCY", nullptr},
    {"INVOICELINE", "IL_FIRSTDATE", nullptr},
    {"INVOICELINE", "IL_LASTDATE", nullptr},
    {"INVOICE", "IN_TIMERECORD", nullptr},
    {"INVOICE", "IN_CREDITOF", "IX_INVOICE_CREDITOF"},
    {"INVOICE", "IN_CREDITED", nullptr},
    {"INVOICELINE", "IL_CREDITOF", "IX_INVOICELINE_CREDITOF"},
    {"TIMESHEET", "TS_IMPORTBATCH", "IX_TIMESHEET_IMPORTBATCH"},
    {"TIMESHEET", "TS_SOURCEID", "IX_TIMESHEET_SOURCEID"}};

// The upgrade's look at each invoice table, with its indexes when the table is
// there; with a table given, they end at it, which the upgrade then makes.
QStringList invoiceTableChecks(const char* upTo = nullptr) {
    QStringList checks;
    for (const auto& [table, indexes] : InvoiceTables) {
        checks << tableExists(QLatin1String(table));
        // A given table ends the list right after its own check, before its indexes. For example,
        // 'INVOICEENTRY' gives INVOICE, IX_INVOICE_CL, INVOICELINE, IX_INVOICELINE_IN,
        // INVOICEPAYMENT, IX_INVOICEPAYMENT_IN, INVOICEENTRY.
        if (upTo && qstrcmp(table, upTo) == 0)
            break;
        for (const char* index : indexes)
            checks << indexCheck(index);
    }
    return checks;
}

// The upgrade's look at each invoice column, with its index when the column is
// there; with a column given, they end at it, which the upgrade then adds.
QStringList invoiceColumnChecks(const char* upTo = nullptr) {
    QStringList checks;
    for (const auto& [table, column, index] : InvoiceColumns) {
        checks << columnCheck(table, column);
        // As with the tables, a given column ends the list right after its own check, without its
        // index.
        if (upTo && qstrcmp(column, upTo) == 0)
            break;
        if (index)
            checks << indexCheck(index);
    }
    return checks;
}

// The upgrade's look at the invoice tables, then at the columns.
QStringList invoiceChecks(const char* upTo = nullptr) {
    return invoiceTableChecks() + invoiceColumnChecks(upTo);
}

// The checks of the invoice columns after the one given, each with its index.
QStringList columnChecksAfter(const char* after) {
    QStringList checks;
    bool past = false;
    for (const auto& [table, column, index] : InvoiceColumns) {
        if (past) {
            checks << columnCheck(table, column);
            if (index)
                checks << indexCheck(index);
        }
        // The flag is set after the comparison, so the given column itself is left out and only
        // later ones are listed.
        past = past || qstrcmp(column, after) == 0;
    }
    return checks;
}

// A file without timesheets or expenses gets the invoice column of a new
// EXPENSES table without a copy kept first; the columns after it are checked.
QStringList expensesInvoiceColumnAdded() {
    // The upgrade first probes TIMESHEET and EXPENSES for a row, then checks tables and columns up
    // to EX_INVOICE, which it adds along with its index.
    return QStringList{QStringLiteral("SELECT FIRST 1 1 FROM TIMESHEET"),
                       QStringLiteral("SELECT FIRST 1 1 FROM EXPENSES")} +
           invoiceChecks("EX_INVOICE") +
           QStringList{
               QStringLiteral("ALTER TABLE EXPENSES ADD EX_INVOICE VARCHAR(40)"),
               QStringLiteral("CREATE INDEX IX_EXPENSES_INVOICE ON EXPENSES (EX_INVOICE)")} +
           columnChecksAfter("EX_INVOICE");
}

// The upgrade's look at the tables of tags, each with its indexes, when they are there.
QStringList tagTableChecks() {
    // Only TAGS has an index check here; the link tables and the two views have none.
    return {tableExists(QStringLiteral("TAGS")),
            indexCheck("IX_TAGS_NAME"),
            tableExists(QStringLiteral("TIMESHEETTAG")),
            tableExists(QStringLiteral("EXPENSETAG")),
            tableExists(QStringLiteral("TIMESHEETTAGNAMES")),
            tableExists(QStringLiteral("EXPENSETAGNAMES"))};
}

// The tables of tags as the upgrade makes them, so many from the one at the place given.
QStringList tagTablesMade(qsizetype from = 0, qsizetype count = -1) {
    // A count of -1 makes mid take every table from 'from' to the end. Each table is checked, made
    // by its statements, then granted.
    QStringList made;
    for (const InvoiceSchema::Table& table : TagSchema::Tables().mid(from, count))
        made << tableExists(table.name) << table.statements << grant(table.name);
    return made;
}

// The upgrade's look at the budget's columns and the table of alerts given, when they are there.
QStringList budgetChecks() {
    return {columnCheck("PROJECT", "PR_BUDGETHOURS"), columnCheck("PROJECT", "PR_BUDGETAMOUNT"),
            columnCheck("PROJECT", "PR_BUDGETMONTHLY"), tableExists(QStringLiteral("BUDGETALERT"))};
}

// The alert table goes first, then the three project columns in one statement.
const QStringList DropBudgets{QStringLiteral("DROP TABLE BUDGETALERT"),
                              QStringLiteral("ALTER TABLE PROJECT DROP PR_BUDGETHOURS, DROP "
                                             "PR_BUDGETAMOUNT, DROP PR_BUDGETMONTHLY")};

// Runs the statements. The engine holds on to a dropped link table's foreign
// keys until the connection opens again, refusing to drop the tables they
// pointed to.
void drop(const QStringList& statements) {
    for (const QString& sql : statements) {
        TestSql::exec(sql);
        // Only DROP TABLE statements whose text ends in TAG or ALERT reopen the connection; views
        // and other tables do not. If the reopen fails, QVERIFY returns from this function and the
        // remaining statements are not run.
        if (sql.startsWith(QLatin1String("DROP TABLE")) &&
            (sql.endsWith(QLatin1String("TAG")) || sql.endsWith(QLatin1String("ALERT")))) {
            QSqlDatabase db = TestSql::db();
            db.close();
            QVERIFY(db.open());
        }
    }
}

// The views read the links, which point to the rows they tag: they go first.
void dropTagTables() {
    drop({QStringLiteral("DROP VIEW EXPENSETAGNAMES"),
          QStringLiteral("DROP VIEW TIMESHEETTAGNAMES"), QStringLiteral("DROP TABLE EXPENSETAG"),
          QStringLiteral("DROP TABLE TIMESHEETTAG"), QStringLiteral("DROP TABLE TAGS")});
}

// Lengths as files of earlier releases keep them: times of day, in their places.
void makeLengthsTimes() {
    // Dropping both columns and adding them again as TIME puts them last. The POSITION clauses
    // move them back to places 9 and 10.
    TestSql::exec(QStringLiteral("ALTER TABLE TIMESHEET DROP TS_DURATION, DROP TS_PAUSE"));
    TestSql::exec(QStringLiteral("ALTER TABLE TIMESHEET ADD TS_DURATION TIME, ADD TS_PAUSE TIME"));
    TestSql::exec(QStringLiteral(
        "ALTER TABLE TIMESHEET ALTER TS_DURATION POSITION 9, ALTER TS_PAUSE POSITION 10"));
}

// Keeps every statement the data module runs, with its parameters.
void logStatements(TdmData& data, QStringList& log) {
    // Parameters are appended in brackets as 'key=value' pairs joined by spaces, in the map's key
    // order. A statement without parameters is logged as it is.
    QObject::connect(
        &data, &TdmData::statementRun, [&log](const QString& sql, const QVariantMap& params) {
            QStringList values;
            for (auto it = params.begin(); it != params.end(); ++it)
                values << it.key() + QLatin1Char('=') + it.value().toString();
            log << (values.isEmpty() ? sql
                                     : sql + QStringLiteral(" [") + values.join(QLatin1Char(' ')) +
                                           QLatin1Char(']'));
        });
}

// A table's columns in order, each with its declared type.
QStringList columnsOf(const QString& table) {
    // Type codes become declared type names. Any code not listed shows as 'type' and its number,
    // and ' NOT NULL' comes from the null flag.
    return TestSql::column(
        QStringLiteral(
            "SELECT TRIM(rf.RDB$FIELD_NAME) || ' ' || "
            "CASE f.RDB$FIELD_TYPE WHEN 37 THEN 'VARCHAR(' || f.RDB$CHARACTER_LENGTH || ')' "
            "WHEN 14 THEN 'CHAR(' || f.RDB$CHARACTER_LENGTH || ')' WHEN 12 THEN 'DATE' "
            "WHEN 13 THEN 'TIME' WHEN 35 THEN 'TIMESTAMP' WHEN 27 THEN 'DOUBLE PRECISION' "
            "WHEN 261 THEN 'BLOB SUB_TYPE ' || f.RDB$FIELD_SUB_TYPE ELSE 'type ' || "
            "f.RDB$FIELD_TYPE "
            "END || IIF(rf.RDB$NULL_FLAG = 1, ' NOT NULL', '') "
            "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = "
            "rf.RDB$FIELD_SOURCE "
            "WHERE rf.RDB$RELATION_NAME = '%1' ORDER BY rf.RDB$FIELD_POSITION")
            .arg(table));
}

// A timesheet of a project and client, started at a moment ("yyyy-MM-dd hh:mm"),
// of so many hours at 10 an hour.
void addTimesheet(const QString& key, const QString& project, const QString& client,
                  const QString& start, int hours) {
    // Only the key has its quotes doubled, so a key such as {O'T} can be stored; the other values
    // go into the text as given. The category is always {CA}, and the length is that many hours
    // after day zero. The amount is hours × 10, so 4 hours is 40.
    TestSql::exec(QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_PR, TS_CL, TS_CA, TS_STARTDATE, "
                                 "TS_DURATION, TS_AMOUNT) VALUES ('%1', '%2', '%3', '{CA}', '%4', "
                                 "DATEADD(%5 HOUR TO CAST('1899-12-30' AS TIMESTAMP)), %6)")
                      .arg(QString(key).replace(QLatin1Char('\''), QLatin1String("''")), project,
                           client, start)
                      .arg(hours)
                      .arg(hours * 10));
}

// Two timesheets of one project, the second held by the other person's open change.
bool holdSecondOfTwoTimesheets(OtherPerson& other) {
    addTimesheet(QStringLiteral("{T1}"), QStringLiteral("{P1}"), QStringLiteral("{C}"),
                 QStringLiteral("2026-12-01 09:00"), 1);
    addTimesheet(QStringLiteral("{T2}"), QStringLiteral("{P1}"), QStringLiteral("{C}"),
                 QStringLiteral("2026-12-01 10:00"), 1);
    // Returns false when the other connection cannot open its transaction.
    if (!other.db().transaction())
        return false;
    // The uncommitted update holds {T2} until the other connection rolls back; {T1} stays free.
    other.exec(QStringLiteral("UPDATE TIMESHEET SET TS_NOTES = 'held' WHERE TS_PK = '{T2}'"));
    return true;
}

void addProject(const QString& key, const QString& parent, const QString& client) {
    // PR_PR holds the parent project. An empty parent goes in as an empty string.
    TestSql::exec(
        QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_PR, PR_CL) VALUES ('%1', '%2', '%3')")
            .arg(key, parent, client));
}

// The tables and columns later releases added, as an earlier release's file
// lacks them, its lengths times of day; with rows in each of its tables.
void makeEarlierReleasesFile() {
    QStringList later;
    // The names of whole tables added by later releases. Columns of these tables need no drop of
    // their own, since the whole table goes.
    for (const InvoiceSchema::Table& table : LaterSchema::FirstTables() + InvoiceSchema::Tables() +
                                                 QList{LaterSchema::RunningTimersTable()})
        later << table.name;
    // The tag tables and BUDGETALERT go first, through drop(), which reopens the connection after
    // them.
    dropTagTables();
    drop({QStringLiteral("DROP TABLE BUDGETALERT")});
    for (const InvoiceSchema::Column& column :
         InvoiceSchema::Columns() + QList{LaterSchema::ContactColumn()} + BudgetSchema::Columns()) {
        if (later.contains(column.table))
            continue;
        // A column's index is dropped before the column. Its name is the last word before ' ON '
        // in the index statement: 'CREATE INDEX IX_EXPENSES_INVOICE ON EXPENSES (EX_INVOICE)'
        // gives IX_EXPENSES_INVOICE.
        if (!column.index.isEmpty())
            TestSql::exec(
                QStringLiteral("DROP INDEX ") +
                column.index.section(QLatin1String(" ON "), 0, 0).section(QLatin1Char(' '), -1));
        TestSql::exec(QStringLiteral("ALTER TABLE %1 DROP %2").arg(column.table, column.name));
    }
    // Then the later tables themselves go.
    for (const QString& table : later)
        TestSql::exec(QStringLiteral("DROP TABLE ") + table);
    makeLengthsTimes();
    // One row in each earlier table; the client's rate has four decimals.
    TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME, CL_DEFAULTRATE) "
                                 "VALUES ('{C}', 'Acme', 87.4567)"));
    TestSql::exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_NOTES) "
                                 "VALUES ('{P}', '{C}', 'Bridge', 'Piers')"));
    TestSql::exec(
        QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME) VALUES ('{CA}', 'Design')"));
    // Lengths and pauses as TIME text: zero, almost a whole day, a fraction of a second with no
    // pause, and both NULL.
    const char* const lengths[][3] = {{"{ZERO}", "'00:00:00'", "'00:00:00'"},
                                      {"{DAY}", "'23:59:59'", "'00:15:00'"},
                                      {"{MS}", "'01:30:59.6000'", "NULL"},
                                      {"{NULL}", "NULL", "NULL"}};
    for (const auto& [key, duration, pause] : lengths)
        TestSql::exec(QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_CL, TS_PR, TS_CA, "
                                     "TS_STARTDATE, TS_DURATION, TS_PAUSE, TS_RATE, TS_AMOUNT, "
                                     "TS_NOTES) VALUES ('%1', '{C}', '{P}', '{CA}', '2026-12-01', "
                                     "%2, %3, 1.13, 0.565, 'Notes of %1')")
                          .arg(QLatin1String(key), QLatin1String(duration), QLatin1String(pause)));
}

// Every table's columns and every index, as the catalogue has them.
// Without the table of the lock an upgrade on a server takes, which a new
// database has not needed yet.
QStringList schemaNow() {
    QStringList schema;
    // Each user table with its columns on one line. The upgrade lock's table is left out here and
    // from the index list.
    for (const QString& table : TestSql::column(QStringLiteral(
             "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 "
             "AND RDB$RELATION_NAME <> 'QUORVANE_UPGRADE' ORDER BY 1")))
        schema << table + QStringLiteral(": ") + columnsOf(table).join(QStringLiteral(", "));
    // Then each user index with its table, plus ' unique' where it is unique. COALESCE treats a
    // missing system flag as a user index.
    return schema + TestSql::column(QStringLiteral(
                        "SELECT TRIM(RDB$INDEX_NAME) || ' ' || TRIM(RDB$RELATION_NAME) || "
                        "IIF(RDB$UNIQUE_FLAG = 1, ' unique', '') FROM RDB$INDICES "
                        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND "
                        "RDB$RELATION_NAME <> 'QUORVANE_UPGRADE' ORDER BY 1"));
}

// Every row of the tables an earlier release has, every column of it.
QList<QVariantList> rowsNow() {
    QList<QVariantList> rows;
    // Each table is read in the order of its first column, so two reads of the same rows compare
    // equal.
    for (const char* table : {"CLIENT", "PROJECT", "CATEGORIES", "TIMESHEET"})
        rows +=
            TestSql::rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(table)));
    return rows;
}

} // namespace

// Runs the data module against a real database. Most tests make their own ProgramFixture, reach
// the module through dmData, and check results with TestSql's direct queries.
class TestDmData : public QObject {
    Q_OBJECT

private slots:
    // Some tests point the global options at a TProgramOptions local to the test. Clearing it
    // afterwards keeps nothing pointing at an object that is gone.
    void cleanup() { options = nullptr; }

    void opensTheDatabaseInTheDataFolder_data() {
        QTest::addColumn<bool>("trailingSeparator");
        QTest::newRow("with /") << true;
        QTest::newRow("without /") << false;
    }

    void opensTheDatabaseInTheDataFolder() {
        if (!TestProgramFolder::serverFolder().isEmpty())
            QSKIP("The data folder names a file; the server's database is named apart.");
        QFETCH(bool, trailingSeparator);
        TestProgramFolder folder;
        TProgramOptions o;
        options = &o;
        // With or without the trailing '/', the module must open the same file path.
        o.DataLocation = folder.path() + QStringLiteral("database");
        if (trailingSeparator)
            o.DataLocation += QLatin1Char('/');
        TdmData data;
        QVERIFY(data.Connection().isOpen());
        QCOMPARE(data.Connection().connectionName(), QStringLiteral("SQLConnection"));
        QCOMPARE(data.Connection().databaseName(), folder.databasePath());
    }

    // The engine's text reaches the caller, nothing is created, and a later
    // attempt starts afresh.
    void aDatabaseThatCannotBeOpenedIsReported_data() {
        QTest::addColumn<QString>("dataFolder");
        QTest::newRow("no database file") << "database/";
        QTest::newRow("no data folder") << "nowhere/";
    }

    void aDatabaseThatCannotBeOpenedIsReported() {
        if (!TestProgramFolder::serverFolder().isEmpty())
            QSKIP("The data folder names a file; the server's database is named apart.");
        QFETCH(QString, dataFolder);
        TestProgramFolder folder(false);
        TProgramOptions o;
        options = &o;
        o.DataLocation = folder.path() + dataFolder;
        // The folder's listing before the attempt, to show the failed open leaves no file or
        // folder behind.
        const QStringList before =
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        try {
            TdmData data;
            QFAIL("opened a missing database");
        } catch (const EDatabaseError& e) {
            // The engine's error names the database file.
            QVERIFY2(e.message().contains(QLatin1String("quorvanedb.fdb")),
                     qPrintable(e.message()));
        }
        QVERIFY(!QFileInfo::exists(o.DataLocation + QStringLiteral("quorvanedb.fdb")));
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        // No connection under the module's name stays registered, so a later attempt starts
        // afresh.
        QVERIFY(!QSqlDatabase::contains(ConnectionSettings::ConnectionName));
    }

    // Two programs on one database: while one brings it up to date the other
    // waits, saying why, and gives up at its limit; once the first is done it
    // finds the tables there.
    void theUpgradeRunsInOneProgramAtATime() {
        ProgramFixture program(false);
        QStringList notices;
        // Records each busy notice and returns a closer that does nothing. The scope guard puts
        // the previous handler back on any exit.
        const BusyNotice::Handler previous =
            BusyNotice::SetHandler([&notices](const QString& text) {
                notices << text;
                return std::function<void()>([] {});
            });
        const auto restoreNotices = qScopeGuard([&previous] { BusyNotice::SetHandler(previous); });
        {
            // The first program's lock, held until the end of this block.
            const SchemaUpgradeLock first(ProgramDatabase());
            QElapsedTimer waited;
            waited.start();
            try {
                // The second program asks with a 1000 ms limit, and throws with a message about
                // the other program.
                const SchemaUpgradeLock second(ProgramDatabase(), 1000);
                QFAIL("two programs upgrade at once");
            } catch (const EDatabaseError& e) {
                QVERIFY2(e.message().contains(QLatin1String("Another Quorvane")),
                         qPrintable(e.message()));
            }
            // The second waits its limit and no longer.
            QVERIFY2(waited.elapsed() >= 1000 && waited.elapsed() < 6000,
                     qPrintable(QString::number(waited.elapsed())));
            // Exactly one notice appears while it waits, saying that it is waiting.
            QCOMPARE(notices.size(), 1);
            QVERIFY(notices.first().contains(QLatin1String("Waiting")));
            // What the first program made meanwhile.
            ::drop({QStringLiteral("DROP VIEW EXPENSETAGNAMES"),
                    QStringLiteral("DROP TABLE EXPENSETAG"),
                    QStringLiteral("DROP TABLE EXPENSES")});
            // A bare EXPENSES table of one column stands for what the first program made while it
            // held the lock.
            TestSql::exec(
                QStringLiteral("CREATE TABLE EXPENSES (EX_PK VARCHAR(40) NOT NULL PRIMARY KEY)"));
        }
        dmData->UpgradeSchema();
        const QStringList expenses = TestSql::column(QStringLiteral(
            "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
            "'EXPENSES'"));
        QVERIFY(expenses.contains(QStringLiteral("EX_PK")));
        QVERIFY(!expenses.contains(QStringLiteral("EX_DATE")));
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS "
                                               "WHERE RDB$RELATION_NAME = 'TODOLIST'"))
                     .toInt(),
                 1);
    }

    void theUpgradeRunsOnlyWhatIsMissing_data() {
        QTest::addColumn<QStringList>("drop");
        QTest::addColumn<QStringList>("statements");
        const QString expenses = QStringLiteral("EXPENSES");
        const QString todo = QStringLiteral("TODOLIST");
        const QString files = QStringLiteral("FILESTORAGE");
        const QString timers = QStringLiteral("TIMERRUN");
        // Several first tables and the contact column are dropped. The catalogue look finds the
        // schema short, and each missing table is made from the string table and granted. The
        // contact column is added and every tag table made; the budgets and lengths are checked,
        // and the catalogue is read again before the invoice part.
        QTest::newRow("earlier release")
            << QStringList{QStringLiteral("DROP VIEW EXPENSETAGNAMES"),
                           QStringLiteral("DROP VIEW TIMESHEETTAGNAMES"),
                           QStringLiteral("DROP TABLE EXPENSETAG"),
                           QStringLiteral("DROP TABLE TIMESHEETTAG"),
                           QStringLiteral("DROP TABLE TAGS"),
                           QStringLiteral("DROP TABLE EXPENSES"),
                           QStringLiteral("DROP TABLE TODOLIST"),
                           QStringLiteral("DROP TABLE FILESTORAGE"),
                           QStringLiteral("ALTER TABLE PROJECT DROP PR_CONTACT")}
            // The check that found the schema short, then the upgrade.
            << QStringList{Catalogue,          tableExists(expenses), LoadStr(48),
                           grant(expenses),    tableExists(todo),     LoadStr(49),
                           grant(todo),        tableExists(files),    LoadStr(50),
                           grant(files),       ContactExists,         AddContact,
                           tableExists(timers)} +
                   tagTablesMade() + budgetChecks() + lengthChecks() + QStringList{Catalogue} +
                   expensesInvoiceColumnAdded();
        // Only the expense table, its tag link and its view are gone. The checks find TAGS, its
        // index and TIMESHEETTAG; they make EXPENSETAG, the third of TagSchema's tables, then find
        // the next view and make the rest from the fifth.
        QTest::newRow("without EXPENSES")
            << QStringList{QStringLiteral("DROP VIEW EXPENSETAGNAMES"),
                           QStringLiteral("DROP TABLE EXPENSETAG"),
                           QStringLiteral("DROP TABLE EXPENSES")}
            << QStringList{Catalogue,       tableExists(expenses), LoadStr(48),
                           grant(expenses), tableExists(todo),     tableExists(files),
                           ContactExists,   tableExists(timers)} +
                   tagTableChecks().mid(0, 3) + tagTablesMade(2, 1) + tagTableChecks().mid(4, 1) +
                   tagTablesMade(4) + budgetChecks() + lengthChecks() + QStringList{Catalogue} +
                   expensesInvoiceColumnAdded();
        // Invoices of the release before: the entries each line billed, the
        // lines' days, time records and credit notes come to them.
        const QStringList upgradeOfFirstTables =
            QStringList{tableExists(expenses), tableExists(todo), tableExists(files), ContactExists,
                        tableExists(timers)} +
            tagTableChecks() + budgetChecks() + lengthChecks() + QStringList{Catalogue};
        // Projects of the release before budgets: the budget's columns and
        // the table of alerts given come to them, and nothing else happens.
        QStringList budgetsMade;
        // Each budget column gets its check followed by the statements that add it. Then the alert
        // table is checked, made and granted.
        for (const InvoiceSchema::Column& column : BudgetSchema::Columns())
            budgetsMade << columnCheck("PROJECT", qPrintable(column.name))
                        << InvoiceSchema::StatementsOf(column);
        budgetsMade << tableExists(QStringLiteral("BUDGETALERT"))
                    << BudgetSchema::AlertsTable().statements
                    << grant(QStringLiteral("BUDGETALERT"));
        // Only the budgets are dropped, so every other check finds its object.
        QTest::newRow("without budgets")
            << DropBudgets
            << QStringList{Catalogue,          tableExists(expenses), tableExists(todo),
                           tableExists(files), ContactExists,         tableExists(timers)} +
                   tagTableChecks() + budgetsMade + lengthChecks() + QStringList{Catalogue};
        // The catalogue look runs the length checks, then the pass over the first tables finds
        // each one before the invoice part starts.
        const QStringList shortOfEntries =
            QStringList{Catalogue} + lengthChecks() + upgradeOfFirstTables;
        // INVOICEENTRY, the two credit indexes and six columns are dropped. After the probes,
        // INVOICEENTRY is made from the fourth of InvoiceSchema's tables and granted, and
        // IMPORTBATCH is found. Each dropped column is then added after its own check, with its
        // index where it has one. Columns after IL_CREDITOF are only checked.
        QTest::newRow("invoices of the release before")
            << QStringList{QStringLiteral("DROP TABLE INVOICEENTRY"),
                           QStringLiteral("DROP INDEX IX_INVOICE_CREDITOF"),
                           QStringLiteral("DROP INDEX IX_INVOICELINE_CREDITOF"),
                           QStringLiteral("ALTER TABLE INVOICELINE DROP IL_FIRSTDATE, DROP "
                                          "IL_LASTDATE, DROP IL_CREDITOF"),
                           QStringLiteral("ALTER TABLE INVOICE DROP IN_TIMERECORD, DROP "
                                          "IN_CREDITOF, DROP IN_CREDITED")}
            << shortOfEntries +
                   QStringList{QStringLiteral("SELECT FIRST 1 1 FROM TIMESHEET"),
                               QStringLiteral("SELECT FIRST 1 1 FROM EXPENSES")} +
                   invoiceTableChecks("INVOICEENTRY") + InvoiceSchema::Tables()[3].statements +
                   QStringList{grant(QStringLiteral("INVOICEENTRY")),
                               tableExists(QStringLiteral("IMPORTBATCH"))} +
                   invoiceColumnChecks("IL_FIRSTDATE") +
                   QStringList{
                       QStringLiteral("ALTER TABLE INVOICELINE ADD IL_FIRSTDATE DATE"),
                       columnCheck("INVOICELINE", "IL_LASTDATE"),
                       QStringLiteral("ALTER TABLE INVOICELINE ADD IL_LASTDATE DATE"),
                       columnCheck("INVOICE", "IN_TIMERECORD"),
                       QStringLiteral("ALTER TABLE INVOICE ADD IN_TIMERECORD SMALLINT"),
                       columnCheck("INVOICE", "IN_CREDITOF"),
                       QStringLiteral("ALTER TABLE INVOICE ADD IN_CREDITOF VARCHAR(40)"),
                       QStringLiteral("CREATE INDEX IX_INVOICE_CREDITOF ON INVOICE (IN_CREDITOF)"),
                       columnCheck("INVOICE", "IN_CREDITED"),
                       QStringLiteral("ALTER TABLE INVOICE ADD IN_CREDITED NUMERIC(18,2)"),
                       columnCheck("INVOICELINE", "IL_CREDITOF"),
                       QStringLiteral("ALTER TABLE INVOICELINE ADD IL_CREDITOF VARCHAR(40)"),
                       QStringLiteral("CREATE INDEX IX_INVOICELINE_CREDITOF ON INVOICELINE "
                                      "(IL_CREDITOF)")} +
                   columnChecksAfter("IL_CREDITOF");
        // Invoices of the release before the imports: the batches, and the
        // timesheet's batch and source with their indexes, come to them.
        const QStringList shortOfImports =
            QStringList{Catalogue} + lengthChecks() + upgradeOfFirstTables;
        // IMPORTBATCH and the timesheet's two import columns are dropped. IMPORTBATCH is made and
        // granted, TS_IMPORTBATCH is added with its index, and TS_SOURCEID is added with a unique
        // one.
        QTest::newRow("without the imports")
            << QStringList{QStringLiteral("DROP TABLE IMPORTBATCH"),
                           QStringLiteral("DROP INDEX IX_TIMESHEET_IMPORTBATCH"),
                           QStringLiteral("DROP INDEX IX_TIMESHEET_SOURCEID"),
                           QStringLiteral("ALTER TABLE TIMESHEET DROP TS_IMPORTBATCH, DROP "
                                          "TS_SOURCEID")}
            << shortOfImports +
                   QStringList{QStringLiteral("SELECT FIRST 1 1 FROM TIMESHEET"),
                               QStringLiteral("SELECT FIRST 1 1 FROM EXPENSES")} +
                   invoiceTableChecks("IMPORTBATCH") +
                   QStringList{QStringLiteral("CREATE TABLE IMPORTBATCH (\n"
                                              "  IB_PK VARCHAR(40) NOT NULL,\n"
                                              "  IB_FILENAME VARCHAR(250),\n"
                                              "  IB_FORMAT VARCHAR(20),\n"
                                              "  IB_CREATEDATE TIMESTAMP,\n"
                                              "  IB_USER VARCHAR(20),\n"
                                              "  IB_ROWS INTEGER,\n"
                                              "  CONSTRAINT PK_IMPORTBATCH PRIMARY KEY (IB_PK))"),
                               grant(QStringLiteral("IMPORTBATCH"))} +
                   invoiceColumnChecks("TS_IMPORTBATCH") +
                   QStringList{
                       QStringLiteral("ALTER TABLE TIMESHEET ADD TS_IMPORTBATCH VARCHAR(40)"),
                       QStringLiteral("CREATE INDEX IX_TIMESHEET_IMPORTBATCH ON TIMESHEET "
                                      "(TS_IMPORTBATCH)"),
                       columnCheck("TIMESHEET", "TS_SOURCEID"),
                       QStringLiteral("ALTER TABLE TIMESHEET ADD TS_SOURCEID VARCHAR(100)"),
                       QStringLiteral(
                           "CREATE UNIQUE INDEX IX_TIMESHEET_SOURCEID ON TIMESHEET (TS_SOURCEID)")};
        // One look at the catalogue, which costs one transaction.
        QTest::newRow("up to date") << QStringList() << QStringList{Catalogue} + lengthChecks();
    }

    void theUpgradeRunsOnlyWhatIsMissing() {
        QFETCH(QStringList, drop);
        QFETCH(QStringList, statements);
        ProgramFixture fixture;
        TestSql::exec(
            QStringLiteral("INSERT INTO TODOLIST (TO_PK, TO_TASKNAME) VALUES ('{1}', 'kept')"));
        ::drop(drop);
        QStringList log;
        logStatements(*dmData, log);
        dmData->UpgradeSchema();
        // On a server the upgrade first makes sure the login may change tables:
        // once the look for what is missing has found it, before the upgrade
        // starts from the first table.
        if (!drop.isEmpty() && ProgramDatabase().onServer())
            statements.insert(statements.indexOf(tableExists(QStringLiteral("EXPENSES"))),
                              RightToUpgrade);
        // The log must equal the expected list statement for statement, parameters included.
        QCOMPARE(log, statements);
        QCOMPARE(TestSql::column(QStringLiteral("SELECT TO_TASKNAME FROM TODOLIST")),
                 drop.contains(QStringLiteral("DROP TABLE TODOLIST"))
                     ? QStringList()
                     : QStringList{QStringLiteral("kept")});
    }

    void theUpgradeMakesTheTablesAsGiven() {
        ProgramFixture fixture; // made by the statements the upgrade runs
        // EXPENSES ends with EX_INVOICE, the column the invoice part adds.
        QCOMPARE(columnsOf(QStringLiteral("EXPENSES")), (QStringList{"EX_PK VARCHAR(40) NOT NULL",
                                                                     "EX_DATE DATE",
                                                                     "EX_ITEM VARCHAR(50)",
                                                                     "EX_AMOUNT DOUBLE PRECISION",
                                                                     "EX_CATEGORY VARCHAR(20)",
                                                                     "EX_TYPE VARCHAR(20)",
                                                                     "EX_PAYTYPE VARCHAR(20)",
                                                                     "EX_PAYNUMBER VARCHAR(20)",
                                                                     "EX_BILLABLE CHAR(1)",
                                                                     "EX_PAYTO VARCHAR(50)",
                                                                     "EX_NOTES BLOB SUB_TYPE 1",
                                                                     "EX_PR VARCHAR(40)",
                                                                     "EX_CL VARCHAR(40)",
                                                                     "EX_USER VARCHAR(20)",
                                                                     "EX_RECEIPTNUMBER VARCHAR(50)",
                                                                     "EX_TAXPAID DOUBLE PRECISION",
                                                                     "EX_TAXTYPE VARCHAR(20)",
                                                                     "EX_CREATEDATE TIMESTAMP",
                                                                     "EX_UPDATEDATE TIMESTAMP",
                                                                     "EX_PAYDATE DATE",
                                                                     "EX_INVOICE VARCHAR(40)"}));
        QCOMPARE(columnsOf(QStringLiteral("TODOLIST")),
                 (QStringList{"TO_PK VARCHAR(40) NOT NULL", "TO_TASKNAME VARCHAR(50)",
                              "TO_DUEDATE DATE", "TO_DUETIME TIME", "TO_PRIORITY VARCHAR(20)",
                              "TO_RECURRENCE VARCHAR(20)", "TO_DESCRIPTION BLOB SUB_TYPE 1",
                              "TO_STATUS VARCHAR(20)", "TO_CATEGORY VARCHAR(20)",
                              "TO_COMPLETED CHAR(1)", "TO_CREATEDATE TIMESTAMP",
                              "TO_UPDATEDATE TIMESTAMP", "TO_USER VARCHAR(20)"}));
        QCOMPARE(
            columnsOf(QStringLiteral("FILESTORAGE")),
            (QStringList{"FS_PK VARCHAR(40) NOT NULL", "FS_CL VARCHAR(40)", "FS_PR VARCHAR(40)",
                         "FS_TITLE VARCHAR(50)", "FS_CATEGORY VARCHAR(50)",
                         "FS_DESCRIPTION BLOB SUB_TYPE 1", "FS_FILENAME BLOB SUB_TYPE 0",
                         "FS_FILE BLOB SUB_TYPE 0", "FS_CREATEDATE TIMESTAMP",
                         "FS_UPDATEDATE TIMESTAMP", "FS_USER VARCHAR(10)"}));
        // In PROJECT only the added columns are looked for, not the whole list.
        const QStringList project = columnsOf(QStringLiteral("PROJECT"));
        for (const char* column : {"PR_CONTACT VARCHAR(30)", "PR_BUDGETHOURS DOUBLE PRECISION",
                                   "PR_BUDGETAMOUNT DOUBLE PRECISION", "PR_BUDGETMONTHLY CHAR(1)"})
            QVERIFY2(project.contains(QLatin1String(column)), column);
        // BA_THRESHOLD's type code is not one columnsOf names, so it shows by number.
        QCOMPARE(columnsOf(QStringLiteral("BUDGETALERT")),
                 (QStringList{"BA_PR VARCHAR(40) NOT NULL", "BA_PERIOD VARCHAR(7) NOT NULL",
                              "BA_THRESHOLD type 7 NOT NULL", "BA_CREATEDATE TIMESTAMP"}));
        // Each of the three tables has its primary key on its first column, named PK_ followed by
        // the table's name.
        QCOMPARE(
            TestSql::column(QStringLiteral(
                "SELECT TRIM(c.RDB$CONSTRAINT_NAME) || ' ' || TRIM(c.RDB$RELATION_NAME) || '.' || "
                "TRIM(s.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS c "
                "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                "WHERE c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND c.RDB$RELATION_NAME IN "
                "('EXPENSES', 'TODOLIST', 'FILESTORAGE') ORDER BY 1")),
            (QStringList{"PK_EXPENSES EXPENSES.EX_PK", "PK_FILESTORAGE FILESTORAGE.FS_PK",
                         "PK_TODOLIST TODOLIST.TO_PK"}));
        QCOMPARE(columnsOf(QStringLiteral("TAGS")),
                 (QStringList{"TG_PK VARCHAR(40) NOT NULL", "TG_NAME VARCHAR(50) NOT NULL",
                              "TG_CREATEDATE TIMESTAMP"}));
        QCOMPARE(columnsOf(QStringLiteral("TIMESHEETTAG")),
                 (QStringList{"TT_TS VARCHAR(40) NOT NULL", "TT_TG VARCHAR(40) NOT NULL"}));
        QCOMPARE(columnsOf(QStringLiteral("EXPENSETAG")),
                 (QStringList{"ET_EX VARCHAR(40) NOT NULL", "ET_TG VARCHAR(40) NOT NULL"}));
        // A link goes with the row it tags and with its tag.
        QCOMPARE(TestSql::column(QStringLiteral(
                     "SELECT TRIM(c.RDB$RELATION_NAME) || '.' || TRIM(s.RDB$FIELD_NAME) || ' ' || "
                     "TRIM(r.RDB$DELETE_RULE) FROM RDB$RELATION_CONSTRAINTS c "
                     "JOIN RDB$REF_CONSTRAINTS r ON r.RDB$CONSTRAINT_NAME = c.RDB$CONSTRAINT_NAME "
                     "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                     "WHERE c.RDB$RELATION_NAME IN ('TIMESHEETTAG', 'EXPENSETAG') ORDER BY 1")),
                 (QStringList{"EXPENSETAG.ET_EX CASCADE", "EXPENSETAG.ET_TG CASCADE",
                              "TIMESHEETTAG.TT_TG CASCADE", "TIMESHEETTAG.TT_TS CASCADE"}));
    }

    // Each row: a length as the earlier file keeps it, and as its time of day in ms.
    // The conversion may have been cut short before, at either of its steps.
    void anEarlierFilesLengthsBecomeTimestampsKeepingEveryValue_data() {
        QTest::addColumn<QStringList>("cutShort");
        QTest::newRow("from the start") << QStringList();
        // The copy column has been made and filled, and the old one is still there.
        QTest::newRow("cut after the copy")
            << QStringList{QStringLiteral("ALTER TABLE TIMESHEET ADD TS_DURATION_NEW TIMESTAMP"),
                           QStringLiteral("UPDATE TIMESHEET SET TS_DURATION_NEW = "
                                          "DATE '1899-12-30' + TS_DURATION")};
        // The old column has been dropped too, so only the copy is left.
        QTest::newRow("cut after the drop")
            << QStringList{QStringLiteral("ALTER TABLE TIMESHEET ADD TS_DURATION_NEW TIMESTAMP"),
                           QStringLiteral("UPDATE TIMESHEET SET TS_DURATION_NEW = "
                                          "DATE '1899-12-30' + TS_DURATION"),
                           QStringLiteral("ALTER TABLE TIMESHEET DROP TS_DURATION")};
    }

    void anEarlierFilesLengthsBecomeTimestampsKeepingEveryValue() {
        QFETCH(QStringList, cutShort);
        ProgramFixture fixture;
        // The columns as a new file has them, read before the lengths become times. After the
        // upgrade they must match again, in order and type.
        const QStringList newColumns = columnsOf(QStringLiteral("TIMESHEET"));
        makeLengthsTimes();
        // Besides the earlier-file cases, these rows add 59 seconds without a pause and a pause of
        // 23 hours.
        const QList<std::tuple<const char*, const char*, const char*>> rows = {
            {"{ZERO}", "'00:00:00'", "'00:00:00'"},
            {"{59S}", "'00:00:59'", "NULL"},
            {"{DAY}", "'23:59:59'", "'00:15:00'"},
            {"{MS}", "'01:30:59.6000'", "'23:00:00'"},
            {"{NULL}", "NULL", "NULL"}};
        // Only key, project, start and the two lengths are set.
        for (const auto& [key, duration, pause] : rows)
            TestSql::exec(
                QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_PR, TS_STARTDATE, "
                               "TS_DURATION, TS_PAUSE) VALUES ('%1', '{P}', "
                               "'2026-12-01', %2, %3)")
                    .arg(QLatin1String(key), QLatin1String(duration), QLatin1String(pause)));
        const QString lengths = QStringLiteral(
            "SELECT TS_PK || ' ' || COALESCE(CAST(TS_DURATION AS VARCHAR(24)), '-') || ' ' || "
            "COALESCE(CAST(TS_PAUSE AS VARCHAR(24)), '-') FROM TIMESHEET ORDER BY TS_PK");
        // Each length read as text before any conversion step.
        const QStringList before = TestSql::column(lengths);
        // Runs the first conversion steps by hand, as an earlier start that stopped would have
        // left them.
        for (const QString& sql : cutShort)
            TestSql::exec(sql);

        dmData->UpgradeSchema();

        QCOMPARE(columnsOf(QStringLiteral("TIMESHEET")), newColumns);
        // Each time text gains day zero before its hours, so ' 23:59:59' becomes ' 1899-12-30
        // 23:59:59'; the '-' of a NULL stays as it is.
        QStringList expected;
        for (QString row : before) // the same lengths after day 0
            expected << row.replace(QRegularExpression(QStringLiteral(" (\\d\\d:)")),
                                    QStringLiteral(" 1899-12-30 \\1"));
        QCOMPARE(TestSql::column(lengths), expected);
        // The conversion keeps exactly one backup copy of the file.
        QCOMPARE(QDir(options->BackupLocation).entryList({QStringLiteral("*.fbk")}).size(), 1);
        // Project totals read the converted file as the engine sums it.
        const Duration sum = Duration::fromDays(
            TestSql::value(QStringLiteral("SELECT SUM(TS_DURATION - TIMESTAMP '1899-12-30 "
                                          "00:00') FROM TIMESHEET"))
                .toDouble());
        // The durations add up to 0 + 59 s + 86399 s + 5459.6 s; pauses are not part of this sum.
        QCOMPARE(sum, Duration::fromMSecs((59 + 86399) * 1000LL + 5459600));
        // Both total calls must agree with the engine's own sum.
        QCOMPARE(dmData->GetAllProjectTotals().value(QStringLiteral("{P}")).Worked, sum);
        QCOMPARE(dmData->GetProjectTotals(QStringLiteral("YTD"), QStringLiteral("{P}"), 0).Worked,
                 sum);
        // A second start finds nothing left to do and keeps no second copy.
        dmData->UpgradeSchema();
        QCOMPARE(QDir(options->BackupLocation).entryList({QStringLiteral("*.fbk")}).size(), 1);
    }

    // An upgrade cut short after any of its statements (after a column's
    // drop and before the rename of its copy, after a table and before its
    // index) is finished by the next start: every table and index as a new
    // file has them, every row with every value as an upgrade in one go
    // leaves it. The cuts follow the statements the upgrade runs.
    void anUpgradeCutAfterAnyStatementIsFinishedByTheNext() {
        // Only statements that change the file are counted and cut; SELECT checks pass through.
        const auto changes = [](const QString& sql) {
            return !sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
        };
        QStringList statements;
        QStringList schema;
        QList<QVariantList> rows;
        {
            // The reference run records the schema of a new file, then upgrades an earlier file in
            // one go, keeping its changing statements and rows.
            ProgramFixture fixture(false);
            schema = schemaNow();
            makeEarlierReleasesFile();
            const QList<QVariantList> before = rowsNow();
            QObject::connect(dmData, &TdmData::statementRun,
                             [&](const QString& sql, const QVariantMap&) {
                                 if (changes(sql))
                                     statements << sql;
                             });
            dmData->UpgradeSchema();
            // One upgrade must bring the earlier file to exactly the new file's schema, with as
            // many rows as before.
            QCOMPARE(schemaNow(), schema);
            rows = rowsNow();
            QCOMPARE(rows.size(), before.size());
        }
        // The run must have made enough changes for the cuts to cover its steps.
        QVERIFY2(statements.size() > 20, qPrintable(statements.join(QLatin1Char('\n'))));
        // Each cut from 1 to the last changing statement starts with a new fixture and a new
        // earlier file.
        for (qsizetype cut = 1; cut < statements.size(); ++cut) {
            ProgramFixture fixture(false);
            makeEarlierReleasesFile();
            qsizetype left = cut;
            // 'left' counts down on each changing statement. The handler throws when
            // statements[cut] is reported, after the cut statements before it have gone through.
            const QMetaObject::Connection cutter = QObject::connect(
                dmData, &TdmData::statementRun, [&](const QString& sql, const QVariantMap&) {
                    if (changes(sql) && left-- == 0)
                        throw EDatabaseError(QStringLiteral("cut"));
                });
            try {
                dmData->UpgradeSchema();
                QFAIL("the upgrade was not cut");
            } catch (const EDatabaseError& e) {
                QCOMPARE(e.message(), QStringLiteral("cut"));
            }
            // The second start runs without the cutter and has to finish the job.
            QObject::disconnect(cutter);
            dmData->UpgradeSchema();
            // Labels a failure with the statement at which the cut came.
            const QByteArray after = "cut before " + statements[cut].toUtf8();
            const QStringList schemaAfter = schemaNow();
            // Printed before the comparison, since a failed comparison ends the test.
            if (schemaAfter != schema)
                qWarning("%s", after.constData());
            QCOMPARE(schemaAfter, schema);
            QVERIFY2(rowsNow() == rows, after.constData());
        }
    }

    // Views of tags made before they gained the tags' keys are made again
    // with them; a file that has them is complete.
    void tagViewsWithoutTheKeysAreMadeAgain() {
        ProgramFixture fixture(false);
        ::drop({QStringLiteral("DROP VIEW EXPENSETAGNAMES"),
                QStringLiteral("DROP VIEW TIMESHEETTAGNAMES")});
        // Views in their shape from before the key columns: names only.
        TestSql::exec(QStringLiteral("CREATE VIEW TIMESHEETTAGNAMES (TN_TS, TN_TAGS) AS SELECT "
                                     "TT_TS, CAST('' AS VARCHAR(10)) FROM TIMESHEETTAG"));
        TestSql::exec(QStringLiteral("CREATE VIEW EXPENSETAGNAMES (EN_EX, EN_TAGS) AS SELECT "
                                     "ET_EX, CAST('' AS VARCHAR(10)) FROM EXPENSETAG"));
        const QString keys = QStringLiteral(
            "SELECT TRIM(RDB$RELATION_NAME) || '.' || TRIM(RDB$FIELD_NAME) FROM "
            "RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME IN ('TN_TAGKEYS', 'EN_TAGKEYS') ORDER BY 1");
        // Neither view has a TAGKEYS column yet.
        QCOMPARE(TestSql::column(keys), QStringList());
        dmData->UpgradeSchema();
        QCOMPARE(TestSql::column(keys),
                 (QStringList{"EXPENSETAGNAMES.EN_TAGKEYS", "TIMESHEETTAGNAMES.TN_TAGKEYS"}));
        QStringList log;
        logStatements(*dmData, log);
        dmData->UpgradeSchema();
        // Only the checks: no view is made again.
        QCOMPARE(log.value(0), Catalogue);
        // After the catalogue look nothing touches a view.
        QCOMPARE(log.filter(QStringLiteral("VIEW")), QStringList());
    }

    void aFailingUpgradeStatementEndsTheUpgrade() {
        ProgramFixture fixture(false);
        // The constraint name is taken, so creating EXPENSES fails.
        ::drop({QStringLiteral("DROP VIEW EXPENSETAGNAMES"),
                QStringLiteral("DROP TABLE EXPENSETAG"), QStringLiteral("DROP TABLE EXPENSES")});
        // A table that holds the constraint name PK_EXPENSES, which making EXPENSES needs.
        TestSql::exec(QStringLiteral("CREATE TABLE BLOCKER (B_PK VARCHAR(40) NOT NULL, "
                                     "CONSTRAINT PK_EXPENSES PRIMARY KEY (B_PK))"));
        QStringList log;
        logStatements(*dmData, log);
        try {
            dmData->UpgradeSchema();
            QFAIL("the upgrade went through");
        } catch (const EDatabaseError& e) {
            QVERIFY2(e.message().contains(QLatin1String("PK_EXPENSES")), qPrintable(e.message()));
        }
        // The check that found it short, on a server the login's rights, the
        // table's check again, its making.
        QCOMPARE(log.size(), ProgramDatabase().onServer() ? 4 : 3);
        // The last statement logged is the one that makes EXPENSES, which failed.
        QCOMPARE(log.last(), LoadStr(48));
        // EXPENSES is still missing after the failure.
        QCOMPARE(TestSql::column(QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE "
                                                "RDB$RELATION_NAME = 'EXPENSES'")),
                 QStringList());
    }

    // A fresh read each time, so a category added since the last read shows up.
    void theCategoriesAreAllOfThemInNameOrder() {
        ProgramFixture fixture;
        TestSql::exec(QStringLiteral(
            "INSERT INTO CATEGORIES (CA_PK, CA_NAME, CA_ACTIVE) VALUES ('{1}', 'Meetings', 'Y')"));
        TestSql::exec(QStringLiteral(
            "INSERT INTO CATEGORIES (CA_PK, CA_NAME, CA_ACTIVE) VALUES ('{2}', 'Design', 'N')"));
        // The second refresh has to read the row added after the first one.
        dmData->RefreshCategories();
        TestSql::exec(QStringLiteral(
            "INSERT INTO CATEGORIES (CA_PK, CA_NAME, CA_ACTIVE) VALUES ('{3}', 'Coding', 'Y')"));
        dmData->RefreshCategories();
        TClientDataset* categories = dmData->CategoriesDataset;
        QStringList names;
        for (categories->first(); !categories->eof(); categories->next())
            names << categories->asString(QStringLiteral("CA_NAME")) + QLatin1Char(' ') +
                         categories->asString(QStringLiteral("CA_ACTIVE"));
        // Sorted by name, with inactive categories included.
        QCOMPARE(names, (QStringList{"Coding Y", "Design N", "Meetings Y"}));
    }

    void deleteByKeyDeletesTheRowsHoldingTheKey_data() {
        QTest::addColumn<QString>("keyColumn");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("by key") << "TS_PK"
                                << "{T1}" << QStringList{"{T2}", "{T3}"};
        // A key holding a quote deletes just its own row; the three others stay.
        QTest::newRow("quote in key") << "TS_PK"
                                      << "{O'T}" << QStringList{"{T1}", "{T2}", "{T3}"};
        // By TS_PR, every row of {P1} goes, leaving only {P2}'s.
        QTest::newRow("by reference") << "TS_PR"
                                      << "{P1}" << QStringList{"{T3}"};
        // When no row matches, nothing is deleted and no error is raised.
        QTest::newRow("no match") << "TS_PK"
                                  << "{none}" << QStringList{"{T1}", "{T2}", "{T3}"};
    }

    void deleteByKeyDeletesTheRowsHoldingTheKey() {
        QFETCH(QString, keyColumn);
        QFETCH(QString, key);
        QFETCH(QStringList, left);
        ProgramFixture fixture;
        addTimesheet(QStringLiteral("{T1}"), QStringLiteral("{P1}"), QStringLiteral("{C}"),
                     QStringLiteral("2026-12-01 09:00"), 1);
        addTimesheet(QStringLiteral("{T2}"), QStringLiteral("{P1}"), QStringLiteral("{C}"),
                     QStringLiteral("2026-12-01 10:00"), 1);
        addTimesheet(QStringLiteral("{T3}"), QStringLiteral("{P2}"), QStringLiteral("{C}"),
                     QStringLiteral("2026-12-01 11:00"), 1);
        if (key.contains(QLatin1Char('\''))) // a row whose key holds a quote is the one to go
            addTimesheet(key, QStringLiteral("{P3}"), QStringLiteral("{C}"),
                         QStringLiteral("2026-12-01 12:00"), 1);
        dmData->DeleteByKey(QStringLiteral("TIMESHEET"), keyColumn, key);
        QCOMPARE(TestSql::column(QStringLiteral("SELECT TS_PK FROM TIMESHEET ORDER BY TS_PK")),
                 left);
    }

    // A row another person holds in an open transaction stops a change of many
    // rows after a short wait, with nothing changed, instead of hanging.
    void heldRowEndsAChangeOfManyRows() {
        ProgramFixture fixture;
        OtherPerson other(TestSql::db());
        QVERIFY(holdSecondOfTwoTimesheets(other));
        const std::chrono::milliseconds usual = LockWaitLimit::limit();
        // Lock waits are limited to 300 ms for this test.
        LockWaitLimit::setLimit(std::chrono::milliseconds(300));
        // The wait ends by its own limit, long before the test's watchdog would.
        QElapsedTimer waited;
        waited.start();
        // Deleting both {P1} rows meets the held {T2}, and the delete fails with a record
        // conflict.
        QVERIFY_THROWS_EXCEPTION(ERecordConflict, dmData->DeleteByKey(QStringLiteral("TIMESHEET"),
                                                                      QStringLiteral("TS_PR"),
                                                                      QStringLiteral("{P1}")));
        LockWaitLimit::setLimit(usual);
        QVERIFY2(waited.elapsed() >= 300 && waited.elapsed() < 5000,
                 qPrintable(QString::number(waited.elapsed())));
        QVERIFY(other.db().rollback());
        // Both rows remain, {T1} as well although it was free, so nothing of the delete was kept.
        QCOMPARE(TestSql::column(QStringLiteral("SELECT TS_PK FROM TIMESHEET ORDER BY TS_PK")),
                 (QStringList{QStringLiteral("{T1}"), QStringLiteral("{T2}")}));
        // Once the other connection has rolled back, the same delete goes through.
        dmData->DeleteByKey(QStringLiteral("TIMESHEET"), QStringLiteral("TS_PR"),
                            QStringLiteral("{P1}"));
        QVERIFY(TestSql::column(QStringLiteral("SELECT TS_PK FROM TIMESHEET")).isEmpty());
    }

    // A change prepared once for many rows waits for a row another person
    // holds only as long as any change does, and goes on once it is free.
    void heldRowEndsAPreparedChange() {
        ProgramFixture fixture;
        OtherPerson other(TestSql::db());
        QVERIFY(holdSecondOfTwoTimesheets(other));
        // Puts the usual limit back on any exit from the test.
        const auto keepLimit =
            qScopeGuard([usual = LockWaitLimit::limit()] { LockWaitLimit::setLimit(usual); });
        LockWaitLimit::setLimit(std::chrono::milliseconds(300));
        // One statement prepared once and run for each row with new values.
        PreparedChange change(QStringLiteral("UPDATE TIMESHEET SET TS_NOTES = ? WHERE TS_PK = ?"));
        // {T1} is free, so the change goes through at once.
        change.run({QStringLiteral("mine"), QStringLiteral("{T1}")});
        QElapsedTimer waited;
        waited.start();
        QVERIFY_THROWS_EXCEPTION(ERecordConflict,
                                 change.run({QStringLiteral("mine"), QStringLiteral("{T2}")}));
        QVERIFY2(waited.elapsed() >= 300 && waited.elapsed() < 5000,
                 qPrintable(QString::number(waited.elapsed())));
        QVERIFY(other.db().rollback());
        // The same prepared change still works after the conflict.
        change.run({QStringLiteral("mine"), QStringLiteral("{T2}")});
        QCOMPARE(TestSql::column(QStringLiteral("SELECT TS_NOTES FROM TIMESHEET ORDER BY TS_PK")),
                 (QStringList{QStringLiteral("mine"), QStringLiteral("mine")}));
    }

    void aProjectsNewClientReachesItsSubProjectsAndTheirTimesheets() {
        ProgramFixture fixture;
        // {SUB} is a sub-project of {P}; {OTHER} is a separate project of the same client.
        addProject(QStringLiteral("{P}"), QString(), QStringLiteral("{OLD}"));
        addProject(QStringLiteral("{SUB}"), QStringLiteral("{P}"), QStringLiteral("{OLD}"));
        addProject(QStringLiteral("{OTHER}"), QString(), QStringLiteral("{OLD}"));
        addTimesheet(QStringLiteral("{T-P}"), QStringLiteral("{P}"), QStringLiteral("{OLD}"),
                     QStringLiteral("2026-12-01 09:00"), 1);
        addTimesheet(QStringLiteral("{T-SUB}"), QStringLiteral("{SUB}"), QStringLiteral("{OLD}"),
                     QStringLiteral("2026-12-01 09:00"), 1);
        addTimesheet(QStringLiteral("{T-OTHER}"), QStringLiteral("{OTHER}"),
                     QStringLiteral("{OLD}"), QStringLiteral("2026-12-01 09:00"), 1);
        // Between them, the two calls move {SUB} and the timesheets of {P} and {SUB} to {NEW}.
        // {OTHER} and its timesheet keep {OLD}.
        dmData->ReassignSubProjects(QStringLiteral("{P}"), QStringLiteral("{NEW}"));
        dmData->ReassignProjectTimesheets(QStringLiteral("{P}"), QStringLiteral("{NEW}"));
        // The project's own row is the dialog's to write. The rows moved are
        // stamped anew, so that whoever has one of them open is told at Save.
        QCOMPARE(TestSql::column(QStringLiteral(
                     "SELECT PR_PK || ' ' || PR_CL || IIF(PR_UPDATEDATE IS NULL, '', ' stamped') "
                     "FROM PROJECT ORDER BY 1")),
                 (QStringList{"{OTHER} {OLD}", "{P} {OLD}", "{SUB} {NEW} stamped"}));
        QCOMPARE(TestSql::column(QStringLiteral(
                     "SELECT TS_PK || ' ' || TS_CL || IIF(TS_UPDATEDATE IS NULL, '', ' stamped') "
                     "FROM TIMESHEET ORDER BY 1")),
                 (QStringList{"{T-OTHER} {OLD}", "{T-P} {NEW} stamped", "{T-SUB} {NEW} stamped"}));
    }

    // A commit the database refuses leaves nothing behind: the transaction is
    // rolled back, its row free for the next one, which commits.
    void aRefusedCommitIsRolledBack() {
        ProgramFixture fixture;
        addProject(QStringLiteral("{P}"), QString(), QStringLiteral("{OLD}"));
        // The commit trigger raises E_REFUSED whenever any project has the client {REFUSED}, so a
        // move to it is refused at commit.
        TestSql::exec(QStringLiteral("CREATE EXCEPTION E_REFUSED 'commit refused'"));
        TestSql::exec(QStringLiteral("CREATE TRIGGER T_REFUSE ON TRANSACTION COMMIT AS BEGIN "
                                     "IF (EXISTS (SELECT * FROM PROJECT WHERE PR_CL = "
                                     "'{REFUSED}')) THEN EXCEPTION E_REFUSED; END"));
        // Moves every project to the given client in one TDataTransaction on the module's
        // connection, then commits.
        const auto moveTo = [](const QString& client) {
            TDataTransaction transaction(dmData->Connection());
            TestSql::exec(QStringLiteral("UPDATE PROJECT SET PR_CL = ?"), {client});
            transaction.Commit();
        };
        try {
            moveTo(QStringLiteral("{REFUSED}"));
            QFAIL("the commit was not refused");
        } catch (const EDatabaseError& e) {
            QVERIFY2(e.message().contains(QLatin1String("commit refused")),
                     qPrintable(e.message()));
        }
        // Still {OLD}, so the refused transaction was rolled back.
        QCOMPARE(TestSql::column(QStringLiteral("SELECT PR_CL FROM PROJECT")),
                 QStringList{"{OLD}"});
        // Two moves in a row both commit, so the refused one left no transaction or held row
        // behind.
        moveTo(QStringLiteral("{NEW}"));
        moveTo(QStringLiteral("{NEWER}"));
        QCOMPARE(TestSql::column(QStringLiteral("SELECT PR_CL FROM PROJECT")),
                 QStringList{"{NEWER}"});
    }

    void aCategoryIsInUseWhileATimesheetHasIt() {
        ProgramFixture fixture;
        // No timesheet exists yet, so the category is not in use.
        QVERIFY(!dmData->CategoryInUse(QStringLiteral("{CA}")));
        // addTimesheet always gives the category {CA}.
        addTimesheet(QStringLiteral("{T1}"), QStringLiteral("{P}"), QStringLiteral("{C}"),
                     QStringLiteral("2026-12-01 09:00"), 1);
        QVERIFY(dmData->CategoryInUse(QStringLiteral("{CA}")));
        QVERIFY(!dmData->CategoryInUse(QStringLiteral("{OTHER}")));
    }

    // Wednesday 9 December 2026, 10:00; the week starts on Monday the 7th even
    // where the locale starts it on Sunday.
    void projectTotalsCountFromTheStartOfThePeriod_data() {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("project");
        QTest::addColumn<int>("hours");
        // The hours are powers of two, so each total tells which rows counted: 6 is Monday at
        // 00:00 plus Wednesday. The Sunday row at 23:59 falls in the week before.
        QTest::newRow("WTD") << "WTD"
                             << "{P}" << 2 + 4;
        // 7 adds the Sunday row; the row from the month before stays out.
        QTest::newRow("MTD") << "MTD"
                             << "{P}" << 1 + 2 + 4;
        QTest::newRow("YTD") << "YTD"
                             << "{P}" << 1 + 2 + 4 + 8 + 16;
        // A code not listed gives Wednesday's 4 alone.
        QTest::newRow("other code") << "DAY"
                                    << "{P}" << 4;
        // A project without timesheets gives 0.
        QTest::newRow("no timesheets") << "YTD"
                                       << "{EMPTY}" << 0;
    }

    void projectTotalsCountFromTheStartOfThePeriod() {
        QFETCH(QString, period);
        QFETCH(QString, project);
        QFETCH(int, hours);
        ProgramFixture fixture;
        // This locale starts weeks on Sunday, and WTD must still start on Monday.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString p = QStringLiteral("{P}");
        const QString c = QStringLiteral("{C}");
        addTimesheet(QStringLiteral("{SUN}"), p, c, QStringLiteral("2026-12-06 23:59"), 1);
        addTimesheet(QStringLiteral("{MON}"), p, c, QStringLiteral("2026-12-07 00:00"), 2);
        addTimesheet(QStringLiteral("{WED}"), p, c, QStringLiteral("2026-12-09 15:00"), 4);
        addTimesheet(QStringLiteral("{NOV}"), p, c, QStringLiteral("2026-11-30 09:00"), 8);
        addTimesheet(QStringLiteral("{2025}"), p, c, QStringLiteral("2025-06-01 09:00"), 16);
        // The row of another project, {Q}, with its 32 hours, never counts in {P}'s totals.
        addTimesheet(QStringLiteral("{ELSE}"), QStringLiteral("{Q}"), c,
                     QStringLiteral("2026-12-08 09:00"), 32);
        const TProjectTotals totals =
            dmData->GetProjectTotals(period, project, DateTime::encode(2026, 12, 9, 10, 0));
        // The default locale goes back to C before the checks, so a failing check cannot leave it
        // changed for later tests.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(totals.Worked, Duration::fromSeconds(hours * 3600));
        // The amount is hours × 10, as addTimesheet stores it.
        QCOMPARE(totals.Amount, hours * 10.0);
    }

    void closingTheDataShowsTheNoticeAndClosesTheConnection() {
        ProgramFixture fixture;
        // Opens the categories dataset, so closing has one to close.
        dmData->RefreshCategories();
        // Collects the messages shown from here on.
        MessageQueue messages;
        dmData->CloseDataFiles();
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown()[0].kind, MessageKind::Information);
        QCOMPARE(messages.shown()[0].text, QStringLiteral("Quorvane is closing its data files."));
        // The notice is informational and has no buttons; after it the dataset and the connection
        // are closed.
        QCOMPARE(messages.shown()[0].buttons, MessageButtons(NoButton));
        QVERIFY(!dmData->CategoriesDataset->active());
        QVERIFY(!dmData->Connection().isOpen());
    }
};

QTEST_GUILESS_MAIN(TestDmData)
#include "tst_dmdata.moc"
