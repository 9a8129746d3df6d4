/*
 * Runs the invoice commands in this process and checks their output, their status and what they
 * leave in INVOICE, INVOICEPAYMENT and TIMESHEET. Before each test init builds a fresh
 * ListPageFixture whose clock reads Now, adds the sample timesheets, installs the invoice and
 * time-record report files and names a sender; cleanup drops the fixture, and each test expects to
 * begin with no invoice, numbering from 2026-0001. In the cases shown, mistakes in the words end
 * with status 2 and a pointer to the help, refusals drawn from the data with status 1 and none.
 * billedTimesheets tells which rows an invoice holds, and readFile with withoutCreationDate lets
 * two PDF writes be compared.
 */
#include "base/TProgramOptions.h"
#include "data/TdmData.h"
#include "support/CommandsHere.h"
#include "support/ListPageFixture.h"
#include "support/OtherPerson.h"
#include "support/ReportTexts.h"
#include "support/SampleTimesheets.h"
#include "support/TestSql.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// Today for every command: invoices are issued 2026-03-10, "this-month" is March and "last-month"
// February 2026.
const QDateTime Now(QDate(2026, 3, 10), QTime(10, 0));

// Acme's billable time of the first days of March: Website 2:00, 0:30 and
// 1:00 (Coding, Design, a category since deleted), Audit 3:15 (Coding), all
// at 60 an hour; Web shop's hour is not billable, Beta's time another client's.
const QStringList AcmeMarch{"invoice", "new",        "--client", "Acme Ltd",
                            "--from",  "2026-03-01", "--to",     "2026-03-09"};

