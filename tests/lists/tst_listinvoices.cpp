/*
 * Tests the invoices list page against a fixed clock, with rows written straight into the INVOICE
 * and INVOICEPAYMENT tables. Each test gets a fresh ListPageFixture from init() and opens the page
 * only after its rows exist, so the first load already sees them. The tests then read the grid's
 * columns, the status panel or the printed report texts. Dialogs and message boxes are answered
 * ahead of time through queues that must be filled before the action that shows them is triggered.
 */
#include "support/ListPageDriver.h"

#include "base/TProgramOptions.h"
#include "edit/TInvoicePaymentForm.h"
#include "invoices/InvoiceRequest.h"
#include "invoices/InvoiceStore.h"
#include "lists/TListInvoicesFrame.h"
#include "platform/DateTime.h"
#include "platform/MessageBox.h"
#include "support/DialogDriver.h"
#include "support/FileChooserQueue.h"
#include "support/ListPageFixture.h"
#include "support/MessageQueue.h"
#include "support/ModalQueue.h"
#include "support/PreviewCapture.h"
#include "support/ReportTexts.h"
#include "support/TestSql.h"
#include "widgets/TDateEdit.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <memory>

namespace {

// The fixture's "now": it is the today that overdue amounts are measured against and the day the
// payment form offers by default.
const QDateTime Now(QDate(2026, 12, 9), QTime(10, 0));

// The invoice's key is its number in braces, which addPayment relies on. The due date is always 30
// days after issue and the gross is net plus tax: net 1000 with tax 190 gives a gross of 1190.
void addInvoice(const char* number, const char* client, const QDate& issued, const char* status,
                double net, double tax) {
    TestSql::exec(QStringLiteral("INSERT INTO INVOICE (IN_PK, IN_NUMBER, IN_CLIENTNAME, "
                                 "IN_ISSUEDATE, IN_DUEDATE, IN_STATUS, IN_NET, IN_TAX, IN_GROSS) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {QStringLiteral("{%1}").arg(QLatin1String(number)), QLatin1String(number),
                   QLatin1String(client), issued, issued.addDays(30), QLatin1String(status), net,
                   tax, net + tax});
}

// Links the payment to the invoice keyed "{number}", so the invoice must be added first. The
// payment's own key is "{P<number>}", so each call with the same number uses the same key.
void addPayment(const char* number, double amount) {
    TestSql::exec(QStringLiteral("INSERT INTO INVOICEPAYMENT (IP_PK, IP_IN, IP_DATE, IP_AMOUNT) "
                                 "VALUES (?, ?, '2026-12-01', ?)"),
                  {QStringLiteral("{P%1}").arg(QLatin1String(number)),
                   QStringLiteral("{%1}").arg(QLatin1String(number)), amount});
}

// The grid's columns.
enum { Credited = 6, Paid = 7, Outstanding = 8, Overdue = 9, Status = 10 };

} // namespace

// Covers the invoice listing, the per-invoice balances, recording a payment and issuing a credit
// note from the list.
class TestListInvoices : public QObject {
    Q_OBJECT

    std::unique_ptr<ListPageFixture> m_fixture;

private slots:
    // Builds a new fixture with the fixed clock for every test, so no rows or options carry over
    // from one test to the next.
    void init() { m_fixture = std::make_unique<ListPageFixture>(Now); }
    void cleanup() { m_fixture.reset(); }

