/*
 * Drives the options dialog against a throwaway program folder. Each test writes options, or away
 * and reminder settings, to their files and opens a TOptionsForm. It then reads or changes
 * controls through View(), saves with the OK button, and reloads the files to compare. init gives
 * every test a fresh TestProgramFolder, and cleanup drops it and resets the default locale, so a
 * locale set by one test cannot change the separators or currency hints of the next. Message boxes
 * and file choosers are answered ahead of time by MessageQueue and FileChooserQueue, queued before
 * the click that shows them.
 */
#include "app/TOptionsForm.h"
#include "app/TReminderOptionsPage.h"
#include "base/ReminderSettings.h"
#include "base/StringTable.h"
#include "base/TProgramOptions.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/LocaleFormats.h"
#include "platform/ProgramFolder.h"
#include "support/FileChooserQueue.h"
#include "support/FullDevice.h"
#include "support/MessageQueue.h"
#include "support/TestProgramFolder.h"
#include "timer/AwaySettings.h"
#include "widgets/TBrowseEdit.h"
#include "widgets/TPosFloatEdit.h"
#include "widgets/TTimeOfDayEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <memory>

namespace {

// Options written to the file before the dialog opens.
void store(const std::function<void(TProgramOptions&)>& change) {
    // A default TProgramOptions is changed and saved to the file. The form reads that file when it
    // is built, so store must run before the form is made.
    TProgramOptions o;
    change(o);
    o.Save();
}

// Reads the options file as it is on disk, or an empty string when it cannot be opened. Tests use
// it to look for text that must not be there.
QString fileText() {
    QFile file(TProgramOptions::FileName());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Saves through the dialog, answering its message.
void save(TOptionsForm& form) {
    // The save shows exactly one box, answered with OK. Its text is string 19 of the string table.
    MessageQueue boxes;
    boxes.answer(OkButton);
    // On this form BitBtn2 is the save button. It saves and then accepts the dialog.
    form.View().BitBtn2->click();
    QCOMPARE(boxes.texts(), QStringList{LoadStr(19)});
    // Accepted proves the dialog closed through a successful save rather than staying open after
    // an error.
    QCOMPARE(form.result(), int(QDialog::Accepted));
}

} // namespace

// Every slot starts from an empty program folder, so each test sees only the files it stores
// itself.
class TestOptionsForm : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> m_folder;

private slots:
    // A new folder for each test means nothing saved in one test reaches the next.
    void init() { m_folder = std::make_unique<TestProgramFolder>(false); }
    void cleanup() {
        m_folder.reset();
        // Some tests set a German or Finnish default locale. Going back to C keeps later tests on
        // fixed separators and currency hints.
        QLocale::setDefault(QLocale::c());
    }

    void opensOnTheStoredOptions() {
        store([](TProgramOptions& o) {
            // Durations and times of day are stored as fractions of a day. 1.5/24 is an hour and a
            // half, shown below as "01:30"; 17.25/24 is shown as 17:15.
            o.DefaultDuration = 1.5 / 24;
            // The address is stored as one comma-separated line, with quotes around a part that
            // holds a comma. The form splits it into lines, so "Suite 4, Floor 2" stays one line.
            o.AddressLine = QStringLiteral("Acme,\"Suite 4, Floor 2\"");
            // "ALL" selects the LoadAllProjects radio button and clears LoadActiveProjects.
            o.LoadProjects = QStringLiteral("ALL");
            o.DefaultRate = 82.5;
            o.ComboSize = 12;
            o.AutoStopTime = 17.25 / 24;
            o.ConfirmExit = true;
            o.CheckUpdates = false;
        });
        TOptionsForm form;
        const TOptionsFormView& v = form.View();
        QCOMPARE(form.windowTitle(), QStringLiteral("Quorvane Options"));
        // The dialog opens on its first page.
        QCOMPARE(v.JvPageControl1->currentIndex(), 0);
        QCOMPARE(v.DefaultDuration->currentText(), QStringLiteral("01:30"));
        QCOMPARE(v.AddressLinesEdit->toPlainText(), QStringLiteral("Acme\nSuite 4, Floor 2"));
        QVERIFY(v.LoadAllProjects->isChecked() && !v.LoadActiveProjects->isChecked());
        // The stored rate 82.5 is shown with two decimals, "82.50".
        QCOMPARE(v.Rate->text(), QStringLiteral("82.50"));
        QCOMPARE(v.ComboSize->value(), 12);
        QCOMPARE(v.AutoStopTime->time(), QTime(17, 15));
        QVERIFY(v.ConfirmExit->isChecked() && !v.cbWebUpdate->isChecked());
        // No backup location was stored, so the field shows the program folder's backup/
        // subfolder.
        QCOMPARE(v.BackupLocation->text(), ProgramFolder() + QStringLiteral("backup/"));
    }

