#include "base/SharedHelpers.h"
#include "base/StringTable.h"
#include "base/TProgramOptions.h"
#include "cli/CommandRunner.h"
#include "data/RunningTimers.h"
#include "dataset/TClientDataset.h"
#include "edit/TTimesheetDetailForm.h"
#include "lists/TListClientsFrame.h"
#include "lists/TListProjectsFrame.h"
#include "platform/Clock.h"
#include "support/ListPageDriver.h"
#include "support/MessageQueue.h"
#include "support/PickerDriver.h"
#include "support/TestSql.h"
#include "timer/RunRecoveryFile.h"
#include "timer/RunRecoveryStartup.h"
#include "timer/TProjectTimerFrame.h"
#include "timer/TimerTestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Every column that names a row of another table, with that table and key.
struct Parent {
    const char* table;
    const char* column;
    const char* parent;
    const char* key;
};
const Parent Parents[] = {
    {"PROJECT", "PR_CL", "CLIENT", "CL_PK"},         {"TIMESHEET", "TS_PR", "PROJECT", "PR_PK"},
    {"TIMESHEET", "TS_CL", "CLIENT", "CL_PK"},       {"TIMESHEET", "TS_CA", "CATEGORIES", "CA_PK"},
    {"EXPENSES", "EX_PR", "PROJECT", "PR_PK"},       {"EXPENSES", "EX_CL", "CLIENT", "CL_PK"},
    {"FILESTORAGE", "FS_PR", "PROJECT", "PR_PK"},    {"FILESTORAGE", "FS_CL", "CLIENT", "CL_PK"},
    {"TIMERRUN", "TR_PR", "PROJECT", "PR_PK"},       {"TIMERRUN", "TR_CL", "CLIENT", "CL_PK"},
    {"INVOICE", "IN_CL", "CLIENT", "CL_PK"},         {"INVOICELINE", "IL_IN", "INVOICE", "IN_PK"},
    {"TIMESHEET", "TS_INVOICE", "INVOICE", "IN_PK"}, {"EXPENSES", "EX_INVOICE", "INVOICE", "IN_PK"},
};

// "TIMESHEET.TS_PR {P-Canal}" for each row that points at a row not there.
QStringList orphans() {
    QStringList found;
    for (const Parent& p : Parents)
        for (const QString& key : TestSql::column(
                 QStringLiteral("SELECT %2 FROM %1 WHERE %2 IS NOT NULL AND %2 <> '' AND NOT "
                                "EXISTS (SELECT 1 FROM %3 WHERE %4 = %1.%2)")
                     .arg(QLatin1String(p.table), QLatin1String(p.column), QLatin1String(p.parent),
                          QLatin1String(p.key))))
            found << QStringLiteral("%1.%2 %3")
                         .arg(QLatin1String(p.table), QLatin1String(p.column), key);
    return found;
}

QStringList timesheetProjects() {
    return TestSql::column(QStringLiteral("SELECT TS_PR FROM TIMESHEET ORDER BY TS_PR"));
}

} // namespace

// Two people on one database, Anna at her timer and Cleo in the lists (one
// program here, each in turn): what one deletes while the other times it.
// Nothing is ever written against a project or client that is gone.
class TestTwoPeople : public QObject {
    Q_OBJECT

    std::unique_ptr<TimerTestDatabase> m_db;
    std::unique_ptr<TProjectTimerFrame> m_page;

    void as(const QString& person) { options->PersonName = person; }

    // Anna starts on the project from the timer page.
    void annaStarts(const QString& project) {
        as(QStringLiteral("Anna"));
        const CommandOutput started =
            CommandRunner::Run({QStringLiteral("start"), project, QStringLiteral("--category"),
                                QStringLiteral("Design")},
                               QStringLiteral("/"), CommandContext{m_page.get()});
        QVERIFY2(started.status() == CommandOutput::Success, qPrintable(started.err()));
        // Cleo's program is another one: it has no timer of its own running.
        TimerActive = false;
    }

