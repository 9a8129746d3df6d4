/*
 * Checks that TSQLFilter builds SELECT and DELETE statements as CRLF-ended lines: a table line,
 * then join lines, then WHERE and one line per criterion, then ORDER BY. The first criterion
 * starts with a blank and has no connector. Later criteria start with their connector, and the
 * spacing after it differs between criterion kinds. Values are written as quoted literals with
 * quotes doubled. Many tests split the result on CRLF and compare a single line by index.
 */
#include "base/TSQLFilter.h"

#include <QTest>

class TestSQLFilter : public QObject {
    Q_OBJECT

    static QString lines(std::initializer_list<const char*> list) {
        QString text;
        for (const char* line : list)
            text += QString::fromUtf8(line) + QLatin1String("\r\n");
        return text;
    }

private slots:
    void matchAndOrder() {
        TSQLFilter f(QStringLiteral("CLIENT"));
        // The connector of the first criterion is left empty because the first criterion never
        // prints one.
        f.AddMatch(QStringLiteral("CL_NAME"), QStringLiteral("Ac%"), QString());
        f.AddOrderBy(QStringLiteral("CL_NAME"), QStringLiteral("ASC"));
        QCOMPARE(f.GetSelectSQL(), lines({"SELECT * FROM CLIENT", "WHERE", " (CL_NAME LIKE 'Ac%')",
                                          "ORDER BY CL_NAME ASC"}));
    }

    void noCriterionNoWhere() {
        TSQLFilter f(QStringLiteral("CATEGORIES"));
        // The direction can travel inside the column text. An empty direction still leaves the
        // separating blank at the end of the line.
        f.AddOrderBy(QStringLiteral("CA_NAME DESC"), QString());
        QCOMPARE(f.GetSelectSQL(), lines({"SELECT * FROM CATEGORIES", "ORDER BY CA_NAME DESC "}));
    }

