/*
 * Checks TClientDataset, an in-memory set of rows opened from a SELECT that records edits and
 * writes them back by key to one update table. Each case gets a fresh database folder and an
 * embedded connection under ConnectionSettings::ConnectionName, seeded with two categories, {A}
 * Coding and {B} Design, and both are torn down after the case. The cases follow the dataset's
 * order of calls: open, move, append or edit, set values, post or cancel, then applyUpdates.
 * applyUpdates returns the number of changes that failed and leaves those changes in the log.
 * Results are read back through TestSql, so each check compares against what the database holds.
 */
#include "dataset/ConnectionSettings.h"
#include "dataset/DatabaseConnection.h"
#include "dataset/DatabaseError.h"
#include "dataset/TClientDataset.h"
#include "platform/DateTime.h"
#include "support/TestProgramFolder.h"
#include "support/TestSql.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <memory>

class TestClientDataset : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> m_folder;

    // Builds the dataset that most cases use: every category, sorted by name so that the current
    // row after open is {A} Coding, with CA_PK as the key for written changes.
    std::unique_ptr<TClientDataset> categories() {
        auto ds = std::make_unique<TClientDataset>();
        ds->setCommandText(QStringLiteral("SELECT * FROM CATEGORIES ORDER BY CA_NAME"));
        ds->setUpdateTable(QStringLiteral("CATEGORIES"), QStringLiteral("CA_PK"));
        ds->open();
        return ds;
    }