    // Anna's program ends while she times on the project, as a crash ends it:
    // the run waits in the recovery file, and its row stays in TIMERRUN.
    void annaEndsWhileTiming(const QString& project) {
        as(QStringLiteral("Anna"));
        m_page = std::make_unique<TProjectTimerFrame>(); // her program, its runs kept as hers
        annaStarts(project);
        Clock::advance(30 * 60000);
        m_page.reset();
    }

    // Cleo deletes the row of the list page with this key; `agree` answers
    // the warning that Anna is timing on it.
    template <class Page> QStringList cleoDeletes(const QString& key, bool agree) {
        QList<MessageButton> answers{YesButton, agree ? YesButton : NoAnswerButton};
        if (agree)
            answers << OkButton;
        return cleoDeletes<Page>(key, answers);
    }
    template <class Page>
    QStringList cleoDeletes(const QString& key, const QList<MessageButton>& answers) {
        as(QStringLiteral("Cleo"));
        auto page = OpenListPage<Page>();
        auto* rows = page->template findChild<TClientDataset*>(QStringLiteral("ListDataset"));
        rows->fetchAll();
        if (!rows->locate(rows->keyField(), key))
            return {QStringLiteral("no row %1").arg(key)};
        MessageQueue messages;
        for (MessageButton answer : answers)
            messages.answer(answer);
        page->template findChild<QAction*>(QStringLiteral("DeleteAction"))->trigger();
        return messages.texts();
    }

    // What a run on Canal, deleted meanwhile, leaves: its row on Borough/Dock at
    // that project's rate, or the run still waiting; nothing pointing at Canal.
    void runOfTheDeletedProjectLeft(bool recordElsewhere, const QStringList& written) {
        QCOMPARE(timesheetProjects(), written);
        QCOMPARE(RunRecoveryFile().read().entries.size(), recordElsewhere ? 0 : 1);
        if (recordElsewhere)
            QCOMPARE(TestSql::rowTexts(QStringLiteral("SELECT TS_CL, TS_RATE, TS_AMOUNT FROM "
                                                      "TIMESHEET")),
                     (QStringList{"{C-Borough}", "70", "35"}));
        QCOMPARE(orphans(), QStringList());
    }

private slots:
    void init() {
        Clock::setFixed(QDateTime(QDate(2026, 5, 4), QTime(9, 0)));
        m_db = std::make_unique<TimerTestDatabase>();
        TimerTestDatabase::addProject(QStringLiteral("Acme"), QStringLiteral("Bridge"), 60);
        TimerTestDatabase::addProject(QStringLiteral("Acme"), QStringLiteral("Canal"), 80);
        TimerTestDatabase::addProject(QStringLiteral("Borough"), QStringLiteral("Dock"), 70);
        TimerTestDatabase::addCategory(QStringLiteral("{CA1}"), QStringLiteral("Design"));
        m_page = std::make_unique<TProjectTimerFrame>();
    }
    void cleanup() {
        m_page.reset();
        m_db.reset();
        TimerActive = false;
        Clock::useSystemTime();
    }

