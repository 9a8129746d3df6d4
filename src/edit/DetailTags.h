#pragma once

#include "data/TagStore.h"

#include <QObject>

class TClientDataset;
class TagsEdit;
class QWidget;

// The tags box of a record's dialog. Typing in it changes the record, so that
// Save writes it; the tags are written with the row, in its transaction.
class DetailTags : public QObject {
    Q_OBJECT

public:
    // updateField: the row's column of its last change.
    DetailTags(TClientDataset* dataset, TaggedRows rows, const QString& updateField,
               QWidget* parent);

    TagsEdit* box() const { return m_box; }
    // The known tags offered, and the row's own (none for a new row).
    void show(const QString& rowKey);
    // Inside the transaction that saves the row.
    void write(const QString& rowKey) const;

private:
    TClientDataset* m_dataset;
    TaggedRows m_rows;
    QString m_updateField;
    TagsEdit* m_box;
};
