#include "edit/DetailTags.h"

#include "dataset/TClientDataset.h"
#include "platform/Clock.h"
#include "widgets/TagsEdit.h"

DetailTags::DetailTags(TClientDataset* dataset, TaggedRows rows, const QString& updateField,
                       QWidget* parent)
    : QObject(parent), m_dataset(dataset), m_rows(rows), m_updateField(updateField),
      m_box(new TagsEdit(parent)) {
    connect(m_box, &TagsEdit::textEdited, this, [this] {
        if (!m_dataset->active())
            return;
        m_dataset->edit();
        m_dataset->setValue(m_updateField, Clock::nowDateTime());
    });
}

void DetailTags::show(const QString& rowKey) {
    m_box->setKnownTags(TagStore::All());
    m_box->setTags(rowKey.isEmpty() ? QStringList() : TagStore::Of(m_rows, rowKey));
}

void DetailTags::write(const QString& rowKey) const {
    TagStore::Set(m_rows, rowKey, m_box->tags());
}
