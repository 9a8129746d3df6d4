#include "lists/ExportFieldCaptions.h"

#include <QMap>

namespace {

QString tableOf(const QString& fieldName) {
    static const QMap<QString, QString> tables = {
        {QStringLiteral("CL"), QStringLiteral("Client")},
        {QStringLiteral("PR"), QStringLiteral("Project")},
        {QStringLiteral("TS"), QStringLiteral("Timesheet")},
        {QStringLiteral("CA"), QStringLiteral("Category")},
        {QStringLiteral("EX"), QStringLiteral("Expense")},
        {QStringLiteral("TO"), QStringLiteral("To Do")},
        {QStringLiteral("FS"), QStringLiteral("File")},
        {QStringLiteral("IN"), QStringLiteral("Invoice")}};
    return tables.value(fieldName.section(QLatin1Char('_'), 0, 0));
}

} // namespace

QStringList DistinctExportCaptions(const QStringList& fieldNames, const QStringList& captions) {
    QMap<QString, int> uses;
    for (const QString& caption : captions)
        ++uses[caption];
    QStringList distinct = captions;
    for (qsizetype i = 0; i < distinct.size(); ++i) {
        const QString table = tableOf(fieldNames.value(i));
        if (uses.value(captions.at(i)) > 1 && !table.isEmpty() &&
            !captions.at(i).startsWith(table + QLatin1Char(' ')))
            distinct[i] = table + QLatin1Char(' ') + captions.at(i);
    }
    return distinct;
}
