/*
 * Checks InvoiceStore against the database ProgramFixture sets up: drafts are made from a client's
 * unbilled timesheet and expense rows, issued under a number pattern, then paid, cancelled,
 * credited and loaded back. init empties the tables and inserts the same client, project,
 * category, four timesheets and two expenses before each case, so numbering starts again at
 * 2026-0001 every time. Changes by someone else are staged with OtherPerson on a second
 * connection, either before a store call or from a TdmData::statementRun handler that fires while
 * the call runs; one case instead uses a second thread with its own connection. The options object
 * is shared by all cases, and theCurrencyIsKeptAsIssued clears its currency option on the way out.
 */
#include "base/TProgramOptions.h"
#include "data/TdmData.h"
#include "invoices/EInvoiceError.h"
#include "invoices/EInvoiceRowsChanged.h"
#include "invoices/InvoiceLines.h"
#include "invoices/InvoiceSender.h"
#include "invoices/InvoiceStore.h"
#include "support/OtherPerson.h"
#include "support/ProgramFixture.h"
#include "support/TestSql.h"

#include <QDir>
#include <QSqlQuery>
#include <QTest>

#include <future>
#include <memory>
#include <thread>

namespace {

// With the 2026 issue dates used here this gives 2026-0001, then 2026-0002, as the cases expect.
const QString Pattern = QStringLiteral("{YYYY}-{NNNN}");

// A length is kept as a moment that many minutes after the lengths' day 0.
void addTimesheet(const QString& key, const QString& start, int minutes, double rate,
                  int billable = 1) {
    // 90 minutes give 1899-12-30 01:30:00 and 26 hours give 1899-12-31 02:00:00, a length past one
    // day.
    const QString length = QDateTime(QDate(1899, 12, 30), QTime(0, 0))
                               .addSecs(minutes * 60)
                               .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // TS_AMOUNT is rate times hours, so 90 minutes at 80 store 120; every row belongs to client
    // C1, project P1 and category K1, with TS_BILLABLE 1 or 0.
    TestSql::exec(QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_CL, TS_PR, TS_CA, TS_STARTDATE, "
                                 "TS_DURATION, TS_RATE, TS_AMOUNT, TS_BILLABLE) VALUES (?, 'C1', "
                                 "'P1', 'K1', ?, ?, ?, ?, ?)"),
                  {key, start, length, rate, rate * minutes / 60, billable});
}

// billable is stored as the text Y or N, unlike the timesheet's number.
void addExpense(const QString& key, const QString& date, double amount, const char* billable) {
    TestSql::exec(QStringLiteral("INSERT INTO EXPENSES (EX_PK, EX_CL, EX_DATE, EX_ITEM, EX_AMOUNT, "
                                 "EX_BILLABLE) VALUES (?, 'C1', ?, 'Train', ?, ?)"),
                  {key, date, amount, QLatin1String(billable)});
}

// The client's entries of the period as a draft with one line per entry.
InvoiceDraft draftOf(const QDate& from, const QDate& to) {
    InvoiceDraft d;
    d.clientKey = QStringLiteral("C1");
    d.clientName = QStringLiteral("Acme");
    d.issued = QDate(2026, 12, 13);
    // Due 14 days after issue, on 27 December.
    d.due = d.issued.addDays(14);
    d.from = from;
    d.to = to;
    d.taxRate = 20;
    // Unbilled gives the client's entries between from and to that carry no invoice yet; PerEntry
    // makes one line per entry and no rounding step keeps the recorded lengths. For November with
    // init's rows that is T1, T2 and E1.
    const QList<BillableEntry> entries = InvoiceStore::Unbilled(d.clientKey, from, to);
    const InvoiceLines::Billing billing =
        InvoiceLines::Build(entries, InvoiceLines::Grouping::PerEntry, InvoiceRounding::Step::None);
    d.lines = billing.lines;
    d.billed = billing.billed;
    return d;
}

// Keys of the billed entries of one kind, in the order Build returned them.
QStringList keysOf(const InvoiceDraft& draft, BillableEntry::Kind kind) {
    QStringList keys;
    for (const BilledEntry& b : draft.billed) {
        if (b.entry.kind == kind)
            keys << b.entry.key;
    }
    return keys;
}

QStringList billedBy(const QString& table, const QString& column) {
    // %1 takes the table and %2 the column. Rows with no invoice show as -, and ORDER BY 1 sorts
    // by that value, so a comparison checks how many rows carry each value, not which rows they
    // are.
    return TestSql::column(
        QStringLiteral("SELECT COALESCE(%2, '-') FROM %1 ORDER BY 1").arg(table, column));
}

} // namespace

class TestInvoiceStore : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_fixture;
    const QDate november{2026, 11, 1};
    const QDate endOfNovember{2026, 11, 30};

