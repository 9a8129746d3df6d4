#include "base/CommaText.h"

#include <QTest>

class TestCommaText : public QObject {
    Q_OBJECT

private slots:
    // Lines written and read back are the same lines.
    void linesComeBackAsWritten_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringList{"Acme", "Springfield"} << "Acme,Springfield";
        QTest::newRow("comma and blank")
            << QStringList{"Acme", "Suite 4, Floor 2"} << "Acme,\"Suite 4, Floor 2\"";
        QTest::newRow("quote") << QStringList{"The \"Bakery\""} << "\"The \"\"Bakery\"\"\"";
        QTest::newRow("empty line kept")
            << QStringList{"Acme", "", "Springfield"} << "Acme,\"\",Springfield";
        QTest::newRow("none") << QStringList() << "";
        QTest::newRow("accents") << QStringList{"Café Müller"} << "\"Café Müller\"";
    }

    void linesComeBackAsWritten() {
        QFETCH(QStringList, lines);
        QFETCH(QString, text);
        QCOMPARE(ToCommaText(lines), text);
        QCOMPARE(FromCommaText(text), lines);
    }

    // Texts written by hand: blanks outside quotes separate, around commas they do not count.
    void handWrittenTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("blank separates") << "Main Street" << QStringList{"Main", "Street"};
        QTest::newRow("blanks around commas") << " a , b " << QStringList{"a", "b"};
        QTest::newRow("unclosed quote") << "\"Suite 4, Floor" << QStringList{"Suite 4, Floor"};
        QTest::newRow("trailing comma") << "a," << QStringList{"a"};
    }

    void handWrittenTexts() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(FromCommaText(text), lines);
    }
};

QTEST_GUILESS_MAIN(TestCommaText)
#include "tst_commatext.moc"
