#pragma once

#include "edit/TBaseDetailForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
class TBTKDBPosFloatEdit;
class TDBCheckBox;
class TCustomValidator;
class TDBComboBox;
class TDBDateEdit;
class TDBEdit;
class TDBMemo;
class TRequiredFieldValidator;

// Adds or changes one project: the client it is done for (chosen in the picker),
// contact, name, the project it is a sub-project of, code, description, rate,
// dates, status, progress and notes. A
// new project is "IN PROGRESS"; one "NOT YET STARTED" keeps no dates. Moving an
// existing project to another client takes its sub-projects and timesheets along.
class TProjectDetailForm : public TBaseDetailForm {
    Q_OBJECT

public:
    explicit TProjectDetailForm(QWidget* parent = nullptr);

protected:
    QString GetKeyField() const override { return QStringLiteral("PR_PK"); }
    QString GetTableName() const override { return QStringLiteral("PROJECT"); }
    void InitForm() override;
    void ResetForm() override;
    bool ConfirmUpdates() override;
    void ApplyUpdates() override;
    void DetailDatasetAfterOpen() override;
    void DetailDatasetAfterInsert() override;
    void DetailDatasetBeforePost() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createClientTab();
    void createBudgetTab();
    void createNotesTab();
    void createValidators();
    TDBEdit* newEdit(const char* name, const char* field);
    TBTKDBPosFloatEdit* newNumberEdit(const char* name, const char* field);
    TDBDateEdit* newDateEdit(const char* name, const char* field, const QString& caption);

    bool ClientChanged() const { return FEditMode && FClientKey != FStoredClientKey; }
    // Offers the client's top-level projects, keeping the parent chosen when it is one.
    void FillParentChoices();
    void ParentProjectChosen();
    bool ParentProjectValidatorValidate(TCustomValidator& validator);
    void ClientNameClickBtn();
    void Label5DblClick();
    bool StartDateValidatorValidate(TCustomValidator& validator);
    bool EndDateValidatorValidate(TCustomValidator& validator);
    bool ProjectStatusValidatorValidate();

    QString FClientKey;
    QString FStoredClientKey; // the client the stored row belongs to

    QTabWidget* JvPageControl1;
    QLineEdit* ClientName;
    QToolButton* ClientNameButton;
    TDBEdit* DBAdvEdit1;
    TDBEdit* PR_Name;
    QComboBox* ParentProject;
    TDBEdit* DBAdvEdit2;
    QLabel* Label5;
    TDBMemo* PR_Description;
    TBTKDBPosFloatEdit* ProjectRate;
    TDBDateEdit* StartDate;
    TDBDateEdit* EndDate;
    TDBComboBox* ProjectStatus;
    TBTKDBPosFloatEdit* PercentComplete;
    TBTKDBPosFloatEdit* BudgetHours;
    TBTKDBPosFloatEdit* BudgetAmount;
    TDBCheckBox* BudgetMonthly;
    TDBMemo* DBMemo1;

    TCustomValidator* JvRequiredFieldValidator1;
    TRequiredFieldValidator* JvRequiredFieldValidator2;
    TCustomValidator* StartDateValidator;
    TCustomValidator* EndDateValidator;
    TCustomValidator* ProjectStatusValidator;
    TCustomValidator* ParentProjectValidator;
};