    // Every control reaches its option in the file; the address comes back as
    // the same lines.
    void savesEveryControl() {
        TOptionsForm form;
        const TOptionsFormView& v = form.View();
        v.Rate->setValue(60);
        v.ComboSize->setValue(15);
        // All these boxes are checked and the two below unchecked. The checks then show each box
        // landing on its own option: a swapped mapping would show as one wrong value.
        for (QCheckBox* box :
             {v.ConfirmExit, v.ShowErrorSummary, v.AutoStop, v.NotesReminder, v.BackupDelete,
              v.BackupOnExit, v.cbAutoHide, v.BlankWhenZero, v.SearchIgnoresCase, v.LedClockAlways})
            box->setChecked(true);
        v.cbShowTips->setChecked(false);
        v.cbWebUpdate->setChecked(false);
        v.LoadAllProjects->setChecked(true);
        // "02:30" is a preset of the combo box and is saved as 2.5/24.
        v.DefaultDuration->setCurrentText(QStringLiteral("02:30"));
        v.AutoStopTime->setTime(QTime(16, 45));
        // Typed without a trailing "/" but saved with one, as "/srv/backups/".
        v.BackupLocation->setText(QStringLiteral("/srv/backups"));
        v.LogoFileName->setText(QStringLiteral("/srv/logo.jpg"));
        v.CompanyNameEdit->setText(QStringLiteral("Acme"));
        // The trailing blank lines are dropped and the rest joined by commas, giving the quoted
        // line checked below.
        v.AddressLinesEdit->setPlainText(QStringLiteral("Acme Ltd\nSuite 4, Floor 2\n\n"));
        v.PageFooter->setText(QStringLiteral("Printed by us"));
        save(form);

        // A fresh TProgramOptions reads the saved file, so the checks see what was written, not
        // the form's own copy.
        const TProgramOptions o;
        QCOMPARE(o.DefaultRate, 60.0);
        QCOMPARE(o.ComboSize, 15);
        QVERIFY(o.ConfirmExit && o.ShowErrorSummary && o.AutoStop && o.NotesReminder &&
                o.ForceBackupBeforeDelete && o.BackupOnExit && o.AutoHideProjects &&
                o.BlankWhenZero && o.SearchIgnoresCase && o.LedClockAlways && !o.ShowTips &&
                !o.CheckUpdates);
        QCOMPARE(o.LoadProjects, QStringLiteral("ALL"));
        QCOMPARE(o.DefaultDuration, 2.5 / 24);
        QCOMPARE(o.AutoStopTime, 16.75 / 24);
        QCOMPARE(o.BackupLocation, QStringLiteral("/srv/backups/"));
        QCOMPARE(o.LogoFileName, QStringLiteral("/srv/logo.jpg"));
        QCOMPARE(o.CompanyName, QStringLiteral("Acme"));
        QCOMPARE(o.AddressLine, QStringLiteral("\"Acme Ltd\",\"Suite 4, Floor 2\""));
        QCOMPARE(o.BottomText, QStringLiteral("Printed by us"));

        // A second form reads the stored line back into the same two lines.
        TOptionsForm again;
        QCOMPARE(again.View().AddressLinesEdit->toPlainText(),
                 QStringLiteral("Acme Ltd\nSuite 4, Floor 2"));
    }

    // Each field of "Your business" reaches its own option in the file and comes
    // back to its own field, trimmed; the address as the same lines.
    // The auto stop time is typed as every time box is: over the old value
    // after Home or with it selected, as digits alone.
    void autoStopTimeTakesWhatIsTyped_data() {
        // With home set, Home is pressed before typing; otherwise Ctrl+A selects the whole time.
        QTest::addColumn<bool>("home");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QTime>("kept");
        QTest::addColumn<bool>("otherTab"); // another page brought up before Save
        QTest::newRow("select all") << false << "17:30" << QTime(17, 30) << false;
        QTest::newRow("home") << true << "17:30" << QTime(17, 30) << false;
        // Typed without a separator, "0905" is read as 09:05.
        QTest::newRow("digits alone") << false << "0905" << QTime(9, 5) << false;
        // Switching pages after typing must not lose the value before Save.
        QTest::newRow("then another tab") << false << "0905" << QTime(9, 5) << true;
        // "2" on the way read as 02:00 is not what was typed.
        QTest::newRow("no time, then another tab") << false << "25:00" << QTime(16, 45) << true;
    }

