#pragma once

#include "widgets/TDateEdit.h"

class TClientDataset;
class TFieldLink;

// A date edit bound to a date field: a blank date is stored as 0, and a null
// field shows blank.
class TDBDateEdit : public TDateEdit {
    Q_OBJECT

public:
    TDBDateEdit(TClientDataset* dataset, const QString& field, QWidget* parent = nullptr);
    TFieldLink* fieldLink() const { return m_link; }

private:
    TFieldLink* m_link;
};
