#include "TimerTestDatabase.h"
#include "support/ModalQueue.h"

#include "base/SharedHelpers.h"
#include "platform/Clock.h"
#include "platform/FormatDateTime.h"
#include "platform/IdleSource.h"
#include "platform/ProgramFolder.h"
#include "support/TestSql.h"
#include "timer/AwaySettings.h"
#include "timer/RunRecoveryFile.h"
#include "timer/RunRecoveryStartup.h"
#include "timer/TInterruptForm.h"
#include "timer/TProjectTimerFrame.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

constexpr qint64 Minute = 60000;

QDateTime at(int hour, int minute, int second = 0) {
    return QDateTime(QDate(2026, 5, 12), QTime(hour, minute, second));
}

int minutesOf(const QVariant& stamp) {
    return int(DateTime::toMSecs(DateTime::fromQDateTime(stamp.toDateTime())) / 60000);
}

// The desktop's idle time as the test says it is; every reading is counted.
class ScriptedIdle : public IdleSource {
public:
    std::optional<qint64> idle;
    int reads = 0;
    std::optional<qint64> idleMSecs() override {
        ++reads;
        return idle;
    }
    QString name() const override { return QStringLiteral("script"); }
};

QString question(const QDateTime& from, const QDateTime& to, int minutes) {
    const auto time = [](const QDateTime& t) {
        return FormatDateTime(QStringLiteral("hh:nn"), DateTime::local(t));
    };
    return QStringLiteral("You were away from %1 to %2 (%3 min).")
        .arg(time(from), time(to))
        .arg(minutes);
}

QString questionOf(QDialog& dialog) {
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("AwayQuestion"));
    return label ? label->text() : dialog.objectName();
}

void answer(QDialog& dialog, const QString& button) {
    dialog.findChild<QPushButton*>(button)->click();
}

void useSettings(bool enabled, int idleMinutes) {
    AwaySettings settings;
    settings.enabled = enabled;
    settings.idleMinutes = idleMinutes;
    QString error;
    QVERIFY2(settings.Save(error), qPrintable(error));
}

} // namespace

class TestAwayTime : public QObject {
    Q_OBJECT

    std::unique_ptr<TimerTestDatabase> m_db;
    std::unique_ptr<TProjectTimerFrame> m_page;
    ScriptedIdle* m_idle = nullptr;

    TProjectTimerFrame& page() { return *m_page; }

    void start(TProjectTimerFrame& on, int row, const QDateTime& now) {
        on.findChild<QComboBox*>(QStringLiteral("JvDBLookupCombo1"))->setCurrentIndex(0);
        auto* grid = on.findChild<QTableView*>(QStringLiteral("ProjectGrid"));
        grid->setCurrentIndex(grid->model()->index(row, 1));
        Clock::setFixed(now);
        on.StartTimeAction->trigger();
        QVERIFY(on.Timer->isActive());
    }
    // A tick at `now`, the machine awake all the time since the last one.
    static void tick(TProjectTimerFrame& on, const QDateTime& now) {
        Clock::setFixed(now);
        QMetaObject::invokeMethod(on.Timer, "timeout");
    }
    void tick(const QDateTime& now) { tick(page(), now); }
    // Ticks each minute from `from` to `until` on `pages`, with no input since `lastInput`.
    void ticks(const QDateTime& from, const QDateTime& until, const QDateTime& lastInput,
               const QList<TProjectTimerFrame*>& pages) {
        for (QDateTime t = from; t <= until; t = t.addSecs(60)) {
            m_idle->idle = std::max<qint64>(0, lastInput.msecsTo(t));
            for (TProjectTimerFrame* on : pages)
                tick(*on, t);
        }
    }
    void ticks(const QDateTime& from, const QDateTime& until, const QDateTime& lastInput) {
        ticks(from, until, lastInput, {m_page.get()});
    }
    static void trigger(QAction* action, const QDateTime& now) {
        Clock::setFixed(now);
        QVERIFY(action->isEnabled());
        action->trigger();
    }
    QTimer* returnCheck() { return page().findChild<QTimer*>(QStringLiteral("AwayReturnCheck")); }

