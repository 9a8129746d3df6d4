/*
 * Reads and writes invoices, their lines and the timesheet and expense rows they bill, and keeps
 * invoice status and payments consistent. Issuing and crediting each run in their own transaction.
 * The invoice gets fresh keys and the next free number, and is inserted with its lines and billed
 * entries. It then claims each row only where that row is unchanged since the draft read it. A
 * number taken by a concurrent issue makes the whole attempt start again. Payment, cancelling and
 * crediting first check the status or update stamp read earlier, and every change to billed rows
 * renews their stamps and is announced after commit.
 */
#include "invoices/InvoiceStore.h"

#include "base/SharedHelpers.h"
#include "base/TProgramOptions.h"
#include "data/TDataTransaction.h"
#include "data/TdmData.h"
#include "dataset/DatabaseError.h"
#include "dataset/ERecordConflict.h"
#include "dataset/RecordKey.h"
#include "invoices/CreditNote.h"
#include "invoices/EInvoiceError.h"
#include "invoices/EInvoiceRowsChanged.h"
#include "invoices/InvoiceCurrency.h"
#include "invoices/InvoiceMoney.h"
#include "invoices/InvoiceNumber.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>

#include <functional>

namespace InvoiceStore {

namespace {

// These are the status words stored in IN_STATUS; BalanceTable counts only invoices whose status
// is Issued as owing anything.
const QString Issued = QStringLiteral("Issued");
const QString Paid = QStringLiteral("Paid");
const QString Cancelled = QStringLiteral("Cancelled");

// A statement's parameters hold this many rows (a key and a stamp each) at most.
constexpr qsizetype RowsPerStatement = 100;

// Returns the column value as text; a NULL column gives an empty string.
QString text(const QSqlQuery& row, int column) {
    return row.value(column).toString();
}

// Accepts a column read either as a date or as a timestamp and keeps only the day; a NULL gives an
// invalid QDate.
QDate date(const QSqlQuery& row, int column) {
    const QVariant v = row.value(column);
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

// A table whose rows an invoice bills: its columns are <prefix>_PK,
// <prefix>_INVOICE and <prefix>_UPDATEDATE.
struct BilledTable {
    QString name;
    QString prefix;
    // Builds a column name from the prefix: column("_PK") on Timesheets gives TS_PK.
    QString column(const char* suffix) const { return prefix + QLatin1String(suffix); }
};

// These are the two tables a draft can bill. Their names and prefixes are spliced into SQL text,
// not bound as parameters.
const BilledTable Timesheets{QStringLiteral("TIMESHEET"), QStringLiteral("TS")};
const BilledTable Expenses{QStringLiteral("EXPENSES"), QStringLiteral("EX")};

// The rows an invoice's draft bills from this table, as it read them.
QList<BillableEntry> rowsOf(const InvoiceDraft& draft, BillableEntry::Kind kind) {
    // Keeps the order of draft.billed, so rows are marked and reported in the order the draft
    // lists them.
    QList<BillableEntry> rows;
    for (const BilledEntry& b : draft.billed) {
        if (b.entry.kind == kind)
            rows << b.entry;
    }
    return rows;
}

// What became of a row since the draft read it, in words.
QString rowChange(const BilledTable& table, const BillableEntry& row) {
    // The LEFT JOIN returns a row even when the row bills nothing, so found stays false only when
    // the row itself is gone. A number means an invoice now bills it; bill only asks about rows
    // this invoice did not get. A row that is still there and unbilled must have had its stamp
    // changed.
    bool found = false;
    QString number;
    dmData->run(QStringLiteral("SELECT IN_NUMBER FROM %1 LEFT JOIN INVOICE ON IN_PK = %2 "
                               "WHERE %3 = :KEY")
                    .arg(table.name, table.column("_INVOICE"), table.column("_PK")),
                {{QStringLiteral("KEY"), row.key}}, [&](const QSqlQuery& r) {
                    found = true;
                    number = text(r, 0);
                });
    const bool time = row.kind == BillableEntry::Kind::Timesheet;
    const QString what =
        time ? QStringLiteral("the timesheet of %1 on %2 (%3)")
                   .arg(row.date.toString(Qt::ISODate), row.projectName, FormatDuration(row.worked))
             : QStringLiteral("the expense of %1, %2 (%3)")
                   .arg(row.date.toString(Qt::ISODate), row.text, FormatAmount(row.amount));
    if (!found)
        return what + QStringLiteral(" was deleted");
    if (!number.isEmpty())
        return what + QStringLiteral(" was billed by invoice ") + number;
    return what + QStringLiteral(" was changed");
}

// Sets the invoice column of these rows where each is still as the draft read
// it (its update stamp) and no invoice bills it. The stamps are renewed, so
// that someone who has one of the rows open is told at Save.
void markBilled(const BilledTable& table, const QList<BillableEntry>& rows,
                const QString& invoiceKey, const QDateTime& now) {
    // Each row binds its key as K<i>, and its stamp as S<i> when it has one; the indexes count
    // within the list passed in.
    QVariantMap params{{QStringLiteral("INVOICE"), invoiceKey}, {QStringLiteral("NOW"), now}};
    QStringList asRead;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const BillableEntry& row = rows[i];
        params.insert(QStringLiteral("K%1").arg(i), row.key);
        // Rows from before stamps were kept have none.
        if (row.stamp.isNull()) {
            // A NULL stamp is matched with IS NULL because a comparison with = NULL is never true,
            // so such a row could otherwise never be marked.
            asRead << QStringLiteral("(%1 = :K%2 AND %3 IS NULL)")
                          .arg(table.column("_PK"))
                          .arg(i)
                          .arg(table.column("_UPDATEDATE"));
        } else {
            asRead << QStringLiteral("(%1 = :K%2 AND %3 = :S%2)")
                          .arg(table.column("_PK"))
                          .arg(i)
                          .arg(table.column("_UPDATEDATE"));
            params.insert(QStringLiteral("S%1").arg(i), row.stamp);
        }
    }
    // For two rows where only the first is stamped, the condition reads (TS_PK = :K0 AND
    // TS_UPDATEDATE = :S0) OR (TS_PK = :K1 AND TS_UPDATEDATE IS NULL). Rows that match nothing are
    // left as they are, without an error, and bill finds them afterwards by reading back. The list
    // must not be empty, or the condition becomes empty parentheses; bill never passes an empty
    // part.
    dmData->run(QStringLiteral("UPDATE %1 SET %2 = :INVOICE, %3 = :NOW WHERE %2 IS NULL AND (%4)")
                    .arg(table.name, table.column("_INVOICE"), table.column("_UPDATEDATE"),
                         asRead.join(QStringLiteral(" OR "))),
                params);
}

// Marks the rows as billed by the invoice where they are as the draft read
// them, and tells in words each row that was not. A row saved by someone else
// after this transaction began makes the engine refuse the whole statement;
// its rows are then marked one by one, and only that row stays unmarked.
QStringList bill(const BilledTable& table, const QList<BillableEntry>& rows,
                 const QString& invoiceKey, const QDateTime& now) {
    // A list of 250 rows runs as statements of 100, 100 and 50 rows, each part numbering its
    // parameters from K0 again. An empty list runs no statement at all.
    for (qsizetype at = 0; at < rows.size(); at += RowsPerStatement) {
        const QList<BillableEntry> part = rows.mid(at, RowsPerStatement);
        try {
            markBilled(table, part, invoiceKey, now);
        } catch (const ERecordConflict& conflict) {
            // Only a Changed conflict is answered by marking the part row by row; any other
            // conflict ends the issue.
            if (conflict.reason() != ERecordConflict::Reason::Changed)
                throw;
            for (const BillableEntry& row : part) {
                try {
                    markBilled(table, {row}, invoiceKey, now);
                } catch (const ERecordConflict& one) {
                    // A row that still conflicts on its own is skipped here and reported below as
                    // changed.
                    if (one.reason() != ERecordConflict::Reason::Changed)
                        throw;
                }
            }
        }
    }
    QSet<QString> billed;
    // Reads back which rows now carry this invoice's key. The key was made new for this attempt,
    // so only rows marked just now can match, and each listed row missing from that set is
    // described by rowChange.
    dmData->run(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :INVOICE")
                    .arg(table.column("_PK"), table.name, table.column("_INVOICE")),
                {{QStringLiteral("INVOICE"), invoiceKey}},
                [&billed](const QSqlQuery& row) { billed.insert(text(row, 0)); });
    QStringList changed;
    for (const BillableEntry& row : rows) {
        if (!billed.contains(row.key))
            changed << rowChange(table, row);
    }
    return changed;
}

// The rows the invoice billed are free to bill again.
void unbill(const BilledTable& table, const QString& invoiceKey, const QDateTime& now) {
    // Clears the invoice column on every row of the table that this invoice bills, renewing each
    // stamp; the rows are billable again.
    dmData->run(QStringLiteral("UPDATE %1 SET %2 = NULL, %3 = :NOW WHERE %2 = :PK")
                    .arg(table.name, table.column("_INVOICE"), table.column("_UPDATEDATE")),
                {{QStringLiteral("PK"), invoiceKey}, {QStringLiteral("NOW"), now}});
}

// The next number this invoice was given was issued by someone else first.
struct NumberTaken {};

// Issuing reads the numbers given so far afresh this many times at most.
constexpr int NumberAttempts = 5;

// LikePattern turns the number pattern and issue day into a LIKE mask with backslash as its escape
// character. Every number matching the mask is returned for storeNumbered to hand to
// InvoiceNumber::Next.
QStringList givenNumbers(const QString& pattern, const QDate& issued) {
    QStringList numbers;
    dmData->run(QStringLiteral("SELECT IN_NUMBER FROM INVOICE WHERE IN_NUMBER LIKE :P ESCAPE '\\'"),
                {{QStringLiteral("P"), InvoiceNumber::LikePattern(pattern, issued)}},
                [&numbers](const QSqlQuery& row) { numbers << text(row, 0); });
    return numbers;
}

QVariant keyOrNull(const QString& key) {
    // An unset project, category or credited line is stored as NULL rather than as an empty key.
    return key.isEmpty() ? QVariant() : QVariant(key);
}

// A credit note has no due day: stored as none, not as a day of the driver's choosing.
QVariant dayOrNull(const QDate& day) {
    return day.isValid() ? QVariant(day) : QVariant();
}

// The rows the invoice's lines bill, each under its line, as issued.
void insertEntries(const InvoiceDraft& d) {
    // Positions count from 1 in draft.billed order, and entriesOf reads them back ORDER BY
    // IE_POSITION, so the order survives a reload.
    for (qsizetype i = 0; i < d.billed.size(); ++i) {
        const BilledEntry& b = d.billed[i];
        const bool time = b.entry.kind == BillableEntry::Kind::Timesheet;
        // QList::value gives a default-constructed line for an index out of range, such as -1, so
        // such an entry gets that line's key. Exactly one of IE_TS and IE_EX is set, by kind, and
        // entriesOf tells the kind from whether IE_TS is NULL.
        dmData->run(
            QStringLiteral("INSERT INTO INVOICEENTRY (IE_PK, IE_IN, IE_IL, IE_POSITION, IE_TS, "
                           "IE_EX, IE_DATE, IE_DESCRIPTION, IE_LENGTH, IE_AMOUNT) VALUES (:PK, "
                           ":IN, :IL, :POS, :TS, :EX, :DAY, :DESCRIPTION, :LENGTH, :AMOUNT)"),
            {{QStringLiteral("PK"), NewRecordKey()},
             {QStringLiteral("IN"), d.key},
             {QStringLiteral("IL"), d.lines.value(b.line).key},
             {QStringLiteral("POS"), int(i + 1)},
             {QStringLiteral("TS"), time ? QVariant(b.entry.key) : QVariant()},
             {QStringLiteral("EX"), time ? QVariant() : QVariant(b.entry.key)},
             {QStringLiteral("DAY"), dayOrNull(b.entry.date)},
             {QStringLiteral("DESCRIPTION"), b.description.left(250)},
             {QStringLiteral("LENGTH"), b.length.msecs()},
             {QStringLiteral("AMOUNT"), InvoiceMoney::AmountOf(b.cents)}});
    }
}

void insertInvoice(const InvoiceDraft& d, const QDateTime& now) {
    // The totals come from the draft and are stored as amounts on the invoice row, where Summaries
    // and the balance queries read them. The invoice row goes in before its lines, and the lines
    // before the entries that name them, so every key must already be set.
    const InvoiceTotals totals = d.Totals();
    dmData->run(
        QStringLiteral(
            "INSERT INTO INVOICE (IN_PK, IN_NUMBER, IN_CL, IN_CLIENTNAME, IN_BILLTO, IN_ISSUEDATE, "
            "IN_DUEDATE, IN_PERIODFROM, IN_PERIODTO, IN_STATUS, IN_TAXRATE, IN_NOTES, "
            "IN_NET, IN_TAX, IN_GROSS, IN_SENDER, IN_CURRENCY, IN_TIMERECORD, IN_CREDITOF, "
            "IN_CREATEDATE, IN_UPDATEDATE) VALUES (:PK, :NUMBER, :CL, :CLIENTNAME, :BILLTO, "
            ":ISSUED, :DUE, :FROM, :TO, :STATUS, :TAXRATE, :NOTES, :NET, :TAX, :GROSS, :SENDER, "
            ":CURRENCY, :TIMERECORD, :CREDITOF, :NOW, :NOW)"),
        {{QStringLiteral("PK"), d.key},
         {QStringLiteral("NUMBER"), d.number},
         {QStringLiteral("CL"), d.clientKey},
         {QStringLiteral("CLIENTNAME"), d.clientName},
         {QStringLiteral("BILLTO"), d.billTo.left(1000)},
         {QStringLiteral("ISSUED"), d.issued},
         {QStringLiteral("DUE"), dayOrNull(d.due)},
         {QStringLiteral("FROM"), d.from},
         {QStringLiteral("TO"), d.to},
         {QStringLiteral("STATUS"), d.status},
         {QStringLiteral("TAXRATE"), d.taxRate},
         {QStringLiteral("NOTES"), d.notes},
         {QStringLiteral("NET"), InvoiceMoney::AmountOf(totals.net)},
         {QStringLiteral("TAX"), InvoiceMoney::AmountOf(totals.tax)},
         {QStringLiteral("GROSS"), InvoiceMoney::AmountOf(totals.gross)},
         {QStringLiteral("SENDER"), d.sender.Stored()},
         {QStringLiteral("CURRENCY"), d.currency},
         {QStringLiteral("TIMERECORD"), d.timeRecord ? 1 : 0},
         {QStringLiteral("CREDITOF"), d.credits ? QVariant(d.credits->key) : QVariant()},
         {QStringLiteral("NOW"), now}});
    // Each line is stored under the key storeNumbered gave it, with its position counted from 1,
    // and Load restores that order.
    for (qsizetype i = 0; i < d.lines.size(); ++i) {
        const InvoiceLine& l = d.lines[i];
        dmData->run(
            QStringLiteral("INSERT INTO INVOICELINE (IL_PK, IL_IN, IL_POSITION, "
                           "IL_DESCRIPTION, IL_QUANTITY, IL_UNIT, IL_RATE, IL_AMOUNT, IL_PR, "
                           "IL_CA, IL_FIRSTDATE, IL_LASTDATE, IL_CREDITOF) VALUES (:PK, :IN, "
                           ":POS, :DESCRIPTION, :QUANTITY, :UNIT, :RATE, :AMOUNT, :PR, :CA, "
                           ":FIRSTDAY, :LASTDAY, :CREDITOF)"),
            {{QStringLiteral("PK"), l.key},
             {QStringLiteral("IN"), d.key},
             {QStringLiteral("POS"), int(i + 1)},
             {QStringLiteral("DESCRIPTION"), l.description.left(250)},
             {QStringLiteral("QUANTITY"), l.quantity},
             {QStringLiteral("UNIT"), l.unit},
             {QStringLiteral("RATE"), l.rate},
             {QStringLiteral("AMOUNT"), InvoiceMoney::AmountOf(l.cents)},
             {QStringLiteral("PR"), keyOrNull(l.projectKey)},
             {QStringLiteral("CA"), keyOrNull(l.categoryKey)},
             {QStringLiteral("FIRSTDAY"), dayOrNull(l.firstDay)},
             {QStringLiteral("LASTDAY"), dayOrNull(l.lastDay)},
             {QStringLiteral("CREDITOF"), keyOrNull(l.creditOf)}});
    }
    insertEntries(d);
}

// Moves the invoice from the expected status to the new one, or throws. For example, cancelling a
// paid invoice gives "The invoice is paid, so it cannot become cancelled."
void setStatus(const QString& invoiceKey, const QString& status, const QString& expected) {
    bool found = false;
    QString current;
    dmData->run(QStringLiteral("SELECT IN_STATUS FROM INVOICE WHERE IN_PK = :PK"),
                {{QStringLiteral("PK"), invoiceKey}}, [&](const QSqlQuery& row) {
                    found = true;
                    current = text(row, 0);
                });
    if (!found)
        throw EInvoiceError(QStringLiteral("The invoice no longer exists."));
    // The expected status may equal the new one: RecordPayment passes Issued for both to check the
    // status without changing it.
    if (current != expected)
        throw EInvoiceError(QStringLiteral("The invoice is %1, so it cannot become %2.")
                                .arg(current.toLower(), status.toLower()));
    dmData->run(QStringLiteral("UPDATE INVOICE SET IN_STATUS = :STATUS, IN_UPDATEDATE = :NOW "
                               "WHERE IN_PK = :PK"),
                {{QStringLiteral("STATUS"), status},
                 {QStringLiteral("NOW"), Clock::now()},
                 {QStringLiteral("PK"), invoiceKey}});
}

std::optional<QString> billedBy(const QString& table, const QString& keyColumn,
                                const QString& invoiceColumn, const QString& key) {
    std::optional<QString> number;
    // The inner JOIN yields nothing when the row is gone or bills no invoice, so the result stays
    // empty then; otherwise it is the billing invoice's number.
    dmData->run(QStringLiteral("SELECT IN_NUMBER FROM %1 JOIN INVOICE ON IN_PK = %2 "
                               "WHERE %3 = :KEY")
                    .arg(table, invoiceColumn, keyColumn),
                {{QStringLiteral("KEY"), key}},
                [&number](const QSqlQuery& row) { number = text(row, 0); });
    return number;
}

// The first invoice billing a timesheet or expense that the conditions pick.
std::optional<QString> firstBilling(const QString& timesheets, const QString& expenses,
                                    const QString& key) {
    std::optional<QString> number;
    // Both conditions are spliced into the SQL and must use :KEY, the one bound parameter. There
    // is no ORDER BY, so among several billing invoices the engine decides which number comes
    // back.
    dmData->run(QStringLiteral("SELECT FIRST 1 IN_NUMBER FROM INVOICE WHERE IN_PK IN "
                               "(SELECT TS_INVOICE FROM TIMESHEET WHERE %1) OR IN_PK IN "
                               "(SELECT EX_INVOICE FROM EXPENSES WHERE %2)")
                    .arg(timesheets, expenses),
                {{QStringLiteral("KEY"), key}},
                [&number](const QSqlQuery& row) { number = text(row, 0); });
    return number;
}

QString tr(const char* text) {
    // Uses "InvoiceStore" as the translation context.
    return QCoreApplication::translate("InvoiceStore", text);
}

// What earlier credit notes took back of the invoice.
CreditNote::Earlier earlierCredits(const QString& invoiceKey) {
    CreditNote::Earlier earlier;
    const QVariantMap key{{QStringLiteral("PK"), invoiceKey}};
    // Collects the keys of this invoice's lines that any of its credit notes already took back,
    // since each credit-note line names its original line in IL_CREDITOF.
    dmData->run(QStringLiteral("SELECT IL_CREDITOF FROM INVOICELINE JOIN INVOICE ON IN_PK = IL_IN "
                               "WHERE IN_CREDITOF = :PK"),
                key, [&earlier](const QSqlQuery& row) { earlier.lines.insert(text(row, 0)); });
    // SUM over no credit notes gives NULL, which reads as 0 cents, so an invoice that was never
    // credited has zero earlier totals.
    dmData->run(QStringLiteral("SELECT SUM(IN_NET), SUM(IN_TAX), SUM(IN_GROSS) FROM INVOICE "
                               "WHERE IN_CREDITOF = :PK"),
                key, [&earlier](const QSqlQuery& row) {
                    earlier.totals = {InvoiceMoney::CentsOf(row.value(0).toDouble()),
                                      InvoiceMoney::CentsOf(row.value(1).toDouble()),
                                      InvoiceMoney::CentsOf(row.value(2).toDouble())};
                });
    return earlier;
}

// The rows these lines of the invoice billed are free to bill again.
void freeLines(const BilledTable& table, const char* entryColumn, const QString& invoiceKey,
               const QStringList& lineKeys, const QDateTime& now) {
    // Frees only rows that this invoice still bills and that an INVOICEENTRY of one of the given
    // lines names, in parts of 100 line keys. entryColumn must be IE_TS for Timesheets and IE_EX
    // for Expenses.
    for (qsizetype at = 0; at < lineKeys.size(); at += RowsPerStatement) {
        QVariantMap params{{QStringLiteral("IN"), invoiceKey}, {QStringLiteral("NOW"), now}};
        QStringList names;
        // Parameters are numbered by the key's index in the whole list, so the second part binds
        // :L100 onwards.
        for (qsizetype i = at; i < qMin(at + RowsPerStatement, lineKeys.size()); ++i) {
            names << QStringLiteral(":L%1").arg(i);
            params.insert(QStringLiteral("L%1").arg(i), lineKeys[i]);
        }
        dmData->run(QStringLiteral("UPDATE %1 SET %2 = NULL, %3 = :NOW WHERE %2 = :IN AND %4 IN "
                                   "(SELECT %5 FROM INVOICEENTRY WHERE IE_IN = :IN AND IE_IL IN "
                                   "(%6))")
                        .arg(table.name, table.column("_INVOICE"), table.column("_UPDATEDATE"),
                             table.column("_PK"), QLatin1String(entryColumn),
                             names.join(QStringLiteral(", "))),
                    params);
    }
}

// The rows the invoice billed as it printed them, each under its line.
QList<BilledEntry> entriesOf(const InvoiceDraft& invoice) {
    // Maps each line's key to its index; an entry whose line is not among the invoice's lines gets
    // line -1.
    QHash<QString, qsizetype> lineOf;
    for (qsizetype i = 0; i < invoice.lines.size(); ++i)
        lineOf.insert(invoice.lines[i].key, i);
    QList<BilledEntry> entries;
    dmData->run(
        QStringLiteral("SELECT IE_IL, IE_TS, IE_EX, IE_DATE, IE_DESCRIPTION, IE_LENGTH, "
                       "IE_AMOUNT FROM INVOICEENTRY WHERE IE_IN = :PK ORDER BY IE_POSITION"),
        {{QStringLiteral("PK"), invoice.key}}, [&](const QSqlQuery& row) {
            BilledEntry b;
            b.line = lineOf.value(text(row, 0), -1);
            // Tells the kind by IE_TS alone: a NULL there makes the entry an expense keyed by
            // IE_EX.
            const bool time = !row.value(1).isNull();
            b.entry.kind = time ? BillableEntry::Kind::Timesheet : BillableEntry::Kind::Expense;
            b.entry.key = text(row, time ? 1 : 2);
            b.entry.date = date(row, 3);
            b.description = text(row, 4);
            b.length = Duration::fromMSecs(row.value(5).toLongLong());
            b.cents = InvoiceMoney::CentsOf(row.value(6).toDouble());
            entries << b;
        });
    return entries;
}

void tellBilledRowsChanged() {
    // Called only after a commit, so listeners are never told of changes that were not committed.
    dmData->TellRecordsChanged(QStringLiteral("TIMESHEET"));
    dmData->TellRecordsChanged(QStringLiteral("EXPENSES"));
}

// Stores the invoice under its number; throws NumberTaken when another
// invoice has it (committed, or still being issued when the wait ran out). Its
// key is new, so its number is all another invoice can hold.
void insertNumbered(const InvoiceDraft& d, const QDateTime& now) {
    try {
        insertInvoice(d, now);
    } catch (const ERecordConflict&) {
        throw NumberTaken();
    } catch (const EDatabaseError& e) {
        // The unique constraint's name in the message is what tells a duplicate number apart; any
        // other database error is rethrown unchanged.
        if (e.message().contains(QLatin1String("UQ_INVOICE_NUMBER")))
            throw NumberTaken();
        throw;
    }
}

// Gives the invoice or credit note its key, its lines theirs, and the next
// number of the pattern, and stores it.
void storeNumbered(InvoiceDraft& draft, const QString& numberPattern, const QDateTime& now) {
    // Keys and number are made afresh on every attempt, so a retry after NumberTaken never reuses
    // what the failed attempt tried to insert.
    draft.key = NewRecordKey();
    for (InvoiceLine& line : draft.lines)
        line.key = NewRecordKey();
    draft.number =
        InvoiceNumber::Next(numberPattern, draft.issued, givenNumbers(numberPattern, draft.issued));
    insertNumbered(draft, now);
}

// Someone else may issue an invoice at the same moment and take the number
// this one read as free: the number is then read again, a few times.
InvoiceDraft withFreeNumber(const std::function<InvoiceDraft()>& once) {
    // Counts attempts from 1. Every call of once opens its own transaction, and any exception
    // other than NumberTaken leaves the loop at once.
    for (int attempt = 1;; ++attempt) {
        try {
            return once();
        } catch (const NumberTaken&) {
            // The fifth NumberTaken in a row ends the loop with an EInvoiceError instead of
            // another read.
            if (attempt == NumberAttempts)
                throw EInvoiceError(
                    QStringLiteral("The invoice was not issued: other invoices were being issued "
                                   "at the same moment and took the numbers it was given. Issue "
                                   "it again."));
        }
    }
}

// Takes the draft by value, so a failed attempt never leaves the caller's draft holding the keys
// and number it was given.
InvoiceDraft issueOnce(InvoiceDraft draft, const QString& numberPattern) {
    TDataTransaction transaction(dmData->Connection());
    draft.status = Issued;
    const QDateTime now = Clock::now();
    storeNumbered(draft, numberPattern, now);
    // Both tables are billed before anything is reported, so the error lists every changed
    // timesheet and expense at once. Throwing before Commit leaves nothing issued.
    const QStringList changed =
        bill(Timesheets, rowsOf(draft, BillableEntry::Kind::Timesheet), draft.key, now) +
        bill(Expenses, rowsOf(draft, BillableEntry::Kind::Expense), draft.key, now);
    if (!changed.isEmpty())
        throw EInvoiceRowsChanged(changed);
    transaction.Commit();
    tellBilledRowsChanged();
    return draft;
}

InvoiceDraft creditOnce(InvoiceDraft invoice, const QList<qsizetype>& chosen,
                        const QString& numberPattern) {
    TDataTransaction transaction(dmData->Connection());
    bool found = false;
    QVariant stamp;
    // Reads the stamp and status again inside the transaction. The stamp must equal the one Load
    // read, so a payment, credit or cancel since then stops the credit. The freshly read status is
    // kept when not every line is credited.
    dmData->run(QStringLiteral("SELECT IN_UPDATEDATE, IN_STATUS FROM INVOICE WHERE IN_PK = :PK"),
                {{QStringLiteral("PK"), invoice.key}}, [&](const QSqlQuery& row) {
                    found = true;
                    stamp = row.value(0);
                    invoice.status = text(row, 1);
                });
    if (!found)
        throw EInvoiceError(tr("The invoice no longer exists."));
    if (stamp != invoice.stamp)
        throw EInvoiceError(tr("Nothing was credited: invoice %1 was paid, credited or cancelled "
                               "since it was read. Open it again.")
                                .arg(invoice.number));
    const CreditNote::Earlier earlier = earlierCredits(invoice.key);
    const QDateTime now = Clock::now();
    // The note is dated on the day of now, the same moment that stamps every row this credit
    // changes.
    InvoiceDraft note = CreditNote::Draft(invoice, chosen, earlier, now.date());
    storeNumbered(note, numberPattern, now);
    QStringList credited;
    for (const InvoiceLine& line : std::as_const(note.lines))
        credited << line.creditOf;
    // Example: an invoice of 4 lines, with 1 credited earlier and 3 now, makes every true.
    const bool every = earlier.lines.size() + credited.size() == invoice.lines.size();
    // The run's result is taken as whether a row came back. An invoice with recorded entries frees
    // just the rows of the credited lines. One without them can only free all its rows, and so is
    // credited only when every line goes at once.
    if (dmData->run(QStringLiteral("SELECT FIRST 1 1 FROM INVOICEENTRY WHERE IE_IN = :PK"),
                    {{QStringLiteral("PK"), invoice.key}})) {
        freeLines(Timesheets, "IE_TS", invoice.key, credited, now);
        freeLines(Expenses, "IE_EX", invoice.key, credited, now);
    } else if (every) {
        unbill(Timesheets, invoice.key, now);
        unbill(Expenses, invoice.key, now);
    } else {
        throw EInvoiceError(tr("Invoice %1 was issued before the program kept which entries each "
                               "line bills: credit all of its lines at once.")
                                .arg(invoice.number));
    }
    const InvoiceTotals totals = note.Totals();
    // IN_CREDITED takes the negated sum of all credit notes' grosses, earlier ones and this one,
    // which BalanceTable and Outstanding subtract from the gross. The status becomes Credited only
    // when every line is now taken back.
    dmData->run(QStringLiteral("UPDATE INVOICE SET IN_CREDITED = :CREDITED, IN_STATUS = :STATUS, "
                               "IN_UPDATEDATE = :NOW WHERE IN_PK = :PK"),
                {{QStringLiteral("CREDITED"),
                  InvoiceMoney::AmountOf(-(earlier.totals.gross + totals.gross))},
                 {QStringLiteral("STATUS"), every ? QStringLiteral("Credited") : invoice.status},
                 {QStringLiteral("NOW"), now},
                 {QStringLiteral("PK"), invoice.key}});
    transaction.Commit();
    tellBilledRowsChanged();
    return note;
}

} // namespace

QList<ClientChoice> Clients() {
    QList<ClientChoice> clients;
    // Returns the clients sorted by name.
    dmData->run(QStringLiteral("SELECT CL_PK, CL_NAME FROM CLIENT ORDER BY CL_NAME"), {},
                [&clients](const QSqlQuery& row) {
                    clients << ClientChoice{text(row, 0), text(row, 1)};
                });
    return clients;
}

// An unknown client key gives an empty string, as no row adds any lines.
QString BillTo(const QString& clientKey) {
    QStringList lines;
    dmData->run(QStringLiteral("SELECT CL_NAME, CL_CONTACT, CL_ADDRESSLINE1, CL_ADDRESSLINE2, "
                               "CL_SUBURB, CL_STATE, CL_POSTCODE, CL_TAXNUMBER FROM CLIENT "
                               "WHERE CL_PK = :PK"),
                {{QStringLiteral("PK"), clientKey}}, [&lines](const QSqlQuery& row) {
                    // Suburb, state and postcode share one line: "Northside", "" and "3053" join
                    // to "Northside  3053", which simplified() makes "Northside 3053".
                    const QString town = QStringList{text(row, 4).trimmed(), text(row, 5).trimmed(),
                                                     text(row, 6).trimmed()}
                                             .join(QLatin1Char(' '))
                                             .simplified();
                    const QString contact = text(row, 1).trimmed();
                    // Empty parts are pushed as empty strings, and all are dropped together after
                    // the query.
                    lines << text(row, 0).trimmed()
                          << (contact.isEmpty() ? QString() : QStringLiteral("Attn. ") + contact)
                          << text(row, 2).trimmed() << text(row, 3).trimmed() << town;
                    if (const QString tax = text(row, 7).trimmed(); !tax.isEmpty())
                        lines << QStringLiteral("Tax/VAT No. ") + tax;
                });
    // Drops every empty line, so a client without a contact or a second address line prints no
    // blank lines.
    lines.removeAll(QString());
    return lines.join(QLatin1Char('\n'));
}

QList<BillableEntry> Unbilled(const QString& clientKey, const QDate& from, const QDate& to) {
    QList<BillableEntry> entries;
    // Reads only billable rows of this client that no invoice bills, timesheets before expenses,
    // each sorted by day and then key. Timesheets are picked by start timestamp from midnight of
    // from up to, but not including, midnight after to, so an entry started late on the last day
    // counts. Expenses below use an inclusive BETWEEN on their day.
    dmData->run(
        QStringLiteral("SELECT TS_PK, TS_STARTDATE, TS_PR, PR_NAME, TS_CA, CA_NAME, TS_DURATION, "
                       "TS_RATE, TS_AMOUNT, TS_NOTES, TS_UPDATEDATE FROM TIMESHEET "
                       "LEFT JOIN PROJECT ON PR_PK = TS_PR LEFT JOIN CATEGORIES ON CA_PK = TS_CA "
                       "WHERE TS_CL = :CL AND TS_BILLABLE = 1 AND TS_INVOICE IS NULL "
                       "AND TS_STARTDATE >= :FROM AND TS_STARTDATE < :UNTIL "
                       "ORDER BY TS_STARTDATE, TS_PK"),
        {{QStringLiteral("CL"), clientKey},
         {QStringLiteral("FROM"), QDateTime(from, QTime(0, 0))},
         {QStringLiteral("UNTIL"), QDateTime(to.addDays(1), QTime(0, 0))}},
        [&entries](const QSqlQuery& row) {
            BillableEntry e;
            e.key = text(row, 0);
            e.date = date(row, 1);
            e.projectKey = text(row, 2);
            e.projectName = text(row, 3);
            e.categoryKey = text(row, 4);
            e.categoryName = text(row, 5);
            e.worked = Duration::fromColumn(row.value(6));
            e.rate = row.value(7).toDouble();
            e.amount = row.value(8).toDouble();
            // Notes are read as bytes and decoded as UTF-8.
            e.text = QString::fromUtf8(row.value(9).toByteArray());
            // Keeps the stamp for markBilled, which marks the row only while it still holds this
            // value.
            e.stamp = row.value(10);
            entries << e;
        });
    // An expense may name its client alone, or only through its project.
    dmData->run(
        QStringLiteral("SELECT EX_PK, EX_DATE, EX_PR, PR_NAME, EX_CATEGORY, EX_ITEM, EX_AMOUNT, "
                       "EX_UPDATEDATE "
                       "FROM EXPENSES LEFT JOIN PROJECT ON PR_PK = EX_PR "
                       "WHERE (EX_CL = :CL OR (EX_CL IS NULL AND PR_CL = :CL)) "
                       "AND EX_BILLABLE = 'Y' AND EX_INVOICE IS NULL "
                       "AND EX_DATE BETWEEN :FIRSTDAY AND :LASTDAY ORDER BY EX_DATE, EX_PK"),
        {{QStringLiteral("CL"), clientKey},
         {QStringLiteral("FIRSTDAY"), from},
         {QStringLiteral("LASTDAY"), to}},
        [&entries](const QSqlQuery& row) {
            BillableEntry e;
            e.kind = BillableEntry::Kind::Expense;
            e.key = text(row, 0);
            e.date = date(row, 1);
            e.projectKey = text(row, 2);
            e.projectName = text(row, 3);
            // An expense's category is kept as EX_CATEGORY's text, so its categoryKey stays empty.
            e.categoryName = text(row, 4);
            e.text = text(row, 5);
            e.amount = row.value(6).toDouble();
            e.stamp = row.value(7);
            entries << e;
        });
    return entries;
}

QString CurrencyOf(const QString& clientKey) {
    QString own;
    dmData->run(QStringLiteral("SELECT CL_CURRENCY FROM CLIENT WHERE CL_PK = :PK"),
                {{QStringLiteral("PK"), clientKey}},
                [&own](const QSqlQuery& row) { own = text(row, 0); });
    // Passes the client's own currency, which is empty when it has none or the key is unknown,
    // together with the program's invoice currency option to InvoiceCurrency::Chosen.
    return InvoiceCurrency::Chosen(own, options->InvoiceCurrency);
}

std::optional<QDate> OldestUnbilled(const QString& clientKey) {
    std::optional<QDate> oldest;
    // MIN over no rows yields one NULL row, which reads as an invalid date and is ignored. The
    // result therefore stays empty when neither table has unbilled billable rows; unlike Unbilled,
    // no date range applies.
    const auto older = [&oldest](const QSqlQuery& row) {
        const QDate day = date(row, 0);
        if (day.isValid() && (!oldest || day < *oldest))
            oldest = day;
    };
    const QVariantMap client{{QStringLiteral("CL"), clientKey}};
    dmData->run(QStringLiteral("SELECT MIN(TS_STARTDATE) FROM TIMESHEET WHERE TS_CL = :CL "
                               "AND TS_BILLABLE = 1 AND TS_INVOICE IS NULL"),
                client, older);
    dmData->run(QStringLiteral("SELECT MIN(EX_DATE) FROM EXPENSES LEFT JOIN PROJECT ON PR_PK = "
                               "EX_PR WHERE (EX_CL = :CL OR (EX_CL IS NULL AND PR_CL = :CL)) "
                               "AND EX_BILLABLE = 'Y' AND EX_INVOICE IS NULL"),
                client, older);
    return oldest;
}

InvoiceDraft Issue(InvoiceDraft draft, const QString& numberPattern) {
    // All checks run before any transaction starts or number is taken: the pattern, at least one
    // line, and the draft's own Problem.
    if (const std::optional<QString> problem = InvoiceNumber::PatternProblem(numberPattern))
        throw EInvoiceError(*problem);
    if (draft.lines.isEmpty())
        throw EInvoiceError(QStringLiteral("The invoice has no lines: choose what it bills."));
    if (const std::optional<QString> problem = draft.Problem())
        throw EInvoiceError(*problem);
    // The draft is captured by reference and copied into issueOnce on each attempt.
    return withFreeNumber([&] { return issueOnce(draft, numberPattern); });
}

std::optional<InvoiceDraft> Load(const QString& invoiceKey) {
    std::optional<InvoiceDraft> invoice;
    const QVariantMap key{{QStringLiteral("PK"), invoiceKey}};
    // The self-join fetches the invoice this one credits, if any; for an ordinary invoice
    // IN_CREDITOF is NULL, and C's columns come back NULL.
    dmData->run(QStringLiteral(
                    "SELECT I.IN_NUMBER, I.IN_STATUS, I.IN_CL, I.IN_CLIENTNAME, I.IN_BILLTO, "
                    "I.IN_ISSUEDATE, I.IN_DUEDATE, I.IN_PERIODFROM, I.IN_PERIODTO, I.IN_TAXRATE, "
                    "I.IN_NOTES, I.IN_SENDER, I.IN_CURRENCY, I.IN_UPDATEDATE, I.IN_TIMERECORD, "
                    "I.IN_TAX, C.IN_PK, C.IN_NUMBER, C.IN_ISSUEDATE "
                    "FROM INVOICE I LEFT JOIN INVOICE C ON C.IN_PK = I.IN_CREDITOF "
                    "WHERE I.IN_PK = :PK"),
                key, [&](const QSqlQuery& row) {
                    InvoiceDraft d;
                    d.key = invoiceKey;
                    d.number = text(row, 0);
                    d.status = text(row, 1);
                    d.clientKey = text(row, 2);
                    d.clientName = text(row, 3);
                    d.billTo = text(row, 4);
                    d.issued = date(row, 5);
                    d.due = date(row, 6);
                    d.from = date(row, 7);
                    d.to = date(row, 8);
                    d.taxRate = row.value(9).toDouble();
                    d.notes = QString::fromUtf8(row.value(10).toByteArray());
                    d.sender =
                        InvoiceSender::FromStored(QString::fromUtf8(row.value(11).toByteArray()));
                    d.currency = text(row, 12);
                    // Kept for creditOnce, which refuses to credit when the stored stamp has
                    // changed since this read.
                    d.stamp = row.value(13);
                    d.timeRecord = row.value(14).toInt() == 1;
                    // d.credits is set only when the credited invoice row still exists.
                    if (!row.value(16).isNull())
                        d.credits =
                            CreditedInvoice{text(row, 16), text(row, 17), date(row, 18),
                                            InvoiceMoney::CentsOf(row.value(15).toDouble())};
                    invoice = d;
                });
    if (!invoice)
        return std::nullopt;
    dmData->run(QStringLiteral("SELECT IL_DESCRIPTION, IL_QUANTITY, IL_UNIT, IL_RATE, IL_AMOUNT, "
                               "IL_PR, IL_CA, IL_PK, IL_FIRSTDATE, IL_LASTDATE, IL_CREDITOF "
                               "FROM INVOICELINE WHERE IL_IN = :PK ORDER BY IL_POSITION"),
                key, [&](const QSqlQuery& row) {
                    InvoiceLine l;
                    l.description = text(row, 0);
                    l.quantity = row.value(1).toDouble();
                    l.unit = text(row, 2);
                    l.rate = row.value(3).toDouble();
                    l.cents = InvoiceMoney::CentsOf(row.value(4).toDouble());
                    l.projectKey = text(row, 5);
                    l.categoryKey = text(row, 6);
                    l.key = text(row, 7);
                    l.firstDay = date(row, 8);
                    l.lastDay = date(row, 9);
                    l.creditOf = text(row, 10);
                    invoice->lines << l;
                });
    // Billed entries are read only for invoices flagged as time records; any other invoice keeps
    // an empty billed list.
    if (invoice->timeRecord)
        invoice->billed = entriesOf(*invoice);
    return invoice;
}

std::optional<QString> KeyOfNumber(const QString& number) {
    std::optional<QString> key;
    // Stays empty when no invoice has the number.
    dmData->run(QStringLiteral("SELECT IN_PK FROM INVOICE WHERE IN_NUMBER = :NUMBER"),
                {{QStringLiteral("NUMBER"), number}},
                [&key](const QSqlQuery& row) { key = text(row, 0); });
    return key;
}

QList<Summary> Summaries() {
    QList<Summary> invoices;
    const auto cents = [](const QSqlQuery& row, int column) {
        return InvoiceMoney::CentsOf(row.value(column).toDouble());
    };
    // Returns the invoices sorted by issue day and then by number.
    dmData->run(QStringLiteral("SELECT IN_NUMBER, IN_CLIENTNAME, IN_ISSUEDATE, IN_DUEDATE, "
                               "IN_PERIODFROM, IN_PERIODTO, IN_STATUS, IN_NET, IN_TAX, IN_GROSS, "
                               "IN_CURRENCY FROM INVOICE ORDER BY IN_ISSUEDATE, IN_NUMBER"),
                {}, [&](const QSqlQuery& row) {
                    invoices << Summary{text(row, 0), text(row, 1),
                                        date(row, 2), date(row, 3),
                                        date(row, 4), date(row, 5),
                                        text(row, 6), {cents(row, 7), cents(row, 8), cents(row, 9)},
                                        text(row, 10)};
                });
    return invoices;
}

QString BalanceTable(const QDate& today) {
    return QStringLiteral(
               "(SELECT B.IN_PK AS BA_IN, COALESCE(SUM(IP_AMOUNT), 0) AS IN_PAID, CASE WHEN "
               "B.IN_STATUS = '%1' THEN B.IN_GROSS - COALESCE(B.IN_CREDITED, 0) - "
               "COALESCE(SUM(IP_AMOUNT), 0) ELSE 0 END AS IN_OUTSTANDING, CASE WHEN B.IN_STATUS = "
               "'%1' AND B.IN_DUEDATE < DATE '%2' THEN B.IN_GROSS - COALESCE(B.IN_CREDITED, 0) - "
               "COALESCE(SUM(IP_AMOUNT), 0) ELSE 0 END AS IN_OVERDUE FROM INVOICE B "
               "LEFT JOIN INVOICEPAYMENT ON IP_IN = B.IN_PK "
               "GROUP BY B.IN_PK, B.IN_STATUS, B.IN_GROSS, B.IN_CREDITED, B.IN_DUEDATE) BALANCE")
        .arg(Issued, today.toString(Qt::ISODate));
}

OverdueSum Overdue(const QDate& today) {
    OverdueSum sum;
    // Counts the invoices with something overdue and sums what they owe; with none, SUM gives NULL
    // and the total reads as 0 cents.
    dmData->run(QStringLiteral("SELECT COUNT(*), SUM(IN_OVERDUE) FROM ") + BalanceTable(today) +
                    QStringLiteral(" WHERE IN_OVERDUE > 0"),
                {}, [&sum](const QSqlQuery& row) {
                    sum = {row.value(0).toInt(), InvoiceMoney::CentsOf(row.value(1).toDouble())};
                });
    return sum;
}

qint64 Outstanding(const QString& invoiceKey) {
    qint64 outstanding = 0;
    // Unlike BalanceTable this ignores the status; an unknown key gives 0.
    dmData->run(QStringLiteral("SELECT IN_GROSS - COALESCE(IN_CREDITED, 0) - COALESCE((SELECT "
                               "SUM(IP_AMOUNT) FROM INVOICEPAYMENT WHERE IP_IN = IN_PK), 0) "
                               "FROM INVOICE WHERE IN_PK = :PK"),
                {{QStringLiteral("PK"), invoiceKey}}, [&outstanding](const QSqlQuery& row) {
                    outstanding = InvoiceMoney::CentsOf(row.value(0).toDouble());
                });
    return outstanding;
}

qint64 RecordPayment(const QString& invoiceKey, const QDate& day, std::optional<qint64> cents) {
    TDataTransaction transaction(dmData->Connection());
    // Read inside the transaction, so the check and the payment see the same payments.
    const qint64 outstanding = Outstanding(invoiceKey);
    // Without an amount, the whole outstanding amount is paid.
    const qint64 paid = cents.value_or(outstanding);
    // Only an issued invoice takes a payment; the transaction undoes the
    // status when the amount is refused.
    setStatus(invoiceKey, paid == outstanding ? Paid : Issued, Issued);
    // Checked only after setStatus, which requires Issued. Outstanding 500.00 with a payment of
    // 200.00 keeps the invoice Issued and returns 30000 cents. Nothing outstanding and no amount
    // makes paid 0, which is refused here.
    if (paid <= 0 || paid > outstanding)
        throw EInvoiceError(
            QStringLiteral("A payment takes more than 0.00 and at most the %1 outstanding.")
                .arg(FormatAmount(InvoiceMoney::AmountOf(outstanding))));
    QDate issued;
    dmData->run(QStringLiteral("SELECT IN_ISSUEDATE FROM INVOICE WHERE IN_PK = :PK"),
                {{QStringLiteral("PK"), invoiceKey}},
                [&issued](const QSqlQuery& row) { issued = date(row, 0); });
    // An invalid day, or one before the issue day, is refused, and the throw undoes the status
    // change as well.
    if (!day.isValid() || day < issued)
        throw EInvoiceError(
            QStringLiteral("A payment is dated on or after the invoice's date, %1, not %2.")
                .arg(issued.toString(Qt::ISODate), day.toString(Qt::ISODate)));
    dmData->run(QStringLiteral("INSERT INTO INVOICEPAYMENT (IP_PK, IP_IN, IP_DATE, IP_AMOUNT, "
                               "IP_CREATEDATE) VALUES (:PK, :IN, :DAY, :AMOUNT, :NOW)"),
                {{QStringLiteral("PK"), NewRecordKey()},
                 {QStringLiteral("IN"), invoiceKey},
                 {QStringLiteral("DAY"), day},
                 {QStringLiteral("AMOUNT"), InvoiceMoney::AmountOf(paid)},
                 {QStringLiteral("NOW"), Clock::now()}});
    transaction.Commit();
    // Returns the cents still owed after this payment; 0 when it paid in full.
    return outstanding - paid;
}

void Cancel(const QString& invoiceKey) {
    TDataTransaction transaction(dmData->Connection());
    // Only an Issued invoice can be cancelled; a paid, credited or cancelled one throws here.
    setStatus(invoiceKey, Cancelled, Issued);
    // Money received against it would be left standing for an invoice that is gone.
    if (dmData->run(QStringLiteral("SELECT FIRST 1 1 FROM INVOICEPAYMENT WHERE IP_IN = :PK"),
                    {{QStringLiteral("PK"), invoiceKey}}))
        throw EInvoiceError(QStringLiteral("The invoice is part paid, so it cannot be cancelled."));
    // A credit note refers to it: its other lines are corrected by another.
    if (dmData->run(QStringLiteral("SELECT FIRST 1 1 FROM INVOICE WHERE IN_CREDITOF = :PK"),
                    {{QStringLiteral("PK"), invoiceKey}}))
        throw EInvoiceError(tr("A credit note takes back part of the invoice, so it cannot be "
                               "cancelled: credit its other lines instead."));
    // Frees both tables' rows for billing again, and renews their stamps.
    const QDateTime now = Clock::now();
    unbill(Timesheets, invoiceKey, now);
    unbill(Expenses, invoiceKey, now);
    transaction.Commit();
    tellBilledRowsChanged();
}

InvoiceDraft Credit(const InvoiceDraft& invoice, const QList<qsizetype>& lines,
                    const QString& numberPattern) {
    if (const std::optional<QString> problem = InvoiceNumber::PatternProblem(numberPattern))
        throw EInvoiceError(*problem);
    // An ERecordConflict reaching this catch came from a statement other than the invoice insert,
    // because insertNumbered turns a conflict there into NumberTaken.
    try {
        return withFreeNumber([&] { return creditOnce(invoice, lines, numberPattern); });
    } catch (const ERecordConflict&) {
        throw EInvoiceError(tr("Nothing was credited: someone else changed invoice %1 or the "
                               "entries it bills at the same moment. Open it again.")
                                .arg(invoice.number));
    }
}

CreditNote::Earlier Credited(const QString& invoiceKey) {
    // Reads the credit notes' taken-back line keys and totals in a read of its own, outside any
    // transaction here.
    return earlierCredits(invoiceKey);
}

std::optional<QString> BilledTimesheetBy(const QString& timesheetKey) {
    // Returns the number of the invoice billing the timesheet, or nothing when it bills none or
    // does not exist.
    return billedBy(QStringLiteral("TIMESHEET"), QStringLiteral("TS_PK"),
                    QStringLiteral("TS_INVOICE"), timesheetKey);
}

std::optional<QString> BilledExpenseBy(const QString& expenseKey) {
    return billedBy(QStringLiteral("EXPENSES"), QStringLiteral("EX_PK"),
                    QStringLiteral("EX_INVOICE"), expenseKey);
}

std::optional<QString> BillingClient(const QString& clientKey) {
    // A client's rows are those naming it directly and those of any of its projects.
    return firstBilling(QStringLiteral("TS_CL = :KEY OR TS_PR IN (SELECT PR_PK FROM PROJECT WHERE "
                                       "PR_CL = :KEY)"),
                        QStringLiteral("EX_CL = :KEY OR EX_PR IN (SELECT PR_PK FROM PROJECT WHERE "
                                       "PR_CL = :KEY)"),
                        clientKey);
}

std::optional<QString> BillingProject(const QString& projectKey) {
    // Matches only rows that name the project directly.
    return firstBilling(QStringLiteral("TS_PR = :KEY"), QStringLiteral("EX_PR = :KEY"), projectKey);
}

} // namespace InvoiceStore
