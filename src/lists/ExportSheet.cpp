#include "lists/ExportSheet.h"

#include "lists/ExportCellText.h"
#include "platform/LocaleFormats.h"

#include <QLocale>

ExportSheet::ExportSheet(const ExportTable& table, const QStringList& fieldNames,
                         const QStringList& captions, const QString& title, TDateTime created)
    : m_table(table), m_title(title), m_created(created) {
    const QStringList tableFields = table.fieldNames();
    for (int field = 0; field < tableFields.size(); ++field) {
        const qsizetype chosen = fieldNames.indexOf(tableFields.at(field));
        if (chosen >= 0)
            m_columns.append({field, captions.value(chosen)});
    }
}

QString ExportSheet::footer() const {
    const QDateTime moment = DateTime::toQDateTime(m_created);
    return QStringLiteral("Created: ") +
           QLocale().toString(moment.date(), LocaleFormats::shortDateFormatFullYear()) +
           QLatin1Char(' ') + QLocale().toString(moment.time(), LocaleFormats::shortTimeFormat());
}

ExportValue ExportSheet::value(int row, int column) const {
    return m_table.value(row, m_columns.at(column).field);
}

QString ExportSheet::text(int row, int column) const {
    return ExportCellText::text(value(row, column));
}

void ExportSheet::rowDone() const {
    if (m_rowDone)
        m_rowDone();
}
