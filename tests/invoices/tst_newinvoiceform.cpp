#include "base/SharedHelpers.h"
#include "base/TProgramOptions.h"
#include "data/TdmData.h"
#include "edit/TNewInvoiceForm.h"
#include "platform/Clock.h"
#include "support/FileChooserQueue.h"
#include "support/MessageQueue.h"
#include "support/ModalQueue.h"
#include "support/OtherPerson.h"
#include "support/ProgramFixture.h"
#include "support/ReportTexts.h"
#include "support/TestSql.h"
#include "widgets/TDateEdit.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include <memory>

// Issue, answered Yes, its PDF saved to pdf (none when empty), and the OK after
// it; gives back the texts of the boxes shown.
QStringList issue(TNewInvoiceForm& form, const QString& pdf = QString()) {
    MessageQueue messages;
    messages.answer(YesButton);
    messages.answer(OkButton);
    FileChooserQueue files;
    files.answer(pdf);
    form.IssueButton->click();
    return messages.texts();
}

// The New Invoice window on a database with a client's month of work: what it
// offers, and an invoice issued through it as a person would.
class TestNewInvoiceForm : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_fixture;

private slots:
    void init() {
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        m_fixture = std::make_unique<ProgramFixture>();
        QVERIFY(InstallReportFiles(QStringLiteral("invoice")));
        QVERIFY(InstallReportFiles(QStringLiteral("invoicerecord")));
        options->InvoiceTaxRate = 10;
        options->SenderName = QStringLiteral("Harbour Design Ltd");
        TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('C1', 'Acme')"));
        TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('C2', 'Beta')"));
        TestSql::exec(QStringLiteral(
            "INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME) VALUES ('P1', 'C1', 'Site')"));
        for (const char* row :
             {"'T1', '2026-11-03 09:00', '1899-12-30 02:00', 1, 100", // last month, billable
              "'T2', '2026-11-04 09:00', '1899-12-30 01:00', 0, 50",  // not billable
              "'T3', '2026-12-01 09:00', '1899-12-30 01:00', 1, 50"}) // this month
            TestSql::exec(QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_STARTDATE, TS_DURATION, "
                                         "TS_BILLABLE, TS_AMOUNT, TS_CL, TS_PR, TS_RATE, "
                                         "TS_UPDATEDATE) VALUES (%1, 'C1', 'P1', 50, "
                                         "'2026-12-01 08:00')")
                              .arg(QLatin1String(row)));
    }
    void cleanup() {
        m_fixture.reset();
        Clock::useSystemTime();
    }

    // In mid-month the dialog opens on everything the client has left to bill,
    // from its oldest unbilled entry to today; the presets are beside it, and
    // another client's own oldest entry sets the first day.
    void opensOnEverythingUnbilled() {
        TNewInvoiceForm form(nullptr, QStringLiteral("C1"));
        QCOMPARE(form.Client->currentText(), QStringLiteral("Acme"));
        QCOMPARE(form.Period->currentText(), QStringLiteral("Everything unbilled"));
        QCOMPARE(DateTime::toDate(form.FromDate->dateValue()), QDate(2026, 11, 3));
        QCOMPARE(DateTime::toDate(form.ToDate->dateValue()), QDate(2026, 12, 13));
        QCOMPARE(form.Entries->model()->rowCount(), 2);
        QVERIFY2(form.Totals->text().contains(QLatin1String("Total 165.00")),
                 qPrintable(form.Totals->text()));

        const int lastMonth = form.Period->findText(QStringLiteral("Last Month"));
        QVERIFY(lastMonth > 0);
        form.Period->setCurrentIndex(lastMonth);
        emit form.Period->activated(lastMonth);
        QCOMPARE(form.Entries->model()->rowCount(), 1);
        QVERIFY(form.Totals->text().contains(QLatin1String("Total 110.00")));
        QVERIFY2(form.Totals->text().startsWith(QLatin1String("1 entry ticked")),
                 qPrintable(form.Totals->text()));
        form.TickNone->click();
        QVERIFY(form.Totals->text().startsWith(QLatin1String("0 entries ticked")));
        QVERIFY(!form.IssueButton->isEnabled());

        TestSql::exec(QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_STARTDATE, TS_DURATION, "
                                     "TS_BILLABLE, TS_AMOUNT, TS_CL, TS_RATE) VALUES ('B1', "
                                     "'2025-06-30 09:00', '1899-12-30 01:00', 1, 40, 'C2', 40)"));
        form.Period->setCurrentIndex(0);
        emit form.Period->activated(0);
        form.Client->setCurrentIndex(form.Client->findText(QStringLiteral("Beta")));
        QCOMPARE(DateTime::toDate(form.FromDate->dateValue()), QDate(2025, 6, 30));
        QCOMPARE(form.Entries->model()->rowCount(), 1);
        TestSql::exec(QStringLiteral("DELETE FROM TIMESHEET WHERE TS_PK = 'B1'"));
        form.Client->setCurrentIndex(form.Client->findText(QStringLiteral("Acme")));
        form.Client->setCurrentIndex(form.Client->findText(QStringLiteral("Beta")));
        QCOMPARE(DateTime::toDate(form.FromDate->dateValue()), QDate(2026, 12, 13));
        QVERIFY(form.Totals->text().startsWith(QLatin1String("Nothing to bill")));
    }

    // A person who cannot see the page reads the draft before sending it: the
    // preview gives the screen reader the page's text in reading order.
    void theDraftsPreviewReadsAsText() {
        TNewInvoiceForm form(nullptr, QStringLiteral("C1"));
        QStringList lines;
        ModalQueue modals;
        modals.add([&lines](QDialog& preview) {
            QAccessibleInterface* pages = QAccessible::queryAccessibleInterface(
                preview.findChild<QWidget*>(QStringLiteral("PageScroll")));
            lines = pages->text(QAccessible::Description).split(QLatin1Char('\n'));
            preview.reject();
        });
        form.PreviewButton->click();
        const auto lineWith = [&lines](const QString& text) {
            return lines.indexOf(QRegularExpression(text));
        };
        QVERIFY2(lineWith(QStringLiteral("Acme\\b.*")) >= 0,
                 qPrintable(lines.join(QLatin1Char('\n'))));
        QVERIFY(lineWith(QStringLiteral("Harbour Design Ltd")) >= 0);
        // The total's words and figure on one line, after the client's name.
        QVERIFY(lineWith(QStringLiteral("Total.*165\\.00")) >
                lineWith(QStringLiteral("Acme\\b.*")));
    }

    // The dialog shows per entry what the invoice bills for it, and its Net is
    // their sum: runs of seconds at a four-decimal rate, rounded or not, and
    // entries that bill nothing left out and counted.
    void showsWhatEachEntryBills() {
        TestSql::exec(QStringLiteral("DELETE FROM TIMESHEET"));
        // 69.5 s, 45 min 0.5 s and 3 s at 87.4567: 1.6884, 65.6047, 0.0729 as
        // the timer works them out; and 20 s at no rate.
        for (const char* row :
             {"'A', '1899-12-30 00:01:09.500', 87.4567, 1.6884",
              "'B', '1899-12-30 00:45:00.500', 87.4567, 65.6047",
              "'C', '1899-12-30 00:00:03', 87.4567, 0.0729", "'D', '1899-12-30 00:00:20', 0, 0"})
            TestSql::exec(QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_DURATION, TS_RATE, "
                                         "TS_AMOUNT, TS_STARTDATE, TS_BILLABLE, TS_CL, TS_PR) "
                                         "VALUES (%1, '2026-11-03 09:00', 1, 'C1', 'P1')")
                              .arg(QLatin1String(row)));
        options->InvoiceTaxRate = 0;
        TNewInvoiceForm form(nullptr, QStringLiteral("C1"));
        QVERIFY(!form.BillingRule->text().isEmpty());
        const auto billed = [&form] {
            QStringList shown;
            for (int row = 0; row < form.Entries->model()->rowCount(); ++row)
                shown << form.Entries->model()->index(row, 6).data().toString();
            return shown;
        };
        // Without rounding, the amounts the timesheets carry, to the cent.
        QCOMPARE(billed(), (QStringList{"1.69", "65.60", "0.07", "left out"}));
        QVERIFY2(form.Totals->text().contains(QLatin1String("(1 entry of 0.00 left out)")),
                 qPrintable(form.Totals->text()));
        QVERIFY(form.Totals->text().contains(QLatin1String("Net 67.36")));
        // Up to 6 minutes: 0.1 + 0.8 + 0.1 h on one line, 1.0 h x 87.4567 =
        // 87.46, shared out as the entries' own 8.74567, 69.96536, 8.74567.
        form.Rounding->setCurrentIndex(1);
        QCOMPARE(billed(), (QStringList{"8.75", "69.96", "8.75", "left out"}));
        QVERIFY(form.Totals->text().contains(QLatin1String("Net 87.46")));
        // An unticked entry bills nothing and is not counted.
        form.Entries->model()->setData(form.Entries->model()->index(0, 0), Qt::Unchecked,
                                       Qt::CheckStateRole);
        QCOMPARE(billed(), (QStringList{"", "69.96", "8.75", "left out"}));
        QVERIFY(form.Totals->text().contains(QLatin1String("Net 78.71")));
    }

    // Anna saves the timesheet the draft shows before Ben issues it: nothing
    // is issued, Ben is told which row changed and the draft is read again.
    void aRowChangedSinceTheDraftIsNotBilled() {
        TNewInvoiceForm form(nullptr, QStringLiteral("C1"));
        QVERIFY(form.Totals->text().contains(QLatin1String("Net 150.00")));
        {
            OtherPerson anna(dmData->Connection());
            anna.exec(QStringLiteral("UPDATE TIMESHEET SET TS_DURATION = '1899-12-30 03:00', "
                                     "TS_AMOUNT = 150, TS_UPDATEDATE = '2026-12-13 10:00' "
                                     "WHERE TS_PK = 'T1'"));
        }
        MessageQueue messages;
        messages.answer(YesButton); // issue
        messages.answer(YesButton); // read the entries again
        form.IssueButton->click();
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QVERIFY2(messages.texts().last().contains(
                     QLatin1String("the timesheet of 2026-11-03 on Site (02:00:00) was changed")),
                 qPrintable(messages.texts().last()));
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM INVOICE")).toInt(), 0);
        QVERIFY(
            TestSql::value(QStringLiteral("SELECT TS_INVOICE FROM TIMESHEET WHERE TS_PK = 'T1'"))
                .isNull());
        QVERIFY(form.Totals->text().contains(QLatin1String("Net 200.00")));
    }

    // Reverse charge is offered only while no tax is charged, and put before
    // the notes of the invoice issued.
    void reverseChargeOnlyWithoutTax() {
        TNewInvoiceForm form(nullptr, QStringLiteral("C1"));
        QVERIFY(!form.ReverseCharge->isEnabled());
        form.TaxRate->setValue(0);
        form.ReverseCharge->setChecked(true);
        form.Notes->setPlainText(QStringLiteral("With thanks"));
        form.TaxRate->setValue(7);
        QVERIFY(!form.ReverseCharge->isEnabled() && !form.ReverseCharge->isChecked());
        form.TaxRate->setValue(0);
        QVERIFY(form.ReverseCharge->isEnabled());
        form.ReverseCharge->setChecked(true);
        issue(form);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(TestSql::value(QStringLiteral("SELECT IN_NOTES FROM INVOICE")).toString(),
                 QStringLiteral("Reverse charge: no tax is charged; the recipient accounts for "
                                "the VAT.\nWith thanks"));
    }

    // With no sender in the options, Issue points to where it is given and
    // issues nothing; once given, the invoice keeps it.
    void asksForTheSenderFirst() {
        options->SenderName.clear();
        TNewInvoiceForm form(nullptr, QStringLiteral("C1"));
        {
            MessageQueue messages;
            messages.answer(OkButton);
            form.IssueButton->click();
            QVERIFY2(messages.texts().last().contains(QLatin1String("\"Your business\"")),
                     qPrintable(messages.texts().last()));
        }
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM INVOICE")).toInt(), 0);
        options->SenderName = QStringLiteral("Harbour Design Ltd");
        issue(form);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(TestSql::value(QStringLiteral("SELECT IN_SENDER FROM INVOICE"))
                    .toString()
                    .contains(QLatin1String("Harbour Design Ltd")));
    }

    // A time record chosen is kept with the invoice, its entries as issued,
    // so that a reprint gives the same document.
    void theTimeRecordIsKeptWithTheInvoice() {
        TNewInvoiceForm form(nullptr, QStringLiteral("C1"));
        form.TimeRecord->setChecked(true);
        issue(form, m_fixture->folder().path() + QStringLiteral("Invoice.pdf"));
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(TestSql::value(QStringLiteral("SELECT IN_TIMERECORD FROM INVOICE")).toInt(), 1);
        QCOMPARE(TestSql::column(QStringLiteral("SELECT IE_TS || ' ' || IE_LENGTH || ' ' || "
                                                "IE_AMOUNT FROM INVOICEENTRY ORDER BY "
                                                "IE_POSITION")),
                 (QStringList{"T1 7200000 100.00", "T3 3600000 50.00"}));
    }

    // Issued: numbered, the row billed, the PDF where the person chose; the
    // window then offers nothing more of that month.
    void issuesNumbersAndSaves() {
        const QString pdf = m_fixture->folder().path() + QStringLiteral("Invoice.pdf");
        {
            TNewInvoiceForm form(nullptr, QStringLiteral("C1"));
            const QStringList shown = issue(form, pdf);
            QCOMPARE(form.result(), int(QDialog::Accepted));
            QVERIFY(shown.last().startsWith(QLatin1String("Invoice 2026-0001 was issued.")));
        }
        QCOMPARE(
            TestSql::value(QStringLiteral("SELECT IN_NUMBER FROM INVOICE WHERE IN_PK = "
                                          "(SELECT TS_INVOICE FROM TIMESHEET WHERE TS_PK = 'T1')"))
                .toString(),
            QStringLiteral("2026-0001"));
        QCOMPARE(TestSql::value(QStringLiteral("SELECT IN_TIMERECORD FROM INVOICE")).toInt(), 0);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(5), QByteArray("%PDF-"));
        TNewInvoiceForm again(nullptr, QStringLiteral("C1"));
        QCOMPARE(again.Entries->model()->rowCount(), 0);
    }
};

QTEST_MAIN(TestNewInvoiceForm)
#include "tst_newinvoiceform.moc"
