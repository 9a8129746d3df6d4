#pragma once

#include "edit/TBaseDetailForm.h"
#include "platform/Duration.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QToolButton;
class DetailTags;
class PresetLengthList;
class TBTKDateTimeLabel;
class TBTKDBPosFloatEdit;
class TBTKLabel;
class TCustomValidator;
class TDBDateEdit;
class TDBLookupComboBox;
class TDBMemo;
class TDBDurationEdit;
class TDBTimeEdit;
class TRequiredFieldValidator;

// Adds a timesheet row by hand or corrects one, such as a row the task timer
// wrote. The user picks the project (with its client and rate), the category,
// the start, the duration and the pause; the end and the amount follow from
// them whenever one of them changes.
class TTimesheetDetailForm : public TBaseDetailForm {
    Q_OBJECT

public:
    explicit TTimesheetDetailForm(QWidget* parent = nullptr);

protected:
    QString GetKeyField() const override { return QStringLiteral("TS_PK"); }
    QString GetTableName() const override { return QStringLiteral("TIMESHEET"); }
    void InitForm() override;
    // A billed timesheet is changed only when the person agrees.
    bool ConfirmUpdates() override;
    void SetEditing(bool Value) override;
    void ResetForm() override;
    void DetailDatasetAfterOpen() override;
    void DetailDatasetAfterInsert() override;
    void DetailDatasetBeforePost() override;
    // Someone else may have deleted the project or the client since they were chosen.
    void ApplyUpdates() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createProjectGroup();
    void createTimeGroup();
    void createBillingGroup();
    void createNotesGroup();
    void createValidators();

    void ShowRow();
    void ClearRow();
    void ClientNameClickBtn();
    void BillableClick();
    void PresetCloseUp(PresetLengthList* list);
    void CategoryActionExecute();
    void GroupBox4DblClick();
    void DetailDatasetFieldChanged(const QString& field);
    void RecomputeEnd();
    void RecomputeAmount();
    // A length column of the row as it stands.
    ::Duration length(const QString& field) const;
    bool RowEditing() const;

    QString FClientKey;
    QString FProjectKey;
    double FAmount = 0.0; // the amount shown, as a number

    QLineEdit* ClientName;
    QToolButton* ClientNameButton;
    QLineEdit* ParentProject;
    TDBLookupComboBox* JvDBLookupCombo1;
    TDBDateEdit* StartDate;
    TDBTimeEdit* StartTime;
    TDBDurationEdit* Duration;
    PresetLengthList* SelectDuration;
    TDBDurationEdit* PauseTime;
    PresetLengthList* SelectPause;
    TBTKDateTimeLabel* EndDate;
    TBTKDBPosFloatEdit* BillingRate;
    TBTKLabel* BillAmount;
    QCheckBox* Billable;
    QGroupBox* GroupBox4;
    TDBMemo* TS_Notes;
    DetailTags* Tags;
    QAction* CategoryAction;
    TActionButton* BitBtn5;

    TCustomValidator* ClientNameValidator;
    TRequiredFieldValidator* ParentProjetValidator;
    TCustomValidator* StartDateValidator;
    TCustomValidator* DurationValidator;
    TCustomValidator* EndDateValidator;
    TCustomValidator* JvCustomValidator1;
};
