#include "base/AmountCents.h"
#include "base/SharedHelpers.h"
#include "invoices/CreditNote.h"
#include "invoices/EInvoiceError.h"
#include "invoices/InvoiceCurrency.h"
#include "invoices/InvoiceDraft.h"
#include "invoices/InvoiceLines.h"
#include "invoices/InvoiceMoney.h"
#include "reports/InvoiceReportVariables.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// A timesheet as the timer or the dialog writes it: its amount worked out from
// the rate and the length.
BillableEntry run(qint64 msecs, double rate, const char* project = "Site") {
    BillableEntry e;
    e.key = QStringLiteral("T%1").arg(msecs);
    e.date = QDate(2026, 11, 3);
    e.projectKey = QLatin1String(project);
    e.projectName = QLatin1String(project);
    e.worked = Duration::fromMSecs(msecs);
    e.rate = rate;
    e.amount = CalcAmount(rate, e.worked);
    return e;
}

BillableEntry expense(const char* key, double amount) {
    BillableEntry e;
    e.kind = BillableEntry::Kind::Expense;
    e.key = QLatin1String(key);
    e.date = QDate(2026, 11, 4);
    e.text = QStringLiteral("Train");
    e.amount = amount;
    return e;
}

qint64 sumOf(const QList<BilledEntry>& billed) {
    qint64 cents = 0;
    for (const BilledEntry& b : billed)
        cents += b.cents;
    return cents;
}

constexpr qint64 Hour = 3600000;

// The time record's total as printed, and the invoice's net: the record lists
// the lines' entries, so the two agree.
void recordAddsUpToTheLines(const InvoiceLines::Billing& billing) {
    InvoiceDraft draft;
    draft.lines = billing.lines;
    draft.billed = billing.billed;
    draft.timeRecord = true;
    InvoiceReportVariables printed(draft);
    QCOMPARE(printed.value(QStringLiteral("RECORDTOTAL")), printed.value(QStringLiteral("NET")));
    for (qsizetype at = 0; at < billing.lines.size(); ++at) {
        const InvoiceLine& line = billing.lines[at];
        qint64 cents = 0;
        Duration length;
        for (const BilledEntry& b : billing.billed) {
            if (b.line == at) {
                cents += b.cents;
                length += b.length;
            }
        }
        QCOMPARE(cents, line.cents);
        if (line.isTime())
            QCOMPARE(InvoiceMoney::CentiHoursOf(length), std::llround(line.quantity * 100));
    }
}

} // namespace

