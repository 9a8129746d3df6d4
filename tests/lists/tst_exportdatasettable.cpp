/*
 * Checks that ExportDatasetTable reads a client dataset's rows through its row filter and gives
 * each column the export kind and value the test expects. The statement yields one visible row and
 * one filtered row, covering text, numbers, dates, times, moments, flags and nulls. The table is
 * built before the dataset opens and must reflect it once it is opened.
 */
#include "dataset/TClientDataset.h"
#include "lists/ExportDatasetTable.h"
#include "support/ProgramFixture.h"

#include <QTest>

namespace {

// Every kind of column the lists hold, in two rows of which the filter shows one.
const QString Statement = QStringLiteral(
    "SELECT CAST('Café 😀' AS VARCHAR(20)) AS S, CAST(12.5 AS DOUBLE PRECISION) AS N, "
    "CAST(7 AS INTEGER) AS I, CAST('2026-03-15' AS DATE) AS D, "
    "CAST('1899-12-30' AS DATE) AS NOTSET, CAST('09:30:00' AS TIME) AS T, "
    "CAST('2026-03-15 09:30:00' AS TIMESTAMP) AS M, CAST('Y' AS CHAR(1)) AS YN, "
    "CAST(0 AS INTEGER) AS ONEZERO, CAST(NULL AS VARCHAR(5)) AS NOTHING, "
    "CAST('1899-12-31 02:30:00' AS TIMESTAMP) AS WORKED FROM RDB$DATABASE "
    "UNION ALL "
    "SELECT 'Hidden', 0, 0, NULL, NULL, NULL, NULL, 'N', 1, 'x', NULL FROM RDB$DATABASE");

} // namespace

class TestExportDatasetTable : public QObject {
    Q_OBJECT

private slots:
    void readsTheVisibleRowsWithTheirKinds() {
        ProgramFixture program;
        TClientDataset dataset;
        ExportDatasetTable table(dataset, {{QStringLiteral("YN"), QStringLiteral("ONEZERO")},
                                           {QStringLiteral("WORKED")},
                                           {QStringLiteral("N")},
                                           {QStringLiteral("I")}});
        QCOMPARE(table.rowCount(), 0); // a closed list has no rows

        dataset.setCommandText(Statement);
        dataset.open();
        const int text = dataset.fieldIndex(QStringLiteral("S"));
        // The filter drops the row whose S is "Hidden", leaving a single row at index 0.
        dataset.setRowFilter([text](const TClientDataset& ds, int row) {
            return ds.storedValue(row, text).toString() != QLatin1String("Hidden");
        });
        QCOMPARE(table.fieldNames(), (QStringList{"S", "N", "I", "D", "NOTSET", "T", "M", "YN",
                                                  "ONEZERO", "NOTHING", "WORKED"}));
        QCOMPARE(table.rowCount(), 1);

        using Kind = ExportValue::Kind;
        struct Expected {
            Kind kind;
            double number;
            QString text;
        };
        // Dates count days from 30 December 1899, so 15 March 2026 is 46096 and 1899-12-30 itself
        // is day 0, which reads as not set. A time is a fraction of a day, so 09:30 is 9.5/24.
        // WORKED, 1899-12-31 02:30, is 1 day plus 2.5 hours.
        const Expected expected[] = {{Kind::Text, 0, QStringLiteral("Café 😀")},
                                     {Kind::Money, 12.5, {}},
                                     {Kind::Rate, 7, {}},
                                     {Kind::Date, 46096, {}},
                                     {Kind::Null, 0, {}}, // a date of 0 is "not set"
                                     {Kind::Time, 9.5 / 24, {}},
                                     {Kind::Date, 46096, {}}, // a moment is its day
                                     {Kind::Boolean, 1, {}},
                                     {Kind::Boolean, 0, {}},
                                     {Kind::Null, 0, {}},
                                     // a length of time, held in a moment's type
                                     {Kind::Duration, 1 + 2.5 / 24, {}}};
        for (int field = 0; field < 11; ++field) {
            const ExportValue value = table.value(0, field);
            QCOMPARE(int(value.kind), int(expected[field].kind));
            // Fractions of a day such as 9.5/24 are not exact in binary, hence the tolerance.
            QVERIFY(qAbs(value.number - expected[field].number) < 1e-9);
            QCOMPARE(value.text, expected[field].text);
        }
        // Amounts and lengths of time add up; a rate per hour does not.
        QVERIFY(table.addsUp(1));
        QVERIFY(!table.addsUp(2));
        QVERIFY(table.addsUp(10));
    }
};

QTEST_MAIN(TestExportDatasetTable)
#include "tst_exportdatasettable.moc"
