/*
 * Drives TCustomPrintTimesheetForm through its widgets against a fixed clock, a UK locale and
 * sample timesheets, and checks the report it previews, the SQL it runs and the messages it shows.
 * Before each test, init builds the program fixture, writes RowList under each of the four report
 * names and shows a fresh form. Cleanup undoes the clock and the locale. A report is read by
 * queueing a handler on a ModalQueue before Print is pressed, so the handler runs when the preview
 * opens modally, collects the page texts and rejects the preview to let the press return. Row
 * texts are the TS_PK values, known by their leading brace.
 */
#include "support/ModalQueue.h"

#include "base/SharedHelpers.h"
#include "data/TdmData.h"
#include "dataset/TClientDataset.h"
#include "edit/TCustomPrintTimesheetForm.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "reports/PrinterPaperSize.h"
#include "reports/ReportPreview.h"
#include "support/DialogDriver.h"
#include "support/MessageQueue.h"
#include "support/ProgramFixture.h"
#include "support/SampleTimesheets.h"
#include "support/TestSql.h"
#include "widgets/TDateEdit.h"
#include "widgets/TErrorProvider.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTreeWidget>

#include <memory>

namespace {

// The one moment every test runs at, so week presets start on Monday the 9th and the first future
// day is the 11th.
const QDateTime Now(QDate(2026, 3, 10), QTime(10, 0));

// Stands in for the grouped list reports: one line per row and the grand amount.
const char RowList[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<report>
  <page paper="A4" orientation="portrait"/>
  <band name="Title" type="ReportTitle" height="8">
    <memo name="ReportCriteria" left="0" top="0" width="180" height="6"><text></text></memo>
  </band>
  <band name="Rows" type="MasterData" height="6">
    <memo name="Key" left="0" top="0" width="60" height="6"><text>[TS_PK]</text></memo>
    <memo name="Duration" left="60" top="0" width="30" height="6"><text>[DURATION]</text></memo>
  </band>
  <band name="Summary" type="ReportSummary" height="6">
    <memo name="Amount" left="0" top="0" width="60" height="6"><text>Amount [GTOTALAMOUNT]</text></memo>
  </band>
</report>
)";

// Builds the path the form looks for a report under: the program folder's reports subfolder, the
// base name and a paper suffix, _ltr.frf when the printer paper is Letter and _a4.frf otherwise,
// so listtimesheets on A4 becomes reports/listtimesheets_a4.frf.
QString reportFile(const QString& baseName) {
    return ProgramFolder() + QStringLiteral("reports/") + baseName +
           (PrinterPaperSize() == PageSetup::Paper::Letter ? QStringLiteral("_ltr.frf")
                                                           : QStringLiteral("_a4.frf"));
}

// Overwrites the report of that name with RowList. A failed QVERIFY returns only from this helper,
// so init goes on after it.
void writeRowList(const QString& baseName) {
    QFile file(reportFile(baseName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(RowList);
}

// The texts of the report the next preview shows, in print order; the preview closes.
void readReport(ModalQueue& modals, QStringList& texts) {
    // The handler runs when the next modal dialog opens, which must be the preview for the cast to
    // hold. Texts are cleared when it runs, so a reused list holds only this report's texts, and
    // blank items are skipped.
    modals.add([&texts](QDialog& d) {
        texts.clear();
        for (const BuiltPage& page : static_cast<ReportPreview&>(d).pages().pages) {
            for (const PageItem& item : page.items) {
                if (!item.text.trimmed().isEmpty())
                    texts << item.text.trimmed();
            }
        }
        // Rejecting the preview ends its modal loop, so the press that opened it can return.
        d.reject();
    });
}

TDateEdit* dateEdit(QDialog& dialog, const char* name) {
    return child<TDateEdit>(dialog, name);
}

// Sets a date to that day of the month Now falls in.
void setDay(QDialog& dialog, const char* name, int day) {
    dateEdit(dialog, name)->setDate(QDate(2026, 3, day));
}

} // namespace

class TestCustomPrintTimesheet : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_fixture;
    // Reset before m_fixture in cleanup, the reverse of the order init builds them in.
    std::unique_ptr<TCustomPrintTimesheetForm> m_form;

    QDialog& form() { return *m_form; }

    // Print, and the rows of the report it shows.
    QStringList print() {
        // The queue and the texts live only for this call, and the handler holds texts by
        // reference, so the press has to finish inside it.
        ModalQueue modals;
        QStringList texts;
        readReport(modals, texts);
        press(form(), "ButtonPrint");
        // Keeps only the texts that open with a brace, which are the TS_PK values of the row band.
        // The criteria line and the Amount line drop out.
        return texts.filter(QRegularExpression(QStringLiteral("^\\{")));
    }

private slots:
    void init() {
        // The default locale is set before BuildFormatTexts so the format texts are built from it,
        // which gives the dd/MM/yyyy dates the criteria tests expect.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        BuildFormatTexts();
        // Every date the tests expect, from presets to future-date errors, counts from Now.
        Clock::setFixed(Now);
        m_fixture = std::make_unique<ProgramFixture>();
        SampleTimesheets::add();
        // QFile cannot create a folder, so the reports folder has to exist before writeRowList
        // opens files in it.
        QDir().mkpath(ProgramFolder() + QStringLiteral("reports"));
        // Each grouping has its own report file, and all four are written so that any grouping
        // previews RowList.
        for (const char* name :
             {"listtimesheets", "listtimesheetscat", "listtimesheetsdate", "listtimesheetstag"})
            writeRowList(QLatin1String(name));
        m_form = std::make_unique<TCustomPrintTimesheetForm>();
        m_form->show();
    }

    // Tears down in the reverse order of init, then restores the system clock and the C locale and
    // rebuilds the format texts from them, so no later test sees this one's settings.
    void cleanup() {
        m_form.reset();
        m_fixture.reset();
        Clock::useSystemTime();
        QLocale::setDefault(QLocale::c());
        BuildFormatTexts();
    }

    // Every control is named by a label that takes its mnemonic there, the
    // mnemonics are unique, and Tab goes through the groups in order.
    void layoutAndKeyboard() {
        QCOMPARE(form().windowTitle(), QStringLiteral("Custom Timesheet Report"));
        QCOMPARE(child<QGroupBox>(form(), "SearchBox")->title(),
                 QStringLiteral("Client / Project Details"));
        QCOMPARE(child<QGroupBox>(form(), "GroupBox2")->title(),
                 QStringLiteral("Start Date/Time Range"));
        QCOMPARE(child<QGroupBox>(form(), "rgReportSort")->title(),
                 QStringLiteral("Group Report Output By"));
        // The ampersand is removed so the check holds whichever letter is the mnemonic.
        QCOMPARE(child<QCheckBox>(form(), "SelectBillable")->text().remove(QLatin1Char('&')),
                 QStringLiteral("Include non-billable entries"));
        QVERIFY(!child<QLineEdit>(form(), "ProjectName")->isReadOnly());

        // buddies collects the object name of every widget a label is the buddy of. mnemonics
        // collects the lower-cased character after the first ampersand of every widget's text.
        QStringList buddies, mnemonics;
        for (QLabel* label : form().findChildren<QLabel*>()) {
            if (label->buddy())
                buddies << label->buddy()->objectName();
        }
        buddies.sort();
        QCOMPARE(buddies,
                 (QStringList{"ClientName", "DatePreset", "EndDate", "ProjectName", "StartDate"}));
        for (QWidget* w : form().findChildren<QWidget*>()) {
            // A label's text comes from text() itself. Any other widget is read through its text
            // property, which is empty where it has none.
            QString text = w->property("text").toString();
            if (auto* label = qobject_cast<QLabel*>(w))
                text = label->text();
            // Only the first ampersand counts, and one at the very end marks nothing. For example,
            // "&Print" adds "p".
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            if (amp >= 0 && amp + 1 < text.size())
                mnemonics << text.at(amp + 1).toLower();
        }
        // Any duplicate shrinks the set, so equal sizes mean every mnemonic is unique.
        QCOMPARE(QSet<QString>(mnemonics.begin(), mnemonics.end()).size(), mnemonics.size());

        // Focus and Tab only take effect in the active window, and focusWidget is dereferenced
        // below.
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        QStringList order;
        QWidget* w = child<QWidget>(form(), "ClientName");
        w->setFocus();
        // Tab steps through the sections of a date before it leaves it.
        for (int i = 0; i < 20 && order.size() < 12; ++i) {
            const QString name = QApplication::focusWidget()->objectName();
            if (order.isEmpty() || order.last() != name)
                order << name;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order,
                 (QStringList{"ClientName", "ClientNameButton", "ProjectName", "DatePreset",
                              "StartDate", "EndDate", "SelectBillable", "LeaveOutBilled",
                              "rgReportSortItem0", "ButtonPrint", "ButtonReset", "BitBtn3"}));
    }

    // On Tuesday the 10th of March: a period ends today at the latest, so
    // Print takes every preset without a complaint.
    void datePresets_data() {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        // Periods that include today end on the 10th rather than at their calendar end, and weeks
        // start on Monday.
        QTest::newRow("this week") << "This Week" << QDate(2026, 3, 9) << QDate(2026, 3, 10);
        QTest::newRow("last week") << "Last Week" << QDate(2026, 3, 2) << QDate(2026, 3, 8);
        QTest::newRow("this month") << "This Month" << QDate(2026, 3, 1) << QDate(2026, 3, 10);
        // February of that year has 28 days.
        QTest::newRow("last month") << "Last Month" << QDate(2026, 2, 1) << QDate(2026, 2, 28);
        QTest::newRow("this year") << "This Year" << QDate(2026, 1, 1) << QDate(2026, 3, 10);
    }
    void datePresets() {
        QFETCH(QString, preset);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        auto* presets = child<QComboBox>(form(), "DatePreset");
        // A fresh form has no preset chosen.
        QCOMPARE(presets->currentIndex(), -1);
        const int index = presets->findText(preset);
        QVERIFY(index >= 0);
        // setCurrentIndex does not emit activated, which Qt sends only on user interaction, so it
        // is emitted by hand to run the form's preset handler.
        presets->setCurrentIndex(index);
        emit presets->activated(index);
        QCOMPARE(dateEdit(form(), "StartDate")->date(), from);
        QCOMPARE(dateEdit(form(), "EndDate")->date(), to);
        // The report itself is discarded. The check is only that Print put no error mark on the
        // end date.
        print();
        QVERIFY(child<TErrorProvider>(form(), "ErrorProvider")
                    ->Error(dateEdit(form(), "EndDate"))
                    .isEmpty());
        press(form(), "ButtonReset");
        QCOMPARE(presets->currentIndex(), -1);
    }

    // After Reset: every billable row of every client, in the default order,
    // through listtimesheets; the rows are closed after the preview and the
    // dialog stays for another report.
    void resetGivesEveryBillableRowInTheDefaultOrder() {
        // Every control is moved away from its default so that Reset has something to undo.
        type(form(), "ProjectName", QStringLiteral("Website"));
        child<QCheckBox>(form(), "SelectBillable")->setChecked(true);
        child<QCheckBox>(form(), "LeaveOutBilled")->setChecked(true);
        child<QRadioButton>(form(), "rgReportSortItem1")->setChecked(true);
        setDay(form(), "StartDate", 3);
        press(form(), "ButtonReset");
        QVERIFY(child<QLineEdit>(form(), "ProjectName")->text().isEmpty());
        QVERIFY(!child<QCheckBox>(form(), "SelectBillable")->isChecked());
        QVERIFY(!child<QCheckBox>(form(), "LeaveOutBilled")->isChecked());
        for (const char* item : {"rgReportSortItem0", "rgReportSortItem1"})
            QVERIFY(!child<QRadioButton>(form(), item)->isChecked());
        // A blank date reads as 0.0 through dateValue.
        QCOMPARE(dateEdit(form(), "StartDate")->dateValue(), 0.0);

        QStringList log;
        // Records every statement dmData runs from here to the end of the test.
        connect(dmData, &TdmData::statementRun, this, [&log](const QString& sql) { log << sql; });
        // With no grouping and only billable entries, T3 is absent; it appears once non-billable
        // entries are included below.
        QCOMPARE(print(), (QStringList{"{T4}", "{T1}", "{T2}", "{T6}", "{T5}"}));
        // The whole report comes from one statement, which ends in the default sort by client,
        // project, start date and start time.
        QCOMPARE(log.size(), 1);
        QVERIFY(log.first().endsWith(
            QLatin1String("ORDER BY CL_NAME,PR_NAME,TS_STARTDATE,TS_STARTTIME ASC\r\n")));
        QVERIFY(!dmData->MasterDataset->active());
        QVERIFY(form().isVisible());

        // Non-billable rows too, grouped by category, from the same opening.
        child<QCheckBox>(form(), "SelectBillable")->setChecked(true);
        child<QRadioButton>(form(), "rgReportSortItem0")->setChecked(true);
        QCOMPARE(print(), (QStringList{"{T4}", "{T1}", "{T6}", "{T3}", "{T2}", "{T5}"}));
        // Item 1 groups by date and time and gives yet another order of the same six rows.
        child<QRadioButton>(form(), "rgReportSortItem1")->setChecked(true);
        QCOMPARE(print(), (QStringList{"{T3}", "{T1}", "{T2}", "{T4}", "{T5}", "{T6}"}));
    }

    // The report's file follows the grouping: a missing one is told by its
    // full name and nothing is shown.
    void theGroupingChoosesTheReportFile_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("baseName");
        // An empty item leaves every radio button unchecked, which falls back to listtimesheets.
        QTest::newRow("no item") << ""
                                 << "listtimesheets";
        QTest::newRow("task category") << "rgReportSortItem0"
                                       << "listtimesheetscat";
        QTest::newRow("date and time") << "rgReportSortItem1"
                                       << "listtimesheetsdate";
        QTest::newRow("tag") << "rgReportSortItem2"
                             << "listtimesheetstag";
    }

