/*
 * Turns the chosen entries into invoice lines, together with a record of what each entry bills on
 * which line. Build sorts the entries by day, sets aside expenses and entries worth nothing, and
 * gathers timesheets into Groups by name and rate, or one group per entry. timeLine then makes one
 * line per group and appends its entries to billed; expense lines come after all time lines. Each
 * BilledEntry carries the index its line gets, so billed and lines stay in step.
 */
#include "invoices/InvoiceLines.h"

#include "invoices/InvoiceMoney.h"

#include <QMap>

#include <algorithm>
#include <numeric>

namespace InvoiceLines {

namespace {

// Only the first line of multi-line notes goes on an invoice line, trimmed.
QString firstLine(const QString& text) {
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

// The time entries of one line.
struct Group {
    QString description;
    double rate = 0.0;
    QList<BillableEntry> entries;
    QList<qint64> centiHours; // each entry's billed time, with a rounding
    QList<qint64> cents;      // each entry's own amount, without one
    QList<Duration> lengths;  // each entry's billed time
    Duration worked;
};

// Without rounding the line bills the sum of its entries' own cents, and prints the group's total
// time rounded once to hundredths, which may differ from the per-entry hundredths. With rounding
// it prints the sum of the rounded hundredths, and LineShares splits the cents among the entries.
InvoiceLine timeLine(const Group& g, Grouping grouping, bool rounded, qsizetype lineNumber,
                     QList<BilledEntry>& billed) {
    const BillableEntry& first = g.entries.first();
    InvoiceLine line;
    line.description = g.description;
    line.unit = QStringLiteral("h");
    line.rate = g.rate;
    // A line by category mixes projects, so it keeps no project key; a line by project keeps no
    // category key; a line per entry keeps both.
    line.projectKey = grouping == Grouping::ByCategory ? QString() : first.projectKey;
    line.categoryKey = grouping == Grouping::ByProject ? QString() : first.categoryKey;
    QList<qint64> parts = g.cents;
    qint64 centiHours = InvoiceMoney::CentiHoursOf(g.worked);
    // For 0.33 h twice at 12.50, each share is 412 cents cut from 412.5, the line is 825 (0.66 h
    // at 12.50), and the cent left goes to the first entry: 413 + 412.
    if (rounded) {
        parts = InvoiceMoney::LineShares(g.centiHours, g.rate);
        centiHours = std::accumulate(g.centiHours.begin(), g.centiHours.end(), qint64(0));
    }
    line.quantity = double(centiHours) / 100.0;
    // The entries are in the order of their days.
    line.firstDay = first.date;
    line.lastDay = g.entries.last().date;
    // parts[i] and g.lengths[i] belong to g.entries[i], as Build appends to all of a group's lists
    // together.
    for (qsizetype i = 0; i < g.entries.size(); ++i) {
        line.cents += parts[i];
        billed << BilledEntry{g.entries[i], parts[i], g.lengths[i], lineNumber,
                              EntryDescription(g.entries[i])};
    }
    return line;
}

InvoiceLine expenseLine(const BillableEntry& e, qint64 cents) {
    InvoiceLine line;
    line.description = EntryDescription(e);
    line.firstDay = e.date;
    line.lastDay = e.date;
    line.quantity = 1;
    line.unit = QStringLiteral("pcs");
    line.rate = e.amount;
    line.cents = cents;
    line.projectKey = e.projectKey;
    return line;
}

} // namespace

Billing Build(const QList<BillableEntry>& chosen, Grouping grouping,
              InvoiceRounding::Step rounding) {
    // The copy leaves the caller's list as it was. The stable sort keeps entries of one day in the
    // order chosen, which decides a line's first and last day and which entry gets a cent left
    // over.
    QList<BillableEntry> entries = chosen;
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const BillableEntry& a, const BillableEntry& b) { return a.date < b.date; });
    const bool rounded = rounding != InvoiceRounding::Step::None;
    Billing billing;
    QList<Group> groups;
    // Ordered by name, then rate, so the same choice prints the same lines.
    QMap<std::pair<QString, double>, qsizetype> named;
    QList<std::pair<BillableEntry, qint64>> expenses;
    for (const BillableEntry& e : std::as_const(entries)) {
        if (e.kind == BillableEntry::Kind::Expense) {
            const qint64 cents = InvoiceMoney::CentsOf(e.amount);
            if (cents == 0)
                billing.leftOut << e;
            else
                expenses << std::pair{e, cents};
            continue;
        }
        // Each entry's time is rounded on its own before grouping, so with a step every entry pays
        // its own rounding up.
        const Duration worked = InvoiceRounding::Apply(e.worked, rounding);
        const qint64 centiHours = InvoiceMoney::CentiHoursOf(worked);
        const qint64 cents = InvoiceMoney::CentsOf(e.amount);
        // With a rounding an entry is left out when its rounded hundredths or its rate give
        // nothing; without one, when its stored amount is 0 cents, whatever its hours.
        if (rounded ? InvoiceMoney::BillsNothing(centiHours, e.rate) : cents == 0) {
            billing.leftOut << e;
            continue;
        }
        qsizetype at = groups.size();
        if (grouping == Grouping::PerEntry) {
            groups << Group{EntryDescription(e), e.rate, {}, {}, {}, {}, {}};
        } else {
            const QString name = grouping == Grouping::ByProject ? e.projectName : e.categoryName;
            // The key is the name together with the rate, so one project at two rates makes two
            // lines.
            const auto found = named.constFind({name, e.rate});
            if (found == named.constEnd()) {
                named.insert({name, e.rate}, at);
                groups << Group{name, e.rate, {}, {}, {}, {}, {}};
            } else {
                at = *found;
            }
        }
        Group& group = groups[at];
        group.entries << e;
        group.centiHours << centiHours;
        group.cents << cents;
        group.lengths << worked;
        group.worked += worked;
    }
    QList<qsizetype> order;
    if (grouping == Grouping::PerEntry) {
        for (qsizetype i = 0; i < groups.size(); ++i)
            order << i;
    } else {
        // QMap::values come in key order, so lines print by name, then rate, rather than in the
        // order first met.
        order = named.values();
    }
    for (const qsizetype i : std::as_const(order))
        billing.lines << timeLine(groups[i], grouping, rounded, billing.lines.size(),
                                  billing.billed);
    for (const auto& [e, cents] : std::as_const(expenses)) {
        billing.billed << BilledEntry{e, cents, Duration(), billing.lines.size(),
                                      EntryDescription(e)};
        billing.lines << expenseLine(e, cents);
    }
    return billing;
}

