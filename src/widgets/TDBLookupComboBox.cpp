/*
 * Lists one field of each row of a list dataset, with the row's key as item data. When bound, it
 * writes the chosen key to a field through TFieldLink; when unbound, it keeps the key in m_chosen.
 * Each reload of the list dataset runs fillItems, which rebuilds the items and then shows the
 * field's key, or the kept one, again.
 */
#include "widgets/TDBLookupComboBox.h"

#include "dataset/TClientDataset.h"
#include "widgets/TFieldLink.h"

#include <QSignalBlocker>

TDBLookupComboBox::TDBLookupComboBox(TClientDataset* dataset, const QString& field, QWidget* parent)
    : QComboBox(parent) {
    m_link = new TFieldLink(
        dataset, field, this, [this] { return currentData(); },
        [this](const QVariant& value) { setCurrentIndex(value.isNull() ? -1 : findData(value)); });
    connect(this, &QComboBox::currentIndexChanged, m_link, &TFieldLink::controlChanged);
}

// Unbound, the list remembers the key itself; a reload (which closes the list
// first) chooses it again.
TDBLookupComboBox::TDBLookupComboBox(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentIndexChanged, this, [this] { m_chosen = currentData(); });
}

void TDBLookupComboBox::setListSource(TClientDataset* list, const QString& keyField,
                                      const QString& listField) {
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    m_keyField = keyField;
    m_listField = listField;
    connect(list, &TClientDataset::rowsReset, this, &TDBLookupComboBox::fillItems);
    connect(list, &TClientDataset::rowChanged, this, &TDBLookupComboBox::fillItems);
    fillItems();
}

// Reloading the list is no change of the value: the field's key is shown again.
void TDBLookupComboBox::fillItems() {
    {
        // With signals blocked, clear() and addItem do not fire currentIndexChanged. Otherwise
        // they would write a spurious key into the field or overwrite m_chosen.
        const QSignalBlocker blocker(this);
        clear();
        if (m_list && m_list->active()) {
            const int key = m_list->fieldIndex(m_keyField);
            const int shown = m_list->fieldIndex(m_listField);
            for (int row = 0; row < m_list->recordCount(); ++row)
                addItem(m_list->valueAt(row, shown).toString(), m_list->valueAt(row, key));
        }
        if (!m_link)
            setCurrentIndex(m_chosen.isNull() ? -1 : findData(m_chosen));
    }
    if (m_link)
        m_link->load();
}
