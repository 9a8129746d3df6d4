#include "lists/ListGridModel.h"

#include "dataset/DatabaseError.h"
#include "dataset/DatasetField.h"
#include "dataset/TClientDataset.h"
#include "platform/FormatDateTime.h"

namespace {

// Days with four-digit years in every locale; other values as the dataset shows them.
QString cellText(FieldType type, const QVariant& value) {
    if (value.isNull())
        return QString();
    if (type == FieldType::Date)
        return FormatDateFullYear(value.toDouble());
    if (type == FieldType::DateTime)
        return FormatDateTimeFullYear(value.toDouble());
    return DatasetField::displayText(type, value);
}

} // namespace

ListGridModel::ListGridModel(TClientDataset* dataset, QObject* parent)
    : QAbstractTableModel(parent), m_dataset(dataset) {
    connect(dataset, &TClientDataset::rowsReset, this, &ListGridModel::resetRows);
    connect(dataset, &TClientDataset::rowsAppended, this, &ListGridModel::appendRows);
    connect(dataset, &TClientDataset::rowChanged, this, [this](int position) {
        if (position >= 0 && position < m_rows)
            emit dataChanged(index(position, 0), index(position, columnCount() - 1));
    });
}

void ListGridModel::addColumn(const QString& field, const QString& title, bool blobText) {
    const int at = int(m_columns.size());
    beginInsertColumns(QModelIndex(), at, at);
    m_columns << Column{field, title, blobText};
    m_fieldIndexes << (m_dataset ? m_dataset->fieldIndex(field) : -1);
    endInsertColumns();
}

void ListGridModel::resetRows() {
    beginResetModel();
    m_rows = m_dataset && m_dataset->active() ? m_dataset->recordCount() : 0;
    for (int i = 0; i < m_columns.size(); ++i)
        m_fieldIndexes[i] = m_dataset ? m_dataset->fieldIndex(m_columns[i].field) : -1;
    endResetModel();
}

// Rows that came in after the first ones: the views keep their place.
void ListGridModel::appendRows(int first, int last) {
    if (first != m_rows) {
        resetRows();
        return;
    }
    beginInsertRows(QModelIndex(), first, last);
    m_rows = last + 1;
    endInsertRows();
}

int ListGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int ListGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ListGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !m_dataset || index.row() >= m_dataset->recordCount())
        return QVariant();
    const int field = m_fieldIndexes.value(index.column(), -1);
    if (field < 0)
        return QVariant();
    FieldType type = m_dataset->fields()[field].type;
    if (type == FieldType::Blob && m_columns[index.column()].blobText)
        type = FieldType::Memo;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        QVariant value;
        try {
            value = m_dataset->valueAt(index.row(), field);
        } catch (const EDatabaseError&) {
            // A note changed or gone since the list was read: the next load shows it.
            return QVariant();
        }
        const QString text = cellText(type, value);
        const QString shown =
            m_displayText && !text.isEmpty()
                ? m_displayText(index.row(), m_columns[index.column()].field, value, text)
                : text;
        return role == Qt::ToolTipRole && type != FieldType::Memo ? QVariant() : QVariant(shown);
    }
    case Qt::TextAlignmentRole:
        if (type == FieldType::Integer || type == FieldType::Float)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant ListGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_columns.size())
        return m_columns[section].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}