QString EntryDescription(const BillableEntry& e) {
    if (e.kind == BillableEntry::Kind::Expense) {
        return e.categoryName.isEmpty()
                   ? e.text
                   : e.text + QStringLiteral(" (") + e.categoryName + QLatin1Char(')');
    }
    QString text = e.projectName;
    if (!e.categoryName.isEmpty())
        text += QStringLiteral(", ") + e.categoryName;
    const QString notes = firstLine(e.text);
    if (!notes.isEmpty())
        text += QStringLiteral(": ") + notes;
    return text;
}

QStringList GroupingCaptions() {
    return {QStringLiteral("By project"), QStringLiteral("By task category"),
            QStringLiteral("One line per entry")};
}

QString BillingRule() {
    return QStringLiteral(
        "Without rounding every entry bills the amount its timesheet or expense carries, to the "
        "cent as the reports print it (hours marked \u2248 are rounded for print); with a "
        "rounding every entry's time is rounded up to it and each line bills its hours \u00d7 "
        "its rate.");
}

// The locale prints the zero with two decimals and its own separator, so a comma locale shows
// 0,00.
QString LeftOutText(qsizetype count, const QLocale& locale) {
    return QStringLiteral("%1 of %2 left out")
        .arg(count == 1 ? QStringLiteral("1 entry") : QStringLiteral("%1 entries").arg(count),
             locale.toString(0.0, 'f', 2));
}

} // namespace InvoiceLines
