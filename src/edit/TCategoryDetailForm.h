#pragma once

#include "edit/TBaseDetailForm.h"

class TDBCheckBox;
class TDBEdit;
class TDBMemo;
class TRequiredFieldValidator;

// Adds or changes one task category: its name, whether it is active, and a
// description. A new category is active.
class TCategoryDetailForm : public TBaseDetailForm {
    Q_OBJECT

public:
    explicit TCategoryDetailForm(QWidget* parent = nullptr);

protected:
    QString GetKeyField() const override { return QStringLiteral("CA_PK"); }
    QString GetTableName() const override { return QStringLiteral("CATEGORIES"); }
    void InitForm() override;
    void DetailDatasetAfterInsert() override;

private:
    TDBEdit* DBAdvEdit1;
    TDBCheckBox* DBCheckBox1;
    TDBMemo* DBMemo1;
    TRequiredFieldValidator* JvRequiredFieldValidator1;
};
