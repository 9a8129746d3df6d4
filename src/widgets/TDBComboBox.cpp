#include "widgets/TDBComboBox.h"

#include "widgets/TFieldLink.h"
#include "widgets/TFocusHighlight.h"
#include "widgets/TTextLimitValidator.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

namespace {

bool lessCaseInsensitive(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

TDBComboBox::TDBComboBox(TClientDataset* dataset, const QString& field, Style style,
                         QWidget* parent)
    : QComboBox(parent) {
    setEditable(style == Editable);
    if (style == Editable) {
        setInsertPolicy(QComboBox::NoInsert); // typed values are added on leaving the box
        // Enter or leaving the box would otherwise put an item that differs
        // from the typed text only in letter case in its place.
        completer()->setCaseSensitivity(Qt::CaseSensitive);
        new TFocusHighlight(lineEdit());
    }
    m_link = new TFieldLink(
        dataset, field, this, [this] { return QVariant(currentText()); },
        [this](const QVariant& value) { showValue(value.toString()); });
    if (style == Editable)
        m_link->onTextLimit(
            [this](const TextLimit& limit) { TTextLimitValidator::apply(lineEdit(), limit); });
    connect(this, &QComboBox::currentTextChanged, m_link, &TFieldLink::controlChanged);
}

void TDBComboBox::showValue(const QString& value) {
    if (isEditable())
        setEditText(value);
    else
        setCurrentIndex(findText(value));
}

void TDBComboBox::addSortedItem(const QString& text) {
    const QStringList current = items();
    const auto at = std::upper_bound(current.begin(), current.end(), text, lessCaseInsensitive);
    // Changing the items is no change of the value: the field's value shows again.
    {
        const QSignalBlocker blocker(this);
        insertItem(int(at - current.begin()), text);
    }
    m_link->load();
}

void TDBComboBox::setSortedItems(const QStringList& texts) {
    QStringList sorted = texts;
    std::stable_sort(sorted.begin(), sorted.end(), lessCaseInsensitive);
    {
        const QSignalBlocker blocker(this);
        clear();
        addItems(sorted);
    }
    m_link->load();
}

QStringList TDBComboBox::items() const {
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << itemText(i);
    return list;
}

void TDBComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    if (!view()->isVisible()) // the drop-down list taking the focus is not leaving the box
        emit exited();
}
