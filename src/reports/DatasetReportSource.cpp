/*
 * Adapts a client dataset to the report's data source, reading row count, position and field text
 * through it. The QPointer makes a deleted dataset read as having no rows.
 */
#include "reports/DatasetReportSource.h"

#include "dataset/TClientDataset.h"

DatasetReportSource::DatasetReportSource(TClientDataset* dataset) : m_dataset(dataset) {}

int DatasetReportSource::rowCount() const {
    // An inactive dataset counts as empty.
    return m_dataset && m_dataset->active() ? m_dataset->recordCount() : 0;
}

int DatasetReportSource::currentRow() const {
    // -1 means there is no current row.
    return rowCount() > 0 ? m_dataset->position() : -1;
}

void DatasetReportSource::moveTo(int row) {
    // Rows out of range are ignored rather than passed on.
    if (row >= 0 && row < rowCount())
        m_dataset->moveTo(row);
}

bool DatasetReportSource::hasField(const QString& name) const {
    return m_dataset && m_dataset->hasField(name);
}

QString DatasetReportSource::fieldText(const QString& name) const {
    // Without a current row, every field reads as empty text.
    if (currentRow() < 0)
        return QString();
    return DatasetField::displayText(m_dataset->fieldType(name), m_dataset->value(name));
}