    void autoStopTimeTakesWhatIsTyped() {
        QFETCH(bool, home);
        QFETCH(QString, typed);
        QFETCH(QTime, kept);
        QFETCH(bool, otherTab);
        // 16.75/24 is 16:45, the value kept when what is typed gives no valid time.
        store([](TProgramOptions& o) { o.AutoStopTime = 16.75 / 24; });
        TOptionsForm form;
        const TOptionsFormView& v = form.View();
        // Keys reach the edit only in a shown, active window, so the test waits for activation
        // before typing.
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // The time box sits on the TabProjectTimer page. That page must be current for the box to
        // take focus.
        QWidget* timerPage = form.findChild<QWidget*>(QStringLiteral("TabProjectTimer"));
        v.JvPageControl1->setCurrentWidget(timerPage);
        v.AutoStopTime->setFocus();
        // Either Home, or Ctrl+A to select all.
        QTest::keyClick(v.AutoStopTime, home ? Qt::Key_Home : Qt::Key_A,
                        home ? Qt::NoModifier : Qt::ControlModifier);
        QTest::keyClicks(v.AutoStopTime, typed);
        // Page 0 takes focus away from the time box before Save.
        if (otherTab)
            v.JvPageControl1->setCurrentIndex(0);
        save(form);
        // DateTime::toTime turns the stored day fraction back into a QTime.
        QCOMPARE(DateTime::toTime(TProgramOptions().AutoStopTime), kept);
    }

    void savesTheBusinessThatSendsInvoices() {
        // Each pair holds the view's line-edit member and the options' string member, so one loop
        // sets, checks and reloads all eight fields.
        const QList<std::pair<QLineEdit * TOptionsFormView::*, QString TProgramOptions::*>> fields{
            {&TOptionsFormView::SenderName, &TProgramOptions::SenderName},
            {&TOptionsFormView::SenderEmail, &TProgramOptions::SenderEmail},
            {&TOptionsFormView::SenderPhone, &TProgramOptions::SenderPhone},
            {&TOptionsFormView::SenderTaxNumber, &TProgramOptions::SenderTaxNumber},
            {&TOptionsFormView::BankAccountHolder, &TProgramOptions::BankAccountHolder},
            {&TOptionsFormView::BankAccount, &TProgramOptions::BankAccount},
            {&TOptionsFormView::BankCode, &TProgramOptions::BankCode},
            {&TOptionsFormView::PaymentNote, &TProgramOptions::PaymentNote}};
        {
            TOptionsForm form;
            const TOptionsFormView& v = form.View();
            // The sender fields sit two widgets below the TabBusiness page.
            QCOMPARE(v.SenderName->parentWidget()->parentWidget()->objectName(),
                     QStringLiteral("TabBusiness"));
            for (qsizetype i = 0; i < fields.size(); ++i)
                (v.*fields[i].first)->setText(QStringLiteral(" value %1 ").arg(i));
            // The empty last line is dropped, and the line holding a comma is quoted: "\"Unit 4,
            // Dock Road\",Bristol".
            v.SenderAddress->setPlainText(QStringLiteral("Unit 4, Dock Road\nBristol\n"));
            save(form);
        }
        // The form was destroyed when its block ended, so this reads the file as the save left it.
        const TProgramOptions o;
        for (qsizetype i = 0; i < fields.size(); ++i)
            QCOMPARE(o.*fields[i].second, QStringLiteral("value %1").arg(i));
        QCOMPARE(o.SenderAddress, QStringLiteral("\"Unit 4, Dock Road\",Bristol"));
        TOptionsForm again;
        for (qsizetype i = 0; i < fields.size(); ++i)
            QCOMPARE((again.View().*fields[i].first)->text(), QStringLiteral("value %1").arg(i));
        QCOMPARE(again.View().SenderAddress->toPlainText(),
                 QStringLiteral("Unit 4, Dock Road\nBristol"));
    }

