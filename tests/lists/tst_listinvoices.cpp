#include "support/ListPageDriver.h"

#include "lists/TListInvoicesFrame.h"
#include "support/DialogDriver.h"
#include "support/ListPageFixture.h"
#include "support/PreviewCapture.h"
#include "support/ReportTexts.h"
#include "support/TestSql.h"

#include <QAction>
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
};

QTEST_MAIN(TestListInvoices)
#include "tst_listinvoices.moc"
