/*
 * Tests FirebirdSelect, which runs one SQL statement on a connection and returns every row as a
 * DatasetRowStore of typed fields and QVariant values. initTestCase builds KINDS with three rows
 * that most slots read: a row of filled values, a row of empty texts and a row of NULLs. The
 * select helper builds the reader and reads all rows in one call, so any EDatabaseError comes
 * straight to the slot. The slots cover how each column type is reported and valued, long blob
 * texts over thousands of rows, parameters bound by name, and the text of failures. They also
 * cover a fetch that fails part way, the longest text parameter, and refusing a connection that
 * does not read texts as UTF-8.
 */
#include "data/TdmData.h"
#include "dataset/ConnectionSettings.h"
#include "dataset/DatabaseError.h"
#include "dataset/FirebirdSelect.h"
#include "platform/DateTime.h"
#include "support/ProgramFixture.h"
#include "support/TestSql.h"

#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

// Each call builds a new reader on the shared program connection and reads it to the end.
DatasetRowStore select(const QString& sql, const QVariantMap& params = {}) {
    return FirebirdSelect(dmData->Connection(), sql, params).readRows();
}

} // namespace

class TestFirebirdSelect : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_program;

private slots:
    void initTestCase() {
        // Held for the whole test case, so every slot can use dmData->Connection(); released in
        // cleanupTestCase.
        m_program = std::make_unique<ProgramFixture>(false);
        TestSql::exec(QStringLiteral(
            "CREATE TABLE KINDS (K_SMALL SMALLINT, K_INT INTEGER, K_BIG BIGINT, "
            "K_NUM NUMERIC(9,2), K_BIGNUM NUMERIC(18,4), K_FLOAT FLOAT, K_DOUBLE DOUBLE PRECISION, "
            "K_DATE DATE, K_TIME TIME, K_STAMP TIMESTAMP, K_CHAR CHAR(3), K_TEXT VARCHAR(20), "
            "K_MEMO BLOB SUB_TYPE 1, K_BLOB BLOB SUB_TYPE 0, K_FLAG BOOLEAN)"));
        // The filled row holds the largest 32-bit integer, fractional numerics, a leap-day
        // timestamp with milliseconds, and text with characters of two, three and four UTF-8
        // bytes. It also holds a blob that starts with a zero byte.
        TestSql::exec(QStringLiteral(
            "INSERT INTO KINDS VALUES (-7, 2147483647, 9007199254740993, 1234567.89, "
            "-12345678901234.5678, 0.5, 0.1, '1858-11-17', '23:59:59.999', "
            "'2024-02-29 13:45:30.123', 'Y', 'Café ✓ 😀', 'notes', x'00FF10', TRUE)"));
        // Only the three text columns get '', so every other column of this row is NULL.
        TestSql::exec(
            QStringLiteral("INSERT INTO KINDS (K_TEXT, K_CHAR, K_MEMO) VALUES ('', '', '')"));
        // Every column of this row is NULL.
        TestSql::exec(QStringLiteral("INSERT INTO KINDS (K_INT) VALUES (NULL)"));
    }

    void cleanupTestCase() { m_program.reset(); }

    void readsEachKindOfColumn_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("empty"); // in the row of empty texts
        const QVariant none;
        // empty defaults to a null QVariant, so only the three text columns expect something other
        // than NULL in the row of empty texts.
        const auto row = [](const char* column, FieldType type, const QVariant& value,
                            const QVariant& empty = QVariant()) {
            QTest::newRow(column) << QString::fromLatin1(column) << int(type) << value << empty;
        };
        // Integers of every width, and BOOLEAN below, arrive as qlonglong.
        row("K_SMALL", FieldType::Integer, qlonglong(-7));
        row("K_INT", FieldType::Integer, qlonglong(2147483647));
        row("K_BIG", FieldType::Integer, qlonglong(9007199254740993));
        // NUMERIC columns are reported as Float and arrive as doubles, so they are compared
        // against double literals.
        row("K_NUM", FieldType::Float, 1234567.89);
        row("K_BIGNUM", FieldType::Float, -12345678901234.5678);
        row("K_FLOAT", FieldType::Float, 0.5);
        row("K_DOUBLE", FieldType::Float, 0.1);
        row("K_DATE", FieldType::Date, DateTime::fromDate(QDate(1858, 11, 17)));
        row("K_TIME", FieldType::Time, DateTime::fromTime(QTime(23, 59, 59, 999)));
        row("K_STAMP", FieldType::DateTime, DateTime::encode(2024, 2, 29, 13, 45, 30, 123));
        // CHAR(3) holds 'Y' padded with blanks, yet the value expected is "Y" with no trailing
        // blanks.
        row("K_CHAR", FieldType::String, QStringLiteral("Y"), QString());
        row("K_TEXT", FieldType::String, QStringLiteral("Café ✓ 😀"), QString());
        row("K_MEMO", FieldType::Memo, QStringLiteral("notes"), QString());
        // The length is given, so the leading zero byte does not end the array.
        row("K_BLOB", FieldType::Blob, QByteArray("\x00\xFF\x10", 3));
        // TRUE is read as the integer 1.
        row("K_FLAG", FieldType::Integer, qlonglong(1));
    }

    void readsEachKindOfColumn() {
        QFETCH(QString, column);
        QFETCH(int, type);
        QFETCH(QVariant, value);
        QFETCH(QVariant, empty);
        // The sort puts the filled row first, because it is the only one with a K_INT. The two
        // rows without a K_INT follow in K_TEXT order: '' before NULL. So row 1 is the empty-text
        // row and row 2 is the NULL row.
        const DatasetRowStore rows = select(
            QStringLiteral("SELECT %1 FROM KINDS ORDER BY K_INT NULLS LAST, K_TEXT NULLS LAST")
                .arg(column));
        QCOMPARE(rows.fields().size(), 1);
        QCOMPARE(rows.fields()[0].name, column);
        QCOMPARE(int(rows.fields()[0].type), type);
        QCOMPARE(rows.rowCount(), 3);
        QCOMPARE(rows.value(0, 0), value);
        QCOMPARE(rows.value(1, 0), empty);
        QCOMPARE(rows.value(1, 0).isNull(), empty.isNull()); // '' is not NULL
        QVERIFY(rows.value(2, 0).isNull());
    }

    // Long texts come in several pieces; repeated values are kept once, but each
    // row still gets its own.
    void textsAndBlobsOfManyRows() {
        // M_NOTE is a text blob filled with short values, next to the long engine-made blob of
        // ONE.
        TestSql::exec(QStringLiteral("CREATE TABLE MANY (M_N INTEGER, M_NOTE BLOB SUB_TYPE 1)"));
        TestSql::exec(QStringLiteral("CREATE TABLE ONE (O_NOTE BLOB SUB_TYPE 1)"));
        // Made by the engine, which stores it in pieces larger than a client writes.
        TestSql::exec(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE b BLOB SUB_TYPE 1 = ''; BEGIN "
            "WHILE (CHAR_LENGTH(b) < 200000) DO b = b || LPAD('', 9999, 'Zürich ✓ '); "
            "INSERT INTO ONE VALUES (:b); END"));
        // Matches the EXECUTE BLOCK above. The 9-character pattern repeated 1111 times gives
        // exactly 9999 characters, one LPAD piece. Twenty pieces make 199980 characters, still
        // under 200000, so the loop stops after 21 pieces, which is 209979 characters.
        const QString longText = QStringLiteral("Zürich ✓ ").repeated(1111).left(9999).repeated(21);
        // Each row n gets the note 'note n', so every M_NOTE value is different.
        TestSql::exec(
            QStringLiteral("EXECUTE BLOCK AS DECLARE n INTEGER = 0; BEGIN "
                           "WHILE (n < 5000) DO BEGIN "
                           "INSERT INTO MANY VALUES (:n, 'note ' || :n); n = n + 1; END END"));
        // The single row of ONE is crossed with all 5000 rows, so O_NOTE is the same long text in
        // every row. The group column cycles through three values, while the row and note columns
        // differ in every row.
        const DatasetRowStore rows = select(
            QStringLiteral("SELECT M_N, 'group ' || MOD(M_N, 3), 'row ' || M_N, M_NOTE, O_NOTE "
                           "FROM MANY CROSS JOIN ONE ORDER BY M_N"));
        QCOMPARE(rows.rowCount(), 5000);
        for (int n = 0; n < rows.rowCount(); ++n) {
            const DatasetRow row = rows.row(n);
            const DatasetRow expected{qlonglong(n), QStringLiteral("group %1").arg(n % 3),
                                      QStringLiteral("row %1").arg(n),
                                      QStringLiteral("note %1").arg(n), longText};
            // A single failure per row with its number keeps the log to the first row that differs
            // instead of 5000 comparisons.
            if (row != expected)
                QFAIL(qPrintable(QStringLiteral("row %1 differs").arg(n)));
        }
    }

    void parametersAreBoundByName_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<int>("rows");
        // Each expected count is taken over the three rows of KINDS.
        QTest::newRow("integer") << "K_INT = :N" << QVariantMap{{"N", 2147483647}} << 1;
        QTest::newRow("number") << "K_NUM = :N" << QVariantMap{{"N", 1234567.89}} << 1;
        QTest::newRow("date") << "K_DATE = :D" << QVariantMap{{"D", QDate(1858, 11, 17)}} << 1;
        // The milliseconds must survive binding for the stored timestamp to match.
        QTest::newRow("moment") << "K_STAMP = :S"
                                << QVariantMap{{"S", QDateTime(QDate(2024, 2, 29),
                                                               QTime(13, 45, 30, 123))}}
                                << 1;
        QTest::newRow("text") << "K_TEXT = :T" << QVariantMap{{"T", "Café ✓ 😀"}} << 1;
        // :T appears twice and each mark gets the same value ''. The quoted ':T' stays literal
        // text, so only the row of empty texts matches.
        QTest::newRow("text twice, colon in quotes")
            << "K_TEXT = :T OR K_CHAR = :T OR K_TEXT = ':T'" << QVariantMap{{"T", ""}} << 1;
        // A NULL parameter matches both rows whose K_INT is NULL, hence 2.
        QTest::newRow("null") << "K_INT IS NOT DISTINCT FROM :N" << QVariantMap{{"N", QVariant()}}
                              << 2;
    }

    void parametersAreBoundByName() {
        QFETCH(QString, where);
        QFETCH(QVariantMap, params);
        QFETCH(int, rows);
        QCOMPARE(
            select(QStringLiteral("SELECT K_INT FROM KINDS WHERE ") + where, params).rowCount(),
            rows);
    }

    void failuresCarryTheReason_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown table") << "SELECT * FROM NOWHERE" << QVariantMap() << "NOWHERE";
        // The map key "n" does not supply :N, so names are matched by case, and the message must
        // name N.
        QTest::newRow("name without value")
            << "SELECT * FROM KINDS WHERE K_INT = :N" << QVariantMap{{"n", 1}} << "N";
        // "seven" cannot be converted for the integer column, and the engine reports a conversion
        // error.
        QTest::newRow("bad value") << "SELECT * FROM KINDS WHERE K_INT = :N"
                                   << QVariantMap{{"N", "seven"}} << "conversion";
        // 32766 ASCII characters are 32766 bytes, and the message gives that byte count.
        QTest::newRow("text longer than a parameter holds")
            << "SELECT * FROM KINDS WHERE K_TEXT = :LONG"
            << QVariantMap{{"LONG", QString(32766, QLatin1Char('x'))}}
            << "LONG is 32766 bytes long";
        // U+2713 takes three bytes in UTF-8, so 16383 characters are 16383 × 3 = 49149 bytes: the
        // limit is counted in bytes, not characters.
        QTest::newRow("characters of several bytes")
            << "SELECT * FROM KINDS WHERE K_TEXT = :LONG"
            << QVariantMap{{"LONG", QString(16383, QChar(0x2713))}} << "LONG is 49149 bytes long";
    }

    void failuresCarryTheReason() {
        QFETCH(QString, sql);
        QFETCH(QVariantMap, params);
        QFETCH(QString, reason);
        try {
            select(sql, params);
            QFAIL("no error");
        } catch (const EDatabaseError& e) {
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        }
    }

    // The statement starts well; the engine fails on a later row. The read ends
    // with the engine's reason and the connection serves the next statement.
    void errorInTheMiddleOfAFetch() {
        // ROW_NUMBER gives r = 1, 2, 3, 4, which divide cleanly; r = 5 divides by zero, so the
        // error comes after rows have already been fetched.
        FirebirdSelect reader(dmData->Connection(),
                              QStringLiteral("SELECT 100 / (5 - r) FROM (SELECT ROW_NUMBER() "
                                             "OVER (ORDER BY RDB$TYPE_NAME) AS r FROM RDB$TYPES)"),
                              {});
        try {
            reader.readRows();
            QFAIL("no error");
        } catch (const EDatabaseError& e) {
            QVERIFY2(e.message().contains(QLatin1String("divide by zero")),
                     qPrintable(e.message()));
        }
        // A plain select on the same connection still returns KINDS' three rows after the failed
        // fetch.
        QCOMPARE(select(QStringLiteral("SELECT K_INT FROM KINDS")).rowCount(), 3);
    }

    // The longest text a parameter holds arrives whole, counted in bytes.
    void longestTextParameterArrivesWhole() {
        const QString sql =
            QStringLiteral("SELECT OCTET_LENGTH(CAST(:T AS BLOB SUB_TYPE 1)) FROM RDB$DATABASE");
        // 32765 ASCII characters are 32765 bytes and 10921 check marks are 32763 bytes, both under
        // the 32766 bytes refused above. The engine's OCTET_LENGTH must equal the UTF-8 size.
        for (const QString& text :
             {QString(32765, QLatin1Char('x')), QString(10921, QChar(0x2713))})
            QCOMPARE(select(sql, {{QStringLiteral("T"), text}}).row(0),
                     DatasetRow{qlonglong(text.toUtf8().size())});
    }

    // Texts are read as UTF-8 only from a connection that asked for them so.
    void connectionWithoutUtf8IsRefused() {
        {
            // A second connection to the same database file with the same driver, set up without
            // any of the program's connection settings.
            QSqlDatabase plain =
                QSqlDatabase::addDatabase(ConnectionSettings::DriverName, QStringLiteral("plain"));
            plain.setDatabaseName(dmData->Connection().databaseName());
            plain.setUserName(QStringLiteral("SYSDBA"));
            QVERIFY(plain.open());
            try {
                // The constructor throws; no rows are read.
                FirebirdSelect(plain, QStringLiteral("SELECT K_TEXT FROM KINDS"), {});
                QFAIL("no error");
            } catch (const EDatabaseError& e) {
                QVERIFY2(e.message().contains(QLatin1String("UTF-8")), qPrintable(e.message()));
            }
            // The handle sits in its own block so it is gone before removeDatabase, which Qt
            // otherwise reports as a connection still in use.
            plain.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("plain"));
    }
};

QTEST_GUILESS_MAIN(TestFirebirdSelect)
#include "tst_firebirdselect.moc"
