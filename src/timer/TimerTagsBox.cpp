/*
 * Puts a tag edit in a labelled row. The row forwards every text change of the edit as tagsChanged
 * and passes tags in and out unchanged. On request it refills the offered tags from the tag store.
 */
#include "timer/TimerTagsBox.h"

#include "data/TagStore.h"
#include "dataset/DatabaseError.h"
#include "widgets/TagsEdit.h"

#include <QHBoxLayout>
#include <QLabel>

TimerTagsBox::TimerTagsBox(QWidget* parent) : QWidget(parent), m_edit(new TagsEdit(this)) {
    setObjectName(QStringLiteral("TimerTagsBox"));
    m_edit->setObjectName(QStringLiteral("TagsBox"));
    m_edit->setPlaceholderText(tr("design, urgent"));
    auto* label = new QLabel(tr("Ta&gs:"), this);
    // The buddy lets the label's mnemonic (the G of Tags) move the focus into the edit.
    label->setBuddy(m_edit);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label);
    row->addWidget(m_edit, 1);
    connect(m_edit, &TagsEdit::textChanged, this, &TimerTagsBox::tagsChanged);
}

QStringList TimerTagsBox::Tags() const {
    return m_edit->tags();
}

void TimerTagsBox::SetTags(const QStringList& tags) {
    m_edit->setTags(tags);
}

void TimerTagsBox::ReadKnownTags() {
    try {
        m_edit->setKnownTags(TagStore::All());
    } catch (const EDatabaseError&) {
        // Typing works without the offers; the next read may succeed.
        m_edit->setKnownTags({});
    }
}
