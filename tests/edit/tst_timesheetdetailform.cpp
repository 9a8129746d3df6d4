/*
 * Drives the timesheet add/edit dialog through its modal loop. Each test queues a handler on
 * ModalQueue that receives the dialog once it opens and works its controls by object name: the
 * picker, presets, typed text and the buttons. The test then reads back the row written to
 * TIMESHEET. The clock is fixed at 9 Dec 2026 10:20:30 and UK English is the default locale, so
 * dates, ends and amounts are predictable. Each test gets a fresh fixture holding category Coding,
 * client Acme (rate 50) and projects Website (80) and Internal (0). MessageQueue answers the
 * expected boxes in order, and rows written the way the timer writes them are inserted by raw SQL.
 */
#include "support/ModalQueue.h"

#include "base/StringTable.h"
#include "base/TProgramOptions.h"
#include "base/TagNames.h"
#include "data/TagStore.h"
#include "data/TdmData.h"
#include "dataset/TClientDataset.h"
#include "edit/TTimesheetDetailForm.h"
#include "platform/Clock.h"
#include "support/MessageQueue.h"
#include "support/PickerDriver.h"
#include "support/ProgramFixture.h"
#include "support/TestSql.h"
#include "widgets/TBTKDBPosFloatEdit.h"
#include "widgets/TBTKDateTimeLabel.h"
#include "widgets/TDBDateEdit.h"
#include "widgets/TDBDurationEdit.h"
#include "widgets/TDBLookupComboBox.h"
#include "widgets/TDBMemo.h"
#include "widgets/TErrorProvider.h"
#include "widgets/TagsEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

// The fixed "now" of every test unless a test sets its own; new rows start here, and the default
// 15 minutes ends them at 10:35:30.
const QDateTime Now(QDate(2026, 12, 9), QTime(10, 20, 30));
// One minute as a TDateTime step, so lengths read as 15 * Minute or 90 * Minute.
const TDateTime Minute = DateTime::OneMinute;

// Labels are read directly; any other control through its "text" property, which gives an empty
// string when the control has no such property.
QString text(QDialog& dialog, const char* name) {
    QObject* object = child<QObject>(dialog, name);
    if (auto* label = qobject_cast<QLabel*>(object))
        return label->text();
    return object->property("text").toString();
}

bool enabled(QDialog& dialog, const char* action) {
    return child<QAction>(dialog, action)->isEnabled();
}

// Toggles through Space with the focus on the box, as a user would, so the dialog's reaction to
// keyboard input is exercised rather than setChecked.
void toggleBillable(QDialog& dialog) {
    auto* box = child<QCheckBox>(dialog, "Billable");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
}

// setCurrentIndex alone does not emit activated, the signal for a user's choice, so it is emitted
// by hand after selecting the entry.
void choosePreset(QDialog& dialog, const char* list, const QString& entry) {
    auto* box = child<QComboBox>(dialog, list);
    const int index = box->findText(entry);
    QVERIFY(index >= 0);
    box->setCurrentIndex(index);
    emit box->activated(index); // as when the entry is chosen from the open list
}

void chooseCategory(QDialog& dialog) {
    auto* lookup = child<TDBLookupComboBox>(dialog, "JvDBLookupCombo1");
    // If Coding were missing, findText would give -1 and the lookup would be left with no
    // category.
    lookup->setCurrentIndex(lookup->findText(QStringLiteral("Coding")));
}

void typeNotes(QDialog& dialog, const QString& notes) {
    auto* memo = child<TDBMemo>(dialog, "TS_Notes");
    memo->setFocus();
    // The cursor goes to the end so the typed text is appended to existing notes: "Timer" plus "!"
    // is saved as "Timer!".
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, notes);
}

// A stored timesheet as the dataset holds it.
QVariantMap storedRow(const QString& key) {
    // The row is read through the program's own dataset class, so values arrive converted as the
    // dialog's data would be.
    TClientDataset row;
    row.setCommandText(QStringLiteral("SELECT * FROM TIMESHEET WHERE TS_PK = '%1'").arg(key));
    row.open();
    QVariantMap values;
    // The map stays empty unless exactly one row matches, so a missing key compares unequal to any
    // expected field.
    if (row.recordCount() == 1) {
        for (const TField& field : row.fields())
            values.insert(field.name, row.value(field.name));
    }
    return values;
}

// Stored dates and times are day-based doubles; comparing them as milliseconds avoids equality
// tests on fractions of a day.
qint64 msecs(const QVariant& value) {
    return DateTime::toMSecs(value.toDouble());
}

} // namespace

// The fixture, clock and seed rows are rebuilt for each test by init and torn down by cleanup.
class TestTimesheetDetailForm : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_program;

    // A row as the task timer writes it: the whole start moment, the end in both columns.
    static void addTimerRow(const QString& key, const QString& start, const QString& duration,
                            double rate, double amount) {
        // The end is always 11:00 on 9 Dec whatever start and duration are given, and durations
        // and pauses are times on 30 Dec 1899, the day zero of this encoding. Each row is for
        // Acme/Website, category Coding, and billable.
        TestSql::exec(
            QStringLiteral(
                "INSERT INTO TIMESHEET (TS_PK, TS_CL, TS_PR, TS_CA, TS_STARTDATE, TS_STARTTIME, "
                "TS_ENDDATE, TS_ENDTIME, TS_DURATION, TS_PAUSE, TS_RATE, TS_BILLABLE, TS_AMOUNT, "
                "TS_NOTES, TS_USER, TS_CREATEDATE, TS_UPDATEDATE) VALUES ('%1', '{C1}', '{P80}', "
                "'{CA1}', '2026-12-09 %2', '%2', '2026-12-09 11:00:00', '11:00:00', "
                "'1899-12-30 %3', '1899-12-30 00:00:00', %4, 1, %5, 'Timer', '', "
                "'2026-12-09 11:00:00', '2026-12-09 11:00:00')")
                .arg(key, start, duration)
                .arg(rate)
                .arg(amount));
    }