    void matchForms_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("line");
        // A value without "%" compares with "=", and one with "%" uses LIKE. An empty value
        // becomes LIKE '%', matching every row.
        QTest::newRow("exact") << "Smith"
                               << " (CL_NAME = 'Smith')";
        QTest::newRow("prefix") << "Smith%"
                                << " (CL_NAME LIKE 'Smith%')";
        QTest::newRow("empty matches all") << ""
                                           << " (CL_NAME LIKE '%')";
        QTest::newRow("quote doubled") << "O'Brien"
                                       << " (CL_NAME = 'O''Brien')";
        // Doubling the quote keeps the whole text inside one string literal.
        QTest::newRow("injection stays a value") << "x') OR (1=1"
                                                 << " (CL_NAME = 'x'') OR (1=1')";
    }
    void matchForms() {
        QFETCH(QString, value);
        QFETCH(QString, line);
        TSQLFilter f(QStringLiteral("CLIENT"));
        f.AddMatch(QStringLiteral("CL_NAME"), value, QStringLiteral("AND"));
        // Index 2 is the first criterion, after the SELECT and WHERE lines.
        QCOMPARE(f.GetSelectSQL().split(QStringLiteral("\r\n")).at(2), line);
    }

    void joinsAndLaterConnectors() {
        TSQLFilter f(QStringLiteral("TIMESHEET"));
        f.AddInnerJoin(QStringLiteral("PROJECT"), QStringLiteral("PR_PK"), QStringLiteral("TS_PR"));
        f.AddLeftJoin(QStringLiteral("CLIENT"), QStringLiteral("CL_PK"), QStringLiteral("TS_CL"));
        f.AddFlag(QStringLiteral("TS_BILLABLE"), true, QStringLiteral("AND"));
        // Passing true negates the comparison, giving "<>".
        f.AddEquals(QStringLiteral("PR_STATUS"), QStringLiteral("COMPLETED"), true,
                    QStringLiteral("AND"));
        // A date criterion puts a blank after its connector, while flag and equals criteria do
        // not. The same column may be added twice, with no merging.
        f.AddDateEquals(QStringLiteral("EX_DATE"), QStringLiteral("AND"),
                        DateTime::encode(2007, 3, 15));
        f.AddFlag(QStringLiteral("TS_BILLABLE"), false, QStringLiteral("AND"));
        QCOMPARE(f.GetSelectSQL(),
                 lines({"SELECT * FROM TIMESHEET", "INNER JOIN PROJECT ON PR_PK = TS_PR",
                        "LEFT JOIN CLIENT ON CL_PK = TS_CL", "WHERE", " (TS_BILLABLE = 1)",
                        "AND(PR_STATUS <> 'COMPLETED')",
                        "AND (EX_DATE = CAST('2007-03-15' AS DATE))", "AND(TS_BILLABLE = 0)"}));
    }

    void firstDateCriterionHasTwoBlanks() {
        TSQLFilter f(QStringLiteral("EXPENSES"));
        // The time of day is dropped and only the date is compared. As the first criterion, it
        // gets two leading blanks.
        f.AddDateEquals(QStringLiteral("EX_DATE"), QStringLiteral("AND"),
                        DateTime::encode(2007, 3, 15, 17, 30));
        QCOMPARE(f.GetSelectSQL().split(QStringLiteral("\r\n")).at(2),
                 QStringLiteral("  (EX_DATE = CAST('2007-03-15' AS DATE))"));
    }

    void startDateRange_data() {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<QString>("line");
        const double mar15 = DateTime::encode(2007, 3, 15, 14, 20);
        const double mar20 = DateTime::encode(2007, 3, 20, 8, 0);
        // With only one end given, the range covers that whole day. With both, it runs from
        // midnight of the start day to midnight after the end day, crossing month ends.
        QTest::newRow("start only: that whole day")
            << mar15 << 0.0
            << "AND (TS_STARTDATE >= CAST ('2007-03-15 00:00:00' AS TIMESTAMP) AND TS_STARTDATE < "
               "CAST ('2007-03-16 00:00:00' AS TIMESTAMP))";
        QTest::newRow("end only: that whole day")
            << 0.0 << mar20
            << "AND (TS_STARTDATE >= CAST ('2007-03-20 00:00:00' AS TIMESTAMP) AND TS_STARTDATE < "
               "CAST ('2007-03-21 00:00:00' AS TIMESTAMP))";
        QTest::newRow("both, the end's day whole, across a month")
            << mar15 << DateTime::encode(2007, 3, 31, 8, 0)
            << "AND (TS_STARTDATE >= CAST ('2007-03-15 00:00:00' AS TIMESTAMP) AND TS_STARTDATE < "
               "CAST ('2007-04-01 00:00:00' AS TIMESTAMP))";
    }
    void startDateRange() {
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(QString, line);
        TSQLFilter f(QStringLiteral("TIMESHEET"));
        f.AddFlag(QStringLiteral("TS_BILLABLE"), true, QString());
        f.AddStartDateRange(QStringLiteral("AND"), start, end);
        QCOMPARE(f.GetSelectSQL().split(QStringLiteral("\r\n")).at(3), line);
    }

    void deleteByKey() {
        TSQLFilter f(QStringLiteral("CLIENT"));
        // false keeps the plain "=" comparison.
        f.AddEquals(QStringLiteral("CL_PK"), QStringLiteral("K"), false, QString());
        QCOMPARE(f.GetDeleteSQL(), lines({"DELETE FROM CLIENT", "WHERE", " (CL_PK = 'K')"}));
    }

    void startWhereMatchesWholeLineOnly() {
        TSQLFilter f(QStringLiteral("CLIENT"));
        f.AddInnerJoin(QStringLiteral("WHERE_T"), QStringLiteral("A"), QStringLiteral("B"));
        // The join line containing WHERE_T does not count as a WHERE line, so the first call
        // returns false. The second call returns true, so the first call has opened the WHERE.
        QVERIFY(!f.StartWhere());
        QVERIFY(f.StartWhere());
    }
};

QTEST_GUILESS_MAIN(TestSQLFilter)
#include "tst_sqlfilter.moc"
