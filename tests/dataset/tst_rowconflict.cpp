/*
 * Tests conflict detection in TClientDataset, where two connections to one database file open the
 * same TIMESHEET row. Each dataset is given TIMESHEET as its update table with TS_PK as key, and
 * TS_UPDATEDATE and TS_USER as its row stamp. After the other connection writes, this connection's
 * write raises ERecordConflict with a message about the change, and its own change stays in its
 * change log. init builds a fresh folder, database and inserted row for each slot and sets a short
 * lock wait, and cleanup tears these down in reverse order. The slots cover every order of edit
 * and delete, overriding the other change, successive own saves and a row held in an open
 * transaction.
 */
#include "dataset/ConnectionSettings.h"
#include "dataset/DatabaseConnection.h"
#include "dataset/ERecordConflict.h"
#include "dataset/LockWaitLimit.h"
#include "dataset/TClientDataset.h"
#include "support/OtherPerson.h"
#include "support/TestProgramFolder.h"
#include "support/TestSql.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace {

// The other person's connection name, used by open to read the row as them.
const QString& Other = OtherPerson::ConnectionName;
// The same key as the literal in open's statement.
const QString RowKey = QStringLiteral("{T1}");

enum class Action { Edit, Delete };

} // namespace

// Two connections to one file stand for two people working on the same timesheet.
class TestRowConflict : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<OtherPerson> m_other;

    // The timesheet as one person's dialog reads it.
    std::unique_ptr<TClientDataset> open(const QString& connection) {
        auto ds = std::make_unique<TClientDataset>();
        ds->setConnectionName(connection);
        ds->setCommandText(QStringLiteral("SELECT * FROM TIMESHEET WHERE TS_PK = '{T1}'"));
        ds->setUpdateTable(QStringLiteral("TIMESHEET"), QStringLiteral("TS_PK"));
        ds->setRowStamp({QStringLiteral("TS_UPDATEDATE"), QStringLiteral("TS_USER")});
        ds->open();
        return ds;
    }

    // A delete writes no stamp. An edit sets the notes and the new TS_UPDATEDATE but never
    // TS_USER, so TS_USER keeps the value inserted by init.
    static void act(TClientDataset& ds, Action action, const QString& user, TDateTime stamp) {
        if (action == Action::Delete) {
            ds.deleteRecord();
        } else {
            ds.edit();
            ds.setValue(QStringLiteral("TS_NOTES"), QStringLiteral("notes of ") + user);
            ds.setValue(QStringLiteral("TS_UPDATEDATE"), stamp);
            ds.post();
        }
    }

    // The conflict a write raises; none when it went in.
    static std::optional<ERecordConflict> write(TClientDataset& ds) {
        try {
            ds.writeUpdates();
            ds.mergeChangeLog();
        } catch (const ERecordConflict& e) {
            return e;
        }
        return std::nullopt;
    }

    static QString notes() {
        return TestSql::value(QStringLiteral("SELECT TS_NOTES FROM TIMESHEET WHERE TS_PK = ?"),
                              {RowKey})
            .toString();
    }

