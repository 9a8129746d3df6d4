/*
 * Drives TProjectTimerFrame through its named QActions under a fixed Clock and checks the grid
 * model, the status panels, the rows written to TIMESHEET and the run recovery file. Each test
 * gets a fresh TimerTestDatabase with two categories and three projects, a MessageQueue that
 * answers message boxes in the order answers were queued, and the away check switched off.
 * makePage builds the page, records each OnTimerActiveChange in m_activeChanges and attaches a
 * QAbstractItemModelTester to the grid's model. Ticks are simulated by fixing the clock and
 * invoking the Timer's timeout directly, and modal dialogs are driven by ModalQueue callbacks run
 * while the dialog is open.
 */
#include "TimerTestDatabase.h"
#include "support/ModalQueue.h"

#include "base/ProgramDatabase.h"
#include "base/SharedHelpers.h"
#include "base/StringTable.h"
#include "base/TConfigStore.h"
#include "base/TProgramOptions.h"
#include "base/TagNames.h"
#include "data/TdmData.h"
#include "platform/Clock.h"
#include "support/MessageQueue.h"
#include "support/OtherPerson.h"
#include "support/TestProgramFolder.h"
#include "support/TestSql.h"
#include "timer/AwaySettings.h"
#include "timer/GridColumnLayout.h"
#include "timer/RunRecoveryFile.h"
#include "timer/RunRecoveryStartup.h"
#include "timer/TInterruptForm.h"
#include "timer/TLedTimerForm.h"
#include "timer/TProjectTimerFrame.h"
#include "widgets/TErrorProvider.h"
#include "widgets/TagsEdit.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// A local date-time on a given day of one fixed month; the tests compare stored TS_ values against
// it.
QDateTime at(int day, int hour, int minute, int second = 0) {
    return QDateTime(QDate(2026, 5, day), QTime(hour, minute, second));
}

// Duration and pause columns hold a span stored as a date-time; converting it lets
// DateTime::toMSecs read the span's length.
TDateTime durationOf(const QVariant& stamp) {
    return DateTime::fromQDateTime(stamp.toDateTime());
}

// Integer division truncates to whole minutes: a stored 90-minute span is 5,400,000 ms, and
// 5,400,000 / 60000 gives 90.
int minutesOf(const QVariant& stamp) {
    return int(DateTime::toMSecs(durationOf(stamp)) / 60000);
}

// Finds by objectName; a missing child aborts the whole run with qFatal, so callers dereference
// the result without a check.
template <class T> T* child(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

// The process's time zone for the life of the object.
class TimeZone {
public:
    // Keeps the old TZ before overwriting it; tzset makes the C runtime reread TZ, so local-time
    // conversions take the new zone at once.
    explicit TimeZone(const char* zone) : m_old(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    // A null m_old means TZ was unset, so it is unset again rather than set to an empty value.
    ~TimeZone() {
        if (m_old.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_old);
        tzset();
    }

private:
    QByteArray m_old;
};

QDateTime utc(int month, int day, int hour, int minute) {
    // Explicit UTC names each instant without ambiguity; daylightSavingChange converts it to local
    // time under the zone a TimeZone sets.
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), Qt::UTC);
}

// Presses "Record until" for the first run the recovery dialog offers.
void recordFirstRun(QDialog& dialog) {
    // The first run offered sits in the group box named RecoveredRun0.
    child<QPushButton>(*child<QGroupBox>(dialog, "RecoveredRun0"), "RecordButton")->click();
}

// Null means no LED form exists at all; the tests keep that apart from a form that exists but is
// hidden.
TLedTimerForm* ledWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* led = qobject_cast<TLedTimerForm*>(w))
            return led;
    }
    return nullptr;
}

} // namespace

class TestProjectTimerFrame : public QObject {
    Q_OBJECT

    std::unique_ptr<TimerTestDatabase> m_db;
    std::unique_ptr<MessageQueue> m_boxes; // a box no test expects fails it
    // Destroyed before m_boxes and m_db in cleanup, so nothing the page does while it closes meets
    // a torn-down queue or database.
    std::unique_ptr<TProjectTimerFrame> m_page;
    // Watches the grid's model and reports any model rule broken to QtTest as a failure.
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    // Every value OnTimerActiveChange reported, in order, for the page and for an interruption
    // dialog's page alike.
    QList<bool> m_activeChanges;

