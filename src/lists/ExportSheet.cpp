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

QString ExportSheet::fieldName(int column) const {
    return m_table.fieldNames().at(m_columns.at(column).field);
}

ExportValue ExportSheet::value(int row, int column) const {
    return m_table.value(row, m_columns.at(column).field);
}

QString ExportSheet::text(int row, int column) const {
    return ExportCellText::text(value(row, column));
}

qsizetype ExportSheet::widestLine(int column) const {
    constexpr int SampledRows = 500;
    qsizetype width = caption(column).size();
    for (int r = 0; r < qMin(rowCount(), SampledRows); ++r) {
        for (const QString& line : text(r, column).split(QLatin1Char('\n')))
            width = qMax(width, line.size());
    }
    return width;
}

double ExportSheet::columnWidth(int column) const {
    constexpr double Narrowest = 8;
    constexpr double Widest = 60;
    return qBound(Narrowest, double(widestLine(column)) + 2, Widest);
}

QList<ExportValue> ExportSheet::totals() const {
    QList<ExportValue> sums(columnCount());
    bool any = false;
    for (int c = 0; c < columnCount(); ++c) {
        double sum = 0;
        ExportValue::Kind kind = ExportValue::Kind::Null;
        if (!m_table.addsUp(m_columns.at(c).field))
            continue;
        for (int r = 0; r < rowCount(); ++r) {
            const ExportValue cell = value(r, c);
            if (cell.kind == ExportValue::Kind::Duration || cell.kind == ExportValue::Kind::Money) {
                kind = cell.kind;
                sum += cell.number;
            }
        }
        if (kind == ExportValue::Kind::Duration)
            sums[c] = ExportValue::fromDuration(Duration::fromDays(sum));
        else if (kind == ExportValue::Kind::Money)
            sums[c] = ExportValue::fromMoney(sum);
        any = any || kind != ExportValue::Kind::Null;
    }
    if (!any)
        return {};
    if (sums.first().isNull())
        sums.first() = ExportValue::fromText(QStringLiteral("Total"));
    return sums;
}

void ExportSheet::rowDone() const {
    if (m_rowDone)
        m_rowDone();
}
