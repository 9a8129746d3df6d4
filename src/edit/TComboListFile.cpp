/*
 * Keeps an editable combo box's items in step with a list file, loaded once and saved back on
 * change.
 */
#include "edit/TComboListFile.h"

#include "platform/ListFile.h"
#include "widgets/TDBComboBox.h"

TComboListFile::TComboListFile(TDBComboBox* combo, const QString& fileName)
    : m_combo(combo), m_fileName(fileName) {
    combo->setSortedItems(ListFile::Load(fileName));
    m_loaded = combo->items();
}

bool TComboListFile::SaveIfChanged(QString& error) const {
    // When the box is already destroyed, or its items still equal the sorted list that was loaded,
    // nothing is written and the call reports success.
    if (!m_combo || m_combo->items() == m_loaded)
        return true;
    return ListFile::Save(m_fileName, m_combo->items(), error);
}
