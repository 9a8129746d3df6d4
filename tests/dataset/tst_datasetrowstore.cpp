/*
 * Checks DatasetRowStore against a plain list of rows. Appending, setting, removing and reordering
 * rows must leave every cell as the list holds it, including the difference between null and
 * empty. Other cases cover pooled values shared by many cells, the order that compare and
 * sortedRows give for each column type, and blob columns read through a loader until they are
 * materialized. Each test builds its own store from the four-column Fields list, so no state
 * passes between tests.
 */
#include "dataset/DatasetRowStore.h"

#include <QTest>

namespace {

// Column 0 is text, 1 integer, 2 moment and 3 blob; the compare data's column numbers index this
// order.
const QList<TField> Fields{{QStringLiteral("T"), FieldType::String},
                           {QStringLiteral("I"), FieldType::Integer},
                           {QStringLiteral("D"), FieldType::DateTime},
                           {QStringLiteral("B"), FieldType::Blob}};

// Nulls, empty texts and zeros in turn, so that a lost null bit shows.
DatasetRow sampleRow(int n) {
    const QVariant none;
    // The periods 3, 4, 5 and 2 mix the kinds from row to row. For n=1 the row is empty text, 0,
    // 0.5 and "x"; for n=4 it is empty text, null, 2.0 and null; for n=7 the blob is an empty,
    // non-null byte array.
    return {n % 3 == 0 ? none : QVariant(n % 3 == 1 ? QString() : QStringLiteral("t%1").arg(n)),
            n % 4 == 0 ? none : QVariant(qlonglong(n % 4 == 1 ? 0 : n)),
            n % 5 == 0 ? none : QVariant(n * 0.5),
            n % 2 == 0 ? none : QVariant(QByteArray(n % 7, 'x'))};
}

// isNull is compared along with the value, so a null cell and an empty or zero value count as
// different even where the values compare equal.
bool same(const DatasetRow& a, const DatasetRow& b) {
    for (int i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] || a[i].isNull() != b[i].isNull())
            return false;
    }
    // Sizes are checked after the loop, so extra trailing cells in b also fail.
    return a.size() == b.size();
}

} // namespace

