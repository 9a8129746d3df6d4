#pragma once

#include "edit/TBaseDetailForm.h"

class DetailTags;
class QLineEdit;
class QToolButton;
class TBTKDBPosFloatEdit;
class TDBCheckBox;
class TDBComboBox;
class TDBDateEdit;
class TDBEdit;
class TDBMemo;

// Adds or changes one expense: what was bought, when and for how much, the
// client and project it is billed to (chosen in the picker, a client alone
// will do) and how it was paid. Nothing is required: any combination may be
// saved. Category, type and payment type offer the values of their list files.
class TExpenseDetailForm : public TBaseDetailForm {
    Q_OBJECT

public:
    explicit TExpenseDetailForm(QWidget* parent = nullptr);

protected:
    QString GetKeyField() const override { return QStringLiteral("EX_PK"); }
    QString GetTableName() const override { return QStringLiteral("EXPENSES"); }
    void InitForm() override;
    // A billed expense is changed only when the person agrees.
    bool ConfirmUpdates() override;
    void ResetForm() override;
    void DetailDatasetAfterOpen() override;
    void DetailDatasetAfterInsert() override;
    void DetailDatasetBeforePost() override;
    // Someone else may have deleted the project or the client since they were chosen.
    void ApplyUpdates() override;

private:
    void createExpenseGroup();
    void createBillingGroup();
    void createPaymentGroup();
    TDBEdit* newEdit(const char* name, const char* field);
    TDBComboBox* newList(const char* name, const char* field);
    TDBDateEdit* newDateEdit(const char* name, const char* field);
    void ClientNamexClickBtn();

    QString FClientKey;
    QString FProjectKey;

    TDBDateEdit* ExpenseDate;
    TDBEdit* DBAdvEdit1;
    TBTKDBPosFloatEdit* BTKDBPosFloatEdit1;
    TDBMemo* DBMemo1;
    TDBComboBox* cbExpCategory;
    TDBComboBox* cbExpType;
    DetailTags* Tags;
    QLineEdit* ClientName;
    QToolButton* ClientNameButton;
    QLineEdit* ProjectName;
    TDBCheckBox* DBCheckBox1;
    TDBDateEdit* PaymentDate;
    TDBEdit* DBAdvEdit3;
    TDBComboBox* cbExpPayType;
    TDBEdit* DBAdvEdit2;
    TDBEdit* DBAdvEdit4;
};
