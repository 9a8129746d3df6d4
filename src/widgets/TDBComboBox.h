#pragma once

#include <QComboBox>

class TClientDataset;
class TFieldLink;

// A drop-down list bound to a text field. Editable: any text may be typed and is
// kept as typed, and leaving the box emits exited (where typed values join the list). Fixed: only
// the items can be chosen, and a stored value that is not an item shows no selection. Items are
// kept in case-insensitive order.
class TDBComboBox : public QComboBox {
    Q_OBJECT

public:
    enum Style { Editable, Fixed };

    TDBComboBox(TClientDataset* dataset, const QString& field, Style style,
                QWidget* parent = nullptr);
    TFieldLink* fieldLink() const { return m_link; }

    // Inserts the text at its place in the order.
    void addSortedItem(const QString& text);
    void setSortedItems(const QStringList& texts);
    QStringList items() const;

signals:
    void exited();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showValue(const QString& value);

    TFieldLink* m_link;
};