private slots:
    void init() {
        m_folder = std::make_unique<TestProgramFolder>();
        // The connection is registered under ConnectionSettings::ConnectionName and opened before
        // any statement runs.
        QSqlDatabase d = DatabaseConnection::embedded(m_folder->databasePath())
                             .addTo(ConnectionSettings::ConnectionName);
        QVERIFY(d.open());
        // {B} Design has a non-ASCII description and the flag Y; {A} Coding has no description,
        // and later cases rely on it as the NULL one.
        TestSql::exec(
            QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME, CA_ACTIVE, CA_DESCRIPTION) "
                           "VALUES ('{B}', 'Design', 'Y', 'Drawing ✓')"));
        TestSql::exec(QStringLiteral(
            "INSERT INTO CATEGORIES (CA_PK, CA_NAME, CA_ACTIVE) VALUES ('{A}', 'Coding', 'N')"));
    }

    void cleanup() {
        // The connection is closed, then removed once no handle to it remains in scope; only after
        // that is the folder holding the database file deleted.
        QSqlDatabase::database(ConnectionSettings::ConnectionName).close();
        QSqlDatabase::removeDatabase(ConnectionSettings::ConnectionName);
        m_folder.reset();
    }

    void readsRowsWithTypes() {
        auto ds = categories();
        // After open, the current row is the first one, Coding, because of the ORDER BY.
        QCOMPARE(ds->recordCount(), 2);
        QCOMPARE(ds->asString(QStringLiteral("CA_NAME")), QStringLiteral("Coding"));
        QCOMPARE(ds->asString(QStringLiteral("ca_active")), QStringLiteral("N")); // CHAR trimmed
        ds->next();
        // recNo counts from 1.
        QCOMPARE(ds->recNo(), 2);
        QCOMPARE(ds->fieldType(QStringLiteral("CA_DESCRIPTION")), FieldType::Memo);
        QCOMPARE(ds->asString(QStringLiteral("CA_DESCRIPTION")), QStringLiteral("Drawing ✓"));
        QCOMPARE(ds->fieldType(QStringLiteral("CA_CREATEDATE")), FieldType::DateTime);
        ds->next();
        // Stepping past the last row sets eof but leaves recNo at 2.
        QVERIFY(ds->eof());
        QCOMPARE(ds->recNo(), 2);
        // Asking for a column the rows lack throws EDatabaseError instead of returning an empty
        // value.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds->value(QStringLiteral("NO_SUCH")));
    }

    void badStatementThrows() {
        TClientDataset ds;
        ds.setCommandText(QStringLiteral("SELECT * FROM NO_SUCH_TABLE"));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.open());
        // A failed open throws and leaves the dataset inactive.
        QVERIFY(!ds.active());
    }

    void insertPostApply() {
        auto ds = categories();
        QSignalSpy inserted(ds.get(), &TClientDataset::afterInsert);
        // append adds the row at once and fires afterInsert once, before any value is set or
        // posted.
        ds->append();
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(ds->recordCount(), 3);
        ds->setValue(QStringLiteral("CA_PK"), QStringLiteral("{C}"));
        ds->setValue(QStringLiteral("CA_NAME"), QStringLiteral("O'Brien — Ünïcode"));
        ds->setValue(QStringLiteral("CA_CREATEDATE"), DateTime::encode(2026, 3, 1, 9, 30));
        // post records one change in the log; applyUpdates(0) writes it with no failures and
        // empties the log.
        ds->post();
        QCOMPARE(ds->changeCount(), 1);
        QCOMPARE(ds->applyUpdates(0), 0);
        QCOMPARE(ds->changeCount(), 0);
        // The apostrophe, dash and accented letters come back unchanged, and the timestamp keeps
        // its 09:30 time.
        QCOMPARE(
            TestSql::column(QStringLiteral("SELECT CA_NAME FROM CATEGORIES WHERE CA_PK = '{C}'")),
            QStringList{QStringLiteral("O'Brien — Ünïcode")});
        QCOMPARE(TestSql::column(
                     QStringLiteral("SELECT CA_CREATEDATE FROM CATEGORIES WHERE CA_PK = '{C}'")),
                 QStringList{QStringLiteral("2026-03-01T09:30:00.000")});
    }

    // An empty text is written as such; a cell never set stays NULL; an edit of one
    // cell keeps the others.
    void emptyTextsAndNullsSurviveEditing() {
        auto ds = categories();
        ds->append();
        ds->setValue(QStringLiteral("CA_PK"), QStringLiteral("{C}"));
        // QString() is a null QString, yet it is written as the empty text; only an invalid
        // QVariant writes NULL, as the "text empty to null" row shows.
        ds->setValue(QStringLiteral("CA_DESCRIPTION"), QString());
        ds->post();
        ds->edit();
        ds->setValue(QStringLiteral("CA_NAME"), QStringLiteral("Later"));
        ds->post();
        QVERIFY(!ds->isNull(QStringLiteral("CA_DESCRIPTION")));
        // CA_ACTIVE was never set on the appended row, so it stays NULL through the second post.
        QVERIFY(ds->isNull(QStringLiteral("CA_ACTIVE")));
        QCOMPARE(ds->applyUpdates(0), 0);
        // "/null" is the empty description joined to the NULL flag.
        QCOMPARE(TestSql::column(QStringLiteral("SELECT COALESCE(CA_DESCRIPTION, 'null') || '/' || "
                                                "COALESCE(CA_ACTIVE, 'null') FROM CATEGORIES "
                                                "WHERE CA_PK = '{C}'")),
                 QStringList{QStringLiteral("/null")});
    }

    void editUpdatesOnlyItsRow() {
        auto ds = categories();
        // Edits the current row, {A}; {B} keeps both its name and its description.
        ds->edit();
        ds->setValue(QStringLiteral("CA_NAME"), QStringLiteral("Programming"));
        ds->post();
        QCOMPARE(ds->applyUpdates(0), 0);
        QCOMPARE(TestSql::column(QStringLiteral("SELECT CA_NAME FROM CATEGORIES ORDER BY CA_PK")),
                 (QStringList{QStringLiteral("Programming"), QStringLiteral("Design")}));
        // The description of the other row was not rewritten.
        QCOMPARE(TestSql::column(
                     QStringLiteral("SELECT CA_DESCRIPTION FROM CATEGORIES WHERE CA_PK='{B}'")),
                 QStringList{QStringLiteral("Drawing ✓")});
    }

    // Each kind of change to a cell leaves in the database what the dataset shows,
    // read back through the driver: texts, flags, notes, numbers and moments, to
    // and from NULL and the empty text.
    void everyKindOfChangeReachesTheDatabase_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QVariant>("typed");
        QTest::addColumn<QVariant>("read");
        const QVariant null;
        // Each row gives the SQL literal the cell starts with, the value set through the dataset,
        // and the value the driver returns afterwards.
        auto row = [](const char* name, const char* column, const char* stored,
                      const QVariant& typed, const QVariant& read) {
            QTest::newRow(name) << column << stored << typed << read;
        };
        row("text null to empty", "W_TEXT", "NULL", QString(""), QString(""));
        row("text empty to null", "W_TEXT", "''", null, null);
        row("text to another", "W_TEXT", "'a'", QStringLiteral("Ünï ✓ 'x'"),
            QStringLiteral("Ünï ✓ 'x'"));
        row("flag set", "W_FLAG", "NULL", QStringLiteral("Y"), QStringLiteral("Y"));
        row("flag emptied", "W_FLAG", "'Y'", QString(""), QString(""));
        // The text BLOB reads back as bytes, so the expected notes are QByteArray values.
        row("notes null to empty", "W_NOTES", "NULL", QString(""), QByteArray(""));
        row("notes to null", "W_NOTES", "'old'", null, null);
        // 70000 characters are written and compared in full after the round trip.
        row("notes long", "W_NOTES", "'old'", QString(70000, QLatin1Char('n')),
            QByteArray(70000, 'n'));
        row("integer null to zero", "W_INT", "NULL", 0, 0);
        row("integer zero to null", "W_INT", "0", null, null);
        row("integer negative", "W_INT", "1", -2147483647, -2147483647);
        // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so this row fails if
        // the value passes through a double on its way.
        row("big integer", "W_BIG", "NULL", qlonglong(9007199254740993),
            qlonglong(9007199254740993));
        // 0.1 must come back as the same double.
        row("money", "W_MONEY", "NULL", 0.1, 0.1);
        row("money to zero", "W_MONEY", "12.5", 0.0, 0.0);
        row("date", "W_DATE", "NULL", DateTime::encode(2024, 2, 29, 0, 0), QDate(2024, 2, 29));
        row("date to null", "W_DATE", "'2024-02-29'", null, null);
        // The TIME column is given a moment on 30 December 1899 and reads back only its time of
        // day.
        row("time", "W_TIME", "NULL", DateTime::encode(1899, 12, 30, 23, 59), QTime(23, 59));
        row("moment", "W_STAMP", "'2020-01-01 08:00'", DateTime::encode(2026, 3, 1, 9, 30),
            QDateTime(QDate(2026, 3, 1), QTime(9, 30)));
    }

    void everyKindOfChangeReachesTheDatabase() {
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QVariant, typed);
        QFETCH(QVariant, read);
        // Each data row runs on a fresh database from init, so the table is created anew every
        // time.
        TestSql::exec(QStringLiteral(
            "CREATE TABLE WRITES (W_PK VARCHAR(40) NOT NULL PRIMARY KEY, W_KEPT VARCHAR(10), "
            "W_TEXT VARCHAR(30), W_FLAG CHAR(1), W_NOTES BLOB SUB_TYPE 1, W_INT INTEGER, "
            "W_BIG BIGINT, W_MONEY DOUBLE PRECISION, W_DATE DATE, W_TIME TIME, W_STAMP "
            "TIMESTAMP)"));
        // The starting row sets W_KEPT and the one column under test; every other column starts
        // NULL.
        TestSql::exec(
            QStringLiteral("INSERT INTO WRITES (W_PK, W_KEPT, %1) VALUES ('{K}', 'kept', %2)")
                .arg(column, stored));

        TClientDataset ds;
        ds.setCommandText(QStringLiteral("SELECT * FROM WRITES"));
        ds.setUpdateTable(QStringLiteral("WRITES"), QStringLiteral("W_PK"));
        ds.open();
        ds.edit();
        ds.setValue(column, typed);
        ds.post();
        QCOMPARE(ds.applyUpdates(0), 0);

        const QList<QVariantList> rows =
            TestSql::rows(QStringLiteral("SELECT %1, W_KEPT FROM WRITES").arg(column));
        QCOMPARE(rows.size(), 1);
        const QVariant back = rows[0][0];
        // Whether the value is NULL is compared first, since a NULL read has no value to compare.
        QCOMPARE(back.isNull(), read.isNull());
        if (!read.isNull()) // CHAR comes back padded to its length
            QCOMPARE(back.typeId() == QMetaType::QString ? QVariant(back.toString().trimmed())
                                                         : back,
                     read);
        // The untouched W_KEPT cell shows that the update kept the other cells of the row.
        QCOMPARE(rows[0][1], QVariant(QStringLiteral("kept")));
    }

    // A changed key is found by its old value and written with the new one.
    void aChangedKeyMovesTheRow() {
        auto ds = categories();
        ds->edit();
        ds->setValue(QStringLiteral("CA_PK"), QStringLiteral("{A2}"));
        ds->setValue(QStringLiteral("CA_NAME"), QStringLiteral("Coding again"));
        ds->post();
        QCOMPARE(ds->applyUpdates(0), 0);
        // The table still holds two rows afterwards, so {A}'s row was changed in place and not
        // inserted again.
        QCOMPARE(TestSql::column(QStringLiteral(
                     "SELECT CA_PK || ' ' || CA_NAME FROM CATEGORIES ORDER BY CA_PK")),
                 (QStringList{QStringLiteral("{A2} Coding again"), QStringLiteral("{B} Design")}));
    }

    void cancelledInsertWritesNothing() {
        auto ds = categories();
        ds->append();
        ds->setValue(QStringLiteral("CA_PK"), QStringLiteral("{C}"));
        // cancel drops the appended row before it is posted, so the log stays empty and nothing is
        // written.
        ds->cancel();
        QCOMPARE(ds->recordCount(), 2);
        QCOMPARE(ds->changeCount(), 0);
        QCOMPARE(ds->applyUpdates(0), 0);
        QCOMPARE(TestSql::column(QStringLiteral("SELECT COUNT(*) FROM CATEGORIES")),
                 QStringList{QStringLiteral("2")});
    }

    void undoAndCancelUpdates() {
        auto ds = categories();
        ds->edit();
        ds->setValue(QStringLiteral("CA_NAME"), QStringLiteral("X"));
        ds->post();
        ds->append();
        ds->setValue(QStringLiteral("CA_PK"), QStringLiteral("{C}"));
        ds->post();
        // undoLastChange takes back the posted append, so the count returns to 2.
        QVERIFY(ds->undoLastChange());
        QCOMPARE(ds->recordCount(), 2);
        ds->last();
        ds->deleteRecord();
        // cancelUpdates reverts everything left: the deleted row returns and the edited name goes
        // back to Coding, as the reads below show.
        ds->cancelUpdates();
        QCOMPARE(ds->changeCount(), 0);
        ds->setSortFields({QStringLiteral("CA_DESCRIPTION")}); // the null one first
        QCOMPARE(ds->recordCount(), 2);
        ds->first();
        QCOMPARE(ds->asString(QStringLiteral("CA_NAME")), QStringLiteral("Coding"));
        ds->next();
        QCOMPARE(ds->asString(QStringLiteral("CA_NAME")), QStringLiteral("Design"));
        QCOMPARE(ds->asString(QStringLiteral("CA_DESCRIPTION")), QStringLiteral("Drawing ✓"));
    }

    void failedApplyKeepsTheChange() {
        auto ds = categories();
        ds->append();
        // This insert has no CA_PK, the next one duplicates {A}, and only {D} can be written.
        ds->setValue(QStringLiteral("CA_NAME"), QStringLiteral("No key"));
        ds->post();
        ds->append();
        ds->setValue(QStringLiteral("CA_PK"), QStringLiteral("{A}")); // duplicate key
        ds->post();
        ds->append();
        ds->setValue(QStringLiteral("CA_PK"), QStringLiteral("{D}"));
        ds->post();
        // With 0 failures allowed, applying stops at the first failure and none of the three
        // changes is written.
        QCOMPARE(ds->applyUpdates(0), 1); // stops at the first failure
        QCOMPARE(ds->changeCount(), 3);
        QVERIFY(ds->lastApplyError().contains(QLatin1String("key")));
        // With -1 every change is tried: the two bad ones fail again and stay in the log, {D} is
        // written, and the table ends with 3 rows.
        QCOMPARE(ds->applyUpdates(-1), 2); // goes on past failures
        QCOMPARE(ds->changeCount(), 2);
        QCOMPARE(TestSql::column(QStringLiteral("SELECT COUNT(*) FROM CATEGORIES")),
                 QStringList{QStringLiteral("3")});
    }

    // A moment below zero with a time of day has no stored form that keeps its
    // sign: -30 s would come back as +30 s. The row is refused, not changed.
    void negativeMomentIsRefused() {
        auto ds = categories();
        ds->append();
        ds->setValue(QStringLiteral("CA_PK"), QStringLiteral("{N}"));
        // -30 * OneSecond is thirty seconds before the zero moment.
        ds->setValue(QStringLiteral("CA_CREATEDATE"), -30 * DateTime::OneSecond);
        ds->post();
        QCOMPARE(ds->applyUpdates(0), 1);
        QVERIFY2(ds->lastApplyError().contains(QLatin1String("CA_CREATEDATE")),
                 qPrintable(ds->lastApplyError()));
        QCOMPARE(TestSql::column(QStringLiteral("SELECT COUNT(*) FROM CATEGORIES")),
                 QStringList{QStringLiteral("2")});
        // The refused row stays current and stays in the log, so it can be edited and applied
        // again.
        ds->edit();
        ds->setValue(QStringLiteral("CA_CREATEDATE"), -2.0); // whole days keep their date
        ds->post();
        QCOMPARE(ds->applyUpdates(0), 0);
    }

    void deleteAndRowGone() {
        auto ds = categories();
        // Deletes the current row, {A}, leaving only {B}.
        ds->deleteRecord();
        QCOMPARE(ds->recordCount(), 1);
        QCOMPARE(ds->applyUpdates(0), 0);
        QCOMPARE(TestSql::column(QStringLiteral("SELECT CA_PK FROM CATEGORIES")),
                 QStringList{QStringLiteral("{B}")});
        // An update of a row that is no longer there is a failure, not a silent success.
        TestSql::exec(QStringLiteral("DELETE FROM CATEGORIES"));
        ds->edit();
        ds->setValue(QStringLiteral("CA_NAME"), QStringLiteral("Y"));
        ds->post();
        // The failure is counted through the same return value as a statement the engine rejects.
        QCOMPARE(ds->applyUpdates(0), 1);
    }

    void filterSortAndRefresh() {
        auto ds = categories();
        // {true} sorts CA_NAME in descending order, so Design comes first, while the current row
        // stays Coding, now at recNo 2.
        ds->setSortFields({QStringLiteral("CA_NAME")}, {true});
        QCOMPARE(ds->asString(QStringLiteral("CA_NAME")),
                 QStringLiteral("Coding")); // stays current
        QCOMPARE(ds->recNo(), 2);
        ds->first();
        QCOMPARE(ds->asString(QStringLiteral("CA_NAME")), QStringLiteral("Design"));
        const int active = ds->fieldIndex(QStringLiteral("CA_ACTIVE"));
        // The filter receives stored row indexes, so the column index is looked up once and
        // captured; it keeps the rows whose CA_ACTIVE is N, which leaves only Coding.
        ds->setRowFilter([active](const TClientDataset& d, int row) {
            return d.storedValue(row, active).toString() == QLatin1String("N");
        });
        QCOMPARE(ds->recordCount(), 1);
        QCOMPARE(ds->asString(QStringLiteral("CA_NAME")), QStringLiteral("Coding"));
        TestSql::exec(QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME, CA_ACTIVE) "
                                     "VALUES ('{E}', 'Admin', 'N')"));
        // refresh reruns the SELECT and applies the same sort and filter, so the new Admin row,
        // also N, appears while Coding stays current.
        ds->refresh();
        QCOMPARE(ds->recordCount(), 2);
        QCOMPARE(ds->asString(QStringLiteral("CA_NAME")), QStringLiteral("Coding")); // kept
        ds->first();
        // In descending name order, Coding comes before Admin.
        QCOMPARE(ds->asString(QStringLiteral("CA_NAME")), QStringLiteral("Coding"));
    }

    void editOfEmptyDatasetStartsAnInsert() {
        TClientDataset ds;
        ds.setCommandText(QStringLiteral("SELECT * FROM CATEGORIES WHERE CA_PK = 'none'"));
        ds.open();
        QVERIFY(ds.isEmpty());
        QSignalSpy inserted(&ds, &TClientDataset::afterInsert);
        ds.edit();
        // On an empty dataset, edit switches to Insert and fires afterInsert, as append does.
        QCOMPARE(ds.state(), TClientDataset::State::Insert);
        QCOMPARE(inserted.count(), 1);
    }
};

// QTEST_GUILESS_MAIN runs the cases without a GUI application object.
QTEST_GUILESS_MAIN(TestClientDataset)
#include "tst_clientdataset.moc"