    static QList<QVariantList> timesheets() {
        return TestSql::rows(QStringLiteral("SELECT TS_PR, TS_DURATION, TS_PAUSE, TS_ENDTIME "
                                            "FROM TIMESHEET ORDER BY TS_STARTDATE"));
    }

private slots:
    void initTestCase() { BuildFormatTexts(); }

    void init() {
        m_db = std::make_unique<TimerTestDatabase>();
        TimerTestDatabase::addCategory(QStringLiteral("{CA-D}"), QStringLiteral("Design"));
        TimerTestDatabase::addProject(QStringLiteral("Acme"), QStringLiteral("Audit"), 60.0);
        TimerTestDatabase::addProject(QStringLiteral("Zeta"), QStringLiteral("Website"), 60.0);
        auto idle = std::make_unique<ScriptedIdle>();
        idle->idle = 0;
        m_idle = idle.get();
        SetDesktopIdle(std::move(idle));
        useSettings(true, 10);
        m_page = std::make_unique<TProjectTimerFrame>();
    }

    void cleanup() {
        m_page.reset();
        m_db.reset();
        SetDesktopIdle(nullptr);
        Clock::useSystemTime();
    }

    void settingsFile_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("minutes");
        QTest::newRow("no file") << QByteArray() << true << 10;
        QTest::newRow("set") << QByteArray("[AwayTime]\nEnabled=0\nIdleMinutes=25\n") << false
                             << 25;
        QTest::newRow("out of range")
            << QByteArray("[AwayTime]\nEnabled=yes\nIdleMinutes=0\n") << true << 10;
        QTest::newRow("not a number") << QByteArray("[AwayTime]\nIdleMinutes=5x\n") << true << 10;
    }
    void settingsFile() {
        QFETCH(QByteArray, content);
        QFile::remove(AwaySettings::FileName());
        if (!content.isEmpty()) {
            QFile file(AwaySettings::FileName());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        const AwaySettings settings = AwaySettings::Load();
        QTEST(settings.enabled, "enabled");
        QTEST(settings.idleMinutes, "minutes");
    }

    // Nothing is asked, and the row holds the whole run, unless the absence
    // reaches the limit while the question is on.
    void asksOnlyPastTheLimitWhenOn_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("absence");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("asks");
        for (const char* absence : {"idle", "sleep", "frozen"}) {
            QTest::addRow("%s shorter than the limit", absence) << true << absence << 9 << false;
            QTest::addRow("%s at the limit", absence) << true << absence << 10 << true;
            QTest::addRow("%s, the question off", absence) << false << absence << 40 << false;
        }
    }
    void asksOnlyPastTheLimitWhenOn() {
        QFETCH(bool, enabled);
        QFETCH(QString, absence);
        QFETCH(int, minutes);
        QFETCH(bool, asks);
        useSettings(enabled, 10);
        start(page(), 0, at(9, 0));
        tick(at(9, 1));
        ModalQueue dialogs;
        if (asks)
            dialogs.add([](QDialog& dialog) { answer(dialog, QStringLiteral("KeepButton")); });
        // The next tick was due at 09:02.
        const QDateTime now = at(9, 2 + minutes, 1);
        if (absence == QLatin1String("idle"))
            ticks(at(9, 2), at(9, 1 + minutes), at(9, 1));
        else if (absence == QLatin1String("sleep"))
            Clock::sleep(minutes * Minute);
        m_idle->idle = 0;
        tick(now);
        tick(now.addSecs(60));
        trigger(page().StopTimerAction, at(9, 30));
        const auto rows = timesheets();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(minutesOf(rows[0][1]), 30);
        QCOMPARE(minutesOf(rows[0][2]), 0);
    }

    // The machine sleeps 40 minutes: the tick after it asks once, from the last
    // tick before it to the tick after it.
    void suspendAsksOnceAtTheNextTick() {
        start(page(), 0, at(9, 0));
        tick(at(9, 1));
        tick(at(9, 2));
        Clock::sleep(40 * Minute);
        Clock::advance(Minute);
        int asked = 0;
        ModalQueue dialogs;
        dialogs.add([&](QDialog& dialog) {
            ++asked;
            QCOMPARE(questionOf(dialog), question(at(9, 2), at(9, 43), 41));
            QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
            dialog.reject(); // closing is no answer
            QVERIFY(dialog.isVisible());
            answer(dialog, QStringLiteral("PauseButton"));
        });
        QMetaObject::invokeMethod(page().Timer, "timeout");
        tick(at(9, 44));
        tick(at(9, 45));
        QCOMPARE(asked, 1);
        trigger(page().StopTimerAction, at(10, 0));
        const auto rows = timesheets();
        QCOMPARE(minutesOf(rows[0][2]), 41);
        QCOMPARE(minutesOf(rows[0][1]), 60 - 41);
    }

    // Away from 09:19:50 (the last input, shown and counted as 09:20) until
    // 09:55:10; stopped at 10:00 unless the answer stopped it.
    void eachAnswerGivesItsRow_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("duration");
        QTest::addColumn<int>("pause");
        QTest::addColumn<QTime>("end");
        QTest::newRow("keep") << QStringLiteral("KeepButton") << 60 << 0 << QTime(10, 0);
        QTest::newRow("pause") << QStringLiteral("PauseButton") << 25 << 35 << QTime(10, 0);
        QTest::newRow("stop") << QStringLiteral("StopButton") << 19 << 0 << QTime(9, 20);
    }
    void eachAnswerGivesItsRow() {
        QFETCH(QString, button);
        start(page(), 0, at(9, 0));
        ticks(at(9, 1), at(9, 29), at(9, 19, 50));
        QVERIFY(!returnCheck()->isActive());
        ticks(at(9, 30), at(9, 40), at(9, 19, 50));
        QVERIFY(returnCheck()->isActive()); // away: looking for the return
        const int readsWhileAway = m_idle->reads;
        m_idle->idle = 25 * Minute;
        Clock::setFixed(at(9, 45));
        QMetaObject::invokeMethod(returnCheck(), "timeout");
        QCOMPARE(m_idle->reads, readsWhileAway + 1);
        ModalQueue dialogs;
        dialogs.add([&](QDialog& dialog) {
            QCOMPARE(questionOf(dialog), question(at(9, 20), at(9, 55, 10), 35));
            answer(dialog, button);
        });
        m_idle->idle = 5000;
        Clock::setFixed(at(9, 55, 15));
        QMetaObject::invokeMethod(returnCheck(), "timeout");
        QVERIFY(!returnCheck()->isActive());
        if (page().Timer->isActive())
            trigger(page().StopTimerAction, at(10, 0));
        const auto rows = timesheets();
        QCOMPARE(rows.size(), 1);
        QTEST(minutesOf(rows[0][1]), "duration");
        QTEST(minutesOf(rows[0][2]), "pause");
        QTEST(rows[0][3].toTime(), "end");
    }

    // A pause deducts the absence by itself: nothing more is asked or counted.
    void absenceDuringAPauseIsThePause() {
        start(page(), 0, at(9, 0));
        trigger(page().PauseAction, at(9, 10));
        ticks(at(9, 11), at(9, 50), at(9, 10));
        m_idle->idle = 0;
        trigger(page().PauseAction, at(9, 52));
        tick(at(9, 53));
        trigger(page().StopTimerAction, at(10, 0));
        const auto rows = timesheets();
        QCOMPARE(minutesOf(rows[0][2]), 42);
        QCOMPARE(minutesOf(rows[0][1]), 18);
    }

    // The interrupted run deducts the interruption; the interrupting run's page
    // asks about the absence, and only it.
    void absenceDuringAnInterruptionIsAskedOnItsPage() {
        start(page(), 0, at(9, 0));
        int asked = 0;
        ModalQueue dialogs;
        dialogs.add([&](QDialog& dialog) {
            auto& inner = *static_cast<TInterruptForm&>(dialog).Page();
            start(inner, 1, at(9, 10));
            ticks(at(9, 11), at(9, 40), at(9, 20), {m_page.get(), &inner});
            dialogs.add([&](QDialog& away) {
                ++asked;
                answer(away, QStringLiteral("PauseButton"));
            });
            m_idle->idle = 30000;
            tick(page(), at(9, 41));
            tick(inner, at(9, 41));
            Clock::setFixed(at(9, 45));
            inner.StopTimerAction->trigger();
            dialog.reject();
        });
        trigger(page().InterruptAction, at(9, 10));
        tick(at(9, 46));
        trigger(page().StopTimerAction, at(10, 0));
        QCOMPARE(asked, 1);
        const auto rows = TestSql::rows(QStringLiteral(
            "SELECT TS_DURATION, TS_PAUSE FROM TIMESHEET ORDER BY TS_STARTDATE, TS_PR"));
        QCOMPARE(rows.size(), 2);
        // Audit: 09:00-10:00 less the interruption 09:10-09:45.
        QCOMPARE(minutesOf(rows[0][0]), 25);
        QCOMPARE(minutesOf(rows[0][1]), 35);
        // Website: 09:10-09:45 less the absence 09:20-09:40:30.
        QCOMPARE(minutesOf(rows[1][1]), 20);
        QCOMPARE(minutesOf(rows[1][0]), 15);
    }

    // The recovery file as it is while the question is open is what a kill
    // leaves: the next start asks the same question before offering the run.
    void killWhileAskingAsksAgainAtStart() {
        start(page(), 0, at(9, 0));
        tick(at(9, 1));
        Clock::sleep(40 * Minute);
        Clock::advance(Minute);
        QByteArray leftByKill;
        QString asked;
        ModalQueue dialogs;
        dialogs.add([&](QDialog& dialog) {
            QFile file(RunRecoveryFile::DefaultPath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            leftByKill = file.readAll();
            asked = questionOf(dialog);
            answer(dialog, QStringLiteral("KeepButton"));
        });
        QMetaObject::invokeMethod(page().Timer, "timeout");
        m_page.reset();
        QVERIFY(timesheets().isEmpty());
        QFile file(RunRecoveryFile::DefaultPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(leftByKill);
        file.close();

        Clock::setFixed(at(11, 0));
        dialogs.add([&](QDialog& dialog) {
            QCOMPARE(questionOf(dialog), asked);
            answer(dialog, QStringLiteral("PauseButton"));
        });
        dialogs.add([](QDialog& dialog) {
            dialog.findChild<QGroupBox*>(QStringLiteral("RecoveredRun0"))
                ->findChild<QPushButton*>(QStringLiteral("RecordButton"))
                ->click();
        });
        QVERIFY(!OfferRecoveredRuns().has_value());
        const auto rows = timesheets();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(minutesOf(rows[0][2]), 41); // 09:01 to 09:42
        QCOMPARE(minutesOf(rows[0][1]), 1);  // recorded until 09:42
    }

    // Files written before the away time was kept read as runs nobody was away from.
    void recoveryFileWithoutAwayTime() {
        RunRecoveryFile file;
        TimerRun run;
        run.projectKey = QStringLiteral("{P}");
        run.startUtc = 46000.0;
        run.currentUtc = 46000.5;
        run.awayFromUtc = 46000.25;
        QVERIFY(file.put({QStringLiteral("main"), run}));
        QFile raw(file.path());
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QJsonObject document = QJsonDocument::fromJson(raw.readAll()).object();
        raw.close();
        QJsonObject entry = document.value(QStringLiteral("runs")).toArray().at(0).toObject();
        QCOMPARE(entry.value(QStringLiteral("awayFromUtc")).toDouble(), 46000.25);
        entry.remove(QStringLiteral("awayFromUtc"));
        entry.remove(QStringLiteral("awayUntilUtc"));
        document.insert(QStringLiteral("runs"), QJsonArray{entry});
        QVERIFY(raw.open(QIODevice::WriteOnly | QIODevice::Truncate));
        raw.write(QJsonDocument(document).toJson());
        raw.close();
        const RunRecoveryFile::Contents contents = file.read();
        QVERIFY(contents.damage.isEmpty());
        QCOMPARE(contents.entries.size(), 1);
        QCOMPARE(contents.entries[0].run.awayFromUtc, 0.0);
        QCOMPARE(contents.entries[0].run.currentUtc, 46000.5);
    }
};

QTEST_MAIN(TestAwayTime)
#include "tst_awaytime.moc"
