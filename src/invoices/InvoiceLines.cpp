#include "invoices/InvoiceLines.h"

#include "invoices/InvoiceMoney.h"
#include "platform/FormatDateTime.h"

#include <QMap>

#include <algorithm>

namespace InvoiceLines {

namespace {

QString dateText(const QDate& date) {
    return FormatDateFullYear(DateTime::fromDate(date));
}

QString firstLine(const QString& text) {
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

QString entryDescription(const BillableEntry& e) {
    QString text = dateText(e.date) + QStringLiteral(" ") + e.projectName;
    if (!e.categoryName.isEmpty())
        text += QStringLiteral(", ") + e.categoryName;
    const QString notes = firstLine(e.text);
    if (!notes.isEmpty())
        text += QStringLiteral(": ") + notes;
    return text;
}

InvoiceLine timeLine(const QString& description, Duration worked, double rate,
                     const BillableEntry& first, Grouping grouping) {
    InvoiceLine line;
    line.description = description;
    const qint64 centiHours = InvoiceMoney::CentiHoursOf(worked);
    line.quantity = double(centiHours) / 100.0;
    line.unit = QStringLiteral("h");
    line.rate = rate;
    line.cents = InvoiceMoney::LineCents(centiHours, rate);
    line.projectKey = grouping == Grouping::ByCategory ? QString() : first.projectKey;
    line.categoryKey = grouping == Grouping::ByProject ? QString() : first.categoryKey;
    return line;
}

InvoiceLine expenseLine(const BillableEntry& e) {
    InvoiceLine line;
    line.description = dateText(e.date) + QStringLiteral(" ") + e.text;
    if (!e.categoryName.isEmpty())
        line.description += QStringLiteral(" (") + e.categoryName + QLatin1Char(')');
    line.quantity = 1;
    line.unit = QStringLiteral("pcs");
    line.rate = e.amount;
    line.cents = InvoiceMoney::CentsOf(e.amount);
    line.projectKey = e.projectKey;
    return line;
}

} // namespace

QList<InvoiceLine> Build(const QList<BillableEntry>& chosen, Grouping grouping,
                         InvoiceRounding::Step rounding) {
    QList<BillableEntry> entries = chosen;
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const BillableEntry& a, const BillableEntry& b) { return a.date < b.date; });
    QList<InvoiceLine> lines;
    struct Group {
        QString name;
        double rate = 0.0;
        Duration worked;
        BillableEntry first;
        bool started = false;
    };
    // Ordered by name, then rate, so the same choice prints the same lines.
    QMap<std::pair<QString, double>, Group> groups;
    for (const BillableEntry& e : std::as_const(entries)) {
        if (e.kind != BillableEntry::Kind::Timesheet)
            continue;
        const Duration worked = InvoiceRounding::Apply(e.worked, rounding);
        if (grouping == Grouping::PerEntry) {
            lines << timeLine(entryDescription(e), worked, e.rate, e, grouping);
            continue;
        }
        const QString name = grouping == Grouping::ByProject ? e.projectName : e.categoryName;
        Group& group = groups[{name, e.rate}];
        if (!group.started) {
            group.started = true;
            group.name = name;
            group.rate = e.rate;
            group.first = e;
        }
        group.worked += worked;
    }
    for (const Group& g : std::as_const(groups))
        lines << timeLine(g.name, g.worked, g.rate, g.first, grouping);
    for (const BillableEntry& e : std::as_const(entries)) {
        if (e.kind == BillableEntry::Kind::Expense)
            lines << expenseLine(e);
    }
    return lines;
}

QStringList GroupingCaptions() {
    return {QStringLiteral("By project"), QStringLiteral("By task category"),
            QStringLiteral("One line per entry")};
}

} // namespace InvoiceLines