    // Cleo is told who times on what she is about to delete, and keeps it
    // when she answers No; Anna's run is then written as ever.
    void aDeleteNamesWhoIsTiming_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("key");
        QTest::newRow("the project") << QStringLiteral("projects") << QStringLiteral("{P-Canal}");
        QTest::newRow("its client") << QStringLiteral("clients") << QStringLiteral("{C-Acme}");
    }
    void aDeleteNamesWhoIsTiming() {
        QFETCH(QString, page);
        QFETCH(QString, key);
        annaStarts(QStringLiteral("Canal"));
        const QStringList told = page == QLatin1String("projects")
                                     ? cleoDeletes<TListProjectsFrame>(key, false)
                                     : cleoDeletes<TListClientsFrame>(key, false);
        QCOMPARE(told.size(), 2);
        QVERIFY2(told[1].contains(QLatin1String("Anna (since ")), qPrintable(told[1]));
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM PROJECT WHERE PR_PK = "
                                               "'{P-Canal}'"))
                     .toInt(),
                 1);
        as(QStringLiteral("Anna"));
        TimerActive = true;
        Clock::advance(30 * 60000);
        m_page->StopTimerAction->trigger();
        QCOMPARE(timesheetProjects(), QStringList{QStringLiteral("{P-Canal}")});
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM TIMERRUN")).toInt(), 0);
        QCOMPARE(orphans(), QStringList());
    }

    // Cleo deletes it all the same: Anna's Stop writes nothing against the
    // deleted project; she records the run on another project, or it waits
    // in the recovery file for the next start.
    void aRunOnAProjectDeletedMeanwhile_data() {
        QTest::addColumn<bool>("recordElsewhere");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("kept waiting") << false << QStringList();
        QTest::newRow("recorded on another project")
            << true << QStringList{QStringLiteral("{P-Dock}")};
    }
    void aRunOnAProjectDeletedMeanwhile() {
        QFETCH(bool, recordElsewhere);
        QFETCH(QStringList, written);
        annaStarts(QStringLiteral("Canal"));
        cleoDeletes<TListProjectsFrame>(QStringLiteral("{P-Canal}"), true);
        QCOMPARE(orphans(), QStringList());

        as(QStringLiteral("Anna"));
        TimerActive = true;
        Clock::advance(30 * 60000);
        MessageQueue messages;
        messages.answer(recordElsewhere ? YesButton : NoAnswerButton);
        ModalQueue dialogs;
        if (recordElsewhere)
            pickNext(dialogs, QStringLiteral("Borough/Dock"));
        m_page->StopTimerAction->trigger();
        QVERIFY(!m_page->Timer->isActive());
        QVERIFY2(messages.texts().value(0).contains(
                     QLatin1String("Someone else deleted the project \"Canal\"")),
                 qPrintable(messages.texts().value(0)));
        runOfTheDeletedProjectLeft(recordElsewhere, written);
    }

    // Anna's program ended while she timed Canal, and Cleo deleted Canal
    // before Anna started again: the recovery's Record offers another project
    // as her Stop would have, or keeps the run waiting; nothing goes on Canal.
    void aRecoveredRunWhoseProjectWasDeleted_data() { aRunOnAProjectDeletedMeanwhile_data(); }
    void aRecoveredRunWhoseProjectWasDeleted() {
        QFETCH(bool, recordElsewhere);
        QFETCH(QStringList, written);
        annaEndsWhileTiming(QStringLiteral("Canal"));
        cleoDeletes<TListProjectsFrame>(QStringLiteral("{P-Canal}"), true);

        as(QStringLiteral("Anna"));
        MessageQueue messages;
        messages.answer(recordElsewhere ? YesButton : NoAnswerButton);
        ModalQueue dialogs;
        dialogs.add([](QDialog& recovery) {
            recovery.findChild<QGroupBox*>(QStringLiteral("RecoveredRun0"))
                ->findChild<QPushButton*>(QStringLiteral("RecordButton"))
                ->click();
            if (recovery.isVisible())
                recovery.reject();
        });
        if (recordElsewhere)
            pickNext(dialogs, QStringLiteral("Borough/Dock"));
        OfferRecoveredRuns();
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY2(messages.texts()[0].contains(
                     QLatin1String("Someone else deleted the project \"Canal\"")) &&
                     messages.texts()[0].contains(QLatin1String("on another project?")),
                 qPrintable(messages.texts()[0]));
        runOfTheDeletedProjectLeft(recordElsewhere, written);
    }

    // Anna's program ended while she timed Canal. At her next start her row
    // no longer names her as timing: Cleo is told only of Bob, timing on
    // another computer.
    void aRunLeftByAnEndedProgramIsForgottenAtTheNextStart() {
        annaEndsWhileTiming(QStringLiteral("Canal"));
        RunningTimers::Announce(QStringLiteral("{RUN-BOB}"), QStringLiteral("{P-Canal}"),
                                QStringLiteral("{C-Acme}"), QStringLiteral("Bob"),
                                Clock::nowDateTime());
        as(QStringLiteral("Anna"));
        ModalQueue dialogs;
        dialogs.add([](QDialog& recovery) { recovery.reject(); }); // she decides later
        OfferRecoveredRuns();
        const QStringList told =
            cleoDeletes<TListProjectsFrame>(QStringLiteral("{P-Canal}"), false);
        QCOMPARE(told.size(), 2);
        QVERIFY2(told[1].contains(QLatin1String("Bob (since ")) &&
                     !told[1].contains(QLatin1String("Anna")),
                 qPrintable(told[1]));
    }

    // What refers to a project besides its timesheets keeps it from being
    // deleted; so do a client's expenses and stored files, while its
    // sub-projects go with it: nothing is left pointing at a missing parent.
    void aDeleteLeavesNothingPointingAtIt_data() {
        QTest::addColumn<QString>("insert");
        QTest::newRow("an expense") << QStringLiteral(
            "INSERT INTO EXPENSES (EX_PK, EX_PR, EX_CL) VALUES ('{EX}', '{P-Canal}', '{C-Acme}')");
        QTest::newRow("a sub-project")
            << QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_PR, PR_NAME) VALUES "
                              "('{P-Lock}', '{C-Acme}', '{P-Canal}', 'Lock')");
        QTest::newRow("a stored file")
            << QStringLiteral("INSERT INTO FILESTORAGE (FS_PK, FS_PR, FS_CL) VALUES ('{FS}', "
                              "'{P-Canal}', '{C-Acme}')");
    }
    void aDeleteLeavesNothingPointingAtIt() {
        QFETCH(QString, insert);
        TestSql::exec(insert);
        const QList<MessageButton> answers{YesButton, OkButton};
        const QStringList told =
            cleoDeletes<TListProjectsFrame>(QStringLiteral("{P-Canal}"), answers);
        QVERIFY2(told.value(1).startsWith(QLatin1String("This project still has")),
                 qPrintable(told.value(1)));
        QCOMPARE(orphans(), QStringList());
        cleoDeletes<TListClientsFrame>(QStringLiteral("{C-Acme}"), answers);
        QCOMPARE(orphans(), QStringList());
    }

    // A timesheet typed in its dialog for a project deleted while the dialog
    // was open is refused in words, and nothing is written.
    void aTimesheetForADeletedProjectIsRefused() {
        MessageQueue messages;
        messages.answer(OkButton);
        ModalQueue dialogs;
        dialogs.add([&dialogs](QDialog& dialog) {
            pick(dialog, dialogs, QStringLiteral("Acme/Canal"));
            auto* category = child<QComboBox>(dialog, "JvDBLookupCombo1");
            category->setCurrentIndex(category->findText(QStringLiteral("Design")));
            TestSql::exec(QStringLiteral("DELETE FROM PROJECT WHERE PR_PK = '{P-Canal}'"));
            QTest::mouseClick(child<QAbstractButton>(dialog, "BitBtn1"), Qt::LeftButton);
            QVERIFY(dialog.isVisible());
            dialog.reject();
        });
        TTimesheetDetailForm form;
        form.AddRecord();
        QVERIFY2(messages.texts().value(0).contains(
                     QLatin1String("Someone else deleted the project \"Canal\"")),
                 qPrintable(messages.texts().value(0)));
        QCOMPARE(timesheetProjects(), QStringList());
        QCOMPARE(orphans(), QStringList());
    }
};

QTEST_MAIN(TestTwoPeople)
#include "tst_twopeople.moc"
