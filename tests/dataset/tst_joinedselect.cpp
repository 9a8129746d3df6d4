/*
 * Tests JoinedSelect, which joins a statement's tables in memory when JoinPlan can plan it, and
 * checks that the rows match FirebirdSelect's engine join of the same SQL. initTestCase builds
 * MAINT and MAINX as main tables, with 300 rows each, and six joined tables whose keys are text,
 * integer, fixed-length, repeated, case-insensitive or in another character set. The main
 * comparison checks field names, origin tables and the sorted rows, and whether a plan was made.
 * Other slots cover a row failing mid-read, reading all tables in one snapshot and a statement the
 * engine rejects. The last slots test StatementJoins::split, which takes a statement apart into
 * its main table, plain inner joins and top-level AND conditions.
 */
#include "data/TdmData.h"
#include "dataset/DatabaseError.h"
#include "dataset/FirebirdSelect.h"
#include "dataset/JoinPlan.h"
#include "dataset/JoinedSelect.h"
#include "dataset/StatementJoins.h"
#include "support/ProgramFixture.h"
#include "support/TestSql.h"

#include <QTest>

#include <algorithm>
#include <memory>

// Rows of a join put together in memory are the rows the engine's join gives.
class TestJoinedSelect : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_program;

    // Every row as text, in an order of its own: without an ORDER BY the
    // engine may give the rows in any order.
    static QStringList sorted(const DatasetRowStore& store) {
        // NULL becomes "(null)" so it cannot be confused with an empty text, and sorting the
        // joined cells makes the comparison ignore row order.
        QStringList rows;
        for (int row = 0; row < store.rowCount(); ++row) {
            QStringList cells;
            for (const QVariant& value : store.row(row))
                cells << (value.isNull() ? QStringLiteral("(null)") : value.toString());
            rows << cells.join(QLatin1Char('|'));
        }
        rows.sort();
        return rows;
    }

