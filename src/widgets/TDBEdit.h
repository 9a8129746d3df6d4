#pragma once

#include <QLineEdit>

class TClientDataset;
class TFieldLink;

// A single-line edit bound to a text field; tool-tip background while focused.
class TDBEdit : public QLineEdit {
    Q_OBJECT

public:
    TDBEdit(TClientDataset* dataset, const QString& field, QWidget* parent = nullptr);
    TFieldLink* fieldLink() const { return m_link; }

private:
    TFieldLink* m_link;
};
