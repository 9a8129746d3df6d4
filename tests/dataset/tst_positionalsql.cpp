/*
 * Tests ToPositionalSql, which turns each :name parameter in a statement into a ? mark and returns
 * the text as UTF-8 with the names in order of appearance, repeats included. Quoted texts, quoted
 * names and both kinds of comments are copied untouched, even when they run unclosed to the end.
 * Each row gives an input, the text expected and the names expected.
 */
#include "dataset/PositionalSql.h"

#include <QTest>

class TestPositionalSql : public QObject {
    Q_OBJECT

private slots:
    void namesBecomeMarks_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("names in order") << "A = :A AND B = :b_2"
                                        << "A = ? AND B = ?" << QStringList{"A", "b_2"};
        // A name used twice is listed twice, one for each mark.
        QTest::newRow("a name twice") << ":X + :X"
                                      << "? + ?" << QStringList{"X", "X"};
        // $ may appear inside a name, and the name ends at the parenthesis.
        QTest::newRow("dollar inside") << "=:A$B)"
                                       << "=?)" << QStringList{"A$B"};
        QTest::newRow("none") << "SELECT 1 FROM RDB$DATABASE"
                              << "SELECT 1 FROM RDB$DATABASE" << QStringList();
        QTest::newRow("in a text") << "N = ':A' AND M = :M"
                                   << "N = ':A' AND M = ?" << QStringList{"M"};
        // A doubled quote does not end the text, so :A stays inside it.
        QTest::newRow("doubled quote in a text") << "N = 'it''s :A' OR M=:M"
                                                 << "N = 'it''s :A' OR M=?" << QStringList{"M"};
        QTest::newRow("in a quoted name") << "SELECT \"a:b\" FROM T WHERE X=:X"
                                          << "SELECT \"a:b\" FROM T WHERE X=?" << QStringList{"X"};
        QTest::newRow("in a line comment") << "-- :A, 'x\nWHERE X = :X"
                                           << "-- :A, 'x\nWHERE X = ?" << QStringList{"X"};
        QTest::newRow("in a block comment") << "/* :A ' */ :X -- :B"
                                            << "/* :A ' */ ? -- :B" << QStringList{"X"};
        // An unclosed text or comment runs to the end, and nothing after its start is taken as a
        // name.
        QTest::newRow("open text to the end") << "N = ':A"
                                              << "N = ':A" << QStringList();
        QTest::newRow("open comment to the end") << "X /* :A"
                                                 << "X /* :A" << QStringList();
        // A name must follow the colon at once and start with a letter or underscore: ":1" and ":
        // Z" stay as they are.
        QTest::newRow("not a name") << "T = 10 :1 OR Y = :_y OR Z = : Z"
                                    << "T = 10 :1 OR Y = ? OR Z = : Z" << QStringList{"_y"};
        // A single - or / does not start a comment.
        QTest::newRow("minus and slash alone") << "A - :A / 2"
                                               << "A - ? / 2" << QStringList{"A"};
    }

    void namesBecomeMarks() {
        QFETCH(QString, sql);
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        const PositionalSql positional = ToPositionalSql(sql);
        // The text is compared as UTF-8 bytes.
        QCOMPARE(positional.text, text.toUtf8());
        QCOMPARE(positional.names, names);
    }

    void textIsUtf8() {
        // The non-ASCII name Ü still becomes a mark, and é and ✓ are written as their UTF-8 bytes.
        QCOMPARE(ToPositionalSql(QStringLiteral("N = 'Café ✓' AND X = :Ü")).text,
                 QByteArray("N = 'Caf\xc3\xa9 \xe2\x9c\x93' AND X = ?"));
    }
};

QTEST_GUILESS_MAIN(TestPositionalSql)
#include "tst_positionalsql.moc"
