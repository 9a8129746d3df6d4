#include "lists/TListFileSearchBox.h"

#include "platform/ListFile.h"

TListFileSearchBox::TListFileSearchBox(const char* name, const QString& fileName, Order order,
                                       QWidget* parent)
    : QComboBox(parent), m_fileName(fileName), m_order(order) {
    setObjectName(QLatin1String(name));
    setMinimumWidth(fontMetrics().averageCharWidth() * 24);
    Reload();
}

void TListFileSearchBox::Reload() {
    QStringList values = ListFile::Load(m_fileName);
    values.removeAll(QString());
    if (m_order == Order::Sorted)
        values.sort(Qt::CaseInsensitive);
    values.removeDuplicates();
    const QString chosen = currentIndex() >= 0 ? currentText() : QString();
    clear();
    addItems(values);
    setCurrentIndex(chosen.isEmpty() ? -1 : findText(chosen, Qt::MatchExactly));
}