// An unreadable file gives empty bytes, which then fail a startsWith("%PDF") or an equality check
// rather than stop the test.
QByteArray readFile(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Drops the /CreationDate entry, the part two writes of the same invoice may differ in, so a
// reprint can be compared byte for byte; Latin-1 maps each byte to one character and back, so the
// rest survives the round trip.
QByteArray withoutCreationDate(QByteArray pdf) {
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[0-9+\\-Z']*\\)"));
    return QString::fromLatin1(pdf).remove(date).toLatin1();
}

// Keys of the timesheets an invoice holds, sorted as text, so {FOUR} comes before {T1}.
QStringList billedTimesheets() {
    return TestSql::column(
        QStringLiteral("SELECT TS_PK FROM TIMESHEET WHERE TS_INVOICE IS NOT NULL ORDER BY TS_PK"));
}

} // namespace

// The invoice commands, carried out in this process as they are without a
// running program.
class TestInvoiceCommands : public QObject, CommandsHere {
    Q_OBJECT

    std::unique_ptr<ListPageFixture> m_program;

private slots:
    // A new fixture per test, so invoices and billed rows do not carry over from one test to the
    // next.
    void init() {
        m_program = std::make_unique<ListPageFixture>(Now);
        SampleTimesheets::add();
        // A report file that cannot be installed fails the test about to run.
        QVERIFY(InstallReportFiles(QStringLiteral("invoice")));
        QVERIFY(InstallReportFiles(QStringLiteral("invoicerecord")));
        // Issuing needs a sender; newWithoutSenderIsRefused clears it to see the refusal.
        options->SenderName = QStringLiteral("Harbour Design Ltd");
    }
    void cleanup() { m_program.reset(); }

    // Bad input ends with the status and message a script can go by, and
    // issues nothing.
    void refusals_data() {
        // Each row gives the command words, the status expected and the whole of stderr.
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // Added only to the rows of status 2, the mistakes in the words themselves.
        const QString usage = QStringLiteral("\nTry \"quorvane help invoice\".\n");
        // An action name not in the list is answered with the actions there are.
        QTest::newRow("unknown action")
            << QStringList{"invoice", "make"} << 2
            << "quorvane invoice: no invoice action is named \"make\"; the actions are new, list, "
               "show, paid, credit, cancel" +
                   usage;
        QTest::newRow("no number")
            << QStringList{"invoice", "show"} << 2
            << "quorvane invoice: invoice show needs the invoice's number" + usage;
        // list takes no number where show needs one: the word after the action is checked against
        // it.
        QTest::newRow("a number where none goes")
            << QStringList{"invoice", "list", "2026-0001"} << 2
            << "quorvane invoice: invoice list takes no number" + usage;
        // An option of another action is refused for this one.
        QTest::newRow("another action's option")
            << QStringList{"invoice", "paid", "2026-0001", "--pdf", "a.pdf"} << 2
            << "quorvane invoice: invoice paid has no option --pdf" + usage;
        QTest::newRow("no client") << QStringList{"invoice", "new", "--period", "last-month"} << 2
                                   << "quorvane invoice: invoice new needs --client" + usage;
        QTest::newRow("no period") << QStringList{"invoice", "new", "--client", "Acme Ltd"} << 2
                                   << "quorvane invoice: invoice new needs --period, or --from "
                                      "and --to" +
                                          usage;
        // --period and --from together are refused even without --to.
        QTest::newRow("two periods")
            << QStringList{"invoice",  "new",        "--client", "Acme Ltd",
                           "--period", "this-month", "--from",   "2026-03-01"}
            << 2 << "quorvane invoice: --period and --from or --to ask for two periods" + usage;
        QTest::newRow("days backwards")
            << QStringList{"invoice", "new",        "--client", "Acme Ltd",
                           "--from",  "2026-03-09", "--to",     "2026-03-01"}
            << 2 << "quorvane invoice: --to is before --from" + usage;
        // The tax rate is a percentage, 0 to 100 by the message.
        QTest::newRow("tax out of bounds")
            << AcmeMarch + QStringList{"--tax", "120"} << 2
            << "quorvane invoice: --tax takes a number from 0 to 100, not \"120\"" + usage;
        // "nan" and "inf" read as numbers, and compare as inside any bounds.
        QTest::newRow("tax not a number")
            << AcmeMarch + QStringList{"--tax", "nan"} << 2
            << "quorvane invoice: --tax takes a number from 0 to 100, not \"nan\"" + usage;
        QTest::newRow("tax infinite")
            << AcmeMarch + QStringList{"--tax", "-inf"} << 2
            << "quorvane invoice: --tax takes a number from 0 to 100, not \"-inf\"" + usage;
        QTest::newRow("terms not a number")
            << AcmeMarch + QStringList{"--terms", "NaN"} << 2
            << "quorvane invoice: --terms takes a number from 0 to 365, not \"NaN\"" + usage;
        // 7.5 is a number in range, refused with its own message as terms are whole days.
        QTest::newRow("terms in parts of days")
            << AcmeMarch + QStringList{"--terms", "7.5"} << 2
            << "quorvane invoice: --terms takes whole days" + usage;
        // Reverse charge goes only with --tax 0; 19 is refused.
        QTest::newRow("reverse charge with tax")
            << AcmeMarch + QStringList{"--tax", "19", "--reverse-charge"} << 2
            << "quorvane invoice: --reverse-charge needs a tax rate of 0 (--tax 0)" + usage;
        // A client name that matches none is answered with a near name, status 1 and no usage
        // line, as the words were well formed.
        QTest::newRow("unknown client")
            << QStringList{"invoice", "new", "--client", "Acme", "--period", "this-month"} << 1
            << "quorvane invoice: no client is named \"Acme\"; did you mean \"Acme Ltd\"?\n";
        // last-month from Now is February 2026, whose 28 days hold nothing of Acme's to bill.
        QTest::newRow("nothing to bill")
            << QStringList{"invoice", "new", "--client", "Acme Ltd", "--period", "last-month"} << 1
            << "quorvane invoice: nothing to bill: Acme Ltd has no unbilled billable time or "
               "expenses from 2026-02-01 to 2026-02-28\n";
        // An unknown number is status 1: the words are right, the data has no such invoice.
        QTest::newRow("unknown number") << QStringList{"invoice", "cancel", "2026-0009"} << 1
                                        << "quorvane invoice: no invoice has the number "
                                           "\"2026-0009\"\n";
    }
    // A refusal writes nothing to stdout, adds no invoice and bills no row.
    void refusals() {
        QFETCH(QStringList, words);
        QFETCH(int, status);
        QFETCH(QString, message);
        const CommandOutput output = run(words);
        QCOMPARE(output.err(), message);
        QCOMPARE(int(output.status()), status);
        QCOMPARE(output.out(), QByteArray());
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM INVOICE")).toInt(), 0);
        QCOMPARE(billedTimesheets(), QStringList());
    }

    // Without a sender the invoice would not say who is to be paid: refused in
    // words, as the dialog asks, until the options name one; a dry run shows it.
    void newWithoutSenderIsRefused() {
        // With no sender, issuing is refused and nothing is billed.
        options->SenderName.clear();
        const CommandOutput output = run(AcmeMarch);
        QCOMPARE(output.status(), CommandOutput::Failure);
        QCOMPARE(output.err(),
                 QStringLiteral("quorvane invoice: who sends the invoice? Fill in your business "
                                "name, address, tax number and bank details in the program's "
                                "Options, tab \"Your business\", then issue it; --dry-run shows "
                                "it without them\n"));
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM INVOICE")).toInt(), 0);
        QCOMPARE(billedTimesheets(), QStringList());
        // A dry run goes through without a sender, as it issues nothing; naming the sender again
        // lets the same words issue.
        QCOMPARE(run(AcmeMarch + QStringList{"--dry-run"}).status(), CommandOutput::Success);
        options->SenderName = QStringLiteral("Harbour Design Ltd");
        QCOMPARE(run(AcmeMarch).status(), CommandOutput::Success);
    }

    // A dry run shows the invoice the same choices would issue, and issues nothing.
    void dryRunShowsAndIssuesNothing() {
        // Rounding 30 takes Audit's 3:15 up to 3:30; by category, Coding is Website's 2:00 plus
        // 3:30, 5.50 h or 330.00, Design 0.50 h or 30.00, and the deleted category's 1:00 a line
        // with no name, 60.00. Net 420.00, 19% tax 79.80, total 499.80; 30 days after 2026-03-10
        // is 2026-04-09.
        const CommandOutput output =
            run(AcmeMarch + QStringList{"--group", "category", "--rounding", "30", "--tax", "19",
                                        "--terms", "30", "--notes", "With thanks", "--dry-run"});
        QCOMPARE(output.err(), QString());
        // Audit's 3:15 is billed as 3:30; the recorded times stay.
        QCOMPARE(QString::fromUtf8(output.out()),
                 QStringLiteral("Draft invoice, not issued\n"
                                "Client: Acme Ltd\n"
                                "Currency: USD\n"
                                "Issued 2026-03-10, due 2026-04-09; period 2026-03-01 to "
                                "2026-03-09\n\n"
                                "2026-03-03\t\t1.00\th\t60.00\t60.00\n"
                                "2026-03-03..2026-03-04\tCoding\t5.50\th\t60.00\t330.00\n"
                                "2026-03-03\tDesign\t0.50\th\t60.00\t30.00\n\n"
                                "Net\t420.00 USD\n"
                                "Tax 19%\t79.80 USD\n"
                                "Total\t499.80 USD\n\n"
                                "With thanks\n"));
        // The dry run leaves no invoice and no billed row.
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM INVOICE")).toInt(), 0);
        QCOMPARE(billedTimesheets(), QStringList());
    }

    // With no tax, the invoice says why: the client accounts for it.
    void reverseChargeIsSaidBeforeTheNotes() {
        // No rounding here: 2:00, 0:30, 1:00 and 3:15 make 6.75 h at 60, 405.00, untaxed; the
        // reverse-charge line comes after the total and before the notes.
        const CommandOutput output =
            run(AcmeMarch + QStringList{"--tax", "0", "--reverse-charge", "--notes", "With thanks",
                                        "--dry-run"});
        QCOMPARE(output.err(), QString());
        QVERIFY2(
            output.out().endsWith("Total\t405.00 USD\n\nReverse charge: no tax is charged; the "
                                  "recipient accounts for the VAT.\nWith thanks\n"),
            output.out().constData());
    }

    // Issued as the dialog issues: the next number, the totals as printed, the
    // period's rows billed and no other; the PDF is the one a reprint writes.
    // The same period again finds nothing; a cancel frees the rows for an
    // invoice with the next number.
    void newIssuesBillsAndNumbers() {
        // --pdf names a file the output then gives as its full path from out().
        const CommandOutput output =
            run(AcmeMarch + QStringList{"--tax", "19", "--pdf", "acme.pdf"});
        QCOMPARE(output.err(), QString());
        QCOMPARE(QString::fromUtf8(output.out()),
                 QStringLiteral("Invoice 2026-0001 to Acme Ltd: 4 entries, total 481.95 USD\n"
                                "Saved as %1\n")
                     .arg(out("acme.pdf")));
        // 6.75 h at 60 is 405 net; 19% of it is 76.95, making 481.95.
        QCOMPARE(TestSql::rowTexts(QStringLiteral("SELECT IN_NUMBER, IN_STATUS, IN_NET, IN_TAX, "
                                                  "IN_GROSS FROM INVOICE")),
                 (QStringList{"2026-0001", "Issued", "405", "76.95", "481.95"}));
        // Only the four rows of the invoice are billed; Web shop's unbillable hour and Beta's time
        // stay out.
        QCOMPARE(billedTimesheets(), (QStringList{"{T1}", "{T2}", "{T4}", "{T7}"}));
        QVERIFY(readFile(out("acme.pdf")).startsWith("%PDF"));
        // show with --pdf writes a reprint of the stored invoice; it must equal the first PDF but
        // for its creation date.
        QCOMPARE(run({"invoice", "show", "2026-0001", "--pdf", "again.pdf"}).status(),
                 CommandOutput::Success);
        QCOMPARE(withoutCreationDate(readFile(out("again.pdf"))),
                 withoutCreationDate(readFile(out("acme.pdf"))));

        // The same period again finds each of its rows billed.
        const CommandOutput again = run(AcmeMarch);
        QCOMPARE(again.status(), CommandOutput::Failure);
        QVERIFY(again.err().contains(QLatin1String("nothing to bill")));

        // Cancelling clears the rows' invoice, so they can be billed again.
        QCOMPARE(QString::fromUtf8(run({"invoice", "cancel", "2026-0001"}).out()),
                 QStringLiteral(
                     "Invoice 2026-0001 is cancelled; what it billed can be billed again.\n"));
        QCOMPARE(billedTimesheets(), QStringList());
        // The cancelled invoice keeps its number; the new one takes 2026-0002.
        QVERIFY(run(AcmeMarch).out().startsWith("Invoice 2026-0002 to Acme Ltd: 4 entries"));
        QCOMPARE(billedTimesheets(), (QStringList{"{T1}", "{T2}", "{T4}", "{T7}"}));
    }

    // A rate is printed as it is billed, and what bills nothing is left out,
    // said, and stays unbilled.
    void ratesAsBilledAndNothingLeftOut() {
        // One Audit row on 2026-03-05 in Design; key, duration, rate and amount are bound in that
        // order.
        const QString insert = QStringLiteral(
            "INSERT INTO TIMESHEET (TS_PK, TS_PR, TS_CL, TS_CA, TS_STARTDATE, TS_DURATION, "
            "TS_RATE, TS_BILLABLE, TS_AMOUNT) VALUES (?, '{AUDIT}', '{ACME}', '{DESIGN}', "
            "'2026-03-05 09:00', ?, ?, 1, ?)");
        // One hour at 87.4567: the rate is printed with its four places, the amount rounded to
        // 87.46.
        TestSql::exec(insert, {"{FOUR}", "1899-12-30 01:00", 87.4567, 87.4567});
        // Three seconds at rate 0 bill 0.00, so the line is left out and said so.
        TestSql::exec(insert, {"{NONE}", "1899-12-30 00:00:03", 0.0, 0.0});
        const QString shown =
            QString::fromUtf8(run(AcmeMarch + QStringList{"--group", "entry", "--dry-run"}).out());
        QVERIFY2(shown.contains(QLatin1String("\t1.00\th\t87.4567\t87.46\n")), qPrintable(shown));
        QVERIFY2(shown.contains(QLatin1String("\n1 entry of 0.00 left out\n")), qPrintable(shown));
        // Five entries, the four and {FOUR}; {NONE} stays unbilled.
        QVERIFY(run(AcmeMarch).out().startsWith("Invoice 2026-0001 to Acme Ltd: 5 entries"));
        QCOMPARE(billedTimesheets(), (QStringList{"{FOUR}", "{T1}", "{T2}", "{T4}", "{T7}"}));
    }

    // Someone saves a timesheet between the command's read and its write: the
    // row is named and nothing is issued; the next run bills it as it is.
    void aRowChangedBeforeTheWriteIsNotBilled() {
        // OtherPerson is given dmData's connection and runs the change that stands for someone
        // else's save.
        OtherPerson other(dmData->Connection());
        bool changed = false;
        // statementRun reports the statements dmData runs; the first naming CL_ADDRESSLINE1 marks
        // the point between read and write, and changed keeps the update to one.
        const QMetaObject::Connection between = QObject::connect(
            dmData, &TdmData::statementRun, [&](const QString& sql, const QVariantMap&) {
                if (changed || !sql.contains(QLatin1String("CL_ADDRESSLINE1")))
                    return;
                changed = true;
                // T1 goes from 2:00 to 3:00 and 180, with a later update date.
                other.exec(QStringLiteral("UPDATE TIMESHEET SET TS_DURATION = "
                                          "'1899-12-30 03:00', TS_AMOUNT = 180, TS_UPDATEDATE = "
                                          "'2026-03-10 10:00' WHERE TS_PK = '{T1}'"));
            });
        const CommandOutput output = run(AcmeMarch);
        // Disconnected before the next run, which must bill the changed row without any hook.
        QObject::disconnect(between);
        QVERIFY(changed);
        QCOMPARE(output.status(), CommandOutput::Failure);
        // The message names the row as it was read, 02:00:00.
        QVERIFY2(output.err().contains(QLatin1String(
                     "the timesheet of 2026-03-03 on Website (02:00:00) was changed")),
                 qPrintable(output.err()));
        QVERIFY(output.err().contains(QLatin1String("Run the command again")));
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM INVOICE")).toInt(), 0);
        QCOMPARE(billedTimesheets(), QStringList());
        QVERIFY(run(AcmeMarch).out().startsWith("Invoice 2026-0001 to Acme Ltd: 4 entries"));
        // The new run bills T1 as changed: 405 − 120 + 180 = 465.
        QCOMPARE(TestSql::value(QStringLiteral("SELECT IN_NET FROM INVOICE")).toDouble(), 465.0);
    }

    // A time record is kept with the invoice: a reprint is the same document.
    // A credit note takes back the lines asked for, or every line left, under
    // the next number; what they billed is billed again, and the invoice is
    // credited once every line is. A note is not credited, nor a line twice.
    void creditTakesBackLines() {
        // One line per entry, taxed at 19%, with the time record kept.
        QCOMPARE(run(AcmeMarch + QStringList{"--group", "entry", "--tax", "19", "--time-record",
                                             "--pdf", "acme.pdf"})
                     .status(),
                 CommandOutput::Success);
        // IN_TIMERECORD 1 keeps the choice with the invoice, so the reprint below adds the time
        // record too.
        QCOMPARE(TestSql::value(QStringLiteral("SELECT IN_TIMERECORD FROM INVOICE")).toInt(), 1);
        QCOMPARE(run({"invoice", "show", "2026-0001", "--pdf", "again.pdf"}).status(),
                 CommandOutput::Success);
        QCOMPARE(withoutCreationDate(readFile(out("again.pdf"))),
                 withoutCreationDate(readFile(out("acme.pdf"))));
        // Lines by day: T1 2:00, T7 1:00, T2 0:30 (the 3rd), T4 3:15 (the 4th), at 60.
        const CommandOutput note =
            run({"invoice", "credit", "2026-0001", "--lines", "2,4", "--pdf", "note.pdf"});
        QCOMPARE(note.err(), QString());
        QCOMPARE(QString::fromUtf8(note.out()),
                 QStringLiteral("Credit note 2026-0002 for invoice 2026-0001: 2 lines, total "
                                "-303.45 USD; what they billed can be billed again.\nSaved as %1\n")
                     .arg(out("note.pdf")));
        QVERIFY(readFile(out("note.pdf")).startsWith("%PDF"));
        QCOMPARE(billedTimesheets(), (QStringList{"{T1}", "{T2}"}));
        // show's first line names a credit note by the invoice it credits and that invoice's date.
        QCOMPARE(QString::fromUtf8(run({"invoice", "show", "2026-0002"}).out())
                     .section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("Credit note 2026-0002 for invoice 2026-0001 of 2026-03-10"));
        // A line already credited is refused with status 1.
        const CommandOutput twice = run({"invoice", "credit", "2026-0001", "--lines", "4"});
        QCOMPARE(int(twice.status()), 1);
        QCOMPARE(twice.err(), QStringLiteral("quorvane invoice: Line 4 of invoice 2026-0001 was "
                                             "credited before.\n"));
        // Lines that are not numbers are a mistake in the words, status 2.
        QCOMPARE(int(run({"invoice", "credit", "2026-0001", "--lines", "two"}).status()), 2);
        QCOMPARE(run({"invoice", "credit", "2026-0002"}).err(),
                 QStringLiteral("quorvane invoice: A credit note is not credited again.\n"));
        // Without --lines the lines left are credited: T1's 120 and T2's 30, 150 net, 178.50 with
        // tax.
        QVERIFY(run({"invoice", "credit", "2026-0001"})
                    .out()
                    .startsWith("Credit note 2026-0003 for invoice 2026-0001: 2 lines, total "
                                "-178.50 USD;"));
        QCOMPARE(billedTimesheets(), QStringList());
        // Once each line is credited the invoice reads Credited; credit notes carry no due date
        // and a negative total; 2026-03-24 is 14 days after issue, no --terms having been given.
        QCOMPARE(
            QString::fromUtf8(run({"invoice", "list"}).out()),
            QStringLiteral("2026-0001\t2026-03-10\t2026-03-24\tCredited\t481.95\tAcme Ltd\tUSD\n"
                           "2026-0002\t2026-03-10\t\tCredit note\t-303.45\tAcme Ltd\tUSD\n"
                           "2026-0003\t2026-03-10\t\tCredit note\t-178.50\tAcme Ltd\tUSD\n"));
        // A credited invoice cannot be cancelled.
        QCOMPARE(int(run({"invoice", "cancel", "2026-0001"}).status()), 1);
    }

    // The list as lines and JSON, in each invoice's currency (Beta's own, else
    // the options'), kept as issued; paid once, and only an issued invoice.
    void listAndPaid() {
        // The options' currency, for a client with none of its own.
        options->InvoiceCurrency = QStringLiteral("EUR");
        // Beta's currency is stored in lower case and shown below as USD.
        TestSql::exec(
            QStringLiteral("UPDATE CLIENT SET CL_CURRENCY = 'usd' WHERE CL_PK = '{BETA}'"));
        QCOMPARE(QString::fromUtf8(run(AcmeMarch + QStringList{"--tax", "19"}).out()),
                 QStringLiteral("Invoice 2026-0001 to Acme Ltd: 4 entries, total 481.95 EUR\n"));
        // The client name matches whatever its letter case.
        QCOMPARE(
            run({"invoice", "new", "--client", "beta corp", "--period", "this-month"}).status(),
            CommandOutput::Success);
        // Paid in two parts: the first leaves the rest outstanding, the
        // second may not be more than that rest.
        QCOMPARE(QString::fromUtf8(run({"invoice", "paid", "2026-0001", "--date", "2026-03-20",
                                        "--amount", "100"})
                                       .out()),
                 QStringLiteral("Invoice 2026-0001: paid on 2026-03-20; 381.95 is outstanding.\n"));
        // After the first payment 481.95 − 100 = 381.95 remains; a payment dated before the
        // invoice's day is refused with status 1.
        const CommandOutput early =
            run({"invoice", "paid", "2026-0001", "--date", "2026-03-09", "--amount", "1"});
        QCOMPARE(int(early.status()), 1);
        QCOMPARE(early.err(), QStringLiteral("quorvane invoice: A payment is dated on or after the "
                                             "invoice's date, 2026-03-10, not 2026-03-09.\n"));
        // Zero, below zero, not a number, more than two decimals and the exponent form are each
        // refused as a mistake in the words.
        for (const char* amount : {"0", "-1", "nan", "10.005", "1e2"}) {
            const CommandOutput refused = run({"invoice", "paid", "2026-0001", "--amount", amount});
            QCOMPARE(int(refused.status()), 2);
            QVERIFY2(refused.err().contains(QLatin1String("--amount takes an amount above 0")),
                     amount);
        }
        // One cent more than the 381.95 outstanding is refused.
        const CommandOutput tooMuch = run({"invoice", "paid", "2026-0001", "--amount", "381.96"});
        QCOMPARE(int(tooMuch.status()), 1);
        QCOMPARE(tooMuch.err(), QStringLiteral("quorvane invoice: A payment takes more than 0.00 "
                                               "and at most the 381.95 outstanding.\n"));
        // Without --amount the rest is paid, and without --date it is dated today, 2026-03-10.
        QCOMPARE(QString::fromUtf8(run({"invoice", "paid", "2026-0001"}).out()),
                 QStringLiteral("Invoice 2026-0001 is paid.\n"));
        // Ordered by date, so the payment of 100, made first, comes second.
        QCOMPARE(TestSql::column(QStringLiteral(
                     "SELECT CAST(IP_DATE AS VARCHAR(10)) || ' ' || CAST(IP_AMOUNT AS "
                     "VARCHAR(20)) FROM INVOICEPAYMENT ORDER BY IP_DATE")),
                 (QStringList{QStringLiteral("2026-03-10 381.95"),
                              QStringLiteral("2026-03-20 100.00")}));
        // Paying a paid invoice is refused.
        const CommandOutput twice = run({"invoice", "paid", "2026-0001"});
        QCOMPARE(twice.status(), CommandOutput::Failure);
        QCOMPARE(twice.err(), QStringLiteral("quorvane invoice: The invoice is paid, so it cannot "
                                             "become paid.\n"));
        // Each invoice keeps the currency it was issued in.
        QCOMPARE(QString::fromUtf8(run({"invoice", "list"}).out()),
                 QStringLiteral("2026-0001\t2026-03-10\t2026-03-24\tPaid\t481.95\tAcme Ltd\tEUR\n"
                                "2026-0002\t2026-03-10\t2026-03-24\tIssued\t258.75\tBeta "
                                "Corp\tUSD\n"));
        // A new currency in the options after issue changes neither invoice.
        options->InvoiceCurrency = QStringLiteral("GBP");
        const QString shown = QString::fromUtf8(run({"invoice", "show", "2026-0002"}).out());
        QVERIFY2(shown.contains(QLatin1String("Client: Beta Corp\nCurrency: USD\n")),
                 qPrintable(shown));
        QVERIFY2(shown.endsWith(QLatin1String("Total\t258.75 USD\n")), qPrintable(shown));
        // JSON gives the same rows as objects, with the period and the amounts as numbers.
        const QJsonArray rows =
            QJsonDocument::fromJson(run({"invoice", "list", "--json"}).out()).array();
        QCOMPARE(rows.size(), 2);
        const QJsonObject first = rows[0].toObject();
        QCOMPARE(first.value(QStringLiteral("number")).toString(), QStringLiteral("2026-0001"));
        QCOMPARE(first.value(QStringLiteral("from")).toString(), QStringLiteral("2026-03-01"));
        QCOMPARE(first.value(QStringLiteral("status")).toString(), QStringLiteral("Paid"));
        QCOMPARE(first.value(QStringLiteral("tax")).toDouble(), 76.95);
        QCOMPARE(first.value(QStringLiteral("gross")).toDouble(), 481.95);
        QCOMPARE(first.value(QStringLiteral("currency")).toString(), QStringLiteral("EUR"));
        // The numbers to type.
        QCOMPARE(QString::fromUtf8(run({"complete", "--", "invoice", "show", ""}).out()),
                 QStringLiteral("2026-0001\n2026-0002\n"));
        // A partial action completes to the actions it begins; only paid begins with p.
        QCOMPARE(QString::fromUtf8(run({"complete", "--", "invoice", "p"}).out()),
                 QStringLiteral("paid\n"));
    }
};

// QTEST_MAIN gives the program its main, which runs the slots above.
QTEST_MAIN(TestInvoiceCommands)
#include "tst_invoicecommands.moc"