private slots:
    // UK English gives the dd/MM/yyyy dates and 24-hour times the expectations are written in.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void init() {
        m_program = std::make_unique<ProgramFixture>();
        // Fixing the clock makes new rows start at 10:20:30 and stamps create and update dates
        // with that moment.
        Clock::setFixed(Now);
        TestSql::exec(QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME, CA_ACTIVE) "
                                     "VALUES ('{CA1}', 'Coding', 'Y')"));
        TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME, CL_DEFAULTRATE) "
                                     "VALUES ('{C1}', 'Acme', 50)"));
        TestSql::exec(
            QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_STATUS, PR_RATE) "
                           "VALUES ('{P80}', '{C1}', 'Website', 'IN PROGRESS', 80)"));
        TestSql::exec(
            QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_STATUS, PR_RATE) "
                           "VALUES ('{P0}', '{C1}', 'Internal', 'IN PROGRESS', 0)"));
    }

    void cleanup() {
        // The locale is reset here as well, because some tests switch to US or German formats and
        // later tests expect UK ones.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        m_program.reset();
        Clock::useSystemTime();
    }

    void newRowFromTheClientButton() {
        ModalQueue modals;
        // The handler runs while the dialog is open modally, so AddRecord returns only after a
        // button in it closes it.
        modals.add([&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Add Record"));
            // Saving and editing the category are unavailable until a project is picked.
            QVERIFY(!enabled(d, "SaveAction") && !enabled(d, "CategoryAction"));
            QVERIFY(text(d, "BillAmount").isEmpty() && text(d, "EndDate").isEmpty());
            pick(d, modals, QStringLiteral("Acme/Website"));
            QCOMPARE(text(d, "ClientName"), QStringLiteral("Acme"));
            QCOMPARE(text(d, "ParentProject"), QStringLiteral("Website"));
            // The default length is the 00:15 preset: at Website's 80 an hour that is 80 × 0.25 =
            // 20.00, ending at 10:20:30 + 15 min = 10:35:30.
            QCOMPARE(child<QComboBox>(d, "SelectDuration")->currentText(), QStringLiteral("00:15"));
            QCOMPARE(text(d, "BillingRate"), QStringLiteral("80.00"));
            QVERIFY(child<QCheckBox>(d, "Billable")->isChecked());
            QCOMPARE(text(d, "BillAmount"), QStringLiteral("20.00"));
            QCOMPARE(text(d, "EndDate"), QStringLiteral("09/12/2026 10:35:30"));
            QVERIFY(enabled(d, "SaveAction") && enabled(d, "CategoryAction"));
            chooseCategory(d);
            // BitBtn1 saves; AddRecord then reports true and the row exists.
            press(d, "BitBtn1");
        });
        TTimesheetDetailForm form;
        QVERIFY(form.AddRecord());

        const QVariantMap row = storedRow(form.RecordKey());
        QCOMPARE(row.value(QStringLiteral("TS_CL")), QVariant(QStringLiteral("{C1}")));
        QCOMPARE(row.value(QStringLiteral("TS_PR")), QVariant(QStringLiteral("{P80}")));
        QCOMPARE(row.value(QStringLiteral("TS_CA")), QVariant(QStringLiteral("{CA1}")));
        // The start and end date columns hold the day alone; the time columns hold the time of
        // day, here now and now + 15 minutes.
        const TDateTime today = DateTime::encode(2026, 12, 9);
        const TDateTime now = DateTime::fromQDateTime(Now);
        QCOMPARE(msecs(row.value(QStringLiteral("TS_STARTDATE"))), DateTime::toMSecs(today));
        QCOMPARE(msecs(row.value(QStringLiteral("TS_STARTTIME"))),
                 DateTime::toMSecs(DateTime::timePart(now)));
        QCOMPARE(msecs(row.value(QStringLiteral("TS_ENDDATE"))), DateTime::toMSecs(today));
        QCOMPARE(msecs(row.value(QStringLiteral("TS_ENDTIME"))),
                 DateTime::toMSecs(DateTime::timePart(now + 15 * Minute)));
        QCOMPARE(msecs(row.value(QStringLiteral("TS_DURATION"))), DateTime::toMSecs(15 * Minute));
        QCOMPARE(msecs(row.value(QStringLiteral("TS_PAUSE"))), 0);
        QCOMPARE(row.value(QStringLiteral("TS_RATE")).toDouble(), 80.0);
        QCOMPARE(row.value(QStringLiteral("TS_BILLABLE")).toInt(), 1);
        QCOMPARE(row.value(QStringLiteral("TS_AMOUNT")).toDouble(), 20.0);
        QCOMPARE(row.value(QStringLiteral("TS_USER")).toString(), options->Person());
        // Create and update dates are both the fixed clock's moment.
        QCOMPARE(msecs(row.value(QStringLiteral("TS_CREATEDATE"))), DateTime::toMSecs(now));
        QCOMPARE(msecs(row.value(QStringLiteral("TS_UPDATEDATE"))), DateTime::toMSecs(now));
    }

    void pausePresetOnlyWhileEditing() {
        // A two-hour row at 60 an hour, 120 in all, ending at 11:00.
        addTimerRow(QStringLiteral("{T1}"), QStringLiteral("09:00:00"), QStringLiteral("02:00:00"),
                    60, 120);
        ModalQueue modals;
        modals.add([&](QDialog& d) {
            QCOMPARE(text(d, "ClientName"), QStringLiteral("Acme"));
            QCOMPARE(text(d, "ParentProject"), QStringLiteral("Website"));
            QVERIFY(child<QCheckBox>(d, "Billable")->isChecked());
            QCOMPARE(text(d, "EndDate"), QStringLiteral("09/12/2026 11:00:00"));
            QCOMPARE(text(d, "BillAmount"), QStringLiteral("120.00"));
            // The row is unchanged: a preset does nothing.
            choosePreset(d, "SelectPause", QStringLiteral("01:30"));
            // Save stays disabled: nothing has changed.
            QVERIFY(!enabled(d, "SaveAction"));
            QCOMPARE(text(d, "EndDate"), QStringLiteral("09/12/2026 11:00:00"));
            // A typed character puts the row into editing, after which the same preset applies:
            // 11:00 + 1:30 = 12:30.
            typeNotes(d, QStringLiteral("!"));
            choosePreset(d, "SelectPause", QStringLiteral("01:30"));
            QCOMPARE(text(d, "EndDate"), QStringLiteral("09/12/2026 12:30:00"));
            press(d, "BitBtn1");
        });
        TTimesheetDetailForm form;
        QVERIFY(form.EditRecord(QStringLiteral("{T1}")));

        const QVariantMap row = storedRow(QStringLiteral("{T1}"));
        QCOMPARE(msecs(row.value(QStringLiteral("TS_PAUSE"))), DateTime::toMSecs(90 * Minute));
        QCOMPARE(msecs(row.value(QStringLiteral("TS_ENDDATE"))),
                 DateTime::toMSecs(DateTime::encode(2026, 12, 9)));
        QCOMPARE(msecs(row.value(QStringLiteral("TS_ENDTIME"))),
                 DateTime::toMSecs(DateTime::encode(1899, 12, 30, 12, 30)));
        // The amount stays 120: the pause moved the end but not the billed length.
        QCOMPARE(row.value(QStringLiteral("TS_AMOUNT")).toDouble(), 120.0);
        QCOMPARE(row.value(QStringLiteral("TS_NOTES")).toString(), QStringLiteral("Timer!"));
    }

    // A correction of the start date moves the end with it, so no row ends before it starts.
    void startDateMovesTheEnd() {
        addTimerRow(QStringLiteral("{T1}"), QStringLiteral("09:00:00"), QStringLiteral("02:00:00"),
                    60, 120);
        ModalQueue modals;
        modals.add([&](QDialog& d) {
            // Only the date changes; the end keeps 11:00 and moves to 10 Dec with it.
            child<TDBDateEdit>(d, "StartDate")->setDate(QDate(2026, 12, 10));
            QCOMPARE(text(d, "EndDate"), QStringLiteral("10/12/2026 11:00:00"));
            press(d, "BitBtn1");
        });
        TTimesheetDetailForm form;
        QVERIFY(form.EditRecord(QStringLiteral("{T1}")));
        const QVariantMap row = storedRow(QStringLiteral("{T1}"));
        QCOMPARE(msecs(row.value(QStringLiteral("TS_STARTDATE"))),
                 DateTime::toMSecs(DateTime::encode(2026, 12, 10)));
        QCOMPARE(msecs(row.value(QStringLiteral("TS_ENDDATE"))),
                 DateTime::toMSecs(DateTime::encode(2026, 12, 10)));
    }

    void storedAmountUntilRecomputed_data() {
        // Each row gives the stored amount, the change made besides a typed note, the amount text
        // shown, and the amount saved.
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("saved");
        // An amount shown from the stored row starts with a space, a recomputed one does not, so
        // the expected text tells the two apart.
        QTest::newRow("notes: the stored amount stays") << 90.99 << "notes"
                                                        << " 90.99" << 90.99;
        // The timer's four decimals, to the cent as the reports print them,
        // though the nearest double lies below the half.
        QTest::newRow("notes: a timer's half cent goes up") << 90.985 << "notes"
                                                            << " 90.99" << 90.99;
        // Unticking and ticking Billable recomputes on whole seconds: 1:30:59 is 5459 s, × 60 /
        // 3600 = 90.983, shown as 90.98 instead of the stored 90.99.
        QTest::newRow("recomputed without the fraction of a second") << 90.99 << "retick"
                                                                     << "90.98" << 90.98;
        // Website's rate of 80 with Billable still ticked recomputes the amount: 5459 s × 80 /
        // 3600 = 121.31.
        QTest::newRow("another project, Billable still ticked") << 90.99 << "pick"
                                                                << "121.31" << 121.31;
    }

    void storedAmountUntilRecomputed() {
        QFETCH(double, stored);
        QFETCH(QString, change);
        QFETCH(QString, shown);
        QFETCH(double, saved);
        // A length with a fraction of a second, as the timer writes it.
        addTimerRow(QStringLiteral("{T1}"), QStringLiteral("09:00:00"),
                    QStringLiteral("01:30:59.6000"), 60, stored);
        ModalQueue modals;
        modals.add([&](QDialog& d) {
            QCOMPARE(text(d, "BillAmount"), QStringLiteral(" 90.99"));
            typeNotes(d, QStringLiteral("!"));
            if (change == QLatin1String("retick")) {
                toggleBillable(d);
                // While unticked the amount shows 0.00; ticking again computes anew rather than
                // bringing back the stored value.
                QCOMPARE(text(d, "BillAmount"), QStringLiteral("0.00"));
                toggleBillable(d);
            } else if (change == QLatin1String("pick")) {
                pick(d, modals, QStringLiteral("Acme/Website"));
            }
            QCOMPARE(text(d, "BillAmount"), shown);
            press(d, "BitBtn1");
        });
        TTimesheetDetailForm form;
        QVERIFY(form.EditRecord(QStringLiteral("{T1}")));
        QCOMPARE(storedRow(QStringLiteral("{T1}")).value(QStringLiteral("TS_AMOUNT")).toDouble(),
                 saved);
    }

    void notBillable_data() {
        QTest::addColumn<QString>("project");
        QTest::addColumn<bool>("untick");
        QTest::addColumn<QString>("rate");
        // Internal's rate of 0 leaves Billable unticked by itself and shows 0.00 as the rate;
        // Website needs an explicit untick and keeps showing 80.00.
        QTest::newRow("project without a rate") << "Acme/Internal" << false << "0.00";
        QTest::newRow("Billable unticked") << "Acme/Website" << true << "80.00";
    }

    void notBillable() {
        QFETCH(QString, project);
        QFETCH(bool, untick);
        QFETCH(QString, rate);
        ModalQueue modals;
        modals.add([&](QDialog& d) {
            pick(d, modals, project);
            if (untick)
                toggleBillable(d);
            QVERIFY(!child<QCheckBox>(d, "Billable")->isChecked());
            QCOMPARE(text(d, "BillingRate"), rate);
            QCOMPARE(text(d, "BillAmount"), QStringLiteral("0.00"));
            chooseCategory(d);
            press(d, "BitBtn1");
        });
        TTimesheetDetailForm form;
        QVERIFY(form.AddRecord());
        const QVariantMap row = storedRow(form.RecordKey());
        QCOMPARE(row.value(QStringLiteral("TS_BILLABLE")).toInt(), 0);
        // Either way the saved amount is 0.0.
        QCOMPARE(row.value(QStringLiteral("TS_AMOUNT")), QVariant(0.0));
    }

    // The amount saved is that of the values in the row, also when Save comes by
    // Enter right after typing, before the control was left.
    void amountOfValuesTypedBeforeEnter_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<double>("amount");
        // An hour at Website's 80 gives 80; a rate of 100 over the default 15 minutes gives 25.
        QTest::newRow("duration") << "Duration" << 80.0;
        QTest::newRow("rate") << "BillingRate" << 25.0;
    }

    void amountOfValuesTypedBeforeEnter() {
        QFETCH(QString, control);
        QFETCH(double, amount);
        ModalQueue modals;
        modals.add([&](QDialog& d) {
            pick(d, modals, QStringLiteral("Acme/Website"));
            chooseCategory(d);
            QWidget* input = child<QWidget>(d, qPrintable(control));
            input->setFocus();
            // Either control's text is selected first so the typed value replaces it instead of
            // being appended.
            if (auto* duration = qobject_cast<TDBDurationEdit*>(input)) {
                duration->selectAll();
                QTest::keyClicks(input, QStringLiteral("1:00"));
            } else {
                child<TBTKDBPosFloatEdit>(d, "BillingRate")->selectAll();
                QTest::keyClicks(input, QStringLiteral("100"));
            }
            // Enter saves while the focus is still in the edited control, before it was left.
            QTest::keyClick(input, Qt::Key_Return);
        });
        TTimesheetDetailForm form;
        QVERIFY(form.AddRecord());
        QCOMPARE(storedRow(form.RecordKey()).value(QStringLiteral("TS_AMOUNT")).toDouble(), amount);
    }

    void checksBeforeSaving() {
        // With the summary on, every failed check is listed in one box.
        options->ShowErrorSummary = true;
        options->DefaultDuration = 20 * Minute; // not one of the presets
        ModalQueue modals;
        MessageQueue boxes;
        // OK answers the summary box; Yes answers the question the final Cancel raises, since a
        // note was typed.
        boxes.answer(OkButton);
        boxes.answer(YesButton);
        modals.add([&](QDialog& d) {
            typeNotes(d, QStringLiteral("x"));
            // Twenty minutes matches no preset, so the duration list selects none.
            QCOMPARE(child<QComboBox>(d, "SelectDuration")->currentIndex(), -1);
            // The typed note starts the row, so Save runs every check with nothing picked.
            press(d, "BitBtn1");
            QCOMPARE(boxes.texts().value(0),
                     QStringLiteral("Client must be specified.\nProject must be specified.\n"
                                    "Duration must be specified.\nCategory must be specified."));
            auto* errors = child<TErrorProvider>(d, "ErrorProvider");
            auto* duration = child<QWidget>(d, "Duration");
            // The duration's mark is kept on its parent widget, not on the edit itself.
            QCOMPARE(errors->Error(duration->parentWidget()),
                     QStringLiteral("Duration must be specified."));
            QVERIFY(d.isVisible());
            press(d, "BitBtn3");
        });
        TTimesheetDetailForm form;
        // Cancel makes AddRecord report false, and nothing is written.
        QVERIFY(!form.AddRecord());
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM TIMESHEET")).toInt(), 0);
    }

    // A new row for Acme/Website that `save` tries to save: one box with the
    // check's message, the same mark beside the control `marked` gives, the
    // dialog still open, and nothing written.
    static void refusedWithOneMark(const std::function<void(QDialog&)>& save,
                                   const std::function<QWidget*(QDialog&)>& marked,
                                   const QString& message) {
        // Same setup as checksBeforeSaving, but with a project and a category, so only the check
        // under test fails.
        options->ShowErrorSummary = true;
        ModalQueue modals;
        MessageQueue boxes;
        boxes.answer(OkButton);
        boxes.answer(YesButton);
        modals.add([&](QDialog& d) {
            pick(d, modals, QStringLiteral("Acme/Website"));
            chooseCategory(d);
            save(d);
            QCOMPARE(boxes.texts().value(0), message);
            // The box and the control's mark carry the same message.
            QCOMPARE(child<TErrorProvider>(d, "ErrorProvider")->Error(marked(d)), message);
            QVERIFY(d.isVisible());
            press(d, "BitBtn3");
        });
        TTimesheetDetailForm form;
        QVERIFY(!form.AddRecord());
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM TIMESHEET")).toInt(), 0);
    }

    // A timesheet needs its start date: a blank one is marked, not saved as a day of 1899.
    void blankStartDateRefused() {
        refusedWithOneMark(
            [](QDialog& d) {
                auto* date = child<TDBDateEdit>(d, "StartDate");
                date->setFocus();
                // Delete blanks the date, and Enter then tries to save.
                QTest::keyClick(date, Qt::Key_Delete);
                QVERIFY(date->isBlank());
                QTest::keyClick(date, Qt::Key_Return);
            },
            [](QDialog& d) { return child<QWidget>(d, "StartDate")->parentWidget(); },
            QStringLiteral("Start date must be specified."));
    }

    // The database holds no moment past 31 Dec 9999: an end beyond it is marked
    // before saving, not refused by the engine.
    void anEndPast9999IsMarked() {
        // Starting at 23:00 on the last day, the two-hour preset would end on 1 Jan 10000.
        Clock::setFixed(QDateTime(QDate(9999, 12, 31), QTime(23, 0)));
        refusedWithOneMark(
            [](QDialog& d) {
                choosePreset(d, "SelectDuration", QStringLiteral("02:00"));
                press(d, "BitBtn1");
            },
            [](QDialog& d) { return child<QWidget>(d, "EndDate"); },
            QStringLiteral("End date must be on or before 31 Dec 9999."));
    }

    // Enter in a time field takes the text again; the same value is no change.
    void enterInATimeFieldOfAnUnchangedRow_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("duration") << "Duration";
        QTest::newRow("pause") << "PauseTime";
        QTest::newRow("start time") << "StartTime";
    }

    void enterInATimeFieldOfAnUnchangedRow() {
        QFETCH(QString, control);
        // The timer writes durations with seconds; the field shows minutes.
        addTimerRow(QStringLiteral("{T1}"), QStringLiteral("09:00:10.5000"),
                    QStringLiteral("01:30:59.6000"), 60, 90.99);
        // The whole row is kept, so the comparison covers every field, the fractional seconds
        // included.
        const QVariantMap before = storedRow(QStringLiteral("{T1}"));
        ModalQueue modals;
        modals.add([&](QDialog& d) {
            auto* edit = child<QWidget>(d, qPrintable(control));
            edit->setFocus();
            // Enter and Tab make the field take its shown text again; Save must stay disabled, so
            // the coarser shown value never replaces the stored one.
            QTest::keyClick(edit, Qt::Key_Return);
            QVERIFY(!enabled(d, "SaveAction"));
            QTest::keyClick(edit, Qt::Key_Tab);
            QVERIFY(!enabled(d, "SaveAction"));
            QVERIFY(d.isVisible());
            press(d, "BitBtn3"); // asks nothing: nothing changed
        });
        TTimesheetDetailForm form;
        // Cancel makes EditRecord report false, and the row is unchanged.
        QVERIFY(!form.EditRecord(QStringLiteral("{T1}")));
        QCOMPARE(storedRow(QStringLiteral("{T1}")), before);
    }

    void enterInTheDurationOfANewRow() {
        ModalQueue modals;
        modals.add([&](QDialog& d) {
            auto* duration = child<TDBDurationEdit>(d, "Duration");
            duration->setFocus();
            // Enter in an empty dialog must not begin a row.
            QTest::keyClick(duration, Qt::Key_Return);
            QVERIFY2(!enabled(d, "SaveAction"), "the empty dialog began a row");
            pick(d, modals, QStringLiteral("Acme/Website"));
            chooseCategory(d);
            duration->setFocus();
            // Picking a project gives the default 15 minutes.
            QCOMPARE(duration->value(), Duration::fromSeconds(15 * 60));
            QTest::keyClick(duration, Qt::Key_Return); // Save
        });
        TTimesheetDetailForm form;
        QVERIFY(form.AddRecord());
        QCOMPARE(msecs(storedRow(form.RecordKey()).value(QStringLiteral("TS_DURATION"))),
                 DateTime::toMSecs(15 * Minute));
    }

    // A 12-hour clock is for times of day: a duration and a pause are hours and
    // minutes, and the end date has its year as the start date beside it does.
    void durationsUnderATwelveHourClock() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // 13:30 at 60 an hour is 810; the stored end of 11:00 AM comes from addTimerRow, not from
        // start plus length.
        addTimerRow(QStringLiteral("{T1}"), QStringLiteral("09:00:00"), QStringLiteral("13:30:00"),
                    60, 810);
        // With no WHERE clause the update sets the pause of the only row.
        TestSql::exec(QStringLiteral("UPDATE TIMESHEET SET TS_PAUSE = '1899-12-30 00:15:00'"));
        ModalQueue modals;
        modals.add([&](QDialog& d) {
            // The length and pause show as 24-hour style hours, while the start time uses the
            // locale's AM/PM.
            QCOMPARE(text(d, "Duration"), QStringLiteral("13:30:00"));
            QCOMPARE(text(d, "PauseTime"), QStringLiteral("00:15:00"));
            QCOMPARE(text(d, "StartTime"), QStringLiteral("9:00 AM"));
            QCOMPARE(text(d, "StartDate"), QStringLiteral("12/9/2026"));
            QCOMPARE(text(d, "EndDate"), QStringLiteral("12/9/2026 11:00:00 AM"));
            choosePreset(d, "SelectPause", QStringLiteral("00:30")); // unchanged row: nothing
            typeNotes(d, QStringLiteral("!"));
            choosePreset(d, "SelectDuration", QStringLiteral("00:45"));
            // After the note starts editing, the 00:45 preset applies; the earlier pause preset
            // had not, so the pause saved is still 15 minutes.
            QCOMPARE(text(d, "Duration"), QStringLiteral("00:45:00"));
            press(d, "BitBtn1");
        });
        TTimesheetDetailForm form;
        QVERIFY(form.EditRecord(QStringLiteral("{T1}")));
        const QVariantMap row = storedRow(QStringLiteral("{T1}"));
        QCOMPARE(msecs(row.value(QStringLiteral("TS_DURATION"))), DateTime::toMSecs(45 * Minute));
        QCOMPARE(msecs(row.value(QStringLiteral("TS_PAUSE"))), DateTime::toMSecs(15 * Minute));
    }

    // Lengths of a day and more show whole, stay as they are when untouched, and
    // the amount follows every hour of them.
    void lengthsOfAnyHoursRoundTrip_data() {
        // Lengths just below, at and past one day, up to 100 hours.
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("shown");
        QTest::newRow("59 s") << qint64(59) << "00:00:59";
        QTest::newRow("one hour") << qint64(3600) << "01:00:00";
        QTest::newRow("a second short of a day") << qint64(86399) << "23:59:59";
        QTest::newRow("a day") << qint64(86400) << "24:00:00";
        QTest::newRow("26 h 30 min") << qint64(95400) << "26:30:00";
        QTest::newRow("100 hours") << qint64(360000) << "100:00:00";
    }

    void lengthsOfAnyHoursRoundTrip() {
        QFETCH(qint64, seconds);
        QFETCH(QString, shown);
        addTimerRow(QStringLiteral("{T1}"), QStringLiteral("09:00:00"), QStringLiteral("00:00:00"),
                    60, 0);
        // Both duration and pause are set to that many seconds past 30 Dec 1899, so lengths over a
        // day become dates past it.
        TestSql::exec(QStringLiteral("UPDATE TIMESHEET SET "
                                     "TS_DURATION = DATEADD(%1 SECOND TO TIMESTAMP '1899-12-30'), "
                                     "TS_PAUSE = DATEADD(%1 SECOND TO TIMESTAMP '1899-12-30')")
                          .arg(seconds));
        ModalQueue modals;
        modals.add([&](QDialog& d) {
            QCOMPARE(text(d, "Duration"), shown);
            QCOMPARE(text(d, "PauseTime"), shown);
            auto* rate = child<TBTKDBPosFloatEdit>(d, "BillingRate");
            rate->setFocus();
            rate->selectAll();
            QTest::keyClicks(rate, QStringLiteral("100"));
            QTest::keyClick(rate, Qt::Key_Tab);
            // The amount follows every second: 95400 s at 100 an hour is 2650.00.
            QCOMPARE(text(d, "BillAmount"), QString::number(100.0 * seconds / 3600, 'f', 2));
            press(d, "BitBtn1");
        });
        TTimesheetDetailForm form;
        QVERIFY(form.EditRecord(QStringLiteral("{T1}")));
        const QVariantMap row = storedRow(QStringLiteral("{T1}"));
        QCOMPARE(msecs(row.value(QStringLiteral("TS_DURATION"))), seconds * 1000);
        QCOMPARE(msecs(row.value(QStringLiteral("TS_PAUSE"))), seconds * 1000);
        // Dividing by 36 gives cents, which are rounded and turned back: 59 s gives 163.9 cents,
        // so 164, saved as 1.64.
        QCOMPARE(row.value(QStringLiteral("TS_AMOUNT")).toDouble(),
                 std::round(100.0 * seconds / 36) / 100);
    }

    // Typed hours do not stop at 23, and the end moves by the whole length.
    void aLengthPastADayTyped() {
        ModalQueue modals;
        modals.add([&](QDialog& d) {
            pick(d, modals, QStringLiteral("Acme/Website"));
            chooseCategory(d);
            auto* duration = child<TDBDurationEdit>(d, "Duration");
            duration->setFocus();
            duration->selectAll();
            // 26:30 at 80 an hour is 26.5 × 80 = 2120.00.
            QTest::keyClicks(duration, QStringLiteral("26:30"));
            QTest::keyClick(duration, Qt::Key_Tab);
            QCOMPARE(text(d, "Duration"), QStringLiteral("26:30:00"));
            QCOMPARE(text(d, "BillAmount"), QStringLiteral("2120.00")); // 80 an hour
            // The end moves by the whole length: 10:20:30 plus 95 400 s is 12:50:30 on 11 Dec.
            QCOMPARE(DateTime::toMSecs(child<TBTKDateTimeLabel>(d, "EndDate")->DateTime()),
                     DateTime::toMSecs(DateTime::fromQDateTime(Now.addSecs(95400))));
            press(d, "BitBtn1");
        });
        TTimesheetDetailForm form;
        QVERIFY(form.AddRecord());
        QCOMPARE(msecs(storedRow(form.RecordKey()).value(QStringLiteral("TS_DURATION"))),
                 qint64(95400) * 1000);
    }

    // Times, dates and lengths typed as people type them, over what the new
    // row shows, are what is saved; none of it spills into the next box.
    void typedAsPeopleType_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("date");
        // The same day, 10 Dec 2026, in each locale's short date format.
        QTest::newRow("en_US") << "en_US"
                               << "12/10/2026";
        QTest::newRow("de_DE") << "de_DE"
                               << "10.12.2026";
    }

    void typedAsPeopleType() {
        QFETCH(QString, locale);
        QFETCH(QString, date);
        QLocale::setDefault(QLocale(locale));
        ModalQueue modals;
        modals.add([&](QDialog& d) {
            pick(d, modals, QStringLiteral("Acme/Website"));
            chooseCategory(d);
            // Ctrl+A selects everything in the time and date boxes; Home only moves to the start
            // of the duration, which is typed over from there.
            const auto retype = [&](const char* name, Qt::Key start, const QString& typed) {
                QWidget* box = child<QWidget>(d, name);
                box->setFocus();
                QTest::keyClick(box, start,
                                start == Qt::Key_A ? Qt::ControlModifier : Qt::NoModifier);
                QTest::keyClicks(box, typed);
                QTest::keyClick(box, Qt::Key_Tab);
            };
            retype("StartTime", Qt::Key_A, QStringLiteral("9:30"));
            // Retyping the start time leaves the default length as it was.
            QCOMPARE(text(d, "Duration"), QStringLiteral("00:15:00"));
            retype("StartDate", Qt::Key_A, date);
            retype("Duration", Qt::Key_Home, QStringLiteral("26:30:00"));
            QCOMPARE(text(d, "Duration"), QStringLiteral("26:30:00"));
            // The pause stays zero, so nothing typed into the duration spilled into the next box.
            QCOMPARE(text(d, "PauseTime"), QStringLiteral("00:00:00"));
            press(d, "BitBtn1");
        });
        TTimesheetDetailForm form;
        QVERIFY(form.AddRecord());
        const QVariantMap row = storedRow(form.RecordKey());
        QCOMPARE(msecs(row.value(QStringLiteral("TS_STARTDATE"))),
                 DateTime::toMSecs(DateTime::encode(2026, 12, 10)));
        QCOMPARE(msecs(row.value(QStringLiteral("TS_STARTTIME"))),
                 DateTime::toMSecs(DateTime::encode(1899, 12, 30, 9, 30)));
        QCOMPARE(msecs(row.value(QStringLiteral("TS_DURATION"))), qint64(95400) * 1000);
        // 9:30 and 26 h 30 min: noon the next day.
        QCOMPARE(msecs(row.value(QStringLiteral("TS_ENDDATE"))),
                 DateTime::toMSecs(DateTime::encode(2026, 12, 11)));
        // Only the time of day of the end is compared, as milliseconds modulo one day: noon is 43
        // 200 000.
        QCOMPARE(msecs(row.value(QStringLiteral("TS_ENDTIME"))) % 86400000, qint64(12 * 3600000));
        // 26.5 hours at 80 an hour.
        QCOMPARE(row.value(QStringLiteral("TS_AMOUNT")).toDouble(), 2120.0);
    }

    // A length that cannot be read blocks Save, even by its shortcut with the
    // focus still in the box: the box keeps the focus and the reason is said.
    void anUnreadableLengthBlocksSave() {
        ModalQueue modals;
        MessageQueue boxes;
        boxes.answer(OkButton);
        boxes.answer(YesButton);
        modals.add([&](QDialog& d) {
            pick(d, modals, QStringLiteral("Acme/Website"));
            chooseCategory(d);
            auto* duration = child<TDBDurationEdit>(d, "Duration");
            duration->setFocus();
            duration->selectAll();
            // "12:" cannot be read as a length.
            QTest::keyClicks(duration, QStringLiteral("12:"));
            // The action is triggered directly, as its shortcut would be, with the focus still in
            // the duration box.
            child<QAction>(d, "SaveAction")->trigger();
            QVERIFY2(boxes.texts().value(0).startsWith(
                         QStringLiteral("\"12:\" is not a length of time")),
                     qPrintable(boxes.texts().value(0)));
            // The box keeps the focus, so the user can correct the text.
            QVERIFY(duration->hasFocus());
            QVERIFY(d.isVisible());
            press(d, "BitBtn3");
        });
        TTimesheetDetailForm form;
        QVERIFY(!form.AddRecord());
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM TIMESHEET")).toInt(), 0);
    }

    // Reset empties a new record's dialog: what was picked and computed goes too.
    void resetOfANewRecord() {
        ModalQueue modals;
        MessageQueue boxes;
        // One Yes is queued for the single question this run is expected to raise.
        boxes.answer(YesButton);
        modals.add([&](QDialog& d) {
            pick(d, modals, QStringLiteral("Acme/Website"));
            // BitBtn2 resets the new record.
            press(d, "BitBtn2");
            for (const char* name : {"ClientName", "ParentProject", "BillAmount", "EndDate"})
                QVERIFY2(text(d, name).isEmpty(), name);
            QVERIFY(!child<QCheckBox>(d, "Billable")->isChecked());
            // Save and category editing are disabled again, as before any project was picked.
            QVERIFY(!enabled(d, "SaveAction") && !enabled(d, "CategoryAction"));
            press(d, "BitBtn3");
        });
        TTimesheetDetailForm form;
        QVERIFY(!form.AddRecord());
    }

    void categoryAndNotesEditors() {
        ModalQueue modals;
        MessageQueue boxes;
        boxes.answer(YesButton);
        modals.add([&](QDialog& d) {
            pick(d, modals, QStringLiteral("Acme/Website"));
            // A nested dialog's handler is queued before pressing the button that opens it; this
            // one names a new category Testing and saves it.
            modals.add([](QDialog& category) {
                auto* name = child<QLineEdit>(category, "DBAdvEdit1");
                name->setFocus();
                QTest::keyClicks(name, QStringLiteral("Testing"));
                press(category, "BitBtn1");
            });
            press(d, "BitBtn5");
            // The new category is offered in the lookup at once.
            QVERIFY(child<QComboBox>(d, "JvDBLookupCombo1")->findText(QStringLiteral("Testing")) >=
                    0);

            modals.add([](QDialog& editor) {
                child<QPlainTextEdit>(editor, "Notes")->setPlainText(QStringLiteral("Long notes"));
                press(editor, "BitBtn1");
            });
            auto* box = child<QGroupBox>(d, "GroupBox4");
            // A double click on the group box near its title opens the notes editor.
            QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, 8));
            // The text written in the editor comes back into the dialog's memo.
            QCOMPARE(child<TDBMemo>(d, "TS_Notes")->toPlainText(), QStringLiteral("Long notes"));
            press(d, "BitBtn3");
        });
        TTimesheetDetailForm form;
        QVERIFY(!form.AddRecord());
    }

    // The box shows the row's tags; a change of them alone is a change of the
    // row, saved with it. A tag typed in another case is the one there is.
    void tagsAreSavedWithTheRow_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("one more") << ", urgent"
                                  << "design, urgent";
        // DESIGN is taken as the existing design tag, while Review keeps its case as typed.
        QTest::newRow("in another case") << ", DESIGN, Review"
                                         << "design, Review";
        // A backspace marks the row that selects all the tags and deletes them.
        QTest::newRow("all removed") << "\b"
                                     << "";
    }

    void tagsAreSavedWithTheRow() {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        addTimerRow(QStringLiteral("{T1}"), QStringLiteral("09:00:00"), QStringLiteral("01:00:00"),
                    60, 60);
        // The row's tag is stored before the dialog opens, so the box shows it on load.
        TagStore::Set(TaggedRows::Timesheets, QStringLiteral("{T1}"), {QStringLiteral("design")});
        ModalQueue modals;
        modals.add([&](QDialog& d) {
            auto* tags = child<TagsEdit>(d, "TagsBox");
            QCOMPARE(tags->text(), QStringLiteral("design"));
            QVERIFY(!enabled(d, "SaveAction"));
            tags->setFocus();
            // The cursor moves to the end without selecting, so the typed text is appended after
            // design.
            tags->end(false);
            if (typed == QLatin1String("\b")) {
                tags->selectAll();
                QTest::keyClick(tags, Qt::Key_Backspace);
            } else {
                QTest::keyClicks(tags, typed);
            }
            // A change of tags alone enables Save.
            QVERIFY(enabled(d, "SaveAction"));
            press(d, "BitBtn1");
        });
        TTimesheetDetailForm form;
        QVERIFY(form.EditRecord(QStringLiteral("{T1}")));
        QCOMPARE(TagNames::Join(TagStore::Of(TaggedRows::Timesheets, QStringLiteral("{T1}"))),
                 saved);
        // The update date is stamped with the fixed clock, so the row itself was written, not just
        // its tags.
        QCOMPARE(msecs(storedRow(QStringLiteral("{T1}")).value(QStringLiteral("TS_UPDATEDATE"))),
                 DateTime::toMSecs(DateTime::fromQDateTime(Now)));
    }
};

// Builds the QApplication and runs the private slots in order, with init and cleanup around each.
QTEST_MAIN(TestTimesheetDetailForm)
#include "tst_timesheetdetailform.moc"
