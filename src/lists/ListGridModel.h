#pragma once

#include "dataset/DatasetField.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>

#include <functional>

class TClientDataset;

// The rows of a list page's dataset as the grid shows them: one column per
// defined field, its title in the header, the visible rows in the dataset's
// order. Cell texts are made from the dataset's values when a cell is painted,
// so a list of many rows costs nothing until it is seen.
class ListGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    struct Column {
        QString field;
        QString title;
        // A binary field that holds text (a file name) shows that text.
        bool blobText = false;
    };
    // Lets a page change the text a cell shows: row, field, value, value's text -> shown text.
    using DisplayText = std::function<QString(int row, const QString& field, const QVariant& value,
                                              const QString& text)>;

    explicit ListGridModel(TClientDataset* dataset, QObject* parent = nullptr);

    void addColumn(const QString& field, const QString& title, bool blobText = false);
    const QList<Column>& columns() const { return m_columns; }
    void setDisplayText(DisplayText displayText) { m_displayText = std::move(displayText); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void resetRows();
    void appendRows(int first, int last);

    QPointer<TClientDataset> m_dataset;
    QList<Column> m_columns;
    QList<int> m_fieldIndexes; // of each column in the dataset's fields; -1 when missing
    DisplayText m_displayText;
    int m_rows = 0; // the rows the views were last told about
};
