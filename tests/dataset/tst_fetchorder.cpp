#include "data/TdmData.h"
#include "dataset/FetchOrder.h"
#include "dataset/FirebirdSelect.h"
#include "dataset/StatementOrder.h"
#include "dataset/TClientDataset.h"
#include "support/OtherPerson.h"
#include "support/ProgramFixture.h"
#include "support/TestSql.h"

#include <QTest>

#include <memory>

// A long list's rows come in the order of its statement, ordered partly by the
// engine and partly in memory, with every value in its row.
class TestFetchOrder : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_program;

    // Every row, every column, as the engine's own ORDER BY returns them.
    static QList<DatasetRow> engineRows(const QString& sql) {
        const DatasetRowStore store = FirebirdSelect(dmData->Connection(), sql, {}).readRows();
        QList<DatasetRow> rows;
        for (int row = 0; row < store.rowCount(); ++row)
            rows << store.row(row);
        return rows;
    }

private slots:
    void initTestCase() {
        m_program = std::make_unique<ProgramFixture>(false);
        TestSql::exec(QStringLiteral("CREATE TABLE ORDERED (O_PK INTEGER, O_LEAD TIMESTAMP, "
                                     "O_TEXT VARCHAR(20), O_NUM DOUBLE PRECISION, "
                                     "O_MEMO BLOB SUB_TYPE 1)"));
        TestSql::exec(QStringLiteral("CREATE INDEX IX_ORDERED_LEAD ON ORDERED (O_LEAD)"));
        // Letter case, accents, blanks at the end, a tab, empty and null texts;
        // leading keys shared by many rows that come apart in the table.
        const QVariantList texts = {"b", "B", "a", "a ", "a\t", "á", "Z", "", QVariant(), "  "};
        for (int i = 0; i < 200; ++i) {
            const QVariant lead =
                i % 23 == 0 ? QVariant() : QVariant(QDateTime(QDate(2024, 3, 1), QTime(i % 17, 0)));
            const QVariant number = i % 3 == 0 ? QVariant() : QVariant((i % 5) * 1.5);
            TestSql::exec(QStringLiteral("INSERT INTO ORDERED VALUES (?, ?, ?, ?, ?)"),
                          {(i * 37) % 200, lead, texts[i % texts.size()], number,
                           QStringLiteral("note %1").arg(i)});
        }
        // Timesheets of a new database, a few started at the same moment.
        for (int i = 0; i < 400; ++i)
            TestSql::exec(QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_STARTDATE, TS_RATE) "
                                         "VALUES (?, ?, ?)"),
                          {QStringLiteral("{%1}").arg(i),
                           QDateTime(QDate(2026, 1, 1).addDays((i * 7) % 90), QTime(9, i % 3)), i});
    }

    void cleanupTestCase() { m_program.reset(); }

    // Read in pieces of 64 rows, through the statement that reads every row
    // and through the one for the first rows: a row once placed never moves
    // again, and the rows end in the engine's order with all their values.
    void placedRowsEndInTheStatementsOrder_data() {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("fetched");   // the ORDER BY of the statement for every row
        QTest::addColumn<QString>("firstRows"); // the ORDER BY of the first rows' statement
        QTest::newRow("first key with an index") << "O_LEAD, O_TEXT DESC, O_NUM, O_PK"
                                                 << ""
                                                 << "ORDER BY O_LEAD ASC";
        QTest::newRow("first key without an index") << "O_TEXT, O_NUM DESC, O_PK"
                                                    << ""
                                                    << "";
        QTest::newRow("index that cannot walk backwards") << "O_LEAD DESC, O_TEXT, O_PK"
                                                          << ""
                                                          << "";
        QTest::newRow("one key with an index") << "O_LEAD"
                                               << ""
                                               << "ORDER BY O_LEAD ASC";
        QTest::newRow("an expression: the engine orders") << "UPPER(O_TEXT), O_PK"
                                                          << "ORDER BY UPPER(O_TEXT), O_PK"
                                                          << "";
    }

    void placedRowsEndInTheStatementsOrder() {
        QFETCH(QString, order);
        QFETCH(QString, fetched);
        QFETCH(QString, firstRows);
        const QString sql = QStringLiteral("SELECT * FROM ORDERED ORDER BY ") + order;
        const QList<DatasetRow> expected = engineRows(sql);
        const FetchOrder fetchOrder = FetchOrder::choose(dmData->Connection(), sql);
        const auto orderBy = [](const QString& statement) {
            return statement.startsWith(QLatin1String("SELECT * FROM ORDERED "))
                       ? statement.mid(22).trimmed()
                       : QStringLiteral("?") + statement;
        };
        QCOMPARE(orderBy(fetchOrder.statement()), fetched);
        QCOMPARE(fetchOrder.firstRowsStatement().isEmpty()
                     ? QString()
                     : orderBy(fetchOrder.firstRowsStatement()),
                 firstRows);

        const bool orderedHere = fetched.isEmpty();
        QList<std::pair<QString, bool>> reads = {{fetchOrder.statement(), false}};
        if (!firstRows.isEmpty())
            reads.append({fetchOrder.firstRowsStatement(), true});
        for (const auto& [statement, first] : reads) {
            FirebirdSelect select(dmData->Connection(), statement, {},
                                  FirebirdSelect::Blobs::Deferred);
            DatasetRowStore store = select.emptyRows();
            QList<DatasetRow> placed;
            qsizetype placedEarly = 0;
            bool done = false;
            while (!done) {
                placedEarly = placed.size();
                done = select.readRows(store, 0);
                const int from = int(placed.size());
                const int end = first ? fetchOrder.settleFirstRows(store, from, done)
                                      : fetchOrder.settle(store, from, done);
                for (int row = 0; row < from; ++row)
                    QCOMPARE(store.row(row), placed[row]);
                for (int row = from; row < end; ++row)
                    placed << store.row(row);
            }
            // The first rows come at once; ordered here, every row waits for the last.
            QCOMPARE(placedEarly > 0, first || !orderedHere);
            QCOMPARE(placed.size(), expected.size());
            for (int row = 0; row < expected.size(); ++row)
                QCOMPARE(placed[row], expected[row]);
        }
    }

    // A list page's dataset shows its first rows while the others come, then
    // every row, each in the statement's order.
    void listDatasetShowsTheStatementsOrder_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("key");
        QTest::newRow("keys after the first")
            << "SELECT * FROM ORDERED ORDER BY O_LEAD, O_TEXT DESC, O_NUM, O_PK"
            << "O_PK";
        QTest::newRow("timesheets newest first")
            << "SELECT * FROM TIMESHEET ORDER BY TS_STARTDATE DESC"
            << "TS_PK";
    }

    void listDatasetShowsTheStatementsOrder() {
        QFETCH(QString, sql);
        QFETCH(QString, key);
        const QList<DatasetRow> expected = engineRows(sql);
        TClientDataset dataset;
        dataset.setFetchOnDemand(true);
        dataset.setCommandText(sql);
        dataset.open();
        const auto compareRows = [&] {
            for (int row = 0; row < dataset.recordCount(); ++row) {
                for (int column = 0; column < expected[row].size(); ++column)
                    QCOMPARE(dataset.valueAt(row, column), expected[row][column]);
            }
        };
        QVERIFY(dataset.fetching());
        QVERIFY(dataset.recordCount() > 0);
        QVERIFY(dataset.recordCount() < expected.size());
        compareRows();
        dataset.moveTo(5);
        const QVariant current = dataset.value(key);
        dataset.fetchAll();
        QVERIFY(!dataset.fetching());
        QCOMPARE(dataset.recordCount(), expected.size());
        compareRows();
        QCOMPARE(dataset.value(key), current);
    }

    // Another person's commit between a long list's first rows and the rest is
    // all missing from it, rows added and rows deleted alike: the list is one
    // moment of the database. Read again, it is all there.
    void aCommitBetweenTheSlicesIsAllMissing() {
        const QString sql = QStringLiteral("SELECT * FROM TIMESHEET ORDER BY TS_STARTDATE DESC");
        const QList<DatasetRow> before = engineRows(sql);
        TClientDataset dataset;
        dataset.setFetchOnDemand(true);
        dataset.setCommandText(sql);
        dataset.open();
        QVERIFY(dataset.fetching());
        QVERIFY(dataset.recordCount() < before.size());
        {
            OtherPerson other(dmData->Connection());
            QVERIFY(other.db().transaction());
            // Newest and oldest: one lands among the rows read, one among those to come.
            for (const QDate day : {QDate(2027, 1, 1), QDate(2025, 1, 1)})
                other.exec(QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_STARTDATE) VALUES "
                                          "(?, ?)"),
                           {day.toString(Qt::ISODate), QDateTime(day, QTime(9, 0))});
            other.exec(QStringLiteral("DELETE FROM TIMESHEET WHERE TS_PK = ?"),
                       {before.last().first()});
            QVERIFY(other.db().commit());
        }
        dataset.fetchAll();
        QCOMPARE(dataset.recordCount(), before.size());
        for (int row = 0; row < before.size(); ++row)
            QCOMPARE(dataset.valueAt(row, 0), before[row][0]);
        dataset.refresh();
        dataset.fetchAll();
        QCOMPARE(dataset.recordCount(), before.size() + 1);
    }
};

QTEST_GUILESS_MAIN(TestFetchOrder)
#include "tst_fetchorder.moc"
