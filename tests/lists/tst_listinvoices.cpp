#include "support/ListPageDriver.h"

#include "base/TProgramOptions.h"
#include "invoices/InvoiceRequest.h"
#include "invoices/InvoiceStore.h"
#include "lists/TListInvoicesFrame.h"
#include "support/DialogDriver.h"
#include "support/FileChooserQueue.h"
#include "support/ListPageFixture.h"
#include "support/MessageQueue.h"
#include "support/ModalQueue.h"
#include "support/PreviewCapture.h"
#include "support/ReportTexts.h"
#include "support/TestSql.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <memory>

namespace {

const QDateTime Now(QDate(2026, 12, 9), QTime(10, 0));

void addInvoice(const char* number, const char* client, const QDate& issued, const char* status,
                double net, double tax) {
    TestSql::exec(QStringLiteral("INSERT INTO INVOICE (IN_PK, IN_NUMBER, IN_CLIENTNAME, "
                                 "IN_ISSUEDATE, IN_DUEDATE, IN_STATUS, IN_NET, IN_TAX, IN_GROSS) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {QStringLiteral("{%1}").arg(QLatin1String(number)), QLatin1String(number),
                   QLatin1String(client), issued, issued.addDays(30), QLatin1String(status), net,
                   tax, net + tax});
}

} // namespace

class TestListInvoices : public QObject {
    Q_OBJECT

    std::unique_ptr<ListPageFixture> m_fixture;

private slots:
    void init() { m_fixture = std::make_unique<ListPageFixture>(Now); }
    void cleanup() { m_fixture.reset(); }

    // The listing prints the invoices in the order they were issued; a
    // cancelled invoice is listed but bills nothing, and only an issued one is
    // still to be paid.
    void listing() {
        QVERIFY(InstallReportFiles(QStringLiteral("listinvoices")));
        addInvoice("2026-0001", "Acme Ltd", QDate(2026, 11, 2), "Paid", 1000, 190);
        addInvoice("2026-0002", "Beta Corp", QDate(2026, 11, 20), "Cancelled", 500, 95);
        addInvoice("2026-0003", "Acme Ltd", QDate(2026, 12, 1), "Issued", 1234.56, 234.57);
        auto page = OpenListPage<TListInvoicesFrame>();
        const QStringList texts = PrintedBy(child<QAction>(*page, "PrintAction"));
        const auto after = [&texts](const QString& text, int count) {
            return TextsAfter(texts, text, count);
        };
        QVERIFY(texts.contains(QStringLiteral("Invoice List")));
        QCOMPARE(after(QStringLiteral("2026-0003"), 7),
                 (QStringList{"Acme Ltd", "12/1/2026", "12/31/2026", "Issued", "1,234.56", "234.57",
                              "1,469.13"}));
        QVERIFY(texts.indexOf(QStringLiteral("2026-0001")) <
                texts.indexOf(QStringLiteral("2026-0002")));
        QVERIFY(texts.indexOf(QStringLiteral("2026-0002")) <
                texts.indexOf(QStringLiteral("2026-0003")));
        QCOMPARE(after(QStringLiteral("3 invoices"), 6),
                 (QStringList{"Total billed", "2,234.56", "424.57", "2,659.13",
                              "Issued, not yet paid", "1,469.13"}));
    }

    // Credit Note... on an issued invoice: the lines ticked are taken back by
    // a credit note of its own number, their entries are free to bill again,
    // and the list shows the note and what was credited of the invoice. A
    // credit note is not credited again.
    void aCreditNoteFromTheList() {
        options->SenderName = QStringLiteral("Harbour Design Ltd");
        TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('C1', 'Acme')"));
        for (const char* row : {"'T1', '2026-11-03 09:00', 100", "'T2', '2026-11-04 09:00', 50"})
            TestSql::exec(QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_STARTDATE, TS_AMOUNT, "
                                         "TS_DURATION, TS_BILLABLE, TS_CL, TS_RATE) VALUES (%1, "
                                         "'1899-12-30 01:00', 1, 'C1', 50)")
                              .arg(QLatin1String(row)));
        InvoiceRequest request;
        request.clientKey = QStringLiteral("C1");
        request.clientName = QStringLiteral("Acme");
        request.grouping = InvoiceLines::Grouping::PerEntry;
        request.taxRate = 10;
        const InvoiceDraft issued =
            InvoiceStore::Issue(request.Draft(InvoiceStore::Unbilled(
                                    QStringLiteral("C1"), QDate(2026, 11, 1), QDate(2026, 11, 30))),
                                QStringLiteral("{YYYY}-{NNNN}"));
        auto page = OpenListPage<TListInvoicesFrame>();
        QCOMPARE(ListColumnTexts(*page, 0), QStringList{issued.number});
        {
            ModalQueue dialogs;
            MessageQueue messages;
            messages.answer(YesButton); // issue it
            messages.answer(OkButton);  // issued, not saved
            FileChooserQueue files;
            files.answer(QString());
            dialogs.add([](QDialog& form) {
                auto* lines = child<QListWidget>(form, "Lines");
                QCOMPARE(lines->count(), 2);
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
        QCOMPARE(TestSql::column(QStringLiteral("SELECT TS_PK FROM TIMESHEET WHERE TS_INVOICE IS "
                                                "NULL")),
                 QStringList{QStringLiteral("T2")});
        QCOMPARE(ListColumnTexts(*page, 0), (QStringList{"2026-0002", "2026-0001"}));
        QCOMPARE(ListColumnTexts(*page, 6), (QStringList{"Credit note", "Issued"}));
        QCOMPARE(ListColumnTexts(*page, 7), (QStringList{"", "55.00"}));
        // A credit note is not credited.
        auto* grid = page->findChild<QTableView*>(QStringLiteral("DBAdvStringGrid1"));
        grid->setCurrentIndex(grid->model()->index(0, 0));
        MessageQueue refused;
        refused.answer(OkButton);
        child<QAction>(*page, "CreditNoteAction")->trigger();
        QCOMPARE(refused.texts(),
                 QStringList{QStringLiteral("2026-0002 is a credit note: it is not credited "
                                            "again.")});
    }
};

QTEST_MAIN(TestListInvoices)
#include "tst_listinvoices.moc"