    // The listing prints the invoices in the order they were issued; a
    // cancelled invoice is listed but bills nothing, and only an issued one is
    // still to be paid.
    void listing() {
        // QVERIFY returns from the test when the report files cannot be installed, before any rows
        // are written.
        QVERIFY(InstallReportFiles(QStringLiteral("listinvoices")));
        addInvoice("2026-0001", "Acme Ltd", QDate(2026, 11, 2), "Paid", 1000, 190);
        addInvoice("2026-0002", "Beta Corp", QDate(2026, 11, 20), "Cancelled", 500, 95);
        addInvoice("2026-0003", "Acme Ltd", QDate(2026, 12, 1), "Issued", 1234.56, 234.57);
        addPayment("2026-0003", 469.13);
        // Opened after the rows are inserted, so the first load includes the payment.
        auto page = OpenListPage<TListInvoicesFrame>();
        // Collects the texts of the report the print action builds, in the order they are printed.
        const QStringList texts = PrintedBy(child<QAction>(*page, "PrintAction"));
        const auto after = [&texts](const QString& text, int count) {
            return TextsAfter(texts, text, count);
        };
        QVERIFY(texts.contains(QStringLiteral("Invoice List")));
        // The seven texts after the number are client, issue date, due date (30 days later),
        // status, net, tax and gross (1234.56 + 234.57 = 1469.13).
        QCOMPARE(after(QStringLiteral("2026-0003"), 7),
                 (QStringList{"Acme Ltd", "12/1/2026", "12/31/2026", "Issued", "1,234.56", "234.57",
                              "1,469.13"}));
        // The invoices are issued in number order here, so a check on the numbers is also a check
        // of the issue order.
        QVERIFY(texts.indexOf(QStringLiteral("2026-0001")) <
                texts.indexOf(QStringLiteral("2026-0002")));
        QVERIFY(texts.indexOf(QStringLiteral("2026-0002")) <
                texts.indexOf(QStringLiteral("2026-0003")));
        // The cancelled invoice is left out of the totals: net 1000 + 1234.56 = 2234.56, tax 190 +
        // 234.57 = 424.57, gross 2659.13. Only the issued invoice is still owed, and 1469.13 minus
        // the 469.13 paid leaves 1000.00.
        QCOMPARE(after(QStringLiteral("3 invoices"), 6),
                 (QStringList{"Total billed", "2,234.56", "424.57", "2,659.13",
                              "Issued, not yet paid", "1,000.00"}));
    }

    // Per invoice what was paid, what is outstanding, and what of that is
    // overdue (due before today, 9 December); summed per currency below.
    void balances() {
        addInvoice("2026-0001", "Acme Ltd", QDate(2026, 10, 1), "Issued", 1000, 190);
        addInvoice("2026-0002", "Beta Corp", QDate(2026, 11, 20), "Issued", 500, 95);
        addInvoice("2026-0003", "Acme Ltd", QDate(2026, 9, 2), "Paid", 100, 0);
        addInvoice("2026-0004", "Acme Ltd", QDate(2026, 9, 1), "Cancelled", 80, 0);
        addInvoice("2026-0005", "Acme Ltd", QDate(2026, 11, 8), "Issued", 10, 0.01);
        TestSql::exec(QStringLiteral("UPDATE INVOICE SET IN_CURRENCY = 'USD' WHERE IN_NUMBER = "
                                     "'2026-0002'"));
        addPayment("2026-0001", 200.1);
        addPayment("2026-0003", 100);
        auto page = OpenListPage<TListInvoicesFrame>();
        // The rows come out in issue-date order, not number order: 0004, 0003, 0001, 0005, then
        // 0002.
        QCOMPARE(ListColumnTexts(*page, 0),
                 (QStringList{"2026-0004", "2026-0003", "2026-0001", "2026-0005", "2026-0002"}));
        QCOMPARE(ListColumnTexts(*page, Paid),
                 (QStringList{"0.00", "100.00", "200.10", "0.00", "0.00"}));
        // The cancelled invoice owes nothing, and the paid one owes nothing once its 100 was paid.
        // Invoice 0001 owes 1190 - 200.10 = 989.90; 0005 owes 10.01 and 0002 owes 595.00.
        QCOMPARE(ListColumnTexts(*page, Outstanding),
                 (QStringList{"0.00", "0.00", "989.90", "10.01", "595.00"}));
        // Due on 8 December: a day past.
        QCOMPARE(ListColumnTexts(*page, Overdue), (QStringList{"", "", "989.90", "10.01", ""}));
        // The first figure of each pair is for the invoices without a currency and the second for
        // USD. Paid is 200.10 + 100; outstanding is 989.90 + 10.01 = 999.91. The USD invoice is
        // not yet due, so its overdue part is 0.00.
        QCOMPARE(child<QLabel>(*page, "StatusPanel1")->text(),
                 QStringLiteral("Paid: 300.10 + 0.00 USD    Outstanding: 999.91 + 595.00 USD    "
                                "Overdue: 999.91 + 0.00 USD"));
    }

