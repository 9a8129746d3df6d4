#include "base/ProgramDatabase.h"
#include "cli/CommandRunner.h"
#include "data/TdmData.h"
#include "dataset/ConnectionFault.h"
#include "dataset/TClientDataset.h"
#include "edit/TCategoryDetailForm.h"
#include "lists/TListProjectsFrame.h"
#include "lists/WeekGridModel.h"
#include "lists/WeekGridView.h"
#include "lists/WeekPage.h"
#include "platform/Clock.h"
#include "support/DialogDriver.h"
#include "support/ListPageDriver.h"
#include "support/MessageQueue.h"
#include "support/ModalQueue.h"
#include "support/TestServer.h"
#include "support/TestSql.h"
#include "timer/ProjectTimerModel.h"
#include "timer/RunRecoveryFile.h"
#include "timer/TProjectTimerFrame.h"
#include "timer/TimerTestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

QString serverAway() {
    return ConnectionFaultText(ConnectionFault::Unreachable, ProgramDatabase().location);
}

int timesheets() {
    return TestSql::value(QStringLiteral("SELECT COUNT(*) FROM TIMESHEET")).toInt();
}

} // namespace

// The test server stopped and started again (scripts/test-server.sh) while the
// program works on it, as an office's server is when it updates or reboots:
// whatever reads or writes connects again by itself once the server is back,
// and says in words what failed while it was away.
class TestServerRestart : public QObject {
    Q_OBJECT

    std::unique_ptr<TimerTestDatabase> m_db;
    std::unique_ptr<TProjectTimerFrame> m_page;

    // A command of the command line as the running program carries it out.
    CommandOutput command(const QStringList& words) {
        return CommandRunner::Run(words, QStringLiteral("/"), CommandContext{m_page.get()});
    }
    QTimer* writeAgain() { return m_page->findChild<QTimer*>(QStringLiteral("WriteAgain")); }
    QStringList projectsOnTheTimer() {
        const QAbstractItemModel* model =
            m_page->findChild<QTableView*>(QStringLiteral("ProjectGrid"))->model();
        QStringList names;
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, ProjectTimerModel::ProjectNameColumn).data().toString();
        names.removeAll(QString());
        return names;
    }