private slots:
    void init() {
        m_folder = std::make_unique<TestProgramFolder>();
        QSqlDatabase mine = DatabaseConnection::embedded(m_folder->databasePath())
                                .addTo(ConnectionSettings::ConnectionName);
        QVERIFY(mine.open());
        m_other = std::make_unique<OtherPerson>(TestSql::db());
        TestSql::exec(QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_NOTES, TS_USER, "
                                     "TS_UPDATEDATE) VALUES (?, 'first', 'ann', ?)"),
                      {RowKey, QDateTime(QDate(2026, 3, 2), QTime(9, 15, 30, 250))});
        // Keeps the wait for a held row well under the 5000 ms that heldRowEndsTheWait allows.
        LockWaitLimit::setLimit(500ms);
    }

    void cleanup() {
        m_other.reset();
        // The false argument fetches the connection without opening it, just so it can be closed
        // before removal.
        QSqlDatabase::database(ConnectionSettings::ConnectionName, false).close();
        QSqlDatabase::removeDatabase(ConnectionSettings::ConnectionName);
        m_folder.reset();
    }

    void secondWriteMeetsTheFirst_data() {
        QTest::addColumn<Action>("first");
        QTest::addColumn<Action>("second");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("notesAfter");
        // The message shows the stamp of the first write, which is the row as it now stands,
        // together with the user stored in TS_USER.
        const QString changed = QStringLiteral("This record was changed by someone else (saved at "
                                               "2 Mar 2026 10:00:00; ann's record) since you "
                                               "opened it.");
        const QString deleted = QStringLiteral(
            "This record was changed by someone else (it has been deleted) since you opened it.");
        // When the first action is an edit, the second finds a changed stamp and the first edit's
        // notes remain.
        QTest::newRow("edit, edit")
            << Action::Edit << Action::Edit << changed << QStringLiteral("notes of bob");
        QTest::newRow("edit, delete")
            << Action::Edit << Action::Delete << changed << QStringLiteral("notes of bob");
        // When the first action is a delete, the row is gone, so notesAfter is empty.
        QTest::newRow("delete, edit") << Action::Delete << Action::Edit << deleted << QString();
        QTest::newRow("delete, delete") << Action::Delete << Action::Delete << deleted << QString();
    }

    void secondWriteMeetsTheFirst() {
        QFETCH(Action, first);
        QFETCH(Action, second);
        QFETCH(QString, message);
        QFETCH(QString, notesAfter);
        auto mine = open(ConnectionSettings::ConnectionName);
        auto theirs = open(Other);
        act(*theirs, first, QStringLiteral("bob"),
            DateTime::fromQDateTime(QDateTime(QDate(2026, 3, 2), QTime(10, 0))));
        QVERIFY(!write(*theirs));
        act(*mine, second, QStringLiteral("ann"),
            DateTime::fromQDateTime(QDateTime(QDate(2026, 3, 2), QTime(10, 5))));
        const std::optional<ERecordConflict> conflict = write(*mine);
        QVERIFY(conflict);
        QCOMPARE(conflict->message(), message);
        QCOMPARE(notes(), notesAfter);
        QCOMPARE(mine->changeCount(), 1); // the person's change is kept
    }

    // Keep editing: the next save knowingly goes over the other change.
    void keptEditGoesOverTheOtherChange() {
        auto mine = open(ConnectionSettings::ConnectionName);
        auto theirs = open(Other);
        // TDateTime stamps given directly as day numbers with fractions.
        act(*theirs, Action::Edit, QStringLiteral("bob"), 46083.4);
        QVERIFY(!write(*theirs));
        act(*mine, Action::Edit, QStringLiteral("ann"), 46083.5);
        const std::optional<ERecordConflict> conflict = write(*mine);
        QVERIFY(conflict);
        // Taking the row's current stamp as the one expected lets the retry match, so the kept
        // change overwrites the other.
        mine->expectStamp(conflict->currentStamp());
        QVERIFY(!write(*mine));
        QCOMPARE(notes(), QStringLiteral("notes of ann"));
    }

    // A stamp renewed to a fraction of a millisecond finds its row again.
    void ownSavesFollowEachOther() {
        auto mine = open(ConnectionSettings::ConnectionName);
        // Each stamp has digits below a millisecond, and the last lies just past a whole day. Each
        // save has to find the row by the stamp the previous save wrote.
        for (const TDateTime stamp : {46083.123456789, 46083.987654321, 46084.000000001}) {
            act(*mine, Action::Edit, QStringLiteral("ann"), stamp);
            QVERIFY(!write(*mine));
        }
    }

    // A row the other person holds in an open transaction: a short wait, then the
    // message, with nothing written.
    void heldRowEndsTheWait() {
        QSqlDatabase other = m_other->db();
        // An uncommitted update on the other connection holds the row until the rollback.
        QVERIFY(other.transaction());
        QSqlQuery hold(other);
        QVERIFY(hold.exec(QStringLiteral("UPDATE TIMESHEET SET TS_NOTES = 'held' WHERE TS_PK = "
                                         "'{T1}'")));
        auto mine = open(ConnectionSettings::ConnectionName);
        act(*mine, Action::Edit, QStringLiteral("ann"), 46083.5);
        QElapsedTimer clock;
        clock.start();
        const std::optional<ERecordConflict> conflict = write(*mine);
        QVERIFY(conflict);
        // The wait ends at the lock limit set in init, not at the engine's default.
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(conflict->message(),
                 QStringLiteral("This record was changed by someone else (it is being saved "
                                "elsewhere at this moment) since you opened it."));
        // The rollback frees the row and drops the 'held' notes.
        QVERIFY(other.rollback());
        // The connection goes on: the same change is written once the row is free.
        QVERIFY(!write(*mine));
        QCOMPARE(notes(), QStringLiteral("notes of ann"));
    }
};

QTEST_GUILESS_MAIN(TestRowConflict)
#include "tst_rowconflict.moc"