    void makePage() {
        // The old tester points at the old page's model, so it is dropped before that page is
        // replaced.
        m_tester.reset();
        m_page = std::make_unique<TProjectTimerFrame>();
        // Set once per page; a page made again after a simulated crash reports into the same list.
        m_page->OnTimerActiveChange = [this](bool active) { m_activeChanges << active; };
        m_tester = std::make_unique<QAbstractItemModelTester>(
            grid()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    MessageQueue& boxes() { return *m_boxes; }
    TProjectTimerFrame& page() { return *m_page; }
    QTableView* grid() { return child<QTableView>(page(), "ProjectGrid"); }
    // JvDBLookupCombo1 is the category choice; index 0 is Design and 1 is Meetings, as the
    // categories are listed by name.
    QComboBox* category() { return child<QComboBox>(page(), "JvDBLookupCombo1"); }
    QPlainTextEdit* notes() { return child<QPlainTextEdit>(page(), "ProjectNotes"); }
    QString panel(int n) {
        // Any n other than 1 reads the second panel, which counts rows not yet saved.
        return child<QLabel>(page(), n == 1 ? "TimerStatusPanel1" : "TimerStatusPanel2")->text();
    }
    QString cell(int row, int column) {
        return grid()->model()->index(row, column).data().toString();
    }
    // What a screen reader says of the running row's duration, when it is not the text.
    QString durationSaid() {
        // Null when the running row's duration cell has no spoken text of its own, as when it is
        // not paused.
        return grid()->model()->index(0, 5).data(Qt::AccessibleTextRole).toString();
    }
    bool ticked(int row) {
        // Column 7 is Billable, the one checkable column.
        return grid()->model()->index(row, 7).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    bool aqua(int row) {
        // Cyan background on column 2 marks the row whose run is being timed.
        return grid()->model()->index(row, 2).data(Qt::BackgroundRole).value<QColor>() ==
               QColor(0, 255, 255);
    }
    QMap<QString, bool> enabled() {
        // Covers all eight actions the tests compare, so a QCOMPARE against a whole map shows
        // every state that differs.
        QMap<QString, bool> states;
        for (const char* name :
             {"StartTimeAction", "StopTimerAction", "PauseAction", "InterruptAction", "ResetAction",
              "ReloadAction", "PopupEditorAction", "CategoriesAction"})
            states[QLatin1String(name)] = child<QAction>(page(), name)->isEnabled();
        return states;
    }
    void trigger(TProjectTimerFrame& on, const char* action) {
        QAction* a = child<QAction>(on, action);
        // A disabled action fails the current test, naming it, instead of triggering nothing
        // unnoticed.
        QVERIFY2(a->isEnabled(), action);
        a->trigger();
    }
    void trigger(const char* action) { trigger(page(), action); }

    // Picks the category and the project row, and starts at `now`.
    void start(TProjectTimerFrame& on, int row, const QDateTime& now, int categoryIndex = 0) {
        // A category is set first because Start refuses without one; see startNeedsACategory.
        child<QComboBox>(on, "JvDBLookupCombo1")->setCurrentIndex(categoryIndex);
        auto* g = child<QTableView>(on, "ProjectGrid");
        g->setCurrentIndex(g->model()->index(row, 1));
        // The clock is fixed before the trigger so the run's start moment is exactly `now`.
        Clock::setFixed(now);
        trigger(on, "StartTimeAction");
        QVERIFY(on.Timer->isActive());
    }
    void start(int row, const QDateTime& now) { start(page(), row, now); }
    void tick(TProjectTimerFrame& on, const QDateTime& now) {
        Clock::setFixed(now);
        // The signal is invoked directly, so no real time passes; the page reads the fixed clock
        // to see how much time passed.
        QMetaObject::invokeMethod(on.Timer, "timeout");
    }
    void tick(const QDateTime& now) { tick(page(), now); }
    void stop(TProjectTimerFrame& on, const QDateTime& now) {
        Clock::setFixed(now);
        trigger(on, "StopTimerAction");
    }
    void stop(const QDateTime& now) { stop(page(), now); }

    // The database refuses every row at the rate of the first project, naming CK_TEST_RATE.
    static void refuseRows() {
        // Any row with TS_RATE of 50 or more is refused, so runs on Audit (75) and Website fail
        // while Bookkeeping, stored at rate 0, goes in.
        TestSql::exec(QStringLiteral(
            "ALTER TABLE TIMESHEET ADD CONSTRAINT CK_TEST_RATE CHECK (TS_RATE < 50)"));
    }
    static void acceptRows() {
        // Dropped before the refused row is meant to go in; the waiting row stays refused until
        // then.
        TestSql::exec(QStringLiteral("ALTER TABLE TIMESHEET DROP CONSTRAINT CK_TEST_RATE"));
    }

    static QList<QVariantList> timesheets(const QString& columns) {
        // Sorted by start so list positions follow run order, as pauseAndInterruption relies on.
        return TestSql::rows(
            QStringLiteral("SELECT %1 FROM TIMESHEET ORDER BY TS_STARTDATE").arg(columns));
    }

    // The Category button's dialog, a name typed and saved.
    void addCategoryFromThePage(const QString& name) {
        ModalQueue dialogs;
        // The callback runs while the Category dialog is open; the edit gets focus first so the
        // typed keys reach it.
        dialogs.add([&name](QDialog& dialog) {
            QWidget* edit = child<QWidget>(dialog, "DBAdvEdit1");
            edit->setFocus();
            QTest::keyClicks(edit, name);
            child<QAction>(dialog, "SaveAction")->trigger();
        });
        trigger("CategoriesAction");
    }

    // The next start offers the waiting run; its Record is refused, the dialog
    // stays open and is closed, and nothing is recorded.
    static void recordAtStartRefused() {
        ModalQueue dialogs;
        // The Record click is refused by the database, yet the dialog stays visible until reject
        // closes it.
        dialogs.add([](QDialog& dialog) {
            recordFirstRun(dialog);
            QVERIFY(dialog.isVisible());
            dialog.reject();
        });
        // Returns false here: the dialog was rejected and no run was recorded.
        QVERIFY(!OfferRecoveredRuns());
    }

private slots:
    // Run once before the first test, not before each one.
    void initTestCase() { BuildFormatTexts(); }

    // Each test starts on its own database, so rows written by one test never reach another.
    void init() {
        m_db = std::make_unique<TimerTestDatabase>();
        // Keys are given here, so TS_CA can be checked as {CA-D} for index 0 and {CA-M} for index
        // 1.
        TimerTestDatabase::addCategory(QStringLiteral("{CA-D}"), QStringLiteral("Design"));
        TimerTestDatabase::addCategory(QStringLiteral("{CA-M}"), QStringLiteral("Meetings"));
        TimerTestDatabase::addProject(QStringLiteral("Acme"), QStringLiteral("Audit"), 75.0);
        // A null double, so Bookkeeping has no rate; the grid shows "0.00" and its rows store rate
        // 0.
        TimerTestDatabase::addProject(QStringLiteral("Acme"), QStringLiteral("Bookkeeping"),
                                      QVariant(QMetaType::fromType<double>()));
        TimerTestDatabase::addProject(QStringLiteral("Zeta"), QStringLiteral("Website"), 12345.678);
        // Cleared here because the page's callback appends to this list across a whole test.
        m_activeChanges.clear();
        m_boxes = std::make_unique<MessageQueue>();
        // These tests move the clock between ticks as far as they like, as a
        // frozen program would find it: the away question is tested on its own.
        AwaySettings off;
        off.enabled = false;
        QString error;
        // Saving fails the test with the reason text, so no test runs with the away check still
        // on.
        QVERIFY2(off.Save(error), qPrintable(error));
    }

    void cleanup() {
        m_tester.reset();
        m_page.reset();
        m_boxes.reset();
        m_db.reset();
        // Later tests and the framework read the real clock again.
        Clock::useSystemTime();
    }

    void setUpShapesTheIdlePage() {
        // Set by hand so the check below proves that building the page clears the global flag.
        TimerActive = true;
        makePage();
        QVERIFY(!TimerActive);
        // Projects and categories are there: no first steps to tell.
        QVERIFY(!child<QLabel>(page(), "FirstSteps")->isVisibleTo(&page()));
        // Ten columns: an unnamed one, the seven shown, and 8 and 9, which hold the project and
        // client keys and are hidden.
        QCOMPARE(grid()->model()->columnCount(), 10);
        QCOMPARE(grid()->model()->rowCount(), 3);
        QStringList headers;
        for (int c = 0; c < 10; ++c)
            headers << grid()->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{QString(), QStringLiteral("Client Name"),
                                       QStringLiteral("Project Name"), QStringLiteral("Start Time"),
                                       QStringLiteral("End Time"), QStringLiteral("Task Duration"),
                                       QStringLiteral("Billing Rate"), QStringLiteral("Billable"),
                                       QString(), QString()}));
        QCOMPARE(cell(0, 1), QStringLiteral("Acme"));
        // Bookkeeping's null rate reads as "0.00", as RateText::format gives for 0.
        QCOMPARE(cell(1, 6), QStringLiteral("0.00")); // no rate
        QCOMPARE(cell(2, 6), QStringLiteral("12345.678"));
        // Column 8 holds the project key that a run writes to TS_PR.
        QCOMPARE(cell(2, 8), QStringLiteral("{P-Website}"));
        QVERIFY(ticked(0) && ticked(1) && ticked(2));
        // Only the Billable box can be changed.
        for (int c = 0; c < 10; ++c)
            QCOMPARE(bool(grid()->model()->flags(grid()->model()->index(0, c)) &
                          Qt::ItemIsUserCheckable),
                     c == 7);
        QCOMPARE(grid()->columnWidth(0), 16);
        QVERIFY(grid()->isColumnHidden(8) && grid()->isColumnHidden(9));
        QCOMPARE(category()->count(), 2);
        // No category is chosen when the page opens, which is why a first Start warns.
        QCOMPARE(category()->currentIndex(), -1);
        QCOMPARE(child<QAction>(page(), "PauseAction")->text(), QStringLiteral("Pause"));
        const QMap<QString, bool> idle{{QStringLiteral("StartTimeAction"), true},
                                       {QStringLiteral("StopTimerAction"), false},
                                       {QStringLiteral("PauseAction"), false},
                                       {QStringLiteral("InterruptAction"), false},
                                       {QStringLiteral("ResetAction"), true},
                                       {QStringLiteral("ReloadAction"), true},
                                       {QStringLiteral("PopupEditorAction"), false},
                                       {QStringLiteral("CategoriesAction"), true}};
        QCOMPARE(enabled(), idle);
        // Notes only open while a run is timed.
        QVERIFY(!notes()->isEnabled());
        // The hint breaks its line with \r\n.
        QCOMPARE(page().GetTimerHint(),
                 QStringLiteral("Quorvane Time Tracker\r\n Task timer not active."));
    }

    void loadProjects_data() {
        QTest::addColumn<QString>("loadProjects");
        // SQL run after the page is made and before Reload, so the page first loads the three
        // projects and Reload shows the change.
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QStringList>("projects");
        QTest::addColumn<bool>("startEnabled");
        QTest::addColumn<QString>("message");
        QTest::newRow("active only")
            << QStringLiteral("ACTIVE")
            << QStringList{QStringLiteral(
                   "UPDATE PROJECT SET PR_STATUS = 'COMPLETED' WHERE PR_NAME = 'Audit'")}
            << QStringList{QStringLiteral("Bookkeeping"), QStringLiteral("Website")} << true
            << QString();
        QTest::newRow("all with a status")
            << QStringLiteral("ALL")
            << QStringList{QStringLiteral(
                               "UPDATE PROJECT SET PR_STATUS = NULL WHERE PR_NAME = 'Audit'"),
                           QStringLiteral("UPDATE PROJECT SET PR_STATUS = 'COMPLETED' WHERE "
                                          "PR_NAME = 'Website'")}
            << QStringList{QStringLiteral("Bookkeeping"), QStringLiteral("Website")} << true
            << QString();
        // The grid keeps its three rows, emptied.
        QTest::newRow("none found")
            << QStringLiteral("ACTIVE")
            << QStringList{QStringLiteral("UPDATE PROJECT SET PR_STATUS = 'COMPLETED'")}
            << QStringList{QString(), QString(), QString()} << false << QString();
        // Dropping CLIENT breaks the load; the box's text starts with the engine's "ERROR:  " and
        // carries more after it.
        QTest::newRow("database error")
            << QStringLiteral("ACTIVE") << QStringList{QStringLiteral("DROP TABLE CLIENT")}
            << QStringList{QString(), QString(), QString()} << false << QStringLiteral("ERROR:  ");
    }
    void loadProjects() {
        QFETCH(QString, loadProjects);
        QFETCH(QStringList, changes);
        QFETCH(QStringList, projects);
        QFETCH(bool, startEnabled);
        QFETCH(QString, message);
        makePage();
        // Set after makePage; Reload reads the option at the time it runs.
        options->LoadProjects = loadProjects;
        for (const QString& change : changes)
            TestSql::exec(change);
        // An answer is queued only when a box is expected; an unexpected box fails the test.
        if (!message.isEmpty())
            boxes().answer(OkButton);
        trigger("ReloadAction");
        QStringList names;
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            names << cell(row, 2);
        QCOMPARE(names, projects);
        QCOMPARE(child<QAction>(page(), "StartTimeAction")->isEnabled(), startEnabled);
        // Only a project row is highlighted and can be started; a blank one cannot.
        QCOMPARE(grid()->selectionModel()->hasSelection(), startEnabled);
        // The last row is chosen by hand: a project there enables Start, a blank one does not.
        grid()->setCurrentIndex(grid()->model()->index(grid()->model()->rowCount() - 1, 1));
        QCOMPARE(child<QAction>(page(), "StartTimeAction")->isEnabled(), startEnabled);
        if (!message.isEmpty()) {
            QCOMPARE(boxes().shown().size(), 1);
            QVERIFY(boxes().texts().first().startsWith(message));
            // The box shows more than the prefix, so the engine's detail reaches the person.
            QVERIFY(boxes().texts().first().size() > message.size());
        }
    }

    void startNeedsACategory() {
        makePage();
        boxes().answer(OkButton);
        trigger("StartTimeAction");
        // LoadStr(29) is the warning Start shows when no category is chosen.
        QCOMPARE(boxes().texts(), QStringList{LoadStr(29)});
        QCOMPARE(boxes().shown().first().kind, MessageKind::Warning);
        QVERIFY(!page().Timer->isActive());
        QVERIFY(!TimerActive);
        // A refused Start reports no change of the active state at all.
        QVERIFY(m_activeChanges.isEmpty());
        auto* errors = page().findChild<TErrorProvider*>();
        QCOMPARE(errors->Error(category()), QStringLiteral("Category must be specified."));
        // Choosing a category from the list clears the mark.
        category()->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, so the signal is sent by hand as a choice from
        // the list would.
        emit category()->activated(0);
        QVERIFY(errors->Error(category()).isEmpty());
    }

    // Start and stop are rounded to the minute: 45 seconds or more round up, fewer are dropped.
    // The amount is the rate times the rounded minutes, e.g. 75 × 90 / 60 = 112.5, and 12345.678 ×
    // 1.5 = 18518.517.
    void runBecomesATimesheet_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QDateTime>("startAt");
        QTest::addColumn<QDateTime>("stopAt");
        QTest::addColumn<bool>("untick");
        QTest::addColumn<QString>("startCell");
        QTest::addColumn<QString>("durationCell");
        QTest::addColumn<QTime>("startTime");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QDateTime>("startStored"); // TS_STARTDATE, when not the start
        QTest::addColumn<QDateTime>("endStored");   // TS_ENDDATE, when not the stop
        // 09:14:44 drops to 09:14 and 10:44:44 to 10:44, 90 minutes; 09:14:45 in the next row
        // rounds to 09:15.
        QTest::newRow("44 s dropped")
            << 0 << at(12, 9, 14, 44) << at(12, 10, 44, 44) << false << QStringLiteral("09:14:00")
            << QStringLiteral("01:30") << QTime(9, 14) << 90 << 75.0 << 112.5 << QDateTime()
            << QDateTime();
        QTest::newRow("45 s round up")
            << 0 << at(12, 9, 14, 45) << at(12, 9, 29, 45) << false << QStringLiteral("09:15:00")
            << QStringLiteral("00:15") << QTime(9, 15) << 15 << 75.0 << 18.75 << QDateTime()
            << QDateTime();
        // 23:59:50 rounds up to 00:00 of the next day, so TS_STARTDATE holds that next day's
        // midnight.
        QTest::newRow("just before midnight")
            << 0 << at(12, 23, 59, 50) << at(13, 0, 59, 50) << false << QStringLiteral("00:00:00")
            << QStringLiteral("01:00") << QTime(0, 0) << 60 << 75.0 << 75.0 << at(13, 0, 0)
            << QDateTime();
        // The day goes with a time rounded up to midnight, at the start and at the end.
        QTest::newRow("stopped just before midnight")
            << 0 << at(12, 22, 59, 50) << at(12, 23, 59, 50) << false << QStringLiteral("23:00:00")
            << QStringLiteral("01:00") << QTime(23, 0) << 60 << 75.0 << 75.0 << QDateTime()
            << at(13, 0, 0);
        // A run over a day counts its hours on: 08:00 to 09:00 the next day is 25:00, 1500
        // minutes, 1875 at 75.
        QTest::newRow("25 hours") << 0 << at(12, 8, 0) << at(13, 9, 0) << false
                                  << QStringLiteral("08:00:00") << QStringLiteral("25:00")
                                  << QTime(8, 0) << 25 * 60 << 75.0 << 1875.0 << QDateTime()
                                  << QDateTime();
        QTest::newRow("no rate") << 1 << at(12, 8, 0) << at(12, 9, 0) << false
                                 << QStringLiteral("08:00:00") << QStringLiteral("01:00")
                                 << QTime(8, 0) << 60 << 0.0 << 0.0 << QDateTime() << QDateTime();
        QTest::newRow("the project's rate, as a typed row has it")
            << 2 << at(12, 8, 0) << at(12, 9, 30) << false << QStringLiteral("08:00:00")
            << QStringLiteral("01:30") << QTime(8, 0) << 90 << 12345.678 << 18518.517 << QDateTime()
            << QDateTime();
        // Unticked, the row keeps the rate but bills nothing.
        QTest::newRow("unticked before stop")
            << 0 << at(12, 8, 0) << at(12, 9, 0) << true << QStringLiteral("08:00:00")
            << QStringLiteral("01:00") << QTime(8, 0) << 60 << 75.0 << 0.0 << QDateTime()
            << QDateTime();
    }
    void runBecomesATimesheet() {
        QFETCH(int, row);
        QFETCH(QDateTime, startAt);
        QFETCH(QDateTime, stopAt);
        QFETCH(bool, untick);
        QFETCH(QString, startCell);
        QFETCH(QString, durationCell);
        QFETCH(QTime, startTime);
        QFETCH(int, minutes);
        QFETCH(double, rate);
        QFETCH(double, amount);
        QFETCH(QDateTime, startStored);
        QFETCH(QDateTime, endStored);
        makePage();
        start(row, startAt);

        QVERIFY(TimerActive);
        QCOMPARE(m_activeChanges, QList<bool>{true});
        QCOMPARE(panel(1), QStringLiteral("TIMER ACTIVE 00:00:00"));
        // The start cell shows the rounded start with seconds zero.
        QCOMPARE(cell(row, 3), startCell);
        QVERIFY(aqua(row));
        // Start clears the selection, so the cyan mark of the running row is never hidden under a
        // highlight.
        QVERIFY(!grid()->selectionModel()->hasSelection()); // nothing hides the aqua
        const QMap<QString, bool> running{{QStringLiteral("StartTimeAction"), false},
                                          {QStringLiteral("StopTimerAction"), true},
                                          {QStringLiteral("PauseAction"), true},
                                          {QStringLiteral("InterruptAction"), true},
                                          {QStringLiteral("ResetAction"), false},
                                          {QStringLiteral("ReloadAction"), false},
                                          {QStringLiteral("PopupEditorAction"), true},
                                          {QStringLiteral("CategoriesAction"), true}};
        QCOMPARE(enabled(), running);
        QVERIFY(notes()->isEnabled());
        // Moving the selection does not move the run.
        grid()->setCurrentIndex(grid()->model()->index((row + 1) % 3, 1));
        tick(startAt.addSecs(60));
        // While the run is timed, the duration cell counts seconds; after Stop it shows hours and
        // minutes only.
        QCOMPARE(cell(row, 5), QStringLiteral("00:01:00"));
        QVERIFY(page().GetTimerHint().endsWith(QLatin1String(" - 00:01:00")));
        if (untick)
            grid()->model()->setData(grid()->model()->index(row, 7), Qt::Unchecked,
                                     Qt::CheckStateRole);
        category()->setCurrentIndex(1); // the category of the moment of Stop counts
        notes()->setPlainText(QStringLiteral("Checked the ledgers\nand the receipts"));
        stop(stopAt);

        QVERIFY(!page().Timer->isActive());
        QVERIFY(!TimerActive);
        QCOMPARE(m_activeChanges, (QList<bool>{true, false}));
        QCOMPARE(panel(1), QString());
        // The expected end uses the same rounding: 10:44:44 gives 10:44:00, and 23:59:50 gives
        // 00:00:50, shown as 00:00:00.
        QCOMPARE(cell(row, 4), stopAt.time()
                                   .addSecs(stopAt.time().second() >= 45 ? 60 : 0)
                                   .toString(QStringLiteral("HH:mm:00")));
        QCOMPARE(cell(row, 5), durationCell);
        QVERIFY(!aqua(row));
        QVERIFY(ticked(row)); // the tick of the Start comes back
        QCOMPARE(enabled().value(QStringLiteral("StartTimeAction")), true);

        const auto rows = timesheets(QStringLiteral(
            "TS_PR, TS_CL, TS_CA, TS_STARTDATE, TS_STARTTIME, TS_ENDDATE, TS_DURATION, TS_PAUSE, "
            "TS_RATE, TS_BILLABLE, TS_AMOUNT, TS_NOTES, TS_CREATEDATE"));
        QCOMPARE(rows.size(), 1);
        const QVariantList& ts = rows.first();
        // TS_PR and TS_CL come from the hidden key columns 8 and 9 of the run's row.
        QCOMPARE(ts[0].toString(), cell(row, 8));
        QCOMPARE(ts[1].toString(), cell(row, 9));
        QCOMPARE(ts[2].toString(), QStringLiteral("{CA-M}"));
        // TS_STARTDATE keeps the exact start with its seconds, except where rounding carried the
        // start past midnight.
        QCOMPARE(ts[3].toDateTime(), startStored.isValid() ? startStored : startAt);
        QCOMPARE(ts[4].toTime(), startTime);
        QCOMPARE(ts[5].toDateTime(), endStored.isValid() ? endStored : stopAt);
        // TS_DURATION holds the rounded minutes between rounded start and end, less the pause.
        QCOMPARE(minutesOf(ts[6]), minutes);
        QCOMPARE(minutesOf(ts[7]), 0);
        QCOMPARE(ts[8].toDouble(), rate);
        QCOMPARE(ts[9].toInt(), untick ? 0 : 1);
        QCOMPARE(ts[10].toDouble(), amount);
        // Notes are read as UTF-8 bytes, and the newline typed in the edit is stored as \r\n.
        QCOMPARE(QString::fromUtf8(ts[11].toByteArray()),
                 QStringLiteral("Checked the ledgers\r\nand the receipts"));
        // TS_CREATEDATE is the moment of Stop, with its seconds.
        QCOMPARE(ts[12].toDateTime(), stopAt);
    }

