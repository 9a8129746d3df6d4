#pragma once

#include <QComboBox>
#include <QPointer>
#include <QVariant>

class TClientDataset;
class TFieldLink;

// A fixed drop-down list bound to a key field: it lists one field of the rows of
// another dataset and stores the chosen row's key. A key that is not listed
// shows no selection. The list follows its dataset when that is reloaded.
// Made without a dataset, the list is unbound: its value is the chosen row's key
// (currentData()), kept across reloads while the key is still listed.
class TDBLookupComboBox : public QComboBox {
    Q_OBJECT

public:
    TDBLookupComboBox(TClientDataset* dataset, const QString& field, QWidget* parent = nullptr);
    explicit TDBLookupComboBox(QWidget* parent = nullptr);
    TFieldLink* fieldLink() const { return m_link; } // none when unbound

    void setListSource(TClientDataset* list, const QString& keyField, const QString& listField);

private:
    void fillItems();

    TFieldLink* m_link = nullptr;
    QPointer<TClientDataset> m_list;
    QString m_keyField;
    QString m_listField;
    QVariant m_chosen; // the key of an unbound list
};