    // The invoices' currency: an ISO 4217 code, in any case; empty, the
    // locale's (shown as the hint). Anything else is refused in words on its
    // page, and nothing is saved.
    void invoiceCurrency_data() {
        QTest::addColumn<QString>("typed");
        // A kept value of "-" marks a row whose input is refused.
        QTest::addColumn<QString>("kept"); // "-": refused
        QTest::newRow("a code") << "CHF"
                                << "CHF";
        // The code is trimmed and upper-cased: " gbp " is stored as "GBP".
        QTest::newRow("in small letters") << " gbp "
                                          << "GBP";
        QTest::newRow("none: the locale's") << ""
                                            << "";
        QTest::newRow("four letters") << "EURO"
                                      << "-";
        QTest::newRow("a sign") << "€"
                                << "-";
        QTest::newRow("a digit") << "EU1"
                                 << "-";
    }
    void invoiceCurrency() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // German locale makes the placeholder EUR; the stored USD is shown as the text.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        store([](TProgramOptions& o) { o.InvoiceCurrency = QStringLiteral("USD"); });
        TOptionsForm form;
        const TOptionsFormView& v = form.View();
        QCOMPARE(v.InvoiceCurrency->text(), QStringLiteral("USD"));
        QCOMPARE(v.InvoiceCurrency->placeholderText(), QStringLiteral("EUR"));
        v.InvoiceCurrency->setText(typed);
        // Rows that are accepted save at once and compare the stored code.
        if (kept != QLatin1String("-")) {
            save(form);
            QCOMPARE(TProgramOptions().InvoiceCurrency, kept);
            return;
        }
        // Refused rows show this one box and leave the dialog open with result 0. The field's page
        // TabReports is brought up, and the file keeps USD.
        MessageQueue boxes;
        boxes.answer(OkButton);
        v.BitBtn2->click();
        QCOMPARE(boxes.texts(),
                 QStringList{QStringLiteral("\"%1\" is not a currency: give its ISO 4217 code, "
                                            "three letters A to Z such as EUR, USD or GBP.")
                                 .arg(typed)});
        QCOMPARE(form.result(), 0);
        QCOMPARE(v.JvPageControl1->currentWidget()->objectName(), QStringLiteral("TabReports"));
        QCOMPARE(TProgramOptions().InvoiceCurrency, QStringLiteral("USD"));
    }

    // The presets are times, whatever the locale writes between hours and
    // minutes; a duration that is no preset is kept as it was.
    void durationsAreComparedAsDurations_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<double>("saved");
        // en_GB writes ':' between hours and minutes and fi_FI writes '.'. The stored 1.5/24 still
        // shows as preset "01:30" in both.
        QTest::newRow("colon") << "en_GB" << 1.5 / 24 << "01:30"
                               << "" << 1.5 / 24;
        QTest::newRow("point, unchanged") << "fi_FI" << 1.5 / 24 << "01:30"
                                          << "" << 1.5 / 24;
        QTest::newRow("point, chosen") << "fi_FI" << 1.5 / 24 << "01:30"
                                       << "00:45" << 0.75 / 24;
        // 20/1440 is twenty minutes, which is no preset. The combo shows empty text and the save
        // keeps 20/1440.
        QTest::newRow("no preset") << "fi_FI" << 20.0 / 1440 << ""
                                   << "" << 20.0 / 1440;
    }

    void durationsAreComparedAsDurations() {
        QFETCH(QString, locale);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        QFETCH(QString, chosen);
        QFETCH(double, saved);
        QLocale::setDefault(QLocale(locale));
        // Confirms the locale really gives the intended separator; otherwise the fi_FI rows would
        // not test '.'.
        QCOMPARE(LocaleFormats::timeSeparator(), locale == QLatin1String("fi_FI") ? '.' : ':');
        store([stored](TProgramOptions& o) { o.DefaultDuration = stored; });
        TOptionsForm form;
        QCOMPARE(form.View().DefaultDuration->currentText(), shown);
        // An empty choice leaves the combo as it opened.
        if (!chosen.isEmpty())
            form.View().DefaultDuration->setCurrentText(chosen);
        save(form);
        QCOMPARE(TProgramOptions().DefaultDuration, saved);
    }

    // The away time settings go to a file of their own; the options file is as
    // it was without them. Restore shows their defaults.
    void awayTimeGroup() {
        // Away settings are saved through their own Save, which reports failure in error.
        AwaySettings stored;
        stored.enabled = false;
        stored.idleMinutes = 25;
        QString error;
        QVERIFY(stored.Save(error));
        TOptionsForm form;
        const TOptionsFormView& view = form.View();
        // The away group sits directly on the TabProjectTimer page.
        QCOMPARE(view.AwayGroup->parentWidget()->objectName(), QStringLiteral("TabProjectTimer"));
        QVERIFY(!view.AwayEnabled->isChecked());
        QCOMPARE(view.AwayIdleMinutes->value(), 25);
        // The minutes box is enabled only while AwayEnabled is checked, as the next two lines
        // show.
        QVERIFY(!view.AwayIdleMinutes->isEnabled());
        // No desktop answers offscreen.
        QVERIFY(view.AwaySource->text().startsWith(
            QLatin1String("This desktop does not tell how long it has been idle")));
        view.AwayEnabled->setChecked(true);
        QVERIFY(view.AwayIdleMinutes->isEnabled());
        view.AwayIdleMinutes->setValue(3);
        save(form);
        const AwaySettings saved = AwaySettings::Load();
        QVERIFY(saved.enabled);
        QCOMPARE(saved.idleMinutes, 3);
        // A case-insensitive search makes sure no away key was written to the options file.
        QVERIFY(!fileText().contains(QLatin1String("Away"), Qt::CaseInsensitive));

        TOptionsForm again;
        // BitBtn1 restores defaults; for the away group that is enabled with 10 minutes.
        again.View().BitBtn1->click();
        QVERIFY(again.View().AwayEnabled->isChecked());
        QCOMPARE(again.View().AwayIdleMinutes->value(), 10);
    }

    // Budgets, targets and reminders show what their file holds and save what
    // the page shows; a threshold set to 0 is off.
    void targetsAndRemindersPage() {
        ReminderSettings stored;
        stored.budgetThresholds = {60, 90};
        stored.countNonBillable = false;
        stored.weekTargetHours = 30;
        stored.workDays = {1, 2, 3, 4};
        stored.workStart = QTime(8, 0);
        stored.remindLongRun = false;
        // A pause dated today shows as a checked PausedToday.
        stored.pausedOn = Clock::now().date();
        QString error;
        QVERIFY(stored.Save(error));
        TOptionsForm form;
        TReminderOptionsPage& page = *form.View().Reminders;
        QCOMPARE(page.Thresholds[0]->value(), 60);
        QCOMPARE(page.Thresholds[1]->value(), 90);
        // Thresholds beyond the stored ones show 0.
        QCOMPARE(page.Thresholds[2]->value(), 0);
        QVERIFY(!page.CountNonBillable->isChecked());
        QCOMPARE(page.WeekTarget->value(), 30.0);
        // WorkDays[i] stands for day i+1: days 1 to 4 check boxes 0 to 3, and checking WorkDays[5]
        // adds day 6 below.
        QVERIFY(page.WorkDays[3]->isChecked() && !page.WorkDays[4]->isChecked());
        QCOMPARE(page.WorkStart->time(), QTime(8, 0));
        // LongRunHours is disabled while RemindLongRun is unchecked.
        QVERIFY(!page.RemindLongRun->isChecked() && !page.LongRunHours->isEnabled());
        QVERIFY(page.PausedToday->isChecked());
        // A threshold set to 0 is dropped: {0, 90, 100} is saved as {90, 100}.
        page.Thresholds[0]->setValue(0);
        page.Thresholds[2]->setValue(100);
        page.DayTarget->setValue(6.5);
        page.WorkDays[5]->setChecked(true);
        page.WorkEnd->setTime(QTime(16, 30));
        page.RemindNoTimer->setChecked(false);
        page.PausedToday->setChecked(false);
        save(form);
        const ReminderSettings saved = ReminderSettings::Load();
        QCOMPARE(saved.budgetThresholds, (QList<int>{90, 100}));
        QVERIFY(!saved.countNonBillable);
        QCOMPARE(saved.dayTargetHours, 6.5);
        QCOMPARE(saved.workDays, (QList<int>{1, 2, 3, 4, 6}));
        QCOMPARE(saved.workEnd, QTime(16, 30));
        QVERIFY(!saved.remindNoTimer && !saved.remindLongRun && saved.remindTargetMet);
        // Unchecking PausedToday saves an invalid date, meaning no pause.
        QVERIFY(!saved.pausedOn.isValid());
    }

    // Restore writes the defaults at once and shows them; Cancel keeps them.
    void restoreThenCancelLeavesTheDefaults() {
        store([](TProgramOptions& o) {
            o.CompanyName = QStringLiteral("Acme");
            o.ComboSize = 20;
            o.DefaultDuration = 1.0 / 24;
        });
        TOptionsForm form;
        // Restore writes the defaults to the file at once, before any Save. They show as an empty
        // company, ComboSize 8 and a 00:15 duration.
        form.View().BitBtn1->click();
        QVERIFY(form.View().CompanyNameEdit->text().isEmpty());
        QCOMPARE(form.View().ComboSize->value(), 8);
        QCOMPARE(form.View().DefaultDuration->currentText(), QStringLiteral("00:15"));
        form.View().CompanyNameEdit->setText(QStringLiteral("Not kept"));
        // BitBtn3 cancels: the edit made after Restore is dropped, but the restored file stays.
        form.View().BitBtn3->click();
        QCOMPARE(form.result(), int(QDialog::Rejected));
        const TProgramOptions o;
        QVERIFY(o.CompanyName.isEmpty());
        QCOMPARE(o.ComboSize, 8);
        // The old company is gone from the file, so Restore rewrote all of it, not only the
        // changed keys.
        QVERIFY(!fileText().contains(QLatin1String("Acme")));
    }

    // A file that cannot be written: the reason is shown, the dialog stays open
    // with the user's choices and the file keeps what it had.
    void aSaveThatFailsKeepsTheDialogOpen() {
        FullDevice device;
        REQUIRE_FULL_DEVICE(device);
        // The program folder moves onto the device, so the options file lives there.
        SetProgramFolder(device.path());
        store([](TProgramOptions& o) { o.CompanyName = QStringLiteral("Acme"); });
        const QString before = fileText();
        // Filled after the file is written, so the dialog's save has no room.
        device.fill();
        TOptionsForm form;
        form.View().CompanyNameEdit->setText(QStringLiteral("Changed"));
        MessageQueue boxes;
        boxes.answer(OkButton);
        form.View().BitBtn2->click();
        // Exactly one box is shown, and it is an error.
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().first().kind, MessageKind::Error);
        QCOMPARE(form.result(), 0);
        QCOMPARE(form.View().CompanyNameEdit->text(), QStringLiteral("Changed"));
        // Room is made again before reading. An unchanged file shows the failed save did not cut
        // it short.
        device.makeRoom();
        QCOMPARE(fileText(), before);
    }

    // The folder chosen gets its trailing "/"; each chooser says what it is for.
    void browseButtonsChoose() {
        TOptionsForm form;
        FileChooserQueue files;
        // Answers are taken in click order: the backup folder chooser first, then the logo
        // chooser.
        files.answer(QStringLiteral("/srv/backups"));
        files.answer(QStringLiteral("/pictures/logo.jpg"));
        form.View().BackupLocation->Button()->click();
        form.View().LogoFileName->Button()->click();
        QCOMPARE(form.View().BackupLocation->text(), QStringLiteral("/srv/backups/"));
        QCOMPARE(form.View().LogoFileName->text(), QStringLiteral("/pictures/logo.jpg"));
        QStringList asked;
        // Each request is flattened to four strings: choice kind, caption, start folder and
        // filter.
        for (const FileChooserQueue::Asked& a : files.asked())
            asked << QString::number(int(a.choice)) << a.caption << a.start << a.filter;
        // The backup chooser starts at the program folder's backup/ with no filter. The logo
        // chooser has no start folder and a JPG filter.
        QCOMPARE(asked, (QStringList{QString::number(int(FileChoice::Folder)),
                                     QStringLiteral("Select Database Backup Location"),
                                     ProgramFolder() + QStringLiteral("backup/"), QString(),
                                     QString::number(int(FileChoice::Open)),
                                     QStringLiteral("Select Logo File"), QString(),
                                     QStringLiteral("JPG Files (*.jpg)")}));
    }
};

QTEST_MAIN(TestOptionsForm)
#include "tst_optionsform.moc"