private slots:
    void initTestCase() {
        m_program = std::make_unique<ProgramFixture>(false);
        // JA has a text primary key and JB an integer one. JC's VARCHAR key meets MAINT's CHAR(6)
        // M_C, and JD's key has no constraint and repeats. JE's key is compared
        // case-insensitively, and JF's key is in another character set than MAINT's M_A.
        const QStringList schema = {
            "CREATE TABLE MAINT (M_PK INTEGER, M_A VARCHAR(10), M_B INTEGER, M_C CHAR(6), "
            "M_TEXT VARCHAR(20), M_NOTE BLOB SUB_TYPE 1)",
            "CREATE TABLE JA (A_PK VARCHAR(10) NOT NULL PRIMARY KEY, A_NAME VARCHAR(20), "
            "A_NOTE BLOB SUB_TYPE 1, A_AMOUNT NUMERIC(9,2))",
            "CREATE TABLE JB (B_PK INTEGER NOT NULL PRIMARY KEY, B_NAME VARCHAR(20), "
            "B_WHEN TIMESTAMP)",
            "CREATE TABLE JC (C_KEY VARCHAR(6), C_NAME VARCHAR(20))",
            "CREATE TABLE JD (D_KEY INTEGER, D_NAME VARCHAR(20))",
            "CREATE TABLE JE (E_KEY VARCHAR(10) CHARACTER SET UTF8 COLLATE UNICODE_CI, "
            "E_NAME VARCHAR(20))",
            "CREATE TABLE JF (F_KEY VARCHAR(10) CHARACTER SET ISO8859_1, F_NAME VARCHAR(20))",
            // Its rows fail to be read from the 150th on.
            "CREATE TABLE MAINX (X_PK INTEGER, X_A VARCHAR(10), X_BAD COMPUTED BY "
            "(1 / (X_PK - 150)))"};
        for (const QString& sql : schema)
            TestSql::exec(sql);
        // Every joined table gets 12 rows, keyed from 0 to 11 in its own style.
        for (int i = 0; i < 12; ++i) {
            // A_NOTE is NULL when i is a multiple of 3, and A_NAME takes four values, so name
            // conditions match several rows.
            TestSql::exec(QStringLiteral("INSERT INTO JA VALUES (?, ?, ?, ?)"),
                          {QStringLiteral("k%1").arg(i), QStringLiteral("name %1").arg(i % 4),
                           i % 3 == 0 ? QVariant() : QVariant(QStringLiteral("note é %1").arg(i)),
                           i * 12.25});
            TestSql::exec(
                QStringLiteral("INSERT INTO JB VALUES (?, ?, ?)"),
                {i, QStringLiteral("b%1").arg(i), QDateTime(QDate(2026, 1, 1 + i), QTime(9, i))});
            TestSql::exec(QStringLiteral("INSERT INTO JC VALUES (?, ?)"),
                          {QStringLiteral("c%1").arg(i), QStringLiteral("c name %1").arg(i)});
            // JE's keys are upper case while M_A is lower case, so they match only under JE's
            // case-insensitive collation.
            TestSql::exec(QStringLiteral("INSERT INTO JE VALUES (?, ?)"),
                          {QStringLiteral("K%1").arg(i), QStringLiteral("e%1").arg(i)});
            TestSql::exec(QStringLiteral("INSERT INTO JF VALUES (?, ?)"),
                          {QStringLiteral("k%1").arg(i), QStringLiteral("f%1").arg(i)});
            // Keys 0 and 5 repeat.
            for (int copy = 0; copy < (i % 5 == 0 ? 2 : 1); ++copy)
                TestSql::exec(QStringLiteral("INSERT INTO JD VALUES (?, ?)"),
                              {i, QStringLiteral("d%1.%2").arg(i).arg(copy)});
        }
        // Keys with blanks after them, missing, null or of no joined row.
        for (int i = 0; i < 300; ++i) {
            // The order of the tests decides which case wins. For example, i = 0 and 34 give NULL,
            // 19 gives "gone" (no JA row), 7 gives "k7 " with a trailing blank, and 13 gives "k1".
            // Whether the blank still matches is for the engine to say, and the in-memory join has
            // to agree.
            const QVariant a = i % 17 == 0   ? QVariant()
                               : i % 19 == 0 ? QVariant(QStringLiteral("gone"))
                               : i % 7 == 0  ? QVariant(QStringLiteral("k%1 ").arg(i % 12))
                                             : QVariant(QStringLiteral("k%1").arg(i % 12));
            // M_B is NULL when i is a multiple of 23. When i % 13 is 12 there is no JB row, since
            // JB's keys stop at 11.
            const QVariant b = i % 23 == 0 ? QVariant() : QVariant(i % 13);
            // M_C is a CHAR(6) and so is padded, while JC keys are unpadded VARCHARs. M_TEXT is
            // NULL when i is a multiple of 11, otherwise one of t0 to t4.
            TestSql::exec(QStringLiteral("INSERT INTO MAINT VALUES (?, ?, ?, ?, ?, ?)"),
                          {i, a, b, QStringLiteral("c%1").arg(i % 12),
                           i % 11 == 0 ? QVariant() : QVariant(QStringLiteral("t%1").arg(i % 5)),
                           QStringLiteral("main note %1").arg(i)});
            // Even rows join JA's "k1" and odd rows find no JA row.
            TestSql::exec(QStringLiteral("INSERT INTO MAINX (X_PK, X_A) VALUES (?, ?)"),
                          {i, i % 2 == 0 ? QStringLiteral("k1") : QStringLiteral("gone")});
        }
    }

    void cleanupTestCase() { m_program.reset(); }

    void readsTheRowsTheEngineJoins_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("planned"); // joined here, not by the engine
        // Lines end in CRLF, as the program's own statements do.
        const QString ab =
            QStringLiteral("SELECT * FROM MAINT\r\nINNER JOIN JA ON A_PK = M_A\r\nINNER JOIN JB "
                           "ON M_B = B_PK\r\n");
        QTest::newRow("text and integer keys, blobs, missing rows") << ab << true;
        QTest::newRow("conditions of each table")
            << ab + "WHERE (A_NAME LIKE 'name 1%')\r\nAND (M_TEXT <> 't2')\r\nAND (B_PK > 1)"
            << true;
        // The test method binds NAME to "name 2".
        QTest::newRow("a parameter") << ab + "WHERE (A_NAME = :NAME)" << true;
        QTest::newRow("a condition of no column") << ab + "WHERE 1 = 1" << true;
        QTest::newRow("a fixed-length key")
            << "SELECT * FROM MAINT INNER JOIN JC ON C_KEY = M_C" << true;
        // A condition naming columns of two tables cannot be applied to one table alone, so no
        // plan is made and the engine joins.
        QTest::newRow("a condition over two tables") << ab + "WHERE (A_PK <> M_TEXT)" << false;
        QTest::newRow("or between two tables")
            << ab + "WHERE A_NAME = 'name 1' OR M_TEXT = 't2'" << false;
        // Keys that the engine compares by collation or character set are left to the engine.
        QTest::newRow("a key compared regardless of case")
            << "SELECT * FROM MAINT INNER JOIN JE ON E_KEY = M_A" << false;
        QTest::newRow("keys of two character sets")
            << "SELECT * FROM MAINT INNER JOIN JF ON F_KEY = M_A" << false;
        // Planned, but the repeated keys are found while reading: the engine joins.
        QTest::newRow("repeated keys") << "SELECT * FROM MAINT JOIN JD ON D_KEY = M_B" << true;
    }

    void readsTheRowsTheEngineJoins() {
        QFETCH(QString, sql);
        QFETCH(bool, planned);
        const QVariantMap params{{QStringLiteral("NAME"), QStringLiteral("name 2")}};
        // The engine's own join is the reference.
        const DatasetRowStore expected =
            FirebirdSelect(dmData->Connection(), sql, params).readRows();
        // Guards against two empty results matching trivially.
        QVERIFY(expected.rowCount() > 0);
        QCOMPARE(JoinPlan::make(dmData->Connection(), sql).has_value(), planned);

        const std::unique_ptr<RowReader> reader =
            JoinedSelect::open(dmData->Connection(), sql, params);
        // open gives a JoinedSelect only when a plan was made, and otherwise some other RowReader
        // over the same statement.
        QCOMPARE(dynamic_cast<JoinedSelect*>(reader.get()) != nullptr, planned);
        // The loop below stops when readRows returns true, at the end of the rows.
        DatasetRowStore rows = reader->emptyRows();
        // In pieces of a few rows, as a list reads them.
        while (!reader->readRows(rows, 0, 7)) {
        }
        QCOMPARE(rows.fields().size(), expected.fields().size());
        for (int i = 0; i < rows.fields().size(); ++i) {
            QCOMPARE(rows.fields()[i].name, expected.fields()[i].name);
            // The origin table of each field must survive the in-memory join.
            QCOMPARE(rows.fields()[i].originTable, expected.fields()[i].originTable);
        }
        QCOMPARE(sorted(rows), sorted(expected));
    }

    // A row that fails to be read ends the reading with the engine's message;
    // the rows read before it are whole rows of the join.
    void aFailingRowLeavesWholeRows() {
        // X_BAD is computed when a row is read, so the error arrives mid-read rather than when the
        // statement is prepared.
        const QString sql = QStringLiteral("SELECT * FROM MAINX JOIN JA ON A_PK = X_A");
        const std::unique_ptr<RowReader> reader = JoinedSelect::open(dmData->Connection(), sql, {});
        QVERIFY(dynamic_cast<JoinedSelect*>(reader.get()));
        DatasetRowStore rows = reader->emptyRows();
        try {
            while (!reader->readRows(rows, 0, 7)) {
            }
            QFAIL("no error");
        } catch (const EDatabaseError& e) {
            QVERIFY2(e.message().contains(QLatin1String("divide")), qPrintable(e.message()));
        }
        // The error comes at X_PK 150. Before it, only even keys 0, 2, …, 148 join "k1", which
        // makes 75 rows; odd keys point to "gone" and join nothing.
        QCOMPARE(rows.rowCount(), 75);
        const int key = 3; // A_PK, after MAINX's three columns
        for (int row = 0; row < rows.rowCount(); ++row)
            QCOMPARE(rows.value(row, key).toString(), QStringLiteral("k1"));
    }

    // Rows committed while the tables are read apart are read as the database
    // stood when the reading began: a row moved to a key made in the same
    // transaction neither loses its row nor meets a row that was not there.
    void readsEveryTableInOneSnapshot() {
        // Fresh tables so that commits made by this slot touch no other slot's data.
        TestSql::exec(QStringLiteral("CREATE TABLE SNAPT (T_PK INTEGER, T_P VARCHAR(10))"));
        TestSql::exec(QStringLiteral("CREATE TABLE SNAPP (P_PK VARCHAR(10) NOT NULL PRIMARY KEY, "
                                     "P_NAME VARCHAR(20))"));
        TestSql::exec(QStringLiteral("INSERT INTO SNAPP VALUES ('p1', 'first')"));
        TestSql::exec(QStringLiteral("INSERT INTO SNAPT VALUES (1, 'p1')"));
        const std::unique_ptr<RowReader> reader =
            JoinedSelect::open(dmData->Connection(),
                               QStringLiteral("SELECT * FROM SNAPT JOIN SNAPP ON P_PK = T_P"), {});
        QVERIFY(dynamic_cast<JoinedSelect*>(reader.get()));
        DatasetRowStore rows = reader->emptyRows();
        // Reading stops before the main table, so the other table is read only after the commit
        // below.
        QVERIFY(!reader->readRows(rows, -1, 0)); // the joined table only

        QSqlDatabase db = dmData->Connection();
        // The changes go through a transaction on the program connection, committed while the
        // reader is part-way.
        QVERIFY(db.transaction());
        TestSql::exec(QStringLiteral("INSERT INTO SNAPP VALUES ('p2', 'second')"));
        TestSql::exec(QStringLiteral("INSERT INTO SNAPT VALUES (2, 'p2')"));
        // Row 1 is moved to p2, a key created in the same transaction.
        TestSql::exec(QStringLiteral("UPDATE SNAPT SET T_P = 'p2' WHERE T_PK = 1"));
        QVERIFY(db.commit());

        // Reading to the end finishes the reader.
        QVERIFY(reader->readRows(rows, -1));
        // Only the row as it stood before the commit comes back: row 1 with p1, and no row 2.
        QCOMPARE(sorted(rows), QStringList{QStringLiteral("1|p1|p1|first")});
    }

    // A statement that fails fails with the engine's own message.
    void aFailingStatementSaysWhy() {
        // open itself throws, before any rows are read.
        const QString sql = QStringLiteral("SELECT * FROM MAINT JOIN NOSUCH ON N_PK = M_A");
        try {
            JoinedSelect::open(dmData->Connection(), sql, {});
            QFAIL("no error");
        } catch (const EDatabaseError& e) {
            QVERIFY2(e.message().contains(QLatin1String("NOSUCH")), qPrintable(e.message()));
        }
    }

    // conditions: each condition's text and names; none: not taken apart.
    void takesTheStatementApart_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("conditions");
        // One inner join on plain column names, which split accepts.
        const QString joins = QStringLiteral("SELECT * FROM T\r\nINNER JOIN U ON U_PK = T_U\r\n");
        // The trailing semicolon is dropped and each condition keeps its parentheses. Names list
        // identifiers and keywords but not the :X parameter or quoted texts.
        QTest::newRow("a list's statement")
            << joins + "WHERE\r\n (U_NAME LIKE 'a%')\r\nAND (T_X = :X);"
            << QStringList{"(U_NAME LIKE 'a%'): U_NAME, LIKE", "(T_X = :X): T_X"};
        QTest::newRow("no where") << joins << QStringList{};
        // An AND inside a quoted text or a block comment does not split conditions, and the
        // comment is left out of the conditions.
        QTest::newRow("texts and comments are not cut")
            << joins + "WHERE T_X = 'A AND B' /* AND T_Y = 1 */ AND T_Z = 2"
            << QStringList{"T_X = 'A AND B': T_X", "T_Z = 2: T_Z"};
        // After BETWEEN, no AND splits the WHERE, so the whole clause stays one condition.
        QTest::newRow("between, or, case: one condition")
            << joins + "WHERE T_X BETWEEN 1 AND 2 AND T_Y = 1"
            << QStringList{"T_X BETWEEN 1 AND 2 AND T_Y = 1: T_X, BETWEEN, AND, AND, T_Y"};
        QTest::newRow("starting with")
            << joins + "WHERE T_X STARTING WITH 'a' AND T_Y = 1"
            << QStringList{"T_X STARTING WITH 'a': T_X, STARTING, WITH", "T_Y = 1: T_Y"};
        // The OR is inside parentheses, so the top-level AND still splits, and 1.5E3 adds no name.
        QTest::newRow("and inside parentheses")
            << joins + "WHERE (T_X = 1 OR T_Y = 2) AND T_Z = 1.5E3"
            << QStringList{"(T_X = 1 OR T_Y = 2): T_X, OR, T_Y", "T_Z = 1.5E3: T_Z"};
        // Shapes that split refuses: a column list, a LEFT JOIN, qualified names, an alias, an
        // extra ON condition, a quoted name, an empty WHERE, a subquery, an unclosed parenthesis,
        // ORDER BY, GROUP BY and a second statement.
        const QStringList none = {"SELECT A FROM T JOIN U ON U_PK = T_U",
                                  "SELECT * FROM T LEFT JOIN U ON U_PK = T_U",
                                  "SELECT * FROM T JOIN U ON U.PK = T.U",
                                  "SELECT * FROM T JOIN U X ON U_PK = T_U",
                                  "SELECT * FROM T JOIN U ON U_PK = T_U AND U_X = 1",
                                  "SELECT * FROM \"T\" JOIN U ON U_PK = T_U",
                                  "SELECT * FROM T JOIN U ON U_PK = T_U WHERE",
                                  "SELECT * FROM T JOIN U ON U_PK = T_U WHERE T_X IN (SELECT 1 "
                                  "FROM V)",
                                  "SELECT * FROM T JOIN U ON U_PK = T_U WHERE (T_X = 1",
                                  "SELECT * FROM T JOIN U ON U_PK = T_U WHERE T_X = 1 ORDER BY 1",
                                  "SELECT * FROM T JOIN U ON U_PK = T_U GROUP BY T_X",
                                  "SELECT * FROM T JOIN U ON U_PK = T_U; SELECT 1"};
        for (const QString& sql : none)
            QTest::newRow(qPrintable(sql)) << sql << QStringList{"none"};
    }

    void takesTheStatementApart() {
        QFETCH(QString, sql);
        QFETCH(QStringList, conditions);
        const std::optional<StatementJoins> parts = StatementJoins::split(sql);
        // The "none" marker means split must give no result.
        if (conditions == QStringList{"none"}) {
            QVERIFY(!parts);
            return;
        }
        QVERIFY(parts);
        QCOMPARE(parts->table, QStringLiteral("T"));
        QCOMPARE(parts->joins.size(), 1);
        QCOMPARE(parts->joins[0].table, QStringLiteral("U"));
        QCOMPARE(parts->joins[0].left, QStringLiteral("U_PK"));
        QCOMPARE(parts->joins[0].right, QStringLiteral("T_U"));
        QStringList found;
        for (const StatementJoins::Condition& condition : parts->conditions)
            found << condition.text + QLatin1String(": ") +
                         condition.names.join(QLatin1String(", "));
        QCOMPARE(found, conditions);
    }
};

QTEST_GUILESS_MAIN(TestJoinedSelect)
#include "tst_joinedselect.moc"
