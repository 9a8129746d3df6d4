#include "dataset/StatementOrder.h"

#include <QTest>

class TestStatementOrder : public QObject {
    Q_OBJECT

private slots:
    // keys: the fields, "-" before a descending one; none: not taken apart.
    void takesTheLastOrderByApart_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("keys");
        const QString list = QStringLiteral("SELECT * FROM T\r\nWHERE (A LIKE '%')\r\n");
        QTest::newRow("a list's statement")
            << list + "ORDER BY TS_STARTDATE,TS_STARTTIME,CL_NAME,PR_NAME ASC\r\n"
            << list << QStringList{"TS_STARTDATE", "TS_STARTTIME", "CL_NAME", "PR_NAME"};
        QTest::newRow("directions, lower case, a semicolon")
            << "select a from t order by a desc, b Ascending,c descending ;"
            << "select a from t " << QStringList{"-A", "B", "-C"};
        QTest::newRow("inside parentheses, texts and comments")
            << "SELECT (SELECT FIRST 1 X FROM U ORDER BY Y) FROM T WHERE N = 'ORDER BY Z' "
               "/* ORDER BY W */ -- ORDER BY V\nORDER BY N"
            << "SELECT (SELECT FIRST 1 X FROM U ORDER BY Y) FROM T WHERE N = 'ORDER BY Z' "
               "/* ORDER BY W */ -- ORDER BY V\n"
            << QStringList{"N"};
        QTest::newRow("comment between order and by") << "SELECT A FROM T ORDER /* x */ BY A"
                                                      << "SELECT A FROM T " << QStringList{"A"};
        const QStringList whole = {
            "SELECT A FROM T",
            "SELECT A FROM T ORDER BY 1",
            "SELECT A FROM T ORDER BY T.A",
            "SELECT A FROM T ORDER BY \"A\"",
            "SELECT A FROM T ORDER BY UPPER(A)",
            "SELECT A FROM T ORDER BY A NULLS LAST",
            "SELECT A FROM T ORDER BY A COLLATE UNICODE_CI",
            "SELECT A FROM T ORDER BY A ROWS 10",
            "SELECT FIRST 10 A FROM T ORDER BY A",
            "SELECT SKIP 10 A FROM T ORDER BY A",
            "SELECT A FROM T ORDER BY A,",
            "SELECT A FROM T ORDER BY DESC",
            "SELECT A FROM T ORDER BY A B",
        };
        for (const QString& sql : whole)
            QTest::newRow(qPrintable(sql)) << sql << sql << QStringList();
    }

    void takesTheLastOrderByApart() {
        QFETCH(QString, sql);
        QFETCH(QString, body);
        QFETCH(QStringList, keys);
        const StatementOrder order = StatementOrder::split(sql);
        QCOMPARE(order.body, body);
        QStringList found;
        for (const StatementOrder::Key& key : order.keys)
            found << (key.descending ? QLatin1String("-") : QLatin1String("")) + key.field;
        QCOMPARE(found, keys);
    }

    void ordersByItsFirstKeysOrNone() {
        const StatementOrder order =
            StatementOrder::split(QStringLiteral("SELECT * FROM T ORDER BY A DESC, B"));
        QCOMPARE(order.orderedBy(0), QStringLiteral("SELECT * FROM T "));
        QCOMPARE(order.orderedBy(1), QStringLiteral("SELECT * FROM T ORDER BY A DESC"));
        QCOMPARE(order.orderedBy(5), QStringLiteral("SELECT * FROM T ORDER BY A DESC, B ASC"));
    }
};

QTEST_APPLESS_MAIN(TestStatementOrder)
#include "tst_statementorder.moc"
