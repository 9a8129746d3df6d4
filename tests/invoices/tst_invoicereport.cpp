/*
 * Checks the printed invoice by building an InvoiceDraft, handing it to InvoiceReport with a paper
 * size and reading the page texts back through ReportTexts as one flat list. Most checks match
 * whole texts in that list, so a word inside a longer text only counts where a case joins the
 * texts or scans each one itself. initTestCase sets a US English default locale and installs both
 * report files before any case runs, and cleanupTestCase restores the C locale. sample gives a
 * fixed two-line draft whose sums the cases check to the cent, and the time record case builds its
 * own lines with rounding.
 */
#include "base/SharedHelpers.h"
#include "base/TProgramOptions.h"
#include "invoices/CreditNote.h"
#include "invoices/InvoiceLines.h"
#include "reports/InvoiceReport.h"
#include "support/ProgramFixture.h"
#include "support/ReportTexts.h"

#include <QFile>
#include <QTest>

#include <memory>

namespace {

// Builds the draft most cases print; only the status is chosen by the caller. The two entries go
// through InvoiceLines::Build grouped by project with no rounding step, and only the lines are
// kept, so the billed entries Build also returns are dropped.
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
    // 26 h at 1234.5 make 32,097.00; with the Support line's 29.15 the net is 32,126.15, 10 % tax
    // is 3,212.615, printed 3,212.62, and the total is 35,338.77, as printsTheInvoiceWhole
    // expects.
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

// The count texts after the first that is text.
QStringList textsAfter(const QStringList& texts, const QString& text, int count) {
    // indexOf gives -1 when text is missing, so the result then starts at the list's first text; a
    // count past the end just yields a shorter list.
    return texts.mid(texts.indexOf(text) + 1, count);
}

} // namespace

// The invoice's report file filled from an invoice, read back from its pages.
class TestInvoiceReport : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_fixture;