class TestDatasetRowStore : public QObject {
    Q_OBJECT

private slots:
    // Rows set, removed and appended again hold what a plain list of rows holds;
    // the row counts cross the 64 rows of one word of null bits.
    void keepsRowsThroughChanges_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("removed");
        QTest::newRow("only row") << 1 << 0;
        QTest::newRow("first of a word") << 64 << 0;
        // Row 63 is the last row of the first word; removing it empties that word's top bit.
        QTest::newRow("last of a full word") << 64 << 63;
        // The 65th row sits alone in the second word. Removing row 3 shifts it into the first
        // word, and the append then refills the second word.
        QTest::newRow("word left empty") << 65 << 3;
        QTest::newRow("across words") << 130 << 40;
        QTest::newRow("last row") << 130 << 129;
    }

    void keepsRowsThroughChanges() {
        QFETCH(int, rows);
        QFETCH(int, removed);
        DatasetRowStore store(Fields);
        QList<DatasetRow> expected;
        for (int n = 0; n < rows; ++n) {
            store.appendRow(sampleRow(n));
            expected << sampleRow(n);
        }
        // Each cell to another kind: null to value, value to null, empty to text.
        for (int n = 0; n < rows; n += 2) {
            // Each even row takes the next row's cells. Row 0 (all null) becomes empty text, 0,
            // 0.5 and "x", so every cell changes kind.
            store.setRow(n, sampleRow(n + 1));
            expected[n] = sampleRow(n + 1);
        }
        store.removeRow(removed);
        expected.removeAt(removed);
        // A row appended after a removal must get fresh null bits, not those left behind by the
        // shifted rows.
        store.appendRow(sampleRow(removed));
        expected << sampleRow(removed);
        QCOMPARE(store.rowCount(), expected.size());
        for (int n = 0; n < expected.size(); ++n) {
            if (!same(store.row(n), expected[n]))
                QFAIL(qPrintable(QStringLiteral("row %1 differs").arg(n)));
        }
    }

    // A value pooled once stands in each cell that takes its index.
    void pooledValueInManyCells() {
        DatasetRowStore store(Fields);
        // The returned index, not the text, is what each cell of column 0 is then given.
        const quint32 shared = store.addToPool(0, "Acme");
        for (int n = 0; n < 3; ++n)
            store.setPooled(store.appendRow(), 0, shared);
        // Writing a plain value into one cell must leave the pooled value seen by the other rows
        // unchanged.
        store.setValue(1, 0, QStringLiteral("Other"));
        QCOMPARE(store.value(0, 0), QVariant(QStringLiteral("Acme")));
        QCOMPARE(store.value(1, 0), QVariant(QStringLiteral("Other")));
        QCOMPARE(store.value(2, 0), QVariant(QStringLiteral("Acme")));
        // Cells never set read as null.
        QVERIFY(store.value(0, 1).isNull());
        QVERIFY(store.value(0, Fields.size()).isNull()); // no such column
    }

    void compareOrdersNullsFirstAndTextsAsTheEngine_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("a");
        QTest::addColumn<QVariant>("b");
        QTest::addColumn<int>("order"); // as the engine orders texts
        const QVariant none;
        const auto text = [](const char* t) { return QVariant(QString::fromUtf8(t)); };
        QTest::newRow("null before empty text") << 0 << none << QVariant(QString()) << -1;
        QTest::newRow("both null") << 0 << none << none << 0;
        QTest::newRow("letter case") << 0 << text("abc") << text("ABC") << 1;
        QTest::newRow("a small letter after every capital")
            << 0 << text("acorn") << text("Zeta") << 1;
        QTest::newRow("texts") << 0 << text("b") << text("A") << 1;
        // Trailing blanks are ignored: "a" equals "a  ", and the empty text equals a single blank.
        QTest::newRow("blanks at the end") << 0 << text("a") << text("a  ") << 0;
        QTest::newRow("empty and blanks") << 0 << text("") << text(" ") << 0;
        // A tab is not treated as a trailing blank, so "a\t" sorts after "a".
        QTest::newRow("a tab after") << 0 << text("a") << text("a\t") << 1;
        QTest::newRow("a letter after") << 0 << text("a ") << text("a b") << -1;
        QTest::newRow("accent after z") << 0 << text("á") << text("z") << 1;
        // Here a is 0 and b is null; order 1 means the null sorts first.
        QTest::newRow("null before zero") << 1 << QVariant(qlonglong(0)) << none << 1;
        QTest::newRow("integers") << 1 << QVariant(qlonglong(-2)) << QVariant(qlonglong(1)) << -1;
        QTest::newRow("moments") << 2 << QVariant(2.5) << QVariant(2.25) << 1;
        // A blob that is a prefix of another sorts before it.
        QTest::newRow("blobs") << 3 << QVariant(QByteArray("a")) << QVariant(QByteArray("ab"))
                               << -1;
    }

    // Rows sorted here come in the order the database's ORDER BY gives them.
    void compareOrdersNullsFirstAndTextsAsTheEngine() {
        QFETCH(int, column);
        QFETCH(QVariant, a);
        QFETCH(QVariant, b);
        QFETCH(int, order);
        DatasetRowStore store(Fields);
        store.setValue(store.appendRow(), column, a);
        store.setValue(store.appendRow(), column, b);
        // compare may return any magnitude, so only its sign is checked.
        const auto sign = [](int c) { return (c > 0) - (c < 0); };
        QCOMPARE(sign(store.compare(0, 1, column)), order);
        // Swapping the arguments must flip the sign; equal cells stay at 0.
        QCOMPARE(sign(store.compare(1, 0, column)), -order);
        const QList<int> sorted = store.sortedRows(column, false);
        // With order 0 the expected rows stay 0 then 1, so the sort must not swap equal rows.
        const QList<int> expected = order > 0 ? QList<int>{1, 0} : QList<int>{0, 1};
        QCOMPARE(sorted, expected);
    }

    // Rows put in a new order across a word of null bits keep all their cells.
    void reorderMovesWholeRows() {
        DatasetRowStore store(Fields);
        QList<DatasetRow> expected;
        for (int n = 0; n < 80; ++n) {
            store.appendRow(sampleRow(n));
            expected << sampleRow(n);
        }
        QList<int> order;
        // Rows 75 down to 58 in reverse, crossing row 64, where the second word of null bits
        // begins.
        for (int n = 75; n >= 58; --n)
            order << n;
        store.reorder(58, order);
        for (int i = 0; i < order.size(); ++i)
            expected[58 + i] = sampleRow(order[i]);
        for (int n = 0; n < expected.size(); ++n) {
            if (!same(store.row(n), expected[n]))
                QFAIL(qPrintable(QStringLiteral("row %1 differs").arg(n)));
        }
    }

    // Deferred blobs read through the loader each time until the column is
    // made whole; then each reference a cell still holds is read once.
    void deferredBlobsAreReadOncePerReference() {
        DatasetRowStore store(Fields);
        QStringList reads;
        // The loader records each reference it is called with and returns "blob " plus the
        // reference.
        store.deferBlobs(3, [&reads](QByteArrayView reference) {
            reads << reference.toByteArray();
            return "blob " + reference.toByteArray();
        });
        const quint32 shared = store.addToPool(3, "r1");
        const quint32 other = store.addToPool(3, "r2");
        const quint32 removed = store.addToPool(3, "r3");
        for (const quint32 reference : {shared, other, shared, removed})
            store.setPooled(store.appendRow(), 3, reference);
        // This row's blob is never set, so it stays null.
        store.appendRow();
        // Removing row 3 drops the only cell that held r3, so materializing must not read it. The
        // rows are now r1, r2, r1 and null.
        store.removeRow(3);
        QCOMPARE(store.value(1, 3), QVariant(QByteArray("blob r2")));
        // Before materializing, each read of a deferred cell goes through the loader.
        QCOMPARE(reads, QStringList{"r2"});
        reads.clear();
        store.materialize(3);
        QVERIFY(!store.isDeferred(3));
        // r1 is read once although two cells hold it, and r3 is not read at all.
        QCOMPARE(reads, (QStringList{"r1", "r2"}));
        const QList<QVariant> values = {QByteArray("blob r1"), QByteArray("blob r2"),
                                        QByteArray("blob r1"), QVariant()};
        for (int row = 0; row < values.size(); ++row)
            QCOMPARE(store.value(row, 3), values[row]);
        QVERIFY(store.isNull(3, 3));
        // Once the column is whole, a second materialize reads nothing.
        store.materialize(3);
        QCOMPARE(reads.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestDatasetRowStore)
#include "tst_datasetrowstore.moc"