    void theGroupingChoosesTheReportFile() {
        QFETCH(QString, item);
        QFETCH(QString, baseName);
        if (!item.isEmpty())
            child<QRadioButton>(form(), qPrintable(item))->setChecked(true);
        // Removing the file that init wrote causes the failure under test. If remove returns
        // false, init did not write that file.
        QVERIFY(QFile::remove(reportFile(baseName)));
        MessageQueue messages;
        // The OK answer is queued before Print, so the message box closes as soon as it appears.
        messages.answer(OkButton);
        press(form(), "ButtonPrint");
        // Exactly one message is shown, and it names the full path that reportFile builds.
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Report file ") + reportFile(baseName) +
                             QStringLiteral(" not found.")});
    }

    // One date alone is its whole day, 23:30 included; a pattern matches
    // projects across clients; the criteria head the report.
    void criteria_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("project");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("criteria");
        // The criteria parts are client, project, dates and the billable choice, separated by a
        // middle dot with three spaces on each side. A single date of the 3rd, in either From or
        // To, selects T1, T2 and T5.
        QTest::newRow("a start date alone") << 3 << 0 << "" << QStringList{"{T1}", "{T2}", "{T5}"}
                                            << "All clients   \u00b7   all projects   \u00b7   "
                                               "03/03/2026   \u00b7   billable entries";
        QTest::newRow("an end date alone") << 0 << 3 << "" << QStringList{"{T1}", "{T2}", "{T5}"}
                                           << "All clients   \u00b7   all projects   \u00b7   "
                                              "03/03/2026   \u00b7   billable entries";
        QTest::newRow("a range") << 3 << 4 << "" << QStringList{"{T4}", "{T1}", "{T2}", "{T5}"}
                                 << "All clients   \u00b7   all projects   \u00b7   03/03/2026 "
                                    "to 04/03/2026   \u00b7   billable entries";
        // The project pattern is echoed in the criteria line exactly as typed.
        QTest::newRow("a pattern across clients")
            << 0 << 0 << "Web%" << QStringList{"{T1}", "{T2}", "{T5}"}
            << "All clients   \u00b7   Project: Web%   \u00b7   all dates   \u00b7   billable "
               "entries";
    }

    void criteria() {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, project);
        QFETCH(QStringList, rows);
        QFETCH(QString, criteria);
        // A zero day leaves that date blank.
        if (start)
            setDay(form(), "StartDate", start);
        if (end)
            setDay(form(), "EndDate", end);
        type(form(), "ProjectName", project);
        ModalQueue modals;
        QStringList texts;
        readReport(modals, texts);
        press(form(), "ButtonPrint");
        // The criteria line is the first non-blank text of the report, because the Title band
        // comes before any row.
        QCOMPARE(texts.value(0), criteria);
        QCOMPARE(texts.filter(QRegularExpression(QStringLiteral("^\\{"))), rows);
    }

    // A date typed into From, over all of it or from its start, is the From
    // date; the separators typed stay in it and To is left as it was.
    void aTypedFromDateStaysInFrom_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("typed");
        // Ctrl+A selects the whole date before typing, while Home puts the cursor at its start. A
        // two-digit year 26 is read as 2026, and digits with no separators fill day, month and
        // year in order.
        QTest::newRow("selected, slashes") << int(Qt::Key_A) << "5/3/2026";
        QTest::newRow("from Home, two-digit year") << int(Qt::Key_Home) << "05/03/26";
        QTest::newRow("digits alone") << int(Qt::Key_A) << "05032026";
    }

    void aTypedFromDateStaysInFrom() {
        QFETCH(int, start);
        QFETCH(QString, typed);
        // From starts on the 14th so the typed 5th has to replace it, and To stays blank
        // throughout.
        setDay(form(), "StartDate", 14);
        auto* from = dateEdit(form(), "StartDate");
        from->setFocus();
        // The key is stored as an int in the data table and cast back here. Only Ctrl+A takes a
        // modifier.
        QTest::keyClick(from, Qt::Key(start),
                        start == Qt::Key_A ? Qt::ControlModifier : Qt::NoModifier);
        QTest::keyClicks(from, typed);
        // Tab leaves From, and that is when the typed text becomes its date.
        QTest::keyClick(from, Qt::Key_Tab);
        QCOMPARE(from->date(), QDate(2026, 3, 5));
        QVERIFY(dateEdit(form(), "EndDate")->isBlank());
    }

    // Rows an invoice bills print unless left out, which the criteria say.
    void billedRowsLeftOutWhenAsked() {
        // Gives T1 an invoice key, which makes it a billed row.
        TestSql::exec(
            QStringLiteral("UPDATE TIMESHEET SET TS_INVOICE = '{INV}' WHERE TS_PK = '{T1}'"));
        // Limits the report to Acme Ltd's rows, which are T4, T1 and T2.
        type(form(), "ClientName", QStringLiteral("Acme Ltd"));
        ModalQueue modals;
        QStringList texts;
        readReport(modals, texts);
        press(form(), "ButtonPrint");
        QCOMPARE(texts.filter(QRegularExpression(QStringLiteral("^\\{"))),
                 (QStringList{"{T4}", "{T1}", "{T2}"}));
        child<QCheckBox>(form(), "LeaveOutBilled")->setChecked(true);
        // A new handler is queued on the same queue, and it clears texts when it runs.
        readReport(modals, texts);
        press(form(), "ButtonPrint");
        // The last criteria part changes to unbilled billable entries.
        QCOMPARE(texts.value(0),
                 QStringLiteral("Client: Acme Ltd   \u00b7   all projects   \u00b7   "
                                "all dates   \u00b7   unbilled billable entries"));
        QCOMPARE(texts.filter(QRegularExpression(QStringLiteral("^\\{"))),
                 (QStringList{"{T4}", "{T2}"}));
    }

    // The picker fills client and project; the project emptied by hand gives
    // all of the client's projects.
    void clientFromThePicker() {
        ModalQueue modals;
        // Runs inside the picker's modal loop, which ClientNameButton opens. Triggering
        // SelectAction with a project current fills both the client and the project names.
        modals.add([](QDialog& picker) {
            auto* tree = child<QTreeWidget>(picker, "ProjectTree");
            QTreeWidgetItem* client =
                tree->findItems(QStringLiteral("Acme Ltd"), Qt::MatchExactly).value(0);
            QVERIFY(client);
            QTreeWidgetItem* project = nullptr;
            for (int i = 0; i < client->childCount(); ++i) {
                if (client->child(i)->text(0) == QLatin1String("Website"))
                    project = client->child(i);
            }
            QVERIFY(project);
            tree->setCurrentItem(project);
            child<QAction>(picker, "SelectAction")->trigger();
        });
        press(form(), "ClientNameButton");
        QCOMPARE(child<QLineEdit>(form(), "ClientName")->text(), QStringLiteral("Acme Ltd"));
        QCOMPARE(child<QLineEdit>(form(), "ProjectName")->text(), QStringLiteral("Website"));
        QCOMPARE(print(), (QStringList{"{T1}", "{T2}"}));
        // An empty project widens the report to every project of Acme Ltd, which adds T4.
        child<QLineEdit>(form(), "ProjectName")->clear();
        QCOMPARE(print(), (QStringList{"{T4}", "{T1}", "{T2}"}));
        // Typing finds the client too, in any letter case.
        auto* client = child<QLineEdit>(form(), "ClientName");
        client->clear();
        client->setFocus();
        // Lower-case input still completes to the stored name, so the completer ignores letter
        // case.
        QTest::keyClicks(client, QStringLiteral("acm"));
        QCOMPARE(client->completer()->currentCompletion(), QStringLiteral("Acme Ltd"));
        // The picker opens on the client typed, its tree taking the keys.
        QString current;
        QWidget* focused = nullptr;
        // Records the picker's current item and the focused widget, then rejects the picker.
        // current and focused are compared after the press returns.
        modals.add([&](QDialog& picker) {
            auto* tree = child<QTreeWidget>(picker, "ProjectTree");
            current = tree->currentItem() ? tree->currentItem()->text(0) : QString();
            focused = QApplication::focusWidget();
            QVERIFY(focused == tree);
            picker.reject();
        });
        press(form(), "ClientNameButton");
        QCOMPARE(current, QStringLiteral("Acme Ltd"));
    }

    // Bad dates are marked, refused with one error box, and nothing is read.
    void badDates_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("startMark");
        QTest::addColumn<QString>("endMark");
        // A start after the end marks both dates.
        QTest::newRow("start after end")
            << 5 << 3 << "Start Date cannot be later than the end date."
            << "End Date cannot be earlier than the start date.";
        // The 11th is the day after Now, the first day counted as future.
        QTest::newRow("start tomorrow") << 11 << 0 << "Start Date cannot be in the future."
                                        << "";
        QTest::newRow("end tomorrow") << 0 << 11 << ""
                                      << "End Date cannot be in the future.";
        QTest::newRow("both tomorrow") << 11 << 11 << "Start Date cannot be in the future."
                                       << "End Date cannot be in the future.";
    }

    void badDates() {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, startMark);
        QFETCH(QString, endMark);
        if (start)
            setDay(form(), "StartDate", start);
        if (end)
            setDay(form(), "EndDate", end);
        QStringList log;
        connect(dmData, &TdmData::statementRun, this, [&log](const QString& sql) { log << sql; });
        MessageQueue messages;
        // A single OK answer closes the error box.
        messages.answer(OkButton);
        press(form(), "ButtonPrint");
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Cannot print as errors exist.")});
        // The one box shown is an error box.
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        auto* errors = child<TErrorProvider>(form(), "ErrorProvider");
        // An empty mark means that date passed its checks.
        QCOMPARE(errors->Error(dateEdit(form(), "StartDate")), startMark);
        QCOMPARE(errors->Error(dateEdit(form(), "EndDate")), endMark);
        QVERIFY(log.isEmpty());

        // Today is allowed; Reset clears the marks.
        press(form(), "ButtonReset");
        QVERIFY(errors->Error(dateEdit(form(), "StartDate")).isEmpty());
        QVERIFY(errors->Error(dateEdit(form(), "EndDate")).isEmpty());
        // Today counts as not future. No sample row starts on the 10th, so the report has no rows.
        setDay(form(), "StartDate", 10);
        setDay(form(), "EndDate", 10);
        QCOMPARE(print(), QStringList{});
    }

    void cancelCloses() {
        // BitBtn3 is the Cancel button. It hides the dialog with a Rejected result.
        press(form(), "BitBtn3");
        QVERIFY(!form().isVisible());
        QCOMPARE(form().result(), int(QDialog::Rejected));
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs the private slots in order, with
// init before and cleanup after each test.
QTEST_MAIN(TestCustomPrintTimesheet)
#include "tst_customprinttimesheet.moc"