private slots:
    void init() {
        if (TestProgramFolder::serverFolder().isEmpty())
            QSKIP("Needs the test server (scripts/test-server.sh).");
        Clock::setFixed(QDateTime(QDate(2026, 5, 4), QTime(9, 0)));
        m_db = std::make_unique<TimerTestDatabase>();
        TimerTestDatabase::addProject(QStringLiteral("Acme"), QStringLiteral("Bridge"), 60);
        TimerTestDatabase::addCategory(QStringLiteral("{CA1}"), QStringLiteral("Design"));
        m_page = std::make_unique<TProjectTimerFrame>();
    }
    void cleanup() {
        m_page.reset();
        m_db.reset();
        Clock::useSystemTime();
    }

    // Status, pause and stop need no database: the run stops at once, waits in
    // the recovery file, and the once-a-minute try writes it, once, when the
    // server is back, with nobody touching the program.
    void aRunStoppedWhileTheServerIsAwayIsWrittenByTheNextTry() {
        QCOMPARE(command({"start", "Bridge", "--category", "Design"}).status(),
                 CommandOutput::Success);
        Clock::advance(10 * 60000);
        {
            ServerOutage outage;
            const CommandOutput status = command({"status"});
            QCOMPARE(status.status(), CommandOutput::Success);
            QVERIFY2(status.out().contains("Design"), status.out().constData());
            QCOMPARE(command({"pause"}).status(), CommandOutput::Success);
            Clock::advance(5 * 60000);
            QCOMPARE(command({"resume"}).status(), CommandOutput::Success);
            Clock::advance(15 * 60000);
            // Stopped and kept, but not written: what it says fails the command.
            const CommandOutput stop = command({"stop", "--yes"});
            QVERIFY2(stop.status() == CommandOutput::Failure, qPrintable(stop.err()));
            QCOMPARE(QString::fromUtf8(stop.out()),
                     QStringLiteral("Stopped Bridge (Acme): 00:25:00 worked, 00:05:00 paused.\n"));
            QVERIFY2(stop.err().contains(QLatin1String("written by itself")) &&
                         stop.err().contains(serverAway()),
                     qPrintable(stop.err()));
            QVERIFY(!m_page->Timer->isActive());
            QCOMPARE(RunRecoveryFile().read().entries.size(), 1);
            QVERIFY(writeAgain()->isActive());
            QMetaObject::invokeMethod(writeAgain(), "timeout"); // still away
            outage.End();
        }
        QMetaObject::invokeMethod(writeAgain(), "timeout");
        QCOMPARE(timesheets(), 1);
        QVERIFY(RunRecoveryFile().read().entries.isEmpty());
        QVERIFY(!writeAgain()->isActive());
        QMetaObject::invokeMethod(writeAgain(), "timeout");
        QCOMPARE(timesheets(), 1);
    }

    // Connecting again while the server is still away fails; the dialog keeps
    // what was typed and saves once the server answers.
    void aSaveAfterAFailedReconnect() {
        MessageQueue boxes;
        boxes.answer(YesButton); // connect again: still away
        boxes.answer(OkButton);
        ModalQueue dialogs;
        dialogs.add([](QDialog& d) {
            type(d, "DBAdvEdit1", QStringLiteral("Site visit"));
            {
                ServerOutage outage;
                press(d, "BitBtn1");
                QVERIFY(d.isVisible());
                outage.End();
            }
            press(d, "BitBtn1");
        });
        TCategoryDetailForm form;
        QVERIFY(form.AddRecord());
        QCOMPARE(boxes.shown().size(), 2);
        QVERIFY2(boxes.shown()[0].text.contains(QLatin1String("Connect to the database again?")),
                 qPrintable(boxes.shown()[0].text));
        QVERIFY2(boxes.shown()[1].text.contains(serverAway()), qPrintable(boxes.shown()[1].text));
        QCOMPARE(TestSql::column(QStringLiteral("SELECT CA_NAME FROM CATEGORIES WHERE CA_PK = ?"),
                                 {form.RecordKey()}),
                 QStringList{QStringLiteral("Site visit")});
    }

    // While the server is away the timer's Reload and a command say so in
    // words; once it is back they work again, and a list page opens.
    void everyPlaceConnectsAgainByItself_data() {
        QTest::addColumn<bool>("triedWhileAway");
        QTest::newRow("nothing tried while away") << false;
        QTest::newRow("tried while away") << true;
    }
    void everyPlaceConnectsAgainByItself() {
        QFETCH(bool, triedWhileAway);
        {
            ServerOutage outage;
            if (triedWhileAway) {
                MessageQueue boxes;
                boxes.answer(OkButton);
                m_page->ReloadAction->trigger();
                QVERIFY2(boxes.shown().value(0).text.startsWith(QStringLiteral("ERROR:  ") +
                                                                serverAway()),
                         qPrintable(boxes.shown().value(0).text));
                const CommandOutput projects = command({"projects"});
                QCOMPARE(projects.status(), CommandOutput::Failure);
                QVERIFY2(projects.err().contains(serverAway()), qPrintable(projects.err()));
            }
            outage.End();
        }
        {
            MessageQueue none;
            m_page->ReloadAction->trigger();
        }
        QCOMPARE(projectsOnTheTimer(), QStringList{QStringLiteral("Bridge")});
        const CommandOutput projects = command({"projects"});
        QVERIFY2(projects.status() == CommandOutput::Success, qPrintable(projects.err()));
        QVERIFY(projects.out().contains("Bridge"));
        MessageQueue none;
        auto page = OpenListPage<TListProjectsFrame>();
        QCOMPARE(page->findChild<TClientDataset*>(QStringLiteral("ListDataset"))->recordCount(), 1);
    }

    // A length typed into the week while the server is away is said once, in
    // words, and stays in its box through a reconnect that fails too; once
    // the server is back, Enter in the box saves it.
    void aWeekDayTypedWhileTheServerIsAway() {
        QCOMPARE(command({"add", "Bridge", "--category", "Design", "--start", "2026-05-04 08:00",
                          "--duration", "0:30"})
                     .status(),
                 CommandOutput::Success);
        WeekPage week;
        week.show();
        QVERIFY(QTest::qWaitForWindowExposed(&week));
        const QModelIndex tuesday = week.Model->index(0, WeekGridModel::FirstDayColumn + 1);
        QCOMPARE(week.Model->headerData(tuesday.column(), Qt::Horizontal).toString().left(3),
                 QStringLiteral("Tue"));
        MessageQueue boxes;
        {
            ServerOutage outage;
            boxes.answer(YesButton); // connect again: still away
            boxes.answer(OkButton);
            QVERIFY(!week.Model->setData(tuesday, QStringLiteral("2:15")));
            QTRY_COMPARE(boxes.shown().size(), 2);
            QVERIFY2(
                boxes.shown()[0].text.startsWith(QLatin1String("Your length was not saved.")) &&
                    boxes.shown()[0].text.contains(serverAway()) &&
                    boxes.shown()[0].text.contains(QLatin1String("Connect to the database again?")),
                qPrintable(boxes.shown()[0].text));
            QVERIFY2(boxes.shown()[1].text.contains(serverAway()),
                     qPrintable(boxes.shown()[1].text));
            QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
            outage.End();
        }
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QCOMPARE(box->text(), QStringLiteral("2:15"));
        QCOMPARE(week.Grid->currentIndex(), tuesday);
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_COMPARE(tuesday.data().toString(), QStringLiteral("02:15:00"));
        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(timesheets(), 2);
    }

    // The server stopped while an import writes its rows: nothing of it is
    // written, the command says why in words, and the same import once the
    // server is back writes each row once.
    void anImportCutByARestart() {
        const QString file =
            QStringLiteral(QUORVANE_SOURCE_DIR) + QStringLiteral("/tests/import/samples/toggl.csv");
        std::optional<ServerOutage> outage;
        const QMetaObject::Connection stopper = QObject::connect(
            dmData, &TdmData::statementRun, [&outage](const QString& sql, const QVariantMap&) {
                if (!outage && sql.startsWith(QLatin1String("INSERT INTO CLIENT")))
                    outage.emplace();
            });
        const CommandOutput cut = command({"import", file});
        QObject::disconnect(stopper);
        QVERIFY(outage);
        QCOMPARE(cut.status(), CommandOutput::Failure);
        QVERIFY2(cut.err().contains(QLatin1String("Nothing was imported")), qPrintable(cut.err()));
        outage->End();

        const CommandOutput again = command({"import", file});
        QVERIFY2(again.status() == CommandOutput::Success, qPrintable(again.err()));
        QVERIFY2(again.out().contains("\nImported 2 rows."), again.out().constData());
        QCOMPARE(timesheets(), 2);
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM IMPORTBATCH")).toInt(), 1);
    }

    // A list page opened from the navigation bar after a restart, with nothing
    // read since: it opens at once.
    void aListPageAfterARestart() {
        {
            ServerOutage outage;
            outage.End();
        }
        MessageQueue none;
        auto page = OpenListPage<TListProjectsFrame>();
        QCOMPARE(page->findChild<TClientDataset*>(QStringLiteral("ListDataset"))->recordCount(), 1);
    }
};

QTEST_MAIN(TestServerRestart)
#include "tst_serverrestart.moc"
