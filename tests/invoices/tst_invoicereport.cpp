#include "base/SharedHelpers.h"
#include "base/TProgramOptions.h"
#include "invoices/InvoiceLines.h"
#include "reports/InvoiceReport.h"
#include "support/ProgramFixture.h"
#include "support/ReportTexts.h"

#include <QFile>
#include <QTest>

#include <memory>

namespace {

InvoiceDraft sample(const QString& status) {
    InvoiceDraft d;
    d.number = QStringLiteral("2026-0042");
    d.status = status;
    d.billTo = QStringLiteral("Acme Pty Ltd\n1 Long Road\nSpringfield");
    d.issued = QDate(2026, 12, 13);
    d.due = QDate(2026, 12, 27);
    d.from = QDate(2026, 11, 1);
    d.to = QDate(2026, 11, 30);
    d.taxRate = 10;
    d.currency = QStringLiteral("EUR");
    d.notes = QStringLiteral("Thank you.");
    d.sender.name = QStringLiteral("Harbour Design Ltd");
    d.sender.address = {QStringLiteral("Unit 4, Dock Road"), QStringLiteral("Bristol BS1 4RN")};
    d.sender.email = QStringLiteral("hello@harbour.example");
    d.sender.phone = QStringLiteral("+44 117 496 0000");
    d.sender.taxNumber = QStringLiteral("GB 123 4567 89");
    d.sender.accountHolder = QStringLiteral("Harbour Design Ltd");
    d.sender.account = QStringLiteral("GB33 BUKB 2020 1555 5555 55");
    d.sender.bankCode = QStringLiteral("BUKBGB22");
    d.sender.paymentNote = QStringLiteral("Payable by bank transfer only.");
    BillableEntry design;
    design.projectName = QStringLiteral("Website relaunch");
    design.worked = Duration::fromSeconds(26 * 3600);
    design.rate = 1234.5;
    design.amount = CalcAmount(design.rate, design.worked);
    // 20 minutes at 87.4567 carry 29.1522: billed 29.15, not 0.33 h x 87.4567.
    BillableEntry support;
    support.projectName = QStringLiteral("Support");
    support.worked = Duration::fromSeconds(20 * 60);
    support.rate = 87.4567;
    support.amount = CalcAmount(support.rate, support.worked);
    d.lines = InvoiceLines::Build({design, support}, InvoiceLines::Grouping::ByProject,
                                  InvoiceRounding::Step::None)
                  .lines;
    return d;
}

} // namespace

// The invoice's report file filled from an invoice, read back from its pages.
class TestInvoiceReport : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_fixture;

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        BuildFormatTexts();
        m_fixture = std::make_unique<ProgramFixture>();
        // The options' header names someone else: the invoice prints its own sender.
        options->CompanyName = QStringLiteral("Old Letterhead Co");
        QVERIFY(InstallReportFiles(QStringLiteral("invoice")));
    }
    void cleanupTestCase() {
        m_fixture.reset();
        QLocale::setDefault(QLocale::c());
        BuildFormatTexts();
    }

    void printsTheInvoiceWhole_data() {
        QTest::addColumn<PageSetup::Paper>("paper");
        QTest::newRow("A4") << PageSetup::Paper::A4;
        QTest::newRow("Letter") << PageSetup::Paper::Letter;
    }
    void printsTheInvoiceWhole() {
        QFETCH(PageSetup::Paper, paper);
        InvoiceReport report(sample(QStringLiteral("Issued")), paper);
        const QStringList t = ReportTexts(report.report().pages());
        for (const char* text :
             {"Harbour Design Ltd", "Invoice", "2026-0042", "12/13/2026", "12/27/2026",
              "11/1/2026 – 11/30/2026", "Acme Pty Ltd\n1 Long Road\nSpringfield",
              "Website relaunch", "26.00 h", "1,234.50", "32,097.00", "Support", "≈0.33 h",
              "87.4567", "29.15", "3,212.62", "35,338.77", "Thank you."})
            QVERIFY2(t.contains(QString::fromUtf8(text)), text);
        // The currency heads every amount column and every total.
        for (const char* text : {"Rate EUR", "Amount EUR", "Net EUR", "Tax 10 % EUR", "Total EUR"})
            QVERIFY2(t.contains(QString::fromUtf8(text)), text);
        QVERIFY(!t.contains(QStringLiteral("ISSUED")));
        QVERIFY(!t.contains(QStringLiteral("Old Letterhead Co")));
        // The sender at the head and at the foot of the page, with its tax number and
        // bank details, and no word of the program that printed it.
        for (const char* text :
             {"Unit 4, Dock Road, Bristol BS1 4RN\nhello@harbour.example  ·  +44 117 496 0000\n"
              "Tax/VAT No. GB 123 4567 89",
              "Harbour Design Ltd  ·  Unit 4, Dock Road, Bristol BS1 4RN  ·  Tax/VAT No. GB 123 "
              "4567 89",
              "Account holder: Harbour Design Ltd  ·  IBAN/Account: GB33 BUKB 2020 1555 5555 55  "
              "·  BIC/Sort code: BUKBGB22",
              "Please pay the total by 12/27/2026, quoting the invoice number. Payable by bank "
              "transfer only."})
            QVERIFY2(t.contains(QString::fromUtf8(text)), text);
        QCOMPARE(t.count(QStringLiteral("Harbour Design Ltd")), 1); // the letterhead's name
        for (const QString& text : t)
            QVERIFY2(!text.contains(QLatin1String("Quorvane")), qPrintable(text));

        const QString pdf = m_fixture->folder().path() + QStringLiteral("invoice.pdf");
        report.SavePdf(pdf);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
    }

    // Cancelled, it says so; issued before currencies were kept, it names none.
    void aCancelledInvoiceWithoutCurrency() {
        InvoiceDraft invoice = sample(QStringLiteral("Cancelled"));
        invoice.currency.clear();
        InvoiceReport report(invoice, PageSetup::Paper::A4);
        const QStringList t = ReportTexts(report.report().pages());
        for (const char* text : {"CANCELLED", "Rate", "Amount", "Net", "Tax 10 %", "Total"})
            QVERIFY2(t.contains(QString::fromUtf8(text)), text);
    }
};

QTEST_MAIN(TestInvoiceReport)
#include "tst_invoicereport.moc"