    // Mark as Paid asks for the day and the amount: all outstanding today at
    // first, or a part; what cannot be a payment is refused in words and
    // records nothing.
    void markAsPaid_data() {
        // The amount to type into the form. The refusal is the message expected, empty when the
        // payment is accepted. Outstanding and status are the grid's texts afterwards.
        QTest::addColumn<QString>("amount"); // empty: as offered
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("outstanding");
        QTest::addColumn<QString>("status");
        const QDate today = Now.date();
        QTest::newRow("all, today") << "" << today << ""
                                    << "0.00"
                                    << "Paid";
        // A partial payment leaves 1190 - 1000.50 = 189.50 owed, and the invoice stays Issued.
        QTest::newRow("a part, on the day issued") << "1,000.5" << QDate(2026, 10, 1) << ""
                                                   << "189.50"
                                                   << "Issued";
        QTest::newRow("nothing") << "0" << today
                                 << "A payment is more than 0: type what was paid, "
                                    "at most the 1,190.00 EUR outstanding."
                                 << "1,190.00"
                                 << "Issued";
        QTest::newRow("negative") << "-5" << today
                                  << "A payment is more than 0: type what was paid, at most the "
                                     "1,190.00 EUR outstanding."
                                  << "1,190.00"
                                  << "Issued";
        QTest::newRow("not a number")
            << "abc" << today
            << "\"abc\" is not an amount: type one with at most two decimals, as 1,190.00."
            << "1,190.00"
            << "Issued";
        QTest::newRow("a fraction of a cent")
            << "10.005" << today
            << "\"10.005\" is not an amount: type one with at most two decimals, as 1,190.00."
            << "1,190.00"
            << "Issued";
        // One cent above the 1,190.00 outstanding is refused.
        QTest::newRow("a cent too much")
            << "1190.01" << today
            << "1,190.01 EUR is more than the 1,190.00 EUR outstanding: type what was paid of it."
            << "1,190.00"
            << "Issued";
        // The day before the issue date is refused; the issue date itself is accepted, as the row
        // above shows.
        QTest::newRow("before the invoice")
            << "1" << QDate(2026, 9, 30)
            << "The invoice was issued on 10/1/2026: it cannot have been paid before, on 9/30/2026."
            << "1,190.00"
            << "Issued";
    }
    void markAsPaid() {
        QFETCH(QString, amount);
        QFETCH(QDate, day);
        QFETCH(QString, refusal);
        QFETCH(QString, outstanding);
        QFETCH(QString, status);
        // A single invoice, so it is the current row when the action is triggered.
        addInvoice("2026-0001", "Acme Ltd", QDate(2026, 10, 1), "Issued", 1000, 190);
        // The currency is set so that the refusal texts name EUR.
        TestSql::exec(QStringLiteral("UPDATE INVOICE SET IN_CURRENCY = 'EUR'"));
        auto page = OpenListPage<TListInvoicesFrame>();
        MessageQueue messages;
        // A message box appears only on a refusal, so an OK answer is queued only then.
        if (!refusal.isEmpty())
            messages.answer(OkButton);
        ModalQueue modals;
        // Runs when the payment form opens modally. It first checks what the form offers (all
        // 1,190.00 outstanding, today's date) and then fills in the row's values.
        modals.add([&](QDialog& dialog) {
            auto* form = qobject_cast<TInvoicePaymentForm*>(&dialog);
            QVERIFY(form);
            QCOMPARE(form->Amount->text(), QStringLiteral("1,190.00"));
            QCOMPARE(DateTime::toDate(form->PaidOn->dateValue()), Now.date());
            if (!amount.isEmpty())
                form->Amount->setText(amount);
            form->PaidOn->setDateValue(DateTime::fromDate(day));
            press(dialog, "RecordButton");
            // After a refusal the form stays open: the message is checked there and Cancel closes
            // the form without recording anything.
            if (!refusal.isEmpty()) {
                QCOMPARE(messages.texts(), QStringList{refusal});
                press(dialog, "CancelButton");
            }
        });
        child<QAction>(*page, "MarkPaidAction")->trigger();
        QCOMPARE(ListColumnTexts(*page, Outstanding), QStringList{outstanding});
        QCOMPARE(ListColumnTexts(*page, Status), QStringList{status});
        // An accepted payment writes exactly one INVOICEPAYMENT row and a refused one writes none.
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM INVOICEPAYMENT")).toInt(),
                 refusal.isEmpty() ? 1 : 0);
    }

    // Credit Note... on an issued invoice: the lines ticked are taken back by
    // a credit note of its own number, their entries are free to bill again,
    // and the list shows the note and what was credited of the invoice. A
    // credit note is not credited again.
    void aCreditNoteFromTheList() {
        options->SenderName = QStringLiteral("Harbour Design Ltd");
        TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('C1', 'Acme')"));
        // Two billable entries of client C1, worth 100 and 50.
        for (const char* row : {"'T1', '2026-11-03 09:00', 100", "'T2', '2026-11-04 09:00', 50"})
            TestSql::exec(QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_STARTDATE, TS_AMOUNT, "
                                         "TS_DURATION, TS_BILLABLE, TS_CL, TS_RATE) VALUES (%1, "
                                         "'1899-12-30 01:00', 1, 'C1', 50)")
                              .arg(QLatin1String(row)));
        InvoiceRequest request;
        request.clientKey = QStringLiteral("C1");
        request.clientName = QStringLiteral("Acme");
        // One invoice line per entry, so the credit-note form lists two lines. With 10% tax the
        // invoice bills 150 + 15 = 165.
        request.grouping = InvoiceLines::Grouping::PerEntry;
        request.taxRate = 10;
        const InvoiceDraft issued =
            InvoiceStore::Issue(request.Draft(InvoiceStore::Unbilled(
                                    QStringLiteral("C1"), QDate(2026, 11, 1), QDate(2026, 11, 30))),
                                QStringLiteral("{YYYY}-{NNNN}"));
        auto page = OpenListPage<TListInvoicesFrame>();
        QCOMPARE(ListColumnTexts(*page, 0), QStringList{issued.number});
        {
            // The scope removes these queues before the refusal check below, which uses its own
            // queue.
            ModalQueue dialogs;
            MessageQueue messages;
            messages.answer(YesButton); // issue it
            messages.answer(OkButton);  // issued, not saved
            FileChooserQueue files;
            // An empty answer to the file chooser, so the issued note is not saved to a file.
            files.answer(QString());
            dialogs.add([](QDialog& form) {
                auto* lines = child<QListWidget>(form, "Lines");
                QCOMPARE(lines->count(), 2);
                // Unticking the 100 entry leaves the 50 entry, and 50 plus 10% tax is credited as
                // -55.00.
                lines->item(0)->setCheckState(Qt::Unchecked);
                QVERIFY2(child<QLabel>(form, "Totals")->text().contains(QLatin1String("-55.00")),
                         qPrintable(child<QLabel>(form, "Totals")->text()));
                press(form, "IssueButton");
            });
            child<QAction>(*page, "CreditNoteAction")->trigger();
            QVERIFY2(messages.texts().last().startsWith(QLatin1String("Credit note 2026-0002 was "
                                                                      "issued.")),
                     qPrintable(messages.texts().last()));
        }
        // Only the credited entry is free to bill again; the unticked one stays on the invoice.
        QCOMPARE(TestSql::column(QStringLiteral("SELECT TS_PK FROM TIMESHEET WHERE TS_INVOICE IS "
                                                "NULL")),
                 QStringList{QStringLiteral("T2")});
        QCOMPARE(ListColumnTexts(*page, 0), (QStringList{"2026-0002", "2026-0001"}));
        QCOMPARE(ListColumnTexts(*page, Status), (QStringList{"Credit note", "Issued"}));
        QCOMPARE(ListColumnTexts(*page, Credited), (QStringList{"", "55.00"}));
        // What the note took back is no longer owed.
        QCOMPARE(ListColumnTexts(*page, Outstanding), (QStringList{"0.00", "110.00"}));
        // A credit note is not credited.
        auto* grid = page->findChild<QTableView*>(QStringLiteral("DBAdvStringGrid1"));
        // Row 0 is the credit note, which is listed above the invoice.
        grid->setCurrentIndex(grid->model()->index(0, 0));
        MessageQueue refused;
        refused.answer(OkButton);
        child<QAction>(*page, "CreditNoteAction")->trigger();
        QCOMPARE(refused.texts(),
                 QStringList{QStringLiteral("2026-0002 is a credit note: it is not credited "
                                            "again.")});
    }
};

// Builds the test executable's main() around TestListInvoices.
QTEST_MAIN(TestListInvoices)
#include "tst_listinvoices.moc"
