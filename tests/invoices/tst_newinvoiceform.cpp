#include "base/SharedHelpers.h"
#include "base/TProgramOptions.h"
#include "edit/TNewInvoiceForm.h"
#include "platform/Clock.h"
#include "support/FileChooserQueue.h"
#include "support/MessageQueue.h"
#include "support/ProgramFixture.h"
#include "support/ReportTexts.h"
#include "support/TestSql.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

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
        options->InvoiceTaxRate = 10;
        TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('C1', 'Acme')"));
        TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('C2', 'Beta')"));
        TestSql::exec(QStringLiteral(
            "INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME) VALUES ('P1', 'C1', 'Site')"));
        for (const char* row :
             {"'T1', '2026-11-03 09:00', '1899-12-30 02:00', 1",  // last month, billable
              "'T2', '2026-11-04 09:00', '1899-12-30 01:00', 0",  // not billable
              "'T3', '2026-12-01 09:00', '1899-12-30 01:00', 1"}) // this month
            TestSql::exec(QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_STARTDATE, TS_DURATION, "
                                         "TS_BILLABLE, TS_CL, TS_PR, TS_RATE) VALUES (%1, 'C1', "
                                         "'P1', 50)")
                              .arg(QLatin1String(row)));
    }
    void cleanup() {
        m_fixture.reset();
        Clock::useSystemTime();
    }

    void offersLastMonthsUnbilledWork() {
        TNewInvoiceForm form(nullptr, QStringLiteral("C1"));
        QCOMPARE(form.Client->currentText(), QStringLiteral("Acme"));
        QCOMPARE(form.Entries->model()->rowCount(), 1);
        QVERIFY(form.Totals->text().contains(QLatin1String("Total 110.00")));
        QVERIFY2(form.Totals->text().startsWith(QLatin1String("1 entry ticked")),
                 qPrintable(form.Totals->text()));
        form.TickNone->click();
        QVERIFY(form.Totals->text().startsWith(QLatin1String("0 entries ticked")));
        QVERIFY(!form.IssueButton->isEnabled());
        form.Client->setCurrentIndex(form.Client->findText(QStringLiteral("Beta")));
        QVERIFY(form.Totals->text().startsWith(QLatin1String("Nothing to bill")));
    }

    // Issued: numbered, the row billed, the PDF where the person chose; the
    // window then offers nothing more of that month.
    void issuesNumbersAndSaves() {
        const QString pdf = m_fixture->folder().path() + QStringLiteral("Invoice.pdf");
        {
            TNewInvoiceForm form(nullptr, QStringLiteral("C1"));
            MessageQueue messages;
            messages.answer(YesButton);
            messages.answer(OkButton);
            FileChooserQueue files;
            files.answer(pdf);
            form.IssueButton->click();
            QCOMPARE(form.result(), int(QDialog::Accepted));
            QVERIFY(
                messages.texts().last().startsWith(QLatin1String("Invoice 2026-0001 was issued.")));
        }
        QCOMPARE(
            TestSql::value(QStringLiteral("SELECT IN_NUMBER FROM INVOICE WHERE IN_PK = "
                                          "(SELECT TS_INVOICE FROM TIMESHEET WHERE TS_PK = 'T1')"))
                .toString(),
            QStringLiteral("2026-0001"));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(5), QByteArray("%PDF-"));
        TNewInvoiceForm again(nullptr, QStringLiteral("C1"));
        QCOMPARE(again.Entries->model()->rowCount(), 0);
    }
};

QTEST_MAIN(TestNewInvoiceForm)
#include "tst_newinvoiceform.moc"