// Money against exact decimal arithmetic on the decimals as written: the
// expected cents are those of the decimal text, half-up, not of the double
// that lies nearest to it.
class TestInvoiceMoney : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale::c()); }

    // Every amount is rounded once, half-up on the decimal it was written as,
    // and printed as it is added: lists, reports and invoices agree.
    void amountsToTheCent_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("2.315 lies below its half") << 2.315 << qint64(232);
        QTest::newRow("1.005 lies below its half") << 1.005 << qint64(101);
        QTest::newRow("131.185, a timesheet's amount") << 131.185 << qint64(13119);
        QTest::newRow("2608.925") << 2608.925 << qint64(260893);
        QTest::newRow("four decimals, down") << 2.3149 << qint64(231);
        QTest::newRow("four decimals, up") << 2.3167 << qint64(232);
        QTest::newRow("half a cent") << 0.005 << qint64(1);
        QTest::newRow("less than half a cent") << 0.0049 << qint64(0);
        QTest::newRow("negative, away from zero") << -2.315 << qint64(-232);
        QTest::newRow("whole") << 80.0 << qint64(8000);
        QTest::newRow("large") << 1234567890.125 << qint64(123456789013);
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << qint64(0);
    }
    void amountsToTheCent() {
        QFETCH(double, amount);
        QFETCH(qint64, cents);
        QCOMPARE(AmountCents(amount), cents);
        QCOMPARE(InvoiceMoney::CentsOf(amount), cents);
        if (std::isfinite(amount)) {
            QCOMPARE(RoundToCents(amount), double(cents) / 100.0);
            QCOMPARE(FormatAmount(amount), QLocale::c().toString(double(cents) / 100.0, 'f', 2));
        }
    }

    // A rate is printed as it is billed.
    void ratesWithTheirDecimals_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("text");
        QTest::newRow("four decimals") << "en_US" << 87.4567 << "87.4567";
        QTest::newRow("three decimals, grouped") << "en_US" << 12345.678 << "12,345.678";
        QTest::newRow("two decimals at least") << "en_US" << 80.0 << "80.00";
        QTest::newRow("one decimal") << "en_US" << 0.5 << "0.50";
        QTest::newRow("decimal comma") << "de_DE" << 87.4567 << "87,4567";
    }
    void ratesWithTheirDecimals() {
        QFETCH(QString, locale);
        QFETCH(double, rate);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(FormatRate(rate), text);
    }

    // With a rounding every entry's time is a whole multiple of it, so the
    // hours printed times the rate are the amount, to the cent.
    void roundedLinesBillHoursTimesRate_data() {
        QTest::addColumn<qint64>("msecs");
        QTest::addColumn<double>("rate");
        QTest::addColumn<InvoiceRounding::Step>("rounding");
        QTest::addColumn<double>("hours");
        QTest::addColumn<qint64>("cents");
        using S = InvoiceRounding::Step;
        QTest::newRow("3 s up to 6 min at 0.57")
            << qint64(3000) << 0.57 << S::Up6 << 0.1 << qint64(6);
        QTest::newRow("69.5 s up to 6 min at 87.4567")
            << qint64(69500) << 87.4567 << S::Up6 << 0.1 << qint64(875);
        QTest::newRow("69.5 s up to 15 min at 87.4567")
            << qint64(69500) << 87.4567 << S::Up15 << 0.25 << qint64(2186);
        QTest::newRow("69.5 s up to 30 min at 87.4567")
            << qint64(69500) << 87.4567 << S::Up30 << 0.5 << qint64(4373);
        QTest::newRow("6 min less a millisecond stays 6 min")
            << qint64(359999) << 1.13 << S::Up6 << 0.1 << qint64(11);
        QTest::newRow("26 h 1 s up to 30 min at 1.13, half a cent up")
            << 26 * Hour + 1000 << 1.13 << S::Up30 << 26.5 << qint64(2995);
        QTest::newRow("26 h 1 s up to 15 min at 10.04")
            << 26 * Hour + 1000 << 10.04 << S::Up15 << 26.25 << qint64(26355);
        QTest::newRow("100 h 1 s up to 6 min at 10.04")
            << 100 * Hour + 1000 << 10.04 << S::Up6 << 100.1 << qint64(100500);
        QTest::newRow("100 h 1 s up to 6 min at 87.4567")
            << 100 * Hour + 1000 << 87.4567 << S::Up6 << 100.1 << qint64(875442);
        QTest::newRow("26 h 1 s up to 6 min at 12345.6789")
            << 26 * Hour + 1000 << 12345.6789 << S::Up6 << 26.1 << qint64(32222222);
        QTest::newRow("exactly 30 min stays")
            << 30 * 60000LL << 0.57 << S::Up30 << 0.5 << qint64(29);
    }
    void roundedLinesBillHoursTimesRate() {
        QFETCH(qint64, msecs);
        QFETCH(double, rate);
        QFETCH(InvoiceRounding::Step, rounding);
        QFETCH(double, hours);
        QFETCH(qint64, cents);
        const InvoiceLines::Billing billing =
            InvoiceLines::Build({run(msecs, rate)}, InvoiceLines::Grouping::PerEntry, rounding);
        QCOMPARE(billing.lines.size(), 1);
        QCOMPARE(billing.lines[0].quantity, hours);
        QCOMPARE(billing.lines[0].cents, cents);
        QVERIFY(billing.lines[0].hoursBillExactly());
        QCOMPARE(sumOf(billing.billed), cents);
        recordAddsUpToTheLines(billing);
    }

    // Grouped with a rounding, a line bills its hours times its rate, and the
    // entries' parts of it (what the dialog shows) add up to it exactly.
    void aRoundedGroupSharesItsLine() {
        const QList<BillableEntry> runs{run(69500, 87.4567), run(2 * 60000, 87.4567),
                                        run(5 * 60000 + 1, 87.4567)};
        const InvoiceLines::Billing billing = InvoiceLines::Build(
            runs, InvoiceLines::Grouping::ByProject, InvoiceRounding::Step::Up6);
        QCOMPARE(billing.lines.size(), 1);
        // 0.3 h x 87.4567 = 26.23701
        QCOMPARE(billing.lines[0].quantity, 0.3);
        QCOMPARE(billing.lines[0].cents, qint64(2624));
        QList<qint64> parts;
        for (const BilledEntry& b : billing.billed)
            parts << b.cents;
        QCOMPARE(parts, (QList<qint64>{875, 875, 874}));
        recordAddsUpToTheLines(billing);
    }

    // Without rounding a line bills exactly its entries' amounts as the
    // timesheet report prints them: a month at 87.4567 with runs of seconds
    // and a 26-hour run. Its hours are rounded for print, and say so.
    void unroundedLinesBillTheEntriesAmounts() {
        const QList<qint64> lengths{
            69500,           3000, 26 * Hour + 1000, 20 * 60000, 7 * 60000 + 13000, 90 * 60000,
            45 * 60000 + 500};
        QList<BillableEntry> month;
        qint64 reported = 0; // as the timesheet report adds them
        for (const qint64 msecs : lengths) {
            month << run(msecs, 87.4567);
            reported += qint64(std::llround(RoundToCents(month.last().amount) * 100));
        }
        QCOMPARE(reported, qint64(251212));
        for (const auto grouping :
             {InvoiceLines::Grouping::ByProject, InvoiceLines::Grouping::PerEntry}) {
            InvoiceDraft draft;
            const InvoiceLines::Billing billing =
                InvoiceLines::Build(month, grouping, InvoiceRounding::Step::None);
            draft.lines = billing.lines;
            QCOMPARE(draft.Totals().net, qint64(251212));
            QCOMPARE(sumOf(billing.billed), qint64(251212));
            recordAddsUpToTheLines(billing);
        }
        const InvoiceLines::Billing byProject = InvoiceLines::Build(
            month, InvoiceLines::Grouping::ByProject, InvoiceRounding::Step::None);
        QCOMPARE(byProject.lines[0].quantity, 28.72);
        QVERIFY(!byProject.lines[0].hoursBillExactly()); // 28.72 x 87.4567 = 2,511.76

        // A 69.5-second run at 120 carries 2.3167: billed 2.32, not 0.02 h x 120.
        const InvoiceLines::Billing shortRun = InvoiceLines::Build(
            {run(69500, 120)}, InvoiceLines::Grouping::PerEntry, InvoiceRounding::Step::None);
        QCOMPARE(shortRun.lines[0].cents, qint64(232));
        QVERIFY(!shortRun.lines[0].hoursBillExactly());
        // An hour at 80 is 1.00 h x 80.00 either way.
        QVERIFY(InvoiceLines::Build({run(Hour, 80)}, InvoiceLines::Grouping::PerEntry,
                                    InvoiceRounding::Step::None)
                    .lines[0]
                    .hoursBillExactly());
    }

    // What bills nothing makes no line and is told apart.
    void entriesThatBillNothingAreLeftOut_data() {
        QTest::addColumn<InvoiceRounding::Step>("rounding");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("leftOut");
        // A 3-second run at 0.57 (0.0005), an hour at no rate, an expense of
        // 0.00 and one of 0.004, beside an hour at 80 and an expense of 12.50.
        QTest::newRow("no rounding") << InvoiceRounding::Step::None << 2 << 4;
        // Rounded up, the 3-second run bills 0.1 h; no rate still bills nothing.
        QTest::newRow("up to 6 minutes") << InvoiceRounding::Step::Up6 << 3 << 3;
    }
    void entriesThatBillNothingAreLeftOut() {
        QFETCH(InvoiceRounding::Step, rounding);
        QFETCH(int, lines);
        QFETCH(int, leftOut);
        const QList<BillableEntry> chosen{run(3000, 0.57),       run(Hour, 0, "Free"),
                                          run(Hour, 80, "Paid"), expense("E1", 0),
                                          expense("E2", 0.004),  expense("E3", 12.5)};
        const InvoiceLines::Billing billing =
            InvoiceLines::Build(chosen, InvoiceLines::Grouping::PerEntry, rounding);
        QCOMPARE(billing.lines.size(), lines);
        QCOMPARE(billing.leftOut.size(), leftOut);
        QCOMPARE(billing.billed.size() + billing.leftOut.size(), chosen.size());
        for (const InvoiceLine& line : billing.lines)
            QVERIFY(line.cents != 0);
        QCOMPARE(InvoiceLines::LeftOutText(2, QLocale(QStringLiteral("de_DE"))),
                 QStringLiteral("2 entries of 0,00 left out"));
    }

    // Credit notes take back whole lines, negated; the tax each gives back is
    // the rate on all credited so far less what earlier notes gave back, so
    // the notes of every line give back the invoice's tax to the cent. A note
    // that cannot be is refused. "-" stands for a refusal.
    void creditNotesGiveBackToTheCent_data() {
        QTest::addColumn<QList<qint64>>("lines");
        QTest::addColumn<double>("taxRate");
        QTest::addColumn<QStringList>("notes"); // the lines each note takes back
        QTest::addColumn<QStringList>("taxes"); // each note's tax, or "-"
        QTest::newRow("the whole invoice at once")
            << QList<qint64>{5000, 1234} << 19.0 << QStringList{"0,1"} << QStringList{"-1184"};
        // 0.10 at 10 % charges 0.01; two notes of 0.05 would give back 0.02 one by one.
        QTest::newRow("line by line, half a cent each")
            << QList<qint64>{5, 5} << 10.0 << QStringList{"0", "1"} << QStringList{"-1", "0"};
        QTest::newRow("three notes at 19 %")
            << QList<qint64>{3333, 3333, 3334} << 19.0 << QStringList{"0", "1", "2"}
            << QStringList{"-633", "-634", "-633"};
        QTest::newRow("four-decimal tax rate, part of it")
            << QList<qint64>{260893, 232} << 7.6543 << QStringList{"1"} << QStringList{"-18"};
        QTest::newRow("a line twice") << QList<qint64>{5000, 1234} << 19.0
                                      << QStringList{"0", "0,1"} << QStringList{"-950", "-"};
        QTest::newRow("no line") << QList<qint64>{5000} << 19.0 << QStringList{""}
                                 << QStringList{"-"};
        QTest::newRow("a line the invoice lacks")
            << QList<qint64>{5000} << 19.0 << QStringList{"1"} << QStringList{"-"};
    }
    void creditNotesGiveBackToTheCent() {
        QFETCH(QList<qint64>, lines);
        QFETCH(double, taxRate);
        QFETCH(QStringList, notes);
        QFETCH(QStringList, taxes);
        InvoiceDraft invoice;
        invoice.key = QStringLiteral("I1");
        invoice.number = QStringLiteral("2026-0001");
        invoice.status = QStringLiteral("Paid");
        invoice.issued = QDate(2026, 11, 30);
        invoice.taxRate = taxRate;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            InvoiceLine line;
            line.key = QStringLiteral("L%1").arg(i);
            line.quantity = 1;
            line.unit = QStringLiteral("pcs");
            line.rate = InvoiceMoney::AmountOf(lines[i]);
            line.cents = lines[i];
            invoice.lines << line;
        }
        CreditNote::Earlier earlier;
        for (qsizetype n = 0; n < notes.size(); ++n) {
            QList<qsizetype> chosen;
            for (const QString& at : notes[n].split(QLatin1Char(','), Qt::SkipEmptyParts))
                chosen << at.toInt();
            if (taxes[n] == QLatin1String("-")) {
                QVERIFY_THROWS_EXCEPTION(EInvoiceError, CreditNote::Draft(invoice, chosen, earlier,
                                                                          QDate(2026, 12, 14)));
                continue;
            }
            const InvoiceDraft note =
                CreditNote::Draft(invoice, chosen, earlier, QDate(2026, 12, 14));
            QCOMPARE(note.lines.size(), chosen.size());
            for (qsizetype i = 0; i < chosen.size(); ++i) {
                QCOMPARE(note.lines[i].cents, -lines[chosen[i]]);
                QCOMPARE(note.lines[i].creditOf, invoice.lines[chosen[i]].key);
            }
            const InvoiceTotals t = note.Totals();
            QCOMPARE(t.tax, taxes[n].toLongLong());
            QCOMPARE(t.gross, t.net + t.tax);
            QCOMPARE(note.credits->number, invoice.number);
            // A credit note is never credited itself.
            QVERIFY_THROWS_EXCEPTION(EInvoiceError,
                                     CreditNote::Draft(note, {0}, {}, QDate(2026, 12, 14)));
            for (const InvoiceLine& line : note.lines)
                earlier.lines.insert(line.creditOf);
            earlier.totals.net += t.net;
            earlier.totals.tax += t.tax;
            earlier.totals.gross += t.gross;
        }
        if (earlier.lines.size() == lines.size()) {
            QCOMPARE(earlier.totals.net, -invoice.Totals().net);
            QCOMPARE(earlier.totals.tax, -invoice.Totals().tax);
        }
        invoice.status = QStringLiteral("Cancelled");
        QVERIFY_THROWS_EXCEPTION(EInvoiceError,
                                 CreditNote::Draft(invoice, {0}, {}, QDate(2026, 12, 14)));
    }

    // The tax on the printed net, half-up; and what cannot be billed is said.
    void taxAndProblems() {
        InvoiceDraft draft;
        draft.lines = InvoiceLines::Build({run(Hour, 87.4567)}, InvoiceLines::Grouping::PerEntry,
                                          InvoiceRounding::Step::None)
                          .lines;
        draft.taxRate = 19;
        // 87.46 x 19 % = 16.6174
        QCOMPARE(draft.Totals().tax, qint64(1662));
        QVERIFY(!draft.Problem());
        for (const double tax : {std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity(), -1.0, 100.5}) {
            draft.taxRate = tax;
            QVERIFY2(draft.Problem(), qPrintable(QString::number(tax)));
        }
        draft.taxRate = 0;
        BilledEntry notANumber;
        notANumber.entry = run(Hour, std::numeric_limits<double>::quiet_NaN());
        draft.billed = {notANumber};
        QVERIFY(draft.Problem());
    }

    // A payment as typed, in the locale's way, becomes whole cents or nothing:
    // a fraction of a cent is not money, nor are "nan", "inf" and exponents.
    void typedAmounts_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("cents"); // -1: not an amount
        QTest::newRow("whole") << "C"
                               << "100" << qint64(10000);
        QTest::newRow("two decimals") << "C"
                                      << " 381.95 " << qint64(38195);
        QTest::newRow("one decimal") << "C"
                                     << "0.5" << qint64(50);
        QTest::newRow("0.29 is 29 cents, not 28") << "C"
                                                  << "0.29" << qint64(29);
        QTest::newRow("a fraction of a cent") << "C"
                                              << "10.005" << qint64(-1);
        QTest::newRow("negative kept") << "C"
                                       << "-5" << qint64(-500);
        QTest::newRow("zero") << "C"
                              << "0.00" << qint64(0);
        QTest::newRow("not a number") << "C"
                                      << "nan" << qint64(-1);
        QTest::newRow("infinite") << "C"
                                  << "inf" << qint64(-1);
        QTest::newRow("exponent") << "C"
                                  << "1e3" << qint64(-1);
        QTest::newRow("words") << "C"
                               << "ten" << qint64(-1);
        QTest::newRow("empty") << "C"
                               << "" << qint64(-1);
        QTest::newRow("past the columns") << "C"
                                          << "1000000000000" << qint64(-1);
        QTest::newRow("the most") << "C"
                                  << "999999999999.99" << qint64(99999999999999);
        QTest::newRow("en_US grouping") << "en_US"
                                        << "1,234.56" << qint64(123456);
        QTest::newRow("de_DE") << "de_DE"
                               << "1.234,56" << qint64(123456);
        QTest::newRow("de_DE, three decimals") << "de_DE"
                                               << "1,234" << qint64(-1);
    }
    void typedAmounts() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(qint64, cents);
        const std::optional<qint64> typed = InvoiceMoney::TypedCents(text, QLocale(locale));
        QCOMPARE(typed.value_or(-1), cents);
        QCOMPARE(typed.has_value(), cents != -1);
    }

    // The currency of an invoice: the client's, else the options', else the
    // locale's; a code is three letters A to Z, typed in any case.
    void currencies_data() {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("the client's") << "chf"
                                      << "EUR"
                                      << "CHF";
        QTest::newRow("the options'") << ""
                                      << " gbp"
                                      << "GBP";
        QTest::newRow("the locale's") << ""
                                      << ""
                                      << "USD";
    }
    void currencies() {
        QFETCH(QString, client);
        QFETCH(QString, option);
        QFETCH(QString, chosen);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(InvoiceCurrency::Chosen(client, option), chosen);
        QCOMPARE(InvoiceCurrency::Amount(123456, chosen), QStringLiteral("1,234.56 ") + chosen);
    }
    void currencyCodes() {
        for (const char* code : {"", "EUR", "XAU"})
            QVERIFY2(!InvoiceCurrency::Problem(QLatin1String(code)), code);
        for (const char* code : {"EURO", "EU", "E1R", "€", "ÄUR", "eur"}) {
            const std::optional<QString> problem =
                InvoiceCurrency::Problem(QString::fromUtf8(code));
            QVERIFY2(problem && problem->contains(QString::fromUtf8(code)), code);
        }
        QCOMPARE(InvoiceCurrency::Normal(QStringLiteral(" eur ")), QStringLiteral("EUR"));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(InvoiceCurrency::OfLocale(), QStringLiteral("EUR"));
        QCOMPARE(InvoiceCurrency::Amount(-5, QString()), QStringLiteral("-0,05"));
    }
};

QTEST_APPLESS_MAIN(TestInvoiceMoney)
#include "tst_invoicemoney.moc"
