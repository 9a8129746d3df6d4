#pragma once

#include "edit/TBaseDetailForm.h"

class QTabWidget;
class TBTKDBPosFloatEdit;
class TCustomValidator;
class TDBEdit;
class TDBMemo;
class TRequiredFieldValidator;

// Adds or changes one client: name and contact, e-mail, default rate, postal
// address, telephone numbers and notes. A new client starts with the default
// rate of the options.
class TClientDetailForm : public TBaseDetailForm {
    Q_OBJECT

public:
    explicit TClientDetailForm(QWidget* parent = nullptr);

protected:
    QString GetKeyField() const override { return QStringLiteral("CL_PK"); }
    QString GetTableName() const override { return QStringLiteral("CLIENT"); }
    void InitForm() override;
    void DetailDatasetAfterInsert() override;

private:
    void createClientTab();
    void createNotesTab();
    TDBEdit* newEdit(const char* name, const char* field);

    QTabWidget* JvPageControl1;
    TDBEdit* DBAdvEdit1;
    TDBEdit* DBAdvEdit2;
    TBTKDBPosFloatEdit* DefaultRate;
    TDBMemo* DBMemo1;
    TRequiredFieldValidator* JvRequiredFieldValidator1;
    TRequiredFieldValidator* JvRequiredFieldValidator2;
    // Empty (the options' currency) or an ISO 4217 code.
    TDBEdit* Currency;
    TCustomValidator* CurrencyValidator;
};