private slots:
    void initTestCase() {
        // Every expected date (M/d/yyyy) and amount (comma thousands, point decimals) assumes this
        // locale; BuildFormatTexts is called after each change of the default locale, here and in
        // cleanup.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        BuildFormatTexts();
        m_fixture = std::make_unique<ProgramFixture>();
        // The options' header names someone else: the invoice prints its own sender.
        options->CompanyName = QStringLiteral("Old Letterhead Co");
        // Both report files are installed once for all cases; if either fails the run stops before
        // any case.
        QVERIFY(InstallReportFiles(QStringLiteral("invoice")));
        QVERIFY(InstallReportFiles(QStringLiteral("invoicerecord")));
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
    // Runs once per paper size, and the same texts must appear on A4 and on Letter; 20 minutes has
    // no exact hundredths of an hour, hence the ≈ before 0.33 h.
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
        // A status of Issued prints no stamp, unlike the Cancelled case below.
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
        // The footer holds the name inside a longer text, so as a whole text it is found only
        // once, in the letterhead.
        QCOMPARE(t.count(QStringLiteral("Harbour Design Ltd")), 1); // the letterhead's name
        // Each text is scanned as a substring here, so the word can't hide inside a longer footer
        // or note text.
        for (const QString& text : t)
            QVERIFY2(!text.contains(QLatin1String("Quorvane")), qPrintable(text));

        // The saved file is judged only by its first five bytes, the signature every PDF file
        // starts with.
        const QString pdf = m_fixture->folder().path() + QStringLiteral("invoice.pdf");
        report.SavePdf(pdf);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
    }

    // Every line prints its days; the time record follows on pages of its own,
    // numbered with the invoice's, every entry with its day, the time it bills
    // and its amount, adding up to the net.
    void datedLinesAndTheTimeRecord_data() { printsTheInvoiceWhole_data(); }
    void datedLinesAndTheTimeRecord() {
        QFETCH(PageSetup::Paper, paper);
        const auto entry = [](const QDate& day, const char* project, int minutes) {
            BillableEntry e;
            // The key carries the day, so the three timesheet entries have distinct keys.
            e.key = QStringLiteral("T") + day.toString(Qt::ISODate);
            e.date = day;
            e.projectName = QLatin1String(project);
            e.worked = Duration::fromSeconds(minutes * 60);
            e.rate = 87.4567;
            e.amount = CalcAmount(e.rate, e.worked);
            return e;
        };
        // The expense has no length: it prints a quantity of 1 at its own amount and shows no time
        // in the record.
        BillableEntry train;
        train.kind = BillableEntry::Kind::Expense;
        train.date = QDate(2026, 11, 30);
        train.text = QStringLiteral("Train to Leeds");
        train.amount = 42.1;
        InvoiceDraft d = sample(QStringLiteral("Issued"));
        // Up15 bills 7 minutes as 15, 20 as 30 and 61 as 75, so Support's two entries make 0.75 h,
        // 65.5925 printed as 65.59, and Website relaunch's 1.25 h make 109.320875, printed as
        // 109.32; with the 42.10 train the net is 217.01.
        const InvoiceLines::Billing billing = InvoiceLines::Build(
            {entry(QDate(2026, 11, 27), "Support", 7), entry(QDate(2026, 11, 3), "Support", 20),
             entry(QDate(2026, 11, 2), "Website relaunch", 61), train},
            InvoiceLines::Grouping::ByProject, InvoiceRounding::Step::Up15);
        d.lines = billing.lines;
        // The billed entries travel with the lines so the record can list each entry under its
        // line; timeRecord asks for the record pages.
        d.billed = billing.billed;
        d.timeRecord = true;
        InvoiceReport report(d, paper);
        const BuiltReport& pages = report.report().pages();
        // One invoice page and one record page, on either paper size.
        QCOMPARE(pages.pages.size(), 2);
        const QStringList t = ReportTexts(pages);
        // The lines: Support 0.25 + 0.5 h = 65.59, Website 1.25 h = 109.32, the train.
        QCOMPARE(
            textsAfter(t, QStringLiteral("Amount EUR"), 18),
            (QStringList{"1", "11/3/2026 –\n11/27/2026", "Support", "0.75 h", "87.4567", "65.59",
                         "2", "11/2/2026", "Website relaunch", "1.25 h", "87.4567", "109.32", "3",
                         "11/30/2026", "Train to Leeds", "1", "42.10", "42.10"}));
        QVERIFY(t.contains(QStringLiteral("Page 1 of 2")));
        QVERIFY(t.contains(QStringLiteral("Page 2 of 2")));
        // The record: entries in the order of the lines, each its share of its line.
        const qsizetype record = t.indexOf(QStringLiteral("Time record"));
        QVERIFY(record > 0);
        // The letterhead heads the record's page as it heads the invoice's.
        QCOMPARE(t.count(QStringLiteral("Harbour Design Ltd")), 2);
        // Two texts before the record's title comes the sender's name, with its address block
        // between them.
        QCOMPARE(t[record - 2], QStringLiteral("Harbour Design Ltd"));
        // t.mid(record) skips the invoice's own amount head. Support's entries come by day, 11/3
        // before 11/27, though they were passed the other way round; 43.73 + 21.86 make the line's
        // 65.59, and 30 + 15 + 75 minutes make the 02:00:00 total.
        QCOMPARE(
            textsAfter(t.mid(record), QStringLiteral("Amount EUR"), 23),
            (QStringList{"1",
                         "11/3/2026",
                         "Support",
                         "00:30:00",
                         "43.73",
                         "1",
                         "11/27/2026",
                         "Support",
                         "00:15:00",
                         "21.86",
                         "2",
                         "11/2/2026",
                         "Website relaunch",
                         "01:15:00",
                         "109.32",
                         "3",
                         "11/30/2026",
                         "Train to Leeds",
                         "42.10",
                         "Total, as the invoice's net amount",
                         "02:00:00",
                         "217.01",
                         "Each line's entries add up to the line's amount. Times are those "
                         "billed: as recorded, or rounded up where the invoice rounds them."}));
        QVERIFY(t.contains(QStringLiteral("217.01"))); // the net above
    }

    // A credit note is titled so and names the invoice it credits and its
    // date, with the lines it takes back negated and no request to pay.
    void aCreditNoteNamesTheInvoiceItCredits() {
        // The invoice is Paid, and that stamp must not carry over onto the note.
        InvoiceDraft invoice = sample(QStringLiteral("Paid"));
        invoice.lines[0].key = QStringLiteral("L1"); // Support
        // Only the line at index 0 is credited; the note is issued 12/20/2026 while the invoice
        // keeps 12/13/2026.
        InvoiceDraft note = CreditNote::Draft(invoice, {0}, {}, QDate(2026, 12, 20));
        note.number = QStringLiteral("2026-0043");
        InvoiceReport report(note, PageSetup::Paper::A4);
        const QStringList t = ReportTexts(report.report().pages());
        QCOMPARE(textsAfter(t, QStringLiteral("Harbour Design Ltd"), 10),
                 (QStringList{"Unit 4, Dock Road, Bristol BS1 4RN\nhello@harbour.example  ·  "
                              "+44 117 496 0000\nTax/VAT No. GB 123 4567 89",
                              "Credit Note", "BILL TO", "Acme Pty Ltd\n1 Long Road\nSpringfield",
                              "Credit Note No.", "2026-0043", "Issue date", "12/20/2026",
                              "For invoice", "2026-0042"}));
        // 10 % of -29.15 is -2.915, printed -2.92, which gives a total of -32.07.
        for (const char* text : {"Invoice date", "12/13/2026", "Support", "≈-0.33 h", "-29.15",
                                 "Tax 10 % EUR", "-2.92", "-32.07",
                                 "This credit note reduces invoice No. 2026-0042 of 12/13/2026 "
                                 "by its total."})
            QVERIFY2(t.contains(QString::fromUtf8(text)), text);
        // These are whole-text checks: "Invoice date" passes above while a bare "Invoice" title
        // must not appear.
        for (const char* text : {"Invoice", "PAID", "Due date", "Website relaunch"})
            QVERIFY2(!t.contains(QString::fromUtf8(text)), text);
        // The payment request sits inside a longer text, so the texts are joined before searching.
        QVERIFY(!t.join(QLatin1Char(' ')).contains(QLatin1String("Please pay")));
    }

    // Cancelled, it says so; issued before currencies were kept, it names none.
    void aCancelledInvoiceWithoutCurrency() {
        InvoiceDraft invoice = sample(QStringLiteral("Cancelled"));
        // An empty currency drops the suffix from every column head and total, leaving the bare
        // words checked below.
        invoice.currency.clear();
        InvoiceReport report(invoice, PageSetup::Paper::A4);
        const QStringList t = ReportTexts(report.report().pages());
        for (const char* text : {"CANCELLED", "Rate", "Amount", "Net", "Tax 10 %", "Total"})
            QVERIFY2(t.contains(QString::fromUtf8(text)), text);
    }
};

QTEST_MAIN(TestInvoiceReport)
#include "tst_invoicereport.moc"