private slots:
    void initTestCase() { m_fixture = std::make_unique<ProgramFixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }

    // Each case starts from the same few rows.
    void init() {
        // Every table the store writes is emptied, so no invoice, line, entry or payment of an
        // earlier case is left behind.
        for (const char* table : {"INVOICEPAYMENT", "INVOICEENTRY", "INVOICELINE", "INVOICE",
                                  "TIMESHEET", "EXPENSES", "PROJECT", "CLIENT", "CATEGORIES"})
            TestSql::exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('C1', 'Acme')"));
        TestSql::exec(QStringLiteral(
            "INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME) VALUES ('P1', 'C1', 'Site')"));
        TestSql::exec(
            QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME) VALUES ('K1', 'Design')"));
        // T1 and T2 are billable in November; T2 starts at 23:00 on the last day and runs 26 h,
        // and is counted by its start. T3 is not billable, and T4 starts on 1 December.
        addTimesheet(QStringLiteral("T1"), QStringLiteral("2026-11-02 09:00"), 90, 80);
        addTimesheet(QStringLiteral("T2"), QStringLiteral("2026-11-30 23:00"), 26 * 60, 80);
        addTimesheet(QStringLiteral("T3"), QStringLiteral("2026-11-10 09:00"), 12 * 60, 80, 0);
        addTimesheet(QStringLiteral("T4"), QStringLiteral("2026-12-01 00:00"), 12 * 60, 80);
        // E1 is billable on 30 November; E2 is marked N and never billed.
        addExpense(QStringLiteral("E1"), QStringLiteral("2026-11-30"), 12.5, "Y");
        addExpense(QStringLiteral("E2"), QStringLiteral("2026-11-15"), 99, "N");
    }

    // The month's billable rows, and only those, go on the invoice and are
    // marked with it; a second invoice of the month finds nothing left.
    void issuingBillsTheChosenRowsOnce() {
        // T3 is left out as not billable, T4 as outside the period, E2 as not billable.
        InvoiceDraft draft = draftOf(november, endOfNovember);
        QCOMPARE(keysOf(draft, BillableEntry::Kind::Timesheet),
                 (QStringList{QStringLiteral("T1"), QStringLiteral("T2")}));
        QCOMPARE(keysOf(draft, BillableEntry::Kind::Expense), QStringList{QStringLiteral("E1")});
        // Issue hands back the draft with its number and key filled in.
        const InvoiceDraft issued = InvoiceStore::Issue(draft, Pattern);
        QCOMPARE(issued.number, QStringLiteral("2026-0001"));
        // T3 and T4 stay free; T1 and T2 carry the invoice's key, and so does E1 among the
        // expenses.
        QCOMPARE(billedBy(QStringLiteral("TIMESHEET"), QStringLiteral("TS_INVOICE")),
                 (QStringList{QStringLiteral("-"), QStringLiteral("-"), issued.key, issued.key}));
        QCOMPARE(billedBy(QStringLiteral("EXPENSES"), QStringLiteral("EX_INVOICE")),
                 (QStringList{QStringLiteral("-"), issued.key}));
        // 1.5 h and 26 h at 80, 12.50 of expenses; 20 % tax.
        const QVariantList stored =
            TestSql::rows(QStringLiteral(
                              "SELECT IN_NET, IN_TAX, IN_GROSS, IN_STATUS, IN_NUMBER FROM INVOICE"))
                .value(0);
        // 120 + 2,080 + 12.50 make a net of 2,212.50, tax of 442.50 and a gross of 2,655.00.
        QCOMPARE(stored, (QVariantList{2212.5, 442.5, 2655.0, QStringLiteral("Issued"),
                                       QStringLiteral("2026-0001")}));
        // BilledTimesheetBy returns the invoice's number, not its key; a row never billed gives
        // none.
        QCOMPARE(InvoiceStore::BilledTimesheetBy(QStringLiteral("T1")),
                 std::optional(issued.number));
        QCOMPARE(InvoiceStore::BilledTimesheetBy(QStringLiteral("T3")), std::nullopt);
        // What would delete the billed rows with it is refused by the lists.
        QCOMPARE(InvoiceStore::BillingClient(QStringLiteral("C1")), std::optional(issued.number));
        QCOMPARE(InvoiceStore::BillingProject(QStringLiteral("P1")), std::optional(issued.number));
        // This empty result is what keeps a second invoice of the month from taking the same rows.
        QVERIFY(InvoiceStore::Unbilled(QStringLiteral("C1"), november, endOfNovember).isEmpty());
    }

    // Two invoices made side by side for overlapping periods: the later Issue
    // finds a row billed already and stores nothing at all.
    void overlappingInvoicesNeverShareARow() {
        // Both drafts are read before either is issued, so both hold T2 and E1; the overlap, 15
        // November to 15 December, also holds T4.
        const InvoiceDraft month = draftOf(november, endOfNovember);
        const InvoiceDraft overlap = draftOf(QDate(2026, 11, 15), QDate(2026, 12, 15));
        InvoiceStore::Issue(month, Pattern);
        // The second Issue finds T2 and E1 billed already and throws without storing any part of
        // its invoice.
        QVERIFY_THROWS_EXCEPTION(EInvoiceError, InvoiceStore::Issue(overlap, Pattern));
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM INVOICE")).toInt(), 1);
        // T3 and T4 stay free: the refused issue did not even bill T4, which no one else held.
        QCOMPARE(TestSql::value(
                     QStringLiteral("SELECT COUNT(*) FROM TIMESHEET WHERE TS_INVOICE IS NULL"))
                     .toInt(),
                 2);
        // Drafted again the overlap holds only T4; the refused issue used no number, so this is
        // the second.
        QCOMPARE(
            InvoiceStore::Issue(draftOf(QDate(2026, 11, 15), QDate(2026, 12, 15)), Pattern).number,
            QStringLiteral("2026-0002"));
    }

    // Someone else saves, deletes or bills a row between the draft and Issue:
    // nothing is stored, and the row is named with what became of it.
    void aRowChangedSinceTheDraftIssuesNothing_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("told");
        // The message gives the row as it was drafted, 01:30:00, not the new 03:00.
        QTest::newRow("a timesheet made longer")
            << "UPDATE TIMESHEET SET TS_DURATION = '1899-12-30 03:00', TS_AMOUNT = 240, "
               "TS_UPDATEDATE = '2026-12-13 10:00:00.123' WHERE TS_PK = 'T1'"
            << "the timesheet of 2026-11-02 on Site (01:30:00) was changed";
        // Only the stamp moves while every value stays, so a change is found by the stamp rather
        // than by comparing values.
        QTest::newRow("a timesheet saved again")
            << "UPDATE TIMESHEET SET TS_UPDATEDATE = '2026-12-13 10:00' WHERE TS_PK = 'T2'"
            << "the timesheet of 2026-11-30 on Site (26:00:00) was changed";
        QTest::newRow("a timesheet deleted") << "DELETE FROM TIMESHEET WHERE TS_PK = 'T1'"
                                             << "the timesheet of 2026-11-02 on Site (01:30:00) "
                                                "was deleted";
        // This case stamped only the timesheets before drafting, so the expense's new stamp counts
        // as a change.
        QTest::newRow("an expense changed")
            << "UPDATE EXPENSES SET EX_AMOUNT = 99, EX_UPDATEDATE = '2026-12-13 10:00' "
               "WHERE EX_PK = 'E1'"
            << "the expense of 2026-11-30, Train (12.50) was changed";
    }
    void aRowChangedSinceTheDraftIssuesNothing() {
        QFETCH(QString, change);
        QFETCH(QString, told);
        // Rows saved by the program carry a stamp; the draft reads it.
        TestSql::exec(QStringLiteral("UPDATE TIMESHEET SET TS_UPDATEDATE = '2026-12-01 08:00'"));
        const InvoiceDraft draft = draftOf(november, endOfNovember);
        {
            // OtherPerson is handed the program's connection and applies the change; the block
            // ends it before Issue runs.
            OtherPerson other(dmData->Connection());
            other.exec(change);
        }
        try {
            // Issue throws EInvoiceRowsChanged with one text per changed row; each case here
            // changes exactly one.
            InvoiceStore::Issue(draft, Pattern);
            QFAIL("issued over a changed row");
        } catch (const EInvoiceRowsChanged& e) {
            QCOMPARE(e.rows(), QStringList{told});
        }
        // The refusal leaves no invoice, no line and no billing mark on any row.
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM INVOICE")).toInt(), 0);
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM INVOICELINE")).toInt(), 0);
        QCOMPARE(TestSql::value(
                     QStringLiteral("SELECT COUNT(*) FROM TIMESHEET WHERE TS_INVOICE IS NOT NULL"))
                     .toInt(),
                 0);
        QCOMPARE(TestSql::value(
                     QStringLiteral("SELECT COUNT(*) FROM EXPENSES WHERE EX_INVOICE IS NOT NULL"))
                     .toInt(),
                 0);
        // Read again, the draft bills the rows as they are now.
        QCOMPARE(InvoiceStore::Issue(draftOf(november, endOfNovember), Pattern).number,
                 QStringLiteral("2026-0001"));
    }

    // The row is saved by someone else while Issue runs, after its
    // transaction began: the same, nothing stored and the row named.
    void aRowChangedWhileIssuingIssuesNothing() {
        // No stamps were set in this case, so the draft reads the timesheets unstamped.
        const InvoiceDraft draft = draftOf(november, endOfNovember);
        OtherPerson other(dmData->Connection());
        bool changed = false;
        // The handler sees each statement the program runs; the trailing space in the prefix
        // matches the INVOICE insert and not INVOICELINE or INVOICEENTRY, and changed limits it to
        // a single change.
        const QMetaObject::Connection during = QObject::connect(
            dmData, &TdmData::statementRun, [&](const QString& sql, const QVariantMap&) {
                if (changed || !sql.startsWith(QLatin1String("INSERT INTO INVOICE ")))
                    return;
                changed = true;
                // T2 is stamped after Issue has begun storing, so only a check made inside Issue's
                // transaction can see it.
                other.exec(QStringLiteral("UPDATE TIMESHEET SET TS_UPDATEDATE = '2026-12-13 "
                                          "10:00' WHERE TS_PK = 'T2'"));
            });
        try {
            InvoiceStore::Issue(draft, Pattern);
            QFAIL("issued over a changed row");
        } catch (const EInvoiceRowsChanged& e) {
            QCOMPARE(e.rows(), QStringList{QStringLiteral(
                                   "the timesheet of 2026-11-30 on Site (26:00:00) was changed")});
        }
        // The handler holds references to this case's locals and must be disconnected before they
        // go.
        QObject::disconnect(during);
        // Proves the change came while Issue ran rather than never.
        QVERIFY(changed);
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM INVOICE")).toInt(), 0);
    }

    // Whoever has a billed or freed row open is told at Save: the rows' stamps
    // are renewed, and only theirs.
    void billingAndCancellingRenewTheRowsStamps() {
        // Lists rows stamped after 1 January 2000; unstamped rows never count, and the reset to
        // that very date below drops every row out again.
        const auto renewed = [] {
            return TestSql::column(QStringLiteral(
                "SELECT TS_PK FROM TIMESHEET WHERE TS_UPDATEDATE > '2000-01-01' UNION ALL "
                "SELECT EX_PK FROM EXPENSES WHERE EX_UPDATEDATE > '2000-01-01' ORDER BY 1"));
        };
        const QStringList billed{QStringLiteral("E1"), QStringLiteral("T1"), QStringLiteral("T2")};
        QVERIFY(renewed().isEmpty());
        // Issue stamps exactly the three rows it bills: E1, T1 and T2, and not T3, T4 or E2.
        const InvoiceDraft issued = InvoiceStore::Issue(draftOf(november, endOfNovember), Pattern);
        QCOMPARE(renewed(), billed);
        TestSql::exec(QStringLiteral("UPDATE TIMESHEET SET TS_UPDATEDATE = '2000-01-01'"));
        TestSql::exec(QStringLiteral("UPDATE EXPENSES SET EX_UPDATEDATE = '2000-01-01'"));
        // Cancelling frees the same three rows and stamps them again.
        InvoiceStore::Cancel(issued.key);
        QCOMPARE(renewed(), billed);
    }

    // A cancel frees the rows and keeps its number; the next invoice takes a new
    // one. Numbers come from the invoices stored, so a restart changes nothing.
    void numbersAreNeverGivenTwice() {
        const InvoiceDraft first = InvoiceStore::Issue(draftOf(november, endOfNovember), Pattern);
        InvoiceStore::Cancel(first.key);
        QCOMPARE(TestSql::value(QStringLiteral("SELECT IN_STATUS FROM INVOICE")).toString(),
                 QStringLiteral("Cancelled"));
        QCOMPARE(TestSql::value(
                     QStringLiteral("SELECT COUNT(*) FROM TIMESHEET WHERE TS_INVOICE IS NOT NULL"))
                     .toInt(),
                 0);
        // A cancelled invoice takes no payment; {} asks to pay all that is outstanding.
        QVERIFY_THROWS_EXCEPTION(EInvoiceError,
                                 InvoiceStore::RecordPayment(first.key, first.issued, {}));
        // A cancelled invoice no longer holds the client's rows.
        QCOMPARE(InvoiceStore::BillingClient(QStringLiteral("C1")), std::nullopt);
        const InvoiceDraft second = InvoiceStore::Issue(draftOf(november, endOfNovember), Pattern);
        // The cancelled invoice keeps 2026-0001, so the same rows go out as 2026-0002.
        QCOMPARE(second.number, QStringLiteral("2026-0002"));
        InvoiceStore::RecordPayment(second.key, second.issued, {});
        // Once a payment is recorded, cancelling is refused.
        QVERIFY_THROWS_EXCEPTION(EInvoiceError, InvoiceStore::Cancel(second.key));
    }

    // What was issued prints again as it was, whatever changes in its rows later:
    // its lines with their days, and its time record.
    void anIssuedInvoiceReadsBackAsIssued() {
        InvoiceDraft draft = draftOf(november, endOfNovember);
        draft.timeRecord = true;
        // With timeRecord set Issue keeps the billed entries as well as the lines.
        const InvoiceDraft issued = InvoiceStore::Issue(draft, Pattern);
        // Rate, notes, length and the client's name all change after issue; nothing read back may
        // follow them.
        TestSql::exec(QStringLiteral("UPDATE TIMESHEET SET TS_RATE = 999, TS_NOTES = 'changed', "
                                     "TS_DURATION = '1899-12-30 01:00' WHERE TS_INVOICE IS NOT "
                                     "NULL"));
        TestSql::exec(QStringLiteral("UPDATE CLIENT SET CL_NAME = 'Renamed'"));
        const std::optional<InvoiceDraft> loaded = InvoiceStore::Load(issued.key);
        QVERIFY(loaded);
        // The client's name as issued, not the renamed one.
        QCOMPARE(loaded->clientName, QStringLiteral("Acme"));
        QCOMPARE(loaded->lines.size(), issued.lines.size());
        for (qsizetype i = 0; i < issued.lines.size(); ++i) {
            QCOMPARE(loaded->lines[i].description, issued.lines[i].description);
            QCOMPARE(loaded->lines[i].quantity, issued.lines[i].quantity);
            QCOMPARE(loaded->lines[i].rate, issued.lines[i].rate);
            QCOMPARE(loaded->lines[i].cents, issued.lines[i].cents);
            QCOMPARE(loaded->lines[i].firstDay, issued.lines[i].firstDay);
            QCOMPARE(loaded->lines[i].lastDay, issued.lines[i].lastDay);
        }
        QCOMPARE(loaded->Totals().gross, issued.Totals().gross);
        QVERIFY(loaded->timeRecord);
        QCOMPARE(loaded->billed.size(), issued.billed.size());
        for (qsizetype i = 0; i < issued.billed.size(); ++i) {
            const BilledEntry& was = issued.billed[i];
            const BilledEntry& is = loaded->billed[i];
            QCOMPARE(is.entry.key, was.entry.key);
            QCOMPARE(is.entry.date, was.entry.date);
            QCOMPARE(is.description, was.description);
            QCOMPARE(is.length, was.length);
            QCOMPARE(is.cents, was.cents);
            QCOMPARE(is.line, was.line);
        }
        // The second billed entry is the 26-hour one: a length past one day survives both issue
        // and load.
        QCOMPARE(issued.billed[1].length, Duration::fromSeconds(26 * 3600));
        // Without a time record none is read.
        draft = draftOf(QDate(2026, 12, 1), QDate(2026, 12, 31));
        // draftOf hands Issue the billed entries, yet Load gives none back for this invoice.
        QVERIFY(InvoiceStore::Load(InvoiceStore::Issue(draft, Pattern).key)->billed.isEmpty());
    }

    // A credit note takes back the lines chosen under the next number, frees
    // their rows and only theirs, and the invoice shows what was credited; once
    // every line is, the invoice is credited, and nothing more is taken back.
    void aCreditNoteFreesWhatItCredits() {
        const InvoiceDraft issued = InvoiceStore::Issue(draftOf(november, endOfNovember), Pattern);
        // 10000 cents, 100.00, are paid before any credit; a part-paid invoice can still be
        // credited.
        InvoiceStore::RecordPayment(issued.key, issued.issued, 10000);
        // Lines: T1 1.5 h (120.00), T2 26 h (2,080.00), E1 12.50; 20 % tax.
        const InvoiceDraft note =
            InvoiceStore::Credit(*InvoiceStore::Load(issued.key), {1}, Pattern);
        // The line at index 1 is T2's 2,080.00; with 20 % tax the note comes to -2,496.00 and
        // takes the next number.
        QCOMPARE(note.number, QStringLiteral("2026-0002"));
        // Only T2 is freed; T1 and E1 stay billed.
        QCOMPARE(billedBy(QStringLiteral("TIMESHEET"), QStringLiteral("TS_INVOICE")),
                 (QStringList{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                              issued.key}));
        QCOMPARE(billedBy(QStringLiteral("EXPENSES"), QStringLiteral("EX_INVOICE")),
                 (QStringList{QStringLiteral("-"), issued.key}));
        // The invoice stays Issued, with 2,496.00 of its 2,655.00 credited.
        QCOMPARE(TestSql::rows(QStringLiteral("SELECT IN_STATUS, IN_CREDITED FROM INVOICE WHERE "
                                              "IN_PK = ?"),
                               {issued.key}),
                 (QList<QVariantList>{{QStringLiteral("Issued"), 2496.0}}));
        QCOMPARE(TestSql::rows(QStringLiteral("SELECT IN_NUMBER, IN_STATUS, IN_NET, IN_TAX, "
                                              "IN_GROSS, IN_CREDITOF FROM INVOICE WHERE IN_PK = ?"),
                               {note.key}),
                 (QList<QVariantList>{{QStringLiteral("2026-0002"), QStringLiteral("Credit note"),
                                       -2080.0, -416.0, -2496.0, issued.key}}));
        // The note's only line negates T2: -26 h and -2,080.00, dated the day T2 starts.
        QCOMPARE(TestSql::rows(QStringLiteral("SELECT IL_QUANTITY, IL_AMOUNT, IL_FIRSTDATE, "
                                              "IL_LASTDATE FROM INVOICELINE WHERE IL_IN = ?"),
                               {note.key}),
                 (QList<QVariantList>{{-26.0, -2080.0, QDate(2026, 11, 30), QDate(2026, 11, 30)}}));
        // 265,500 gross less 249,600 credited and 10,000 paid leaves 5,900 cents.
        QCOMPARE(InvoiceStore::Outstanding(issued.key), qint64(265500 - 249600 - 10000));
        // The freed row is billed again.
        QCOMPARE(InvoiceStore::Unbilled(QStringLiteral("C1"), november, endOfNovember).size(), 1);
        const std::optional<InvoiceDraft> read = InvoiceStore::Load(note.key);
        // credits names the invoice the note takes back.
        QCOMPARE(read->credits->number, issued.number);
        QCOMPARE(read->Totals().gross, qint64(-249600));
        // A credit note can't be credited itself.
        QVERIFY_THROWS_EXCEPTION(EInvoiceError, InvoiceStore::Credit(*read, {0}, Pattern));
        // Index 1 is credited already, so a request that includes it is refused as a whole.
        QVERIFY_THROWS_EXCEPTION(
            EInvoiceError, InvoiceStore::Credit(*InvoiceStore::Load(issued.key), {0, 1}, Pattern));
        // Cancel is refused for this invoice now.
        QVERIFY_THROWS_EXCEPTION(EInvoiceError, InvoiceStore::Cancel(issued.key));

        // Indexes 0 and 2, T1's 120.00 and E1's 12.50, make 132.50 net and 159.00 gross; 2,496 +
        // 159 = 2,655 covers the whole invoice, which turns Credited.
        InvoiceStore::Credit(*InvoiceStore::Load(issued.key), {0, 2}, Pattern);
        QCOMPARE(TestSql::rows(QStringLiteral("SELECT IN_STATUS, IN_CREDITED FROM INVOICE WHERE "
                                              "IN_PK = ?"),
                               {issued.key}),
                 (QList<QVariantList>{{QStringLiteral("Credited"), 2655.0}}));
        QCOMPARE(TestSql::value(
                     QStringLiteral("SELECT SUM(IN_GROSS) FROM INVOICE WHERE IN_CREDITOF = ?"),
                     {issued.key})
                     .toDouble(),
                 -2655.0);
        // T1, T2 and E1 are all free again.
        QCOMPARE(InvoiceStore::Unbilled(QStringLiteral("C1"), november, endOfNovember).size(), 3);
        // Every line is credited, so nothing is left to take back.
        QVERIFY_THROWS_EXCEPTION(
            EInvoiceError, InvoiceStore::Credit(*InvoiceStore::Load(issued.key), {0}, Pattern));
        // The invoice and its two notes; the refused credits stored none.
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM INVOICE")).toInt(), 3);
    }

    // The invoice was paid, credited or changed by someone else since it was
    // read, or while the credit note is stored: nothing is credited.
    void aCreditNoteOfAChangedInvoiceStoresNothing_data() {
        QTest::addColumn<bool>("meanwhile");
        QTest::newRow("since it was read") << false;
        QTest::newRow("while it is stored") << true;
    }
    void aCreditNoteOfAChangedInvoiceStoresNothing() {
        // The change sets the invoice to Paid and stamps it, either before Credit starts, so the
        // read copy is stale, or from the handler once the note's INVOICE insert runs.
        QFETCH(bool, meanwhile);
        const InvoiceDraft issued = InvoiceStore::Issue(draftOf(november, endOfNovember), Pattern);
        const InvoiceDraft read = *InvoiceStore::Load(issued.key);
        const QString change =
            QStringLiteral("UPDATE INVOICE SET IN_STATUS = 'Paid', "
                           "IN_UPDATEDATE = '2026-12-14 10:00' WHERE IN_PK = '") +
            issued.key + QLatin1Char('\'');
        OtherPerson other(dmData->Connection());
        bool changed = false;
        const QMetaObject::Connection during = QObject::connect(
            dmData, &TdmData::statementRun, [&](const QString& sql, const QVariantMap&) {
                if (meanwhile && !changed &&
                    sql.startsWith(QLatin1String("INSERT INTO INVOICE "))) {
                    changed = true;
                    other.exec(change);
                }
            });
        // Without meanwhile the change comes first and the handler never acts, so changed stays
        // false.
        if (!meanwhile)
            other.exec(change);
        QVERIFY_THROWS_EXCEPTION(EInvoiceError, InvoiceStore::Credit(read, {0, 1, 2}, Pattern));
        QObject::disconnect(during);
        QCOMPARE(changed, meanwhile);
        // Only the invoice remains, with T1 and T2 still billed.
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM INVOICE")).toInt(), 1);
        QCOMPARE(TestSql::value(
                     QStringLiteral("SELECT COUNT(*) FROM TIMESHEET WHERE TS_INVOICE IS NOT NULL"))
                     .toInt(),
                 2);
        // Read again, it is credited.
        InvoiceStore::Credit(*InvoiceStore::Load(issued.key), {0, 1, 2}, Pattern);
        // Marked Paid by the change and read again, the invoice still takes a credit of all three
        // lines, and both timesheets are freed.
        QCOMPARE(TestSql::value(
                     QStringLiteral("SELECT COUNT(*) FROM TIMESHEET WHERE TS_INVOICE IS NOT NULL"))
                     .toInt(),
                 0);
    }

    // Anna and Ben issue at one moment: Anna's invoice takes the number Ben's
    // read as free while his is being stored, and his gets the next one.
    void twoInvoicesAtOneMomentGetTwoNumbers() {
        const QSqlDatabase ours = dmData->Connection();
        std::promise<void> storing;
        std::future<void> annaIsStoring = storing.get_future();
        // The lambda copies the program's connection only to read its settings; the second
        // connection is made and opened in the new thread, since Qt allows a connection to be used
        // only from the thread that created it.
        std::thread anna([&storing, like = ours] {
            const QString name = QStringLiteral("anna");
            {
                // The inner block ends db before removeDatabase, which Qt expects with no handle
                // to the connection left alive.
                QSqlDatabase db = QSqlDatabase::addDatabase(like.driverName(), name);
                db.setDatabaseName(like.databaseName());
                db.setHostName(like.hostName());
                db.setPort(like.port());
                db.setUserName(like.userName());
                db.setPassword(like.password());
                db.setConnectOptions(like.connectOptions());
                // The insert stays uncommitted while this thread issues: the promise is set, then
                // the transaction is held for 500 ms before the commit.
                if (db.open() && db.transaction()) {
                    QSqlQuery(db).exec(QStringLiteral(
                        "INSERT INTO INVOICE (IN_PK, IN_NUMBER) VALUES ('A1', '2026-0001')"));
                }
                storing.set_value();
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                db.commit();
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        });
        // Issuing starts only once the other row is written inside its open transaction.
        annaIsStoring.wait();
        std::optional<InvoiceDraft> ben;
        // Exceptions are swallowed so anna.join always runs; a std::thread still joinable when
        // destroyed ends the program.
        try {
            ben = InvoiceStore::Issue(draftOf(november, endOfNovember), Pattern);
        } catch (const std::exception&) {
        }
        anna.join();
        QVERIFY(ben);
        QCOMPARE(ben->number, QStringLiteral("2026-0002"));
        // Both numbers end stored, the other thread's committed after this issue began.
        QCOMPARE(
            TestSql::rows(QStringLiteral("SELECT IN_NUMBER FROM INVOICE ORDER BY IN_NUMBER")),
            (QList<QVariantList>{{QStringLiteral("2026-0001")}, {QStringLiteral("2026-0002")}}));
    }

    // The sender prints as it was when the invoice was issued, whatever the
    // options say later; an address line holding a comma stays one line. An
    // invoice table of the first form (no sender) gets the column.
    void theSenderIsKeptAsIssued() {
        // Dropping the sender column makes the invoice table of the first form; UpgradeSchema must
        // add it back before Issue can store a sender.
        TestSql::exec(QStringLiteral("ALTER TABLE INVOICE DROP IN_SENDER"));
        dmData->UpgradeSchema();
        options->SenderName = QStringLiteral("Harbour Design Ltd");
        // The address is a comma-separated list with quotes, so the quoted part keeps its comma
        // and stays one line.
        options->SenderAddress = QStringLiteral("\"Unit 4, Dock Road\",Bristol BS1 4RN");
        options->SenderTaxNumber = QStringLiteral("GB 123 4567 89");
        options->BankAccount = QStringLiteral("GB33 BUKB 2020 1555 5555 55");
        options->BankCode = QStringLiteral("BUKBGB22");
        options->PaymentNote = QStringLiteral("Bank transfer only.");
        InvoiceDraft draft = draftOf(november, endOfNovember);
        draft.sender = InvoiceSender::FromOptions(*options);
        QCOMPARE(draft.sender.address, (QStringList{QStringLiteral("Unit 4, Dock Road"),
                                                    QStringLiteral("Bristol BS1 4RN")}));
        const InvoiceDraft issued = InvoiceStore::Issue(draft, Pattern);
        // The options change after issue; Load must return the stored sender, not these.
        options->SenderName = QStringLiteral("Renamed Ltd");
        options->BankAccount = QStringLiteral("DE89 3704 0044 0532 0130 00");
        const std::optional<InvoiceDraft> loaded = InvoiceStore::Load(issued.key);
        QVERIFY(loaded);
        QCOMPARE(loaded->sender, draft.sender);
        // BankLine joins account and bank code, and both are the ones issued with, not the account
        // set afterwards.
        QCOMPARE(loaded->sender.BankLine(),
                 QStringLiteral("IBAN/Account: GB33 BUKB 2020 1555 5555 55  ·  BIC/Sort code: "
                                "BUKBGB22"));
    }

    // The client's currency, else the options': kept on the invoice as issued,
    // whatever the client or the options say later, and in the list of invoices.
    void theCurrencyIsKeptAsIssued() {
        options->InvoiceCurrency = QStringLiteral("GBP");
        // The client has no currency, so CurrencyOf falls back to the option.
        QCOMPARE(InvoiceStore::CurrencyOf(QStringLiteral("C1")), QStringLiteral("GBP"));
        TestSql::exec(QStringLiteral("UPDATE CLIENT SET CL_CURRENCY = 'chf' WHERE CL_PK = 'C1'"));
        // The client's lower-case currency comes back upper case and wins over the option.
        QCOMPARE(InvoiceStore::CurrencyOf(QStringLiteral("C1")), QStringLiteral("CHF"));
        InvoiceDraft draft = draftOf(november, endOfNovember);
        draft.currency = InvoiceStore::CurrencyOf(draft.clientKey);
        const InvoiceDraft issued = InvoiceStore::Issue(draft, Pattern);
        TestSql::exec(QStringLiteral("UPDATE CLIENT SET CL_CURRENCY = 'USD'"));
        options->InvoiceCurrency = QStringLiteral("EUR");
        const std::optional<InvoiceDraft> loaded = InvoiceStore::Load(issued.key);
        QVERIFY(loaded);
        QCOMPARE(loaded->currency, QStringLiteral("CHF"));
        // The list of invoices shows the stored currency too; value(0) is the only invoice.
        QCOMPARE(InvoiceStore::Summaries().value(0).currency, QStringLiteral("CHF"));
        // Cleared so that cases run later see no currency option.
        options->InvoiceCurrency.clear();
    }

    // Payments in whole cents: the invoice is paid once they add up to its
    // total; a payment past what is outstanding, or of nothing, is refused and
    // changes nothing; so is one dated before the invoice (issued on 13
    // December). -1 stands for "all that is outstanding".
    void paymentsAddUpToTheTotal_data() {
        QTest::addColumn<QList<qint64>>("payments");
        QTest::addColumn<qint64>("refusedAt"); // the payment refused, or -1
        QTest::addColumn<QString>("status");
        QTest::addColumn<QDate>("day");
        const QDate later(2026, 12, 20);
        // gross is 2,655.00 from draftOf's November rows, 265,500 cents.
        QTest::newRow("all at once") << QList<qint64>{-1} << qint64(-1) << "Paid" << later;
        QTest::newRow("in two parts") << QList<qint64>{10000, -1} << qint64(-1) << "Paid" << later;
        QTest::newRow("part paid") << QList<qint64>{10000, 1} << qint64(-1) << "Issued" << later;
        // The second payment, far past the 2,555.00 left, is refused and the first stays recorded.
        QTest::newRow("a cent too much")
            << QList<qint64>{10000, 999999999} << qint64(1) << "Issued" << later;
        QTest::newRow("nothing") << QList<qint64>{0} << qint64(0) << "Issued" << later;
        // After paying in full even one more cent is refused, and the status stays Paid.
        QTest::newRow("after paid") << QList<qint64>{-1, 1} << qint64(1) << "Paid" << later;
        // The issue day itself is accepted.
        QTest::newRow("on the day issued")
            << QList<qint64>{-1} << qint64(-1) << "Paid" << QDate(2026, 12, 13);
        QTest::newRow("the day before it was issued")
            << QList<qint64>{-1} << qint64(0) << "Issued" << QDate(2026, 12, 12);
    }
    void paymentsAddUpToTheTotal() {
        QFETCH(QList<qint64>, payments);
        QFETCH(qint64, refusedAt);
        QFETCH(QString, status);
        QFETCH(QDate, day);
        const InvoiceDraft issued = InvoiceStore::Issue(draftOf(november, endOfNovember), Pattern);
        const qint64 gross = issued.Totals().gross;
        qint64 paid = 0;
        for (qsizetype i = 0; i < payments.size(); ++i) {
            // A negative entry becomes nullopt, which asks RecordPayment for the whole outstanding
            // amount.
            const std::optional<qint64> cents =
                payments[i] < 0 ? std::nullopt : std::optional<qint64>(payments[i]);
            // A refused payment is left out of paid, so later payments compare against what was
            // accepted.
            if (i == refusedAt) {
                QVERIFY_THROWS_EXCEPTION(EInvoiceError,
                                         InvoiceStore::RecordPayment(issued.key, day, cents));
                continue;
            }
            const qint64 outstanding = InvoiceStore::RecordPayment(issued.key, day, cents);
            // For "in two parts": 10,000 leaves 255,500, then nullopt adds 255,500 and outstanding
            // is 0.
            paid += cents.value_or(gross - paid);
            QCOMPARE(outstanding, gross - paid);
        }
        QCOMPARE(InvoiceStore::Outstanding(issued.key), gross - paid);
        QCOMPARE(TestSql::value(QStringLiteral("SELECT IN_STATUS FROM INVOICE")).toString(),
                 status);
        // Only accepted payments leave a row.
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM INVOICEPAYMENT")).toInt(),
                 payments.size() - (refusedAt < 0 ? 0 : 1));
        // Money received: never cancelled, part paid or not.
        if (paid > 0)
            QVERIFY_THROWS_EXCEPTION(EInvoiceError, InvoiceStore::Cancel(issued.key));
    }

    // The client's tax number is billed under its address when it has one.
    void billToCarriesTheClientsTaxNumber() {
        TestSql::exec(QStringLiteral("UPDATE CLIENT SET CL_ADDRESSLINE1 = '1 Long Road' WHERE "
                                     "CL_PK = 'C1'"));
        // BillTo puts the client's name above its address lines.
        QCOMPARE(InvoiceStore::BillTo(QStringLiteral("C1")), QStringLiteral("Acme\n1 Long Road"));
        TestSql::exec(QStringLiteral("UPDATE CLIENT SET CL_TAXNUMBER = ' DE 811 907 980 ' WHERE "
                                     "CL_PK = 'C1'"));
        // The tax number is trimmed of its spaces and goes on its own line after Tax/VAT No.
        QCOMPARE(InvoiceStore::BillTo(QStringLiteral("C1")),
                 QStringLiteral("Acme\n1 Long Road\nTax/VAT No. DE 811 907 980"));
    }

    // A file of an earlier release gets the tables and columns after a copy of
    // it is kept, and every row stays.
    void theUpgradeKeepsEveryRowAndACopy() {
        // Dropping the invoice tables, the indexes and the invoice and tax number columns makes a
        // file of an earlier release; INVOICEPAYMENT and INVOICEENTRY stay as they are.
        TestSql::exec(QStringLiteral("DROP TABLE INVOICELINE"));
        TestSql::exec(QStringLiteral("DROP TABLE INVOICE"));
        TestSql::exec(QStringLiteral("DROP INDEX IX_TIMESHEET_INVOICE"));
        TestSql::exec(QStringLiteral("DROP INDEX IX_EXPENSES_INVOICE"));
        TestSql::exec(QStringLiteral("ALTER TABLE TIMESHEET DROP TS_INVOICE"));
        TestSql::exec(QStringLiteral("ALTER TABLE EXPENSES DROP EX_INVOICE"));
        TestSql::exec(QStringLiteral("ALTER TABLE CLIENT DROP CL_TAXNUMBER"));
        const QString every = QStringLiteral(
            "SELECT TS_PK, TS_CL, TS_PR, TS_CA, TS_STARTDATE, TS_DURATION, TS_RATE, TS_BILLABLE "
            "FROM TIMESHEET ORDER BY TS_PK");
        const QList<QVariantList> before = TestSql::rows(every);
        // T1 to T4 from init.
        QCOMPARE(before.size(), 4);
        // Copies kept by the upgrades of earlier cases stay in the folder.
        const auto copies = [] {
            return QDir(options->BackupLocation).entryList(QDir::Files).size();
        };
        const qsizetype earlier = copies();
        // The upgrade adds one copy of the file to BackupLocation before changing it.
        dmData->UpgradeSchema();
        QCOMPARE(TestSql::rows(every), before);
        QCOMPARE(copies(), earlier + 1);
        // INVOICE comes back empty and the restored TS_INVOICE and EX_INVOICE hold no key, so
        // November's rows are all free and numbering begins again.
        QCOMPARE(InvoiceStore::Issue(draftOf(november, endOfNovember), Pattern).number,
                 QStringLiteral("2026-0001"));
        // The restored tax number column is empty and the client has no address, so only the name
        // is billed.
        QCOMPARE(InvoiceStore::BillTo(QStringLiteral("C1")), QStringLiteral("Acme"));
        dmData->UpgradeSchema(); // nothing more to do: no second copy
        QCOMPARE(copies(), earlier + 1);
    }
};

QTEST_GUILESS_MAIN(TestInvoiceStore)
#include "tst_invoicestore.moc"
