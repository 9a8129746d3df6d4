/*
 * Checks that ToCommaText turns a string list into one comma-separated line and that FromCommaText
 * reads it back. Each row of the first table must give exactly the stated text and read back to
 * the same items. The second table only reads text typed loosely by hand.
 */
#include "base/CommaText.h"

#include <QTest>

class TestCommaText : public QObject {
    Q_OBJECT

private slots:
    // Items written and read back are the same items.
    void commaTextsRoundTrip_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain names")
            << QStringList{"CL_NAME", "CL_CONTACT"} << "CL_NAME,CL_CONTACT";
        QTest::newRow("blank inside")
            << QStringList{"Client Name", "Phone No."} << "\"Client Name\",\"Phone No.\"";
        QTest::newRow("address line with a comma")
            << QStringList{"Acme", "Suite 4, Floor 2"} << "Acme,\"Suite 4, Floor 2\"";
        // Each quote inside an item is doubled and the whole item is put in quotes.
        QTest::newRow("quotes inside") << QStringList{"say \"hi\""} << "\"say \"\"hi\"\"\"";
        // The empty middle item is written as a pair of quotes, not as nothing between two commas.
        QTest::newRow("empty item") << QStringList{"Acme", "", "x"} << "Acme,\"\",x";
        QTest::newRow("line break") << QStringList{"two\nlines"} << "\"two\nlines\"";
        QTest::newRow("accents") << QStringList{"Café Müller"} << "\"Café Müller\"";
        // An empty list and an empty text map to each other in both directions.
        QTest::newRow("nothing") << QStringList{} << "";
    }
    void commaTextsRoundTrip() {
        QFETCH(QStringList, items);
        QFETCH(QString, text);
        QCOMPARE(ToCommaText(items), text);
        QCOMPARE(FromCommaText(text), items);
    }

    void commaTextsAsPeopleWriteThem_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        // Blanks around an unquoted item are dropped, while blanks inside one are kept, as the
        // next rows show.
        QTest::newRow("blanks around items") << " a , b " << QStringList{"a", "b"};
        QTest::newRow("blank after a quoted item") << "\"x y\" , z" << QStringList{"x y", "z"};
        QTest::newRow("unquoted blank kept whole")
            << "Client Name,Notes" << QStringList{"Client Name", "Notes"};
        // A comma at the end gives a last, empty item.
        QTest::newRow("trailing comma") << "a," << QStringList{"a", ""};
        // A quote left open takes the rest of the text, comma included, as one item.
        QTest::newRow("unclosed quote") << "\"a,b" << QStringList{"a,b"};
    }
    void commaTextsAsPeopleWriteThem() {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        QCOMPARE(FromCommaText(text), items);
    }
};

QTEST_GUILESS_MAIN(TestCommaText)
#include "tst_commatext.moc"
