/*
 * Renders an import preview in two forms: lines of text for a person, and a JSON object for
 * --json. Both carry the same counts, name lists, unreadable rows and per-client totals. Seconds
 * are shown as a colon duration and cents as an amount.
 */
#include "cli/ImportPreviewText.h"

#include "platform/DurationText.h"

#include <QJsonArray>

namespace {

// Seconds shown as a colon duration by the platform's duration formatting.
QString hoursText(qint64 seconds) {
    return FormatDurationWithColons(Duration::fromSeconds(seconds));
}

// Cents as an amount with two decimals: 12345 gives "123.45", and -5 gives "-0.05".
QString amountText(qint64 cents) {
    return QString::number(double(cents) / 100.0, 'f', 2);
}

// "Clients: 1 new (Globex); 1 matched (ACME)"
QString namesLine(const QString& what, const QStringList& made, const QStringList& matched) {
    // An empty list gives just "0 new" with no parentheses.
    const auto part = [](const QStringList& names, const char* kind) {
        QString text = QString::number(names.size()) + QLatin1Char(' ') + QLatin1String(kind);
        if (!names.isEmpty())
            text += QStringLiteral(" (%1)").arg(names.join(QStringLiteral(", ")));
        return text;
    };
    return QStringLiteral("%1: %2; %3\n").arg(what, part(made, "new"), part(matched, "matched"));
}

// The same new and matched names as the text line, as two arrays.
QJsonObject namesJson(const QStringList& made, const QStringList& matched) {
    return {{QStringLiteral("new"), QJsonArray::fromStringList(made)},
            {QStringLiteral("matched"), QJsonArray::fromStringList(matched)}};
}

} // namespace

namespace ImportPreviewText {

// Lines in a fixed order: counts, then clients, projects and categories, then unreadable rows,
// then totals.
QString Text(const ImportPreview& p) {
    QString text = QStringLiteral("Rows: %1 read, %2 already imported, %3 new; %4 cannot be read\n")
                       .arg(p.rows)
                       .arg(p.alreadyImported)
                       .arg(p.newRows())
                       .arg(p.badRowCount);
    text += namesLine(QStringLiteral("Clients"), p.newClients, p.matchedClients);
    text += namesLine(QStringLiteral("Projects"), p.newProjects, p.matchedProjects);
    text += namesLine(QStringLiteral("Categories"), p.newCategories, p.matchedCategories);
    if (p.badRowCount > 0) {
        text += QStringLiteral("Rows that cannot be read:\n");
        for (const ImportError& bad : p.badRows)
            text += QStringLiteral("  line %1: %2\n").arg(bad.line).arg(bad.reason);
        // badRows can hold fewer entries than badRowCount. For example, a count of 25 with 20
        // listed ends with "and 5 more".
        if (p.badRowCount > p.badRows.size())
            text += QStringLiteral("  and %1 more\n").arg(p.badRowCount - p.badRows.size());
    }
    // The totals section is left out when no client has a total.
    if (!p.totals.isEmpty()) {
        text += QStringLiteral("Totals by client, of every row read (hours, amount):\n");
        for (const ImportClientTotal& total : p.totals)
            text += QStringLiteral("  %1\t%2\t%3\n")
                        .arg(total.client, hoursText(total.seconds), amountText(total.cents));
    }
    return text;
}

// badRows holds only the rows the preview kept, and badRowCount is the full count. Here the amount
// is a JSON number, not the two-decimal text, and each total carries both seconds and hours.
QJsonObject Json(const ImportPreview& p) {
    QJsonArray bad;
    for (const ImportError& row : p.badRows)
        bad.append(QJsonObject{{QStringLiteral("line"), row.line},
                               {QStringLiteral("reason"), row.reason}});
    QJsonArray totals;
    for (const ImportClientTotal& total : p.totals)
        totals.append(QJsonObject{{QStringLiteral("client"), total.client},
                                  {QStringLiteral("seconds"), total.seconds},
                                  {QStringLiteral("hours"), hoursText(total.seconds)},
                                  {QStringLiteral("amount"), double(total.cents) / 100.0}});
    return {{QStringLiteral("rows"), p.rows},
            {QStringLiteral("alreadyImported"), p.alreadyImported},
            {QStringLiteral("newRows"), p.newRows()},
            {QStringLiteral("badRowCount"), p.badRowCount},
            {QStringLiteral("badRows"), bad},
            {QStringLiteral("clients"), namesJson(p.newClients, p.matchedClients)},
            {QStringLiteral("projects"), namesJson(p.newProjects, p.matchedProjects)},
            {QStringLiteral("categories"), namesJson(p.newCategories, p.matchedCategories)},
            {QStringLiteral("totals"), totals}};
}

} // namespace ImportPreviewText