    // The running run is on disk from Start to the written row; a page made after
    // a crash times it on from its original start and records it once.
    void runIsKeptUntilItsRowIsWritten() {
        makePage();
        start(0, at(12, 9, 0));
        notes()->setPlainText(QStringLiteral("Audit notes"));
        tick(at(12, 9, 30));
        trigger("PauseAction");
        // Read after Pause, so the entry shows both the minute tick at 09:30 and the pause.
        RunRecoveryFile file;
        QList<RunRecoveryEntry> kept = file.read().entries;
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept[0].run.projectName, QStringLiteral("Audit"));
        QCOMPARE(kept[0].run.categoryKey, QStringLiteral("{CA-D}"));
        QCOMPARE(kept[0].run.notes, QStringLiteral("Audit notes"));
        QVERIFY(kept[0].run.paused);
        QCOMPARE(kept[0].run.currentMoment, DateTime::fromQDateTime(at(12, 9, 30)));

        // Destroying the page without Stop leaves its entry; TimerActive is cleared by hand
        // because the flag is global and the next page would see it set.
        m_page.reset(); // as a crash leaves it: no Stop
        TimerActive = false;
        QCOMPARE(file.read().entries.size(), 1);
        makePage();
        Clock::setFixed(at(12, 10, 0));
        // Clearing the pause lets the carried-on run count from 09:00 to the clock's 10:00, so the
        // cell shows 01:00:00.
        kept[0].run.paused = false; // the pause ended at the last known moment
        kept[0].run.pauseTotal = 0;
        QVERIFY(page().CarryOn(kept[0]));
        QVERIFY(page().Timer->isActive());
        QCOMPARE(notes()->toPlainText(), QStringLiteral("Audit notes"));
        QCOMPARE(category()->currentData().toString(), QStringLiteral("{CA-D}"));
        QCOMPARE(cell(0, 5), QStringLiteral("01:00:00"));
        QCOMPARE(file.read().entries.size(), 1);
        // The same id: carrying on rewrites the one entry and never adds a second.
        QCOMPARE(file.read().entries[0].id, kept[0].id);
        stop(at(12, 10, 30));
        const auto rows = timesheets(QStringLiteral("TS_STARTDATE, TS_DURATION, TS_NOTES"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0].toDateTime(), at(12, 9, 0));
        // 09:00 to 10:30 is 90 minutes: the run counts from its start before the crash.
        QCOMPARE(minutesOf(rows[0][1]), 90);
        // The entry goes only once its row is in the database.
        QVERIFY(file.read().entries.isEmpty());
    }

    // Tags typed before Start go with the run, a change while it runs changes
    // it, and a run carried on after a crash keeps them: the timesheet has the
    // tags of the moment of Stop.
    void aRunsTagsReachItsTimesheet_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("during");
        QTest::addColumn<bool>("crash");
        QTest::addColumn<QString>("saved");
        QTest::newRow("typed before Start") << "design, urgent"
                                            << "" << false << "design, urgent";
        QTest::newRow("changed while running") << "design"
                                               << "Review" << false << "Review";
        QTest::newRow("carried on after a crash") << "design"
                                                  << "design, late" << true << "design, late";
        // With no tags, the LEFT JOIN still gives one row, a single empty value.
        QTest::newRow("none") << ""
                              << "" << true << "";
    }

    void aRunsTagsReachItsTimesheet() {
        QFETCH(QString, before);
        QFETCH(QString, during);
        QFETCH(bool, crash);
        QFETCH(QString, saved);
        makePage();
        // Looked up again at each use because a crash row replaces the page and so the box.
        const auto tags = [this] { return child<TagsEdit>(page(), "TagsBox"); };
        tags()->setText(before);
        start(0, at(12, 9, 0));
        if (!during.isEmpty())
            tags()->setText(during);
        tick(at(12, 9, 30));
        if (crash) {
            trigger("PauseAction");
            QList<RunRecoveryEntry> kept = RunRecoveryFile().read().entries;
            QCOMPARE(kept.size(), 1);
            // The recovery entry already holds the tags of this moment, as Join writes them, e.g.
            // "design, late".
            QCOMPARE(TagNames::Join(kept[0].run.tags), saved);
            m_page.reset(); // as a crash leaves it: no Stop
            TimerActive = false;
            makePage();
            Clock::setFixed(at(12, 10, 0));
            kept[0].run.paused = false;
            // The crash row's pause total is kept, unlike runIsKeptUntilItsRowIsWritten.
            QVERIFY(page().CarryOn(kept[0]));
            QCOMPARE(tags()->text(), saved);
        }
        stop(at(12, 10, 30));
        QCOMPARE(TestSql::column(QStringLiteral(
                     "SELECT TN_TAGS FROM TIMESHEET LEFT JOIN TIMESHEETTAGNAMES ON TN_TS = TS_PK")),
                 QStringList{saved});
        // The next run starts without them.
        QCOMPARE(tags()->text(), QString());
    }

    void notesReminder() {
        makePage();
        options->NotesReminder = true;
        start(0, at(12, 9, 0));
        // Answering No to the reminder cancels the Stop, so the run keeps being timed and nothing
        // is written.
        boxes().answer(NoAnswerButton);
        stop(at(12, 10, 0));
        QCOMPARE(boxes().texts(), QStringList{QStringLiteral(
                                      "No notes have been entered. Do you wish to continue?")});
        QCOMPARE(boxes().shown().first().kind, MessageKind::Information);
        QVERIFY(page().Timer->isActive());
        QVERIFY(TimerActive);
        QVERIFY(timesheets(QStringLiteral("TS_PK")).isEmpty());
        boxes().answer(YesButton);
        // The second Stop, answered Yes, writes the one row.
        stop(at(12, 10, 0));
        QVERIFY(!page().Timer->isActive());
        QCOMPARE(timesheets(QStringLiteral("TS_PK")).size(), 1);
    }

    // Pause 10:00:20 to 10:05:50 counts 6 minutes; an interruption from 14:02:44
    // to 14:17:45 counts 16 and is timed on its own row in the dialog.
    void pauseAndInterruption() {
        makePage();
        start(0, at(12, 9, 0));
        auto* pause = child<QAction>(page(), "PauseAction");
        Clock::setFixed(at(12, 10, 0, 20));
        // At 10:00:20 the pause start rounds down to 10:00, as the panel shows.
        trigger("PauseAction");
        QCOMPARE(pause->text(), QStringLiteral("Resume"));
        QCOMPARE(panel(1), QStringLiteral("PAUSED since 10:00:00"));
        QVERIFY(!child<QAction>(page(), "StopTimerAction")->isEnabled());
        QVERIFY(!child<QAction>(page(), "InterruptAction")->isEnabled());
        QVERIFY(pause->isEnabled());
        Clock::setFixed(at(12, 10, 5, 50));
        trigger("PauseAction");
        QCOMPARE(pause->text(), QStringLiteral("Pause"));
        // At 10:05:50, 65:50 have passed; less 6 minutes of pause that is 59:50.
        QCOMPARE(panel(1), QStringLiteral("TIMER ACTIVE 00:59:50")); // 6 minutes of pause
        QVERIFY(child<QAction>(page(), "StopTimerAction")->isEnabled());

        ModalQueue dialogs;
        // Runs while the Interrupt dialog is open: the dialog holds its own page, which times the
        // interruption's own run.
        dialogs.add([this](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Interrupt Task Timer"));
            QCOMPARE(dialog.size(), QSize(600, 480));
            auto& inner = *static_cast<TInterruptForm&>(dialog).Page();
            QVERIFY(!TimerActive); // the dialog's page starts idle
            // Row 2 is Website and category index 1 is Meetings, as the second timesheet shows.
            start(inner, 2, at(12, 14, 3), 1);
            QCOMPARE(m_activeChanges, (QList<bool>{true, true}));
            // Rejecting with the inner run still timed shows LoadStr(21) and leaves the dialog
            // open.
            boxes().answer(OkButton);
            dialog.reject();
            QCOMPARE(boxes().texts(), QStringList{LoadStr(21)});
            QVERIFY(dialog.isVisible());
            tick(page(), at(12, 14, 10)); // the interrupted page keeps ticking
            QVERIFY(page().Timer->isActive());
            stop(inner, at(12, 14, 15));
            // The interruption ends at 14:17:45, which rounds up to 14:18.
            Clock::setFixed(at(12, 14, 17, 45));
            dialog.reject();
            QVERIFY(!dialog.isVisible());
        });
        Clock::setFixed(at(12, 14, 2, 44));
        trigger("InterruptAction");
        QVERIFY(TimerActive);
        // The main start, the inner start, the inner stop, then the main page active again once
        // the dialog closes.
        QCOMPARE(m_activeChanges, (QList<bool>{true, true, false, true}));
        stop(at(12, 15, 0));

        const auto rows = timesheets(QStringLiteral("TS_PR, TS_DURATION, TS_PAUSE, TS_CA"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][0].toString(), QStringLiteral("{P-Audit}"));
        // The interruption from 14:02 to 14:18 is 16 minutes, added to the 6 of the pause.
        QCOMPARE(minutesOf(rows[0][2]), 6 + 16);
        // 09:00 to 15:00 is 360 minutes, less the 22 of pause: 338.
        QCOMPARE(minutesOf(rows[0][1]), 6 * 60 - 22);
        QCOMPARE(rows[1][0].toString(), QStringLiteral("{P-Website}"));
        // The inner run from 14:03 to 14:15 is 12 minutes.
        QCOMPARE(minutesOf(rows[1][1]), 12);
        QCOMPARE(rows[1][3].toString(), QStringLiteral("{CA-M}"));

        // The next run on the row shows no end until it has one.
        QVERIFY(!cell(0, 4).isEmpty());
        start(0, at(12, 16, 0));
        // Start empties the end cell left by the row's last run.
        QCOMPARE(cell(0, 4), QString());
    }

    // Both ends of a pause are rounded: 24 s of pause count a minute in a run
    // of 30 s. The run was worked for no time, not for minus 30 s.
    void pauseLongerThanTheRunCountsNoWork() {
        makePage();
        start(0, at(12, 19, 2, 20));
        Clock::setFixed(at(12, 19, 2, 44));
        trigger("PauseAction");
        Clock::setFixed(at(12, 19, 2, 46));
        trigger("PauseAction");
        stop(at(12, 19, 2, 50));
        // The work counted never goes below zero, and the amount stays 0 with it.
        QCOMPARE(cell(0, 5), QStringLiteral("00:00"));
        const auto rows = timesheets(QStringLiteral("TS_DURATION, TS_PAUSE, TS_AMOUNT"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(DateTime::toMSecs(durationOf(rows[0][0])), 0);
        QCOMPARE(minutesOf(rows[0][1]), 1);
        QCOMPARE(rows[0][2].toDouble(), 0.0);
    }

    // The notes question of a Stop stays open past a tick that stops the run
    // automatically: the run is written once and the answer then changes nothing.
    void stopDuringAnAutomaticStopWritesOneRow() {
        // 0.75 makes the page stop the run once past 18:00, as the ticks in automaticStop show;
        // both options are set before makePage, which reads them.
        options->AutoStop = true;
        options->AutoStopTime = 0.75;
        options->NotesReminder = true;
        makePage();
        start(0, at(12, 17, 0));
        int questions = 0;
        // Stands in for every message box during this Stop: it counts the question and, while the
        // question is open, ticks past the automatic stop.
        const MessageHandler previous =
            SetMessageHandler([&](MessageKind, const QString&, const QString&, MessageButtons) {
                ++questions;
                tick(at(12, 18, 1));
                return YesButton;
            });
        stop(at(12, 18, 0, 40));
        // Put back at once, so later boxes reach the test's MessageQueue again.
        SetMessageHandler(previous);
        QCOMPARE(questions, 1);
        QVERIFY(!page().Timer->isActive());
        QCOMPARE(m_activeChanges, (QList<bool>{true, false}));
        const auto rows = timesheets(QStringLiteral("TS_NOTES, TS_ENDDATE"));
        QCOMPARE(rows.size(), 1);
        // The row is the automatic stop's: its notes carry the stop line and its end is the 18:01
        // tick, not the 18:00:40 of Stop.
        QVERIFY(QString::fromUtf8(rows[0][0].toByteArray()).contains(QLatin1String("***")));
        QCOMPARE(rows[0][1].toDateTime(), at(12, 18, 1));
        QCOMPARE(enabled().value(QStringLiteral("StartTimeAction")), true);
    }

    // Across a change of daylight-saving time the row keeps the clock's start and
    // end, but the run, and a pause across the change, count the time that passed.
    void daylightSavingChange_data() {
        QTest::addColumn<QDateTime>("startAt");
        QTest::addColumn<QDateTime>("pauseAt");
        QTest::addColumn<QDateTime>("resumeAt");
        QTest::addColumn<QDateTime>("stopAt");
        QTest::addColumn<QTime>("startClock");
        QTest::addColumn<QTime>("stopClock");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("pauseMinutes");
        // 02:01 summer time to 02:16 winter time, paused 02:50 to 02:05.
        QTest::newRow("clocks go back")
            << utc(10, 25, 0, 1) << utc(10, 25, 0, 50) << utc(10, 25, 1, 5) << utc(10, 25, 1, 16)
            << QTime(2, 1) << QTime(2, 16) << 75 - 15 << 15;
        // 01:30 winter time to 03:30 summer time, paused 01:55 to 03:05.
        QTest::newRow("clocks go forward")
            << utc(3, 29, 0, 30) << utc(3, 29, 0, 55) << utc(3, 29, 1, 5) << utc(3, 29, 1, 30)
            << QTime(1, 30) << QTime(3, 30) << 60 - 10 << 10;
    }
    void daylightSavingChange() {
        QFETCH(QDateTime, startAt);
        QFETCH(QDateTime, pauseAt);
        QFETCH(QDateTime, resumeAt);
        QFETCH(QDateTime, stopAt);
        QFETCH(QTime, startClock);
        QFETCH(QTime, stopClock);
        QFETCH(int, minutes);
        QFETCH(int, pauseMinutes);
        // Stays in scope to the end of the test, so every conversion below uses the Berlin zone
        // and TZ is restored afterwards.
        const TimeZone berlin("Europe/Berlin");
        makePage();
        // The UTC instants become Berlin wall-clock times, which around the change can repeat or
        // skip an hour.
        start(0, startAt.toLocalTime());
        Clock::setFixed(pauseAt.toLocalTime());
        trigger("PauseAction");
        Clock::setFixed(resumeAt.toLocalTime());
        trigger("PauseAction");
        stop(stopAt.toLocalTime());
        const auto rows = timesheets(
            QStringLiteral("TS_STARTDATE, TS_ENDDATE, TS_DURATION, TS_PAUSE, TS_AMOUNT"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0].toDateTime().time(), startClock);
        QCOMPARE(rows[0][1].toDateTime().time(), stopClock);
        QCOMPARE(minutesOf(rows[0][2]), minutes);
        QCOMPARE(minutesOf(rows[0][3]), pauseMinutes);
        // The amount follows the minutes that passed, not the clock's difference: 60 at 75 is 75.
        QCOMPARE(rows[0][4].toDouble(), 75.0 * minutes / 60);
    }

    void clockSetDuringARun_data() {
        QTest::addColumn<int>("setByMinutes");
        QTest::addColumn<QString>("said");
        QTest::newRow("back ten minutes")
            << -10
            << "The computer's clock was set back 10 minutes during this run; the run counts the "
               "time that passed.";
        QTest::newRow("back an hour") << -60
                                      << "The computer's clock was set back 1 hour during this "
                                         "run; the run counts the time that passed.";
        QTest::newRow("forward an hour and five minutes")
            << 65
            << "The computer's clock was set forward 1 hour 5 minutes during this run; the run "
               "counts the time that passed.";
        // Zero here means a 4 second jump, which the strip leaves unsaid.
        QTest::newRow("a few seconds of drift") << 0 << "";
    }
    // Two minutes worked are two minutes stored, whatever the computer's clock
    // was set to meanwhile: the end is the start plus the time that passed,
    // and the strip says the clock moved.
    void clockSetDuringARun() {
        QFETCH(int, setByMinutes);
        QFETCH(QString, said);
        makePage();
        start(0, at(12, 9, 0));
        // advance is time passing; setBy below moves the computer's clock without any time
        // passing.
        Clock::advance(60000);
        QMetaObject::invokeMethod(page().Timer, "timeout");
        Clock::setBy(setByMinutes == 0 ? 4000 : qint64(setByMinutes) * 60000);
        Clock::advance(60000);
        QMetaObject::invokeMethod(page().Timer, "timeout");
        QCOMPARE(cell(0, 5), QStringLiteral("00:02:00"));
        QCOMPARE(child<QLabel>(page(), "TimerStatusPanel3")->text(), said);
        trigger("StopTimerAction");
        const auto rows = timesheets(
            QStringLiteral("TS_STARTDATE, TS_ENDDATE, TS_ENDTIME, TS_DURATION, TS_AMOUNT"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0].toDateTime(), at(12, 9, 0));
        // Start plus the two minutes that passed, whatever the jump: 09:02.
        QCOMPARE(rows[0][1].toDateTime(), at(12, 9, 2));
        QCOMPARE(rows[0][2].toTime(), QTime(9, 2));
        QCOMPARE(minutesOf(rows[0][3]), 2);
        // Two minutes at 75 an hour: 2.5.
        QCOMPARE(rows[0][4].toDouble(), 2.5);
    }

    void automaticStop_data() {
        QTest::addColumn<QString>("notesBefore");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<QString>("notesAfter");
        QTest::addColumn<int>("pauseMinutes");
        // The stop line gives the seconds of the tick that stopped the run.
        const QString line = QStringLiteral(
            "*** The project timer was automatically stopped by Quorvane at 18:00:30 ***");
        QTest::newRow("no notes") << QString() << false << line << 0;
        QTest::newRow("after a blank line")
            << QStringLiteral("Wrote the report") << false
            << QStringLiteral("Wrote the report\r\n\r\n") + line << 0;
        // The open pause is closed by the stop: 17:50 to 18:00 is deducted.
        QTest::newRow("while paused") << QString() << true << line << 10;
    }
    void automaticStop() {
        QFETCH(QString, notesBefore);
        QFETCH(bool, paused);
        QFETCH(QString, notesAfter);
        QFETCH(int, pauseMinutes);
        options->AutoStop = true;
        options->AutoStopTime = 0.75;
        options->NotesReminder = true; // the note answers it
        makePage();
        start(0, at(12, 17, 0));
        notes()->setPlainText(notesBefore);
        if (paused) {
            Clock::setFixed(at(12, 17, 50, 10));
            trigger("PauseAction");
        }
        tick(at(12, 18, 0));
        // A tick at 18:00:00 leaves the run going; the one at 18:00:30 stops it.
        QVERIFY(page().Timer->isActive());
        tick(at(12, 18, 0, 30));
        QVERIFY(!page().Timer->isActive());
        // A stop while paused also ends the pause, so the action reads Pause again.
        QCOMPARE(child<QAction>(page(), "PauseAction")->text(), QStringLiteral("Pause"));
        const auto rows = timesheets(QStringLiteral("TS_NOTES, TS_PAUSE, TS_DURATION"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(QString::fromUtf8(rows[0][0].toByteArray()), notesAfter);
        QCOMPARE(minutesOf(rows[0][1]), pauseMinutes);
        // The stored duration keeps the seconds: 17:00 to 18:00:30 is 3630 s, less 600 s when
        // paused from 17:50.
        QCOMPARE(int(DateTime::toMSecs(durationOf(rows[0][2])) / 1000),
                 (60 - pauseMinutes) * 60 + 30);
    }

    void autoStopTimeIsReadAtCreation() {
        makePage();
        // Set after makePage, so this page keeps the stop time it read when it was made.
        options->AutoStop = true;
        options->AutoStopTime = 0.75;
        start(0, at(12, 17, 0));
        tick(at(12, 18, 30));
        QVERIFY(page().Timer->isActive()); // still 23:59 for this page
        tick(at(12, 23, 59, 1));
        QVERIFY(!page().Timer->isActive());
    }

    // A row the database refuses stays with the page, is shown as waiting and goes
    // in as soon as the database takes it, or with the next Stop.
    void refusedTimesheetIsKept_data() {
        QTest::addColumn<bool>("byNextStop");
        QTest::newRow("written again by itself") << false;
        QTest::newRow("written with the next Stop") << true;
    }
    void refusedTimesheetIsKept() {
        QFETCH(bool, byNextStop);
        makePage();
        refuseRows();
        start(0, at(12, 9, 0));
        notes()->setPlainText(QStringLiteral("Audit notes"));
        // Two answers for two boxes: Yes to the first asks for another try, which is refused too,
        // and No to the second gives up.
        boxes().answer(YesButton); // try again: refused again
        boxes().answer(NoAnswerButton);
        stop(at(12, 10, 0));
        QCOMPARE(boxes().shown().size(), 2);
        QCOMPARE(boxes().shown().first().kind, MessageKind::Error);
        // What failed and what becomes of the run first; the engine's words last.
        const QString text = boxes().texts().first();
        // The engine's message, which names CK_TEST_RATE, comes only after the Detail heading.
        QVERIFY2(text.startsWith(QLatin1String("The timesheet of this run could not be written "
                                               "to the database.\r\n\r\nThe run is kept and "
                                               "will be written")) &&
                     text.indexOf(QLatin1String("CK_TEST_RATE")) >
                         text.indexOf(QLatin1String("\r\n\r\nDetail: ")),
                 qPrintable(text));
        QVERIFY(timesheets(QStringLiteral("TS_PK")).isEmpty());
        QCOMPARE(panel(2), QStringLiteral("Timesheets not saved yet: 1"));
        // The page's own timer tries the waiting row again; it runs only while a row waits.
        auto* writeAgain = page().findChild<QTimer*>(QStringLiteral("WriteAgain"));
        QVERIFY(writeAgain && writeAgain->isActive());
        // Still refused: the retry writes nothing and shows no box, as none was queued.
        QMetaObject::invokeMethod(writeAgain, "timeout"); // refused still: nothing asked
        QCOMPARE(panel(2), QStringLiteral("Timesheets not saved yet: 1"));
        boxes().answer(NoAnswerButton);
        // With a row waiting, CloseQuery asks; answered No it returns false.
        QVERIFY(!page().CloseQuery());
        // The run waits in the recovery file and is offered at the next start.
        QVERIFY(boxes().texts().last().contains(QLatin1String("offered again")));
        // The entry holds the run as Stop ended it, so the next start records it whole.
        const QList<RunRecoveryEntry> kept = RunRecoveryFile().read().entries;
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept[0].run.projectName, QStringLiteral("Audit"));
        QCOMPARE(kept[0].run.categoryKey, QStringLiteral("{CA-D}"));
        QCOMPARE(kept[0].run.notes, QStringLiteral("Audit notes"));
        QCOMPARE(kept[0].run.startMoment, DateTime::fromQDateTime(at(12, 9, 0)));
        QCOMPARE(kept[0].run.currentMoment, DateTime::fromQDateTime(at(12, 10, 0)));
        // The kept run ends at the Stop moment: 09:00 to 10:00, 60 minutes.
        QCOMPARE(kept[0].run.elapsed().msecs(), qint64(60 * 60000));
        acceptRows();
        if (byNextStop) {
            // Row 1 is Bookkeeping at rate 0, which the check allows; its Stop writes the waiting
            // row as well, giving two rows.
            start(1, at(12, 11, 0));
            stop(at(12, 12, 0));
        } else {
            QMetaObject::invokeMethod(writeAgain, "timeout");
        }
        QCOMPARE(timesheets(QStringLiteral("TS_PK")).size(), byNextStop ? 2 : 1);
        QCOMPARE(panel(2), QString());
        // The retry timer stops once nothing waits.
        QVERIFY(!writeAgain->isActive());
        QVERIFY(RunRecoveryFile().read().entries.isEmpty());
        // Nothing waits any more, so closing goes ahead without a question.
        QVERIFY(page().CloseQuery());
    }

    // The server breaks the connection off while a run is timed: Stop connects
    // again by itself and writes the row at once, asking nothing.
    void stopConnectsAgainAfterTheConnectionWasLost() {
        if (TestProgramFolder::serverFolder().isEmpty())
            QSKIP("Needs the test server (scripts/test-server.sh).");
        makePage();
        start(0, at(12, 9, 0));
        {
            // A second connection, closed at the end of this block, that cuts off every other user
            // connection, the page's included.
            const OtherPerson server(TestSql::db());
            server.exec(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> "
                                       "CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"));
        }
        stop(at(12, 10, 0));
        // No box was shown: Stop reconnected and wrote without asking.
        QVERIFY(boxes().texts().isEmpty());
        QCOMPARE(timesheets(QStringLiteral("TS_PK")).size(), 1);
        QVERIFY(RunRecoveryFile().read().entries.isEmpty());
        QCOMPARE(panel(2), QString());
    }

    // Wherever a run becomes a row, a row the database refuses leaves the run's
    // entry in the recovery file under the key it had while timed, and the next
    // start offers the run again.
    void refusedRowStaysOnOffer_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("Stop") << QStringLiteral("stop");
        QTest::newRow("automatic stop") << QStringLiteral("automatic");
        QTest::newRow("Record until at the next start") << QStringLiteral("record");
    }
    void refusedRowStaysOnOffer() {
        QFETCH(QString, where);
        // Only the automatic row stops on its own; the others keep AutoStop off.
        options->AutoStop = where == QLatin1String("automatic");
        options->AutoStopTime = 0.75;
        makePage();
        start(0, at(12, 17, 0));
        // The entry Start wrote, whose id every later step must keep.
        const QList<RunRecoveryEntry> running = RunRecoveryFile().read().entries;
        QCOMPARE(running.size(), 1);
        refuseRows();
        if (where == QLatin1String("record")) {
            tick(at(12, 17, 30));
            // The page goes with the run still timed, so the next start offers it from the file.
            m_page.reset(); // as the program ends: no Stop
            // For the refusal box that Record shows inside the recovery dialog.
            boxes().answer(OkButton);
            recordAtStartRefused();
        } else {
            // The refusal box offers another try; No gives up at once.
            boxes().answer(NoAnswerButton); // no second try
            if (where == QLatin1String("stop"))
                stop(at(12, 17, 30));
            else
                tick(at(12, 18, 0, 30));
            QVERIFY(!page().Timer->isActive());
        }
        // The same one refusal box on every path.
        QCOMPARE(boxes().shown().size(), 1);
        QCOMPARE(boxes().shown().first().kind, MessageKind::Error);
        QVERIFY(boxes().texts().first().contains(QLatin1String("CK_TEST_RATE")));
        m_page.reset();
        TimerActive = false;
        QVERIFY(timesheets(QStringLiteral("TS_PK")).isEmpty());
        const QList<RunRecoveryEntry> kept = RunRecoveryFile().read().entries;
        QCOMPARE(kept.size(), 1);
        // The refused run stays under the id it had while timed.
        QCOMPARE(kept[0].id, running[0].id);

        acceptRows();
        ModalQueue dialogs;
        dialogs.add(recordFirstRun);
        // Records the kept run from the offer, now that the database takes it.
        QVERIFY(!OfferRecoveredRuns());
        const auto rows = timesheets(QStringLiteral("TS_PK"));
        QCOMPARE(rows.size(), 1);
        // The recovery entry's id becomes the row's TS_PK.
        QCOMPARE(rows[0][0].toString(), running[0].id);
        QVERIFY(RunRecoveryFile().read().entries.isEmpty());
    }

    // The database file replaced under the running program (a copy put there by
    // hand, a sync tool): no row goes into the file the program still has open,
    // nothing is said to be stored, the run waits in the recovery file and the
    // person is told to start again.
    void replacedDatabaseFileKeepsTheRun_data() {
        QTest::addColumn<bool>("record");
        QTest::newRow("Stop") << false;
        QTest::newRow("Record until at the next start") << true;
    }
    void replacedDatabaseFileKeepsTheRun() {
        QFETCH(bool, record);
        if (!TestProgramFolder::serverFolder().isEmpty())
            QSKIP("A server keeps its own files.");
        makePage();
        start(0, at(12, 17, 0));
        const QList<RunRecoveryEntry> running = RunRecoveryFile().read().entries;
        QCOMPARE(running.size(), 1);
        tick(at(12, 17, 30));
        const QString path = ProgramDatabase().location;
        const QString copy = path + QStringLiteral(".copy");
        // A copy renamed over the path replaces the file under the program, which still has the
        // old one open.
        QVERIFY(QFile::copy(path, copy));
        QCOMPARE(
            std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()),
            0);
        // For the one box telling the person the file was replaced.
        boxes().answer(OkButton);
        if (record) {
            m_page.reset(); // as the program ends: no Stop
            recordAtStartRefused();
        } else {
            stop(at(12, 17, 45));
            // The unsaved row is counted as waiting, even though it cannot go in.
            QCOMPARE(panel(2), QStringLiteral("Timesheets not saved yet: 1"));
            QVERIFY(!page().Timer->isActive());
        }
        QCOMPARE(boxes().shown().size(), 1);
        const QString text = boxes().texts().first();
        QVERIFY2(text.contains(QLatin1String("was replaced while Quorvane was running")) &&
                     text.contains(QLatin1String("start it again")),
                 qPrintable(text));
        if (!record)
            QVERIFY2(text.startsWith(QLatin1String("The timesheet of this run was not saved.")),
                     qPrintable(text));
        // Nothing reached the database file the program still has open.
        QVERIFY(timesheets(QStringLiteral("TS_PK")).isEmpty());
        m_page.reset();
        TimerActive = false;
        const QList<RunRecoveryEntry> kept = RunRecoveryFile().read().entries;
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept[0].id, running[0].id);
    }

    // The LED window lives from a minimise to the next restore, and only for the
    // page that was created last and still exists.
    void minimiseShowsTheLedWindow() {
        makePage();
        page().show();
        page().setWindowState(Qt::WindowMinimized);
        QVERIFY(!ledWindow()); // no timer running
        // With no run, the page's timer looks once a minute.
        QCOMPARE(page().Timer->interval(), 60000);
        page().setWindowState(Qt::WindowNoState);

        start(0, at(12, 9, 0));
        // Nothing has elapsed before the first tick.
        QCOMPARE(page().GetTimerHint(), QStringLiteral("Acme/Audit - 00:00:00"));
        page().setWindowState(Qt::WindowMinimized);
        QCOMPARE(ledWindow()->Text(), QStringLiteral("00:00:00"));
        page().setWindowState(Qt::WindowNoState);
        tick(at(12, 9, 30));
        page().setWindowState(Qt::WindowMinimized);
        QVERIFY(ledWindow());
        QCOMPARE(ledWindow()->Text(), QStringLiteral("00:30:00"));
        QVERIFY(ledWindow()->windowFlags() & Qt::WindowStaysOnTopHint);
        // While a run is timed, the timer fires 20 ms after the next whole second.
        QCOMPARE(page().Timer->interval(), 1000 + 20); // just after the next second
        tick(at(12, 9, 30, 7));
        QCOMPARE(ledWindow()->Text(), QStringLiteral("00:30:07"));
        ledWindow()->close(); // only hidden
        QVERIFY(ledWindow() && !ledWindow()->isVisible());
        page().setWindowState(Qt::WindowNoState);
        // A restore destroys the LED form, not only hides it.
        QVERIFY(!ledWindow());
        QCOMPARE(page().Timer->interval(), 1000 + 20); // the page's clock counts on

        ModalQueue dialogs;
        dialogs.add([this](QDialog& dialog) {
            page().setWindowState(Qt::WindowMinimized);
            // The idle page inside the dialog, made last, is the one that reacts, and it shows no
            // LED form.
            QVERIFY(!ledWindow()); // the dialog's idle page receives it
            page().setWindowState(Qt::WindowNoState);
            dialog.reject();
        });
        trigger("InterruptAction");
        page().setWindowState(Qt::WindowMinimized);
        // Once the dialog's page is gone, the main page reacts again.
        QVERIFY(ledWindow()); // the main page again
        page().setWindowState(Qt::WindowNoState);
        QVERIFY(!ledWindow());
    }

    // With the option on, the LED window shows a run's clock while the page is
    // shown as well, through a minimise and restore; it steps aside while the
    // run is interrupted and goes when the run stops.
    void theOptionKeepsTheLedClockShown() {
        options->LedClockAlways = true;
        makePage();
        page().show();
        QVERIFY(!ledWindow());
        start(0, at(12, 9, 0));
        // The option shows the form at Start, without a minimise.
        QVERIFY(ledWindow() && ledWindow()->isVisible());
        QCOMPARE(ledWindow()->Text(), QStringLiteral("00:00:00"));
        tick(at(12, 9, 0, 7));
        QCOMPARE(ledWindow()->Text(), QStringLiteral("00:00:07"));
        page().setWindowState(Qt::WindowMinimized);
        page().setWindowState(Qt::WindowNoState);
        QVERIFY(ledWindow() && ledWindow()->isVisible());
        ModalQueue dialogs;
        dialogs.add([](QDialog& dialog) {
            // No LED form while the run is interrupted.
            QVERIFY(!ledWindow());
            dialog.reject();
        });
        trigger("InterruptAction");
        QVERIFY(ledWindow());
        stop(at(12, 9, 1));
        QVERIFY(!ledWindow());
        // Put back by hand, as options is global and cleanup does not reset it.
        options->LedClockAlways = false;
    }

    // A tick comes just after the shown second changes and shows what the clock
    // says: one that comes early is made up at once, not a second later.
    void tickFollowsTheClock() {
        makePage();
        start(0, at(12, 9, 0));
        QCOMPARE(page().Timer->timerType(), Qt::PreciseTimer);
        QCOMPARE(page().Timer->interval(), 1000 + 20);
        // At 09:00:59.600 the next second is 400 ms away: 400 + 20.
        tick(at(12, 9, 0, 59).addMSecs(600));
        QCOMPARE(cell(0, 5), QStringLiteral("00:00:59"));
        QCOMPARE(page().Timer->interval(), 400 + 20);
        // At 09:01:00.020 the tick is 20 ms late, so 1000 ms until the next one.
        tick(at(12, 9, 1, 0).addMSecs(20));
        QCOMPARE(cell(0, 5), QStringLiteral("00:01:00"));
        QCOMPARE(page().Timer->interval(), 1000);
    }

    // The clock ticks every second; the recovery file is written once a minute
    // of it, as before, not at every tick.
    void recoveryFileKeepsTheRunOnceAMinute() {
        makePage();
        start(0, at(12, 9, 0));
        const auto kept = [] {
            return RunRecoveryFile().read().entries.value(0).run.currentMoment;
        };
        tick(at(12, 9, 0, 59));
        // At 09:00:59 the entry still holds the start.
        QCOMPARE(kept(), DateTime::fromQDateTime(at(12, 9, 0)));
        tick(at(12, 9, 1, 0));
        // The whole minute at 09:01:00 rewrites the entry.
        QCOMPARE(kept(), DateTime::fromQDateTime(at(12, 9, 1, 0)));
    }

    // The running row, the strip and the tray's hint count the worked time by
    // the second. A pause holds them at its minute, as the row will count it,
    // says so, and the clock looks only once a minute until the run goes on.
    void runningClockStandsStillWhilePaused() {
        makePage();
        start(0, at(12, 9, 0));
        QCOMPARE(cell(0, 5), QStringLiteral("00:00:00"));
        tick(at(12, 10, 23, 45));
        QCOMPARE(cell(0, 5), QStringLiteral("01:23:45"));
        QCOMPARE(panel(1), QStringLiteral("TIMER ACTIVE 01:23:45"));
        QCOMPARE(page().GetTimerHint(), QStringLiteral("Acme/Audit - 01:23:45"));

        Clock::setFixed(at(12, 10, 24, 10));
        trigger("PauseAction");
        // At 10:24:10 the pause rounds down to 10:24, so the cell shows 01:24:00.
        QCOMPARE(cell(0, 5), QStringLiteral("01:24:00"));
        QCOMPARE(durationSaid(), QStringLiteral("Paused 01:24:00"));
        QVERIFY(!grid()->model()->index(0, 5).data(Qt::DecorationRole).isNull()); // the pause sign
        QCOMPARE(page().GetTimerHint(), QStringLiteral("Acme/Audit - Paused 01:24:00"));
        QCOMPARE(panel(1), QStringLiteral("PAUSED since 10:24:00"));
        // Paused, the clock looks once a minute, plus the same 20 ms.
        QCOMPARE(page().Timer->interval(), 60000 + 20);
        tick(at(12, 10, 40, 0));
        QCOMPARE(cell(0, 5), QStringLiteral("01:24:00"));
        QCOMPARE(page().GetTimerHint(), QStringLiteral("Acme/Audit - Paused 01:24:00"));

        Clock::setFixed(at(12, 10, 44, 0));
        trigger("PauseAction"); // 20 minutes of pause
        // Resumed at 10:44 after 20 minutes of pause: 01:44 passed less 00:20 is still 01:24:00.
        QCOMPARE(cell(0, 5), QStringLiteral("01:24:00"));
        QVERIFY(durationSaid().isNull());
        QVERIFY(grid()->model()->index(0, 5).data(Qt::DecorationRole).isNull());
        QCOMPARE(page().Timer->interval(), 1000 + 20);
        tick(at(12, 10, 44, 5));
        QCOMPARE(cell(0, 5), QStringLiteral("01:24:05"));
        QCOMPARE(panel(1), QStringLiteral("TIMER ACTIVE 01:24:05"));
    }

    void resetEmptiesTheRun() {
        makePage();
        start(0, at(12, 9, 0));
        notes()->setPlainText(QStringLiteral("notes"));
        stop(at(12, 9, 30));
        // Stop chooses the run's row again, ready for the next Start.
        QVERIFY(grid()->selectionModel()->isRowSelected(0));       // chosen again after the run
        QCOMPARE(notes()->toPlainText(), QStringLiteral("notes")); // kept after Stop
        QCOMPARE(category()->currentIndex(), 0);
        trigger("ResetAction");
        // Reset empties start, end and duration but keeps the project rows.
        QCOMPARE(cell(0, 3) + cell(0, 4) + cell(0, 5), QString());
        QCOMPARE(notes()->toPlainText(), QString());
        QCOMPARE(category()->currentIndex(), -1);
        QCOMPARE(cell(0, 2), QStringLiteral("Audit"));
    }

    void notesEditor() {
        makePage();
        start(0, at(12, 9, 0));
        notes()->setPlainText(QStringLiteral("first draft"));
        ModalQueue dialogs;
        // The first dialog edits and is rejected, so the page keeps its notes; the second is
        // accepted and its text replaces them.
        dialogs.add([](QDialog& dialog) {
            auto* editor = child<QPlainTextEdit>(dialog, "Notes");
            QCOMPARE(editor->toPlainText(), QStringLiteral("first draft"));
            editor->setPlainText(QStringLiteral("final text"));
            dialog.reject();
        });
        dialogs.add([](QDialog& dialog) {
            child<QPlainTextEdit>(dialog, "Notes")->setPlainText(QStringLiteral("final text"));
            dialog.accept();
        });
        trigger("PopupEditorAction");
        QCOMPARE(notes()->toPlainText(), QStringLiteral("first draft"));
        trigger("PopupEditorAction");
        QCOMPARE(notes()->toPlainText(), QStringLiteral("final text"));
    }

    void newCategoryCanBeChosen() {
        makePage();
        category()->setCurrentIndex(1);
        addCategoryFromThePage(QStringLiteral("Admin"));
        // The new category joins the two; listed by name, Admin comes first.
        QCOMPARE(category()->count(), 3);
        QCOMPARE(category()->itemText(0), QStringLiteral("Admin"));
        // Chosen at once in place of Meetings.
        QCOMPARE(category()->currentText(), QStringLiteral("Admin")); // added to time with it
    }

    // A fresh database: the page says what to add first, with the command and
    // keys of each, marks each step done as it is, and goes once there is a
    // project and a category; a project saved reaches the grid without Reload.
    void firstStepsOnAFreshDatabase() {
        TestSql::exec(QStringLiteral("DELETE FROM PROJECT"));
        TestSql::exec(QStringLiteral("DELETE FROM CLIENT"));
        TestSql::exec(QStringLiteral("DELETE FROM CATEGORIES"));
        // The data module rereads the now empty categories before the page is made.
        dmData->RefreshCategories();
        makePage();
        page().show();
        // The window must be active for the Alt+C mnemonic to reach it.
        QVERIFY(QTest::qWaitForWindowActive(&page()));
        auto* steps = child<QLabel>(page(), "FirstSteps");
        QVERIFY(steps->isVisible());
        // The texts are HTML, so ">" appears as &gt; in the label.
        for (const char* said : {"File &gt; New &gt; Client</b> (Ctrl+Shift+C)", "IN PROGRESS",
                                 "File &gt; New &gt; Project</b> (Ctrl+Shift+P)",
                                 "<b>Category</b> button", "(Alt+C)", "<b>Start</b> (F9)"})
            QVERIFY2(steps->text().contains(QLatin1String(said)), said);
        QCOMPARE(steps->text().count(QLatin1String("Done.")), 0);

        TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('{C}', 'Acme')"));
        // The page learns of the new client only through this call.
        dmData->TellRecordsChanged(QStringLiteral("CLIENT"));
        QCOMPARE(steps->text().count(QLatin1String("Done.")), 1);

        // The keys the step names: Alt+C is the Category button.
        ModalQueue dialogs;
        dialogs.add([](QDialog& dialog) {
            QWidget* edit = child<QWidget>(dialog, "DBAdvEdit1");
            edit->setFocus();
            QTest::keyClicks(edit, QStringLiteral("Admin"));
            child<QAction>(dialog, "SaveAction")->trigger();
        });
        QTest::keyClick(&page(), Qt::Key_C, Qt::AltModifier);
        // A mnemonic presses its button as a click does, a moment later.
        QTRY_COMPARE(category()->currentText(), QStringLiteral("Admin"));
        QCOMPARE(steps->text().count(QLatin1String("Done.")), 2);

        // A project plus the category added above completes the steps, so the label goes and the
        // project fills row 0.
        TimerTestDatabase::addProject(QStringLiteral("Acme"), QStringLiteral("New"), 50.0);
        dmData->TellRecordsChanged(QStringLiteral("PROJECT"));
        QVERIFY(!steps->isVisible());
        QCOMPARE(cell(0, 2), QStringLiteral("New"));
    }

    // Projects and clients saved or deleted elsewhere reach the grid without
    // Reload: at once while the page is at rest, keeping the row chosen and the
    // times of the last run shown; during a run only once it has ended.
    void projectChangesReachTheGrid() {
        makePage();
        // -1 when no row shows the project.
        const auto rowOf = [this](const QString& project) {
            for (int row = 0; row < grid()->model()->rowCount(); ++row) {
                if (cell(row, 2) == project)
                    return row;
            }
            return -1;
        };
        start(rowOf(QStringLiteral("Website")), at(12, 9, 0));
        stop(at(12, 9, 30));
        const QStringList websiteTimes = {cell(rowOf(QStringLiteral("Website")), 3),
                                          cell(rowOf(QStringLiteral("Website")), 4),
                                          cell(rowOf(QStringLiteral("Website")), 5)};
        QVERIFY(!websiteTimes[1].isEmpty());
        grid()->setCurrentIndex(grid()->model()->index(rowOf(QStringLiteral("Bookkeeping")), 2));

        TimerTestDatabase::addProject(QStringLiteral("Beta"), QStringLiteral("Launch"), 10.0);
        // A change of categories leaves the grid untouched.
        dmData->TellRecordsChanged(QStringLiteral("CATEGORIES")); // not the grid's business
        QCOMPARE(rowOf(QStringLiteral("Launch")), -1);
        dmData->TellRecordsChanged(QStringLiteral("PROJECT"));
        QVERIFY(rowOf(QStringLiteral("Launch")) >= 0);
        // The reload keeps the chosen row on Bookkeeping, by project and not by position.
        QCOMPARE(grid()->currentIndex().row(), rowOf(QStringLiteral("Bookkeeping")));
        const int website = rowOf(QStringLiteral("Website"));
        // The last run's times stay on the Website row.
        QCOMPARE((QStringList{cell(website, 3), cell(website, 4), cell(website, 5)}), websiteTimes);

        // A run is never disturbed: the change waits for its end.
        start(rowOf(QStringLiteral("Audit")), at(12, 10, 0));
        TestSql::exec(
            QStringLiteral("UPDATE CLIENT SET CL_NAME = 'Zeta Ltd' WHERE CL_NAME = 'Zeta'"));
        dmData->TellRecordsChanged(QStringLiteral("CLIENT"));
        // The old client name stays while the run is timed, and the row keeps its cyan mark.
        QCOMPARE(cell(rowOf(QStringLiteral("Website")), 1), QStringLiteral("Zeta"));
        QVERIFY(aqua(rowOf(QStringLiteral("Audit"))));
        stop(at(12, 10, 30));
        const int audit = rowOf(QStringLiteral("Audit"));
        const QStringList auditTimes = {cell(audit, 3), cell(audit, 4), cell(audit, 5)};
        // The deferred reload comes after Stop returns, so the test waits for it.
        QTRY_COMPARE(cell(rowOf(QStringLiteral("Website")), 1), QStringLiteral("Zeta Ltd"));
        QCOMPARE((QStringList{cell(audit, 3), cell(audit, 4), cell(audit, 5)}), auditTimes);
        QVERIFY(!auditTimes[1].isEmpty());
        // Both runs were written, the reload notwithstanding.
        QCOMPARE(timesheets(QStringLiteral("TS_PK")).size(), 2);
    }

    // The interruption window says what it is for, closes with its button and
    // offers the task categories.
    void interruptionWindow() {
        makePage();
        start(2, at(12, 9, 0));
        ModalQueue dialogs;
        dialogs.add([](QDialog& dialog) {
            const QString purpose = child<QLabel>(dialog, "Purpose")->text();
            // The purpose names the waiting client and project in bold.
            QVERIFY2(purpose.contains(QLatin1String("<b>Zeta / Website</b> waits")),
                     qPrintable(purpose));
            QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
            auto& inner = *static_cast<TInterruptForm&>(dialog).Page();
            auto* box = child<QComboBox>(inner, "JvDBLookupCombo1");
            QStringList offered;
            for (int i = 0; i < box->count(); ++i)
                offered << box->itemText(i);
            QCOMPARE(offered, (QStringList{"Design", "Meetings"}));
            // The close button closes the dialog; the main run goes on to its Stop.
            child<QPushButton>(dialog, "CloseButton")->click();
            QVERIFY(!dialog.isVisible());
        });
        Clock::setFixed(at(12, 9, 10));
        trigger("InterruptAction");
        stop(at(12, 9, 30));
        QCOMPARE(timesheets(QStringLiteral("TS_PK")).size(), 1);
    }

    // In the interruption dialog's 600 pixels every column shows, Billable too.
    void everyColumnFitsTheInterruptionDialog() {
        makePage();
        page().resize(600, 480);
        page().show();
        QVERIFY(QTest::qWaitForWindowExposed(&page()));
        const QHeaderView* header = grid()->horizontalHeader();
        // The right edge of Billable, column 7, lies within the viewport; on failure the header's
        // length is printed.
        QVERIFY2(header->sectionViewportPosition(7) + header->sectionSize(7) <=
                     grid()->viewport()->width(),
                 qPrintable(QString::number(header->length())));
    }

    // A long client name shows whole where the grid has room, and the columns
    // still fit the interruption dialog's 600 pixels.
    void namesFitTheRoomThereIs() {
        const QString name = QStringLiteral("Zoë Müller & Söhne Consulting");
        // Every client gets the long name, so match finds the first row with it.
        TestSql::exec(QStringLiteral("UPDATE CLIENT SET CL_NAME = '%1'").arg(name));
        makePage();
        page().resize(1000, 500);
        page().show();
        QVERIFY(QTest::qWaitForWindowExposed(&page()));
        trigger("ReloadAction");
        const int row = int(
            grid()
                ->model()
                ->match(grid()->model()->index(0, 1), Qt::DisplayRole, name, 1, Qt::MatchExactly)
                .value(0)
                .row());
        QCOMPARE(cell(row, 1), name);
        // Wider than the name's text, so the cell shows it whole.
        QVERIFY(grid()->columnWidth(1) > grid()->fontMetrics().horizontalAdvance(name));
        page().resize(600, 480);
        // Lets the resize take effect before widths are read.
        QTest::qWait(0);
        const QHeaderView* header = grid()->horizontalHeader();
        QVERIFY(header->sectionViewportPosition(7) + header->sectionSize(7) <=
                grid()->viewport()->width());
    }

    // Column widths and order and the grid height outlive the page.
    void layoutIsKept() {
        makePage();
        page().resize(700, 500);
        page().show();
        QHeaderView* header = grid()->horizontalHeader();
        header->resizeSection(2, 150);
        // Billable's neighbour, column 6, moves to visual position 1; Pos1 stores the logical
        // index now there.
        header->moveSection(header->visualIndex(6), 1);
        auto* splitter = child<QSplitter>(page(), "JvSplitter1");
        splitter->setSizes({180, 300});
        // setSizes does not emit splitterMoved, so it is emitted by hand for the page to keep the
        // height.
        emit splitter->splitterMoved(180, 1);
        // The layout is written when the page is destroyed.
        m_page.reset();
        QSettings ini(GridColumnLayout::FileName(), QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("ProjectTimer/Col2")).toInt(), 150);
        QCOMPARE(ini.value(QStringLiteral("ProjectTimer/Pos1")).toInt(), 6);
        QCOMPARE(TConfigStore(TConfigStore::MainFormFileName())
                     .ReadInteger(QString(), QStringLiteral("splitter"))
                     .value_or(-1),
                 180);

        makePage();
        page().resize(700, 500);
        page().show();
        QCOMPARE(grid()->columnWidth(2), 150);
        QCOMPARE(grid()->horizontalHeader()->logicalIndex(1), 6);
        QCOMPARE(grid()->height(), 180);
        // Column 0's width and the hidden key columns are set whatever the saved layout says.
        QCOMPARE(grid()->columnWidth(0), 16);
        QVERIFY(grid()->isColumnHidden(8));
    }
};

// A full QApplication, as the widgets need one.
QTEST_MAIN(TestProjectTimerFrame)
#include "tst_projecttimerframe.moc"
