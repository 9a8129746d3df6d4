#include "lists/ExportDatasetTable.h"

#include "dataset/TClientDataset.h"

ExportDatasetTable::ExportDatasetTable(const TClientDataset& dataset, const ExportFieldKinds& kinds)
    : m_dataset(dataset), m_flagFields(kinds.flags.begin(), kinds.flags.end()),
      m_durationFields(kinds.durations.begin(), kinds.durations.end()),
      m_moneyFields(kinds.money.begin(), kinds.money.end()),
      m_rateFields(kinds.rates.begin(), kinds.rates.end()) {}

QStringList ExportDatasetTable::fieldNames() const {
    QStringList names;
    for (const TField& field : m_dataset.fields())
        names << field.name;
    return names;
}

int ExportDatasetTable::rowCount() const {
    return m_dataset.active() ? m_dataset.recordCount() : 0;
}

ExportValue ExportDatasetTable::value(int row, int field) const {
    const QVariant value = m_dataset.valueAt(row, field);
    if (value.isNull())
        return ExportValue::null();
    const TField& column = m_dataset.fields().at(field);
    if (m_flagFields.contains(column.name)) {
        const QString text = value.toString().trimmed();
        return ExportValue::fromBoolean(text == QLatin1String("Y") || text == QLatin1String("1"));
    }
    if (m_durationFields.contains(column.name))
        return ExportValue::fromDuration(Duration::fromColumn(value));
    if (m_moneyFields.contains(column.name))
        return ExportValue::fromMoney(value.toDouble());
    if (m_rateFields.contains(column.name))
        return ExportValue::fromRate(value.toDouble());
    switch (column.type) {
    case FieldType::Integer:
    case FieldType::Float:
        return ExportValue::fromNumber(value.toDouble());
    case FieldType::Date:
    case FieldType::DateTime:
        return value.toDouble() == 0 ? ExportValue::null()
                                     : ExportValue::fromDate(value.toDouble());
    case FieldType::Time:
        return ExportValue::fromTime(value.toDouble());
    case FieldType::Blob:
        return ExportValue::fromText(QString::fromUtf8(value.toByteArray()));
    case FieldType::String:
    case FieldType::Memo:
        break;
    }
    return ExportValue::fromText(value.toString());
}

bool ExportDatasetTable::addsUp(int field) const {
    return !m_rateFields.contains(m_dataset.fields().at(field).name);
}
