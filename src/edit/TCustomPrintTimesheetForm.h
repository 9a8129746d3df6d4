#pragma once

#include "reports/CustomTimesheetChoice.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QToolButton;
class TCustomValidator;
class TDateEdit;
class TErrorProvider;
class TValidators;

// The custom timesheet report: the user narrows the timesheets to a client, a
// project (typed, or a pattern with "%"), a range of start days, billable
// entries only and those no invoice bills, chooses the grouping and prints; the report shows in the
// preview and the dialog stays open for another one until Cancel.
class TCustomPrintTimesheetForm : public QDialog {
    Q_OBJECT

public:
    explicit TCustomPrintTimesheetForm(QWidget* parent = nullptr);

private:
    void createLayout();
    void createValidators();
    void FormCreate();
    void ClientNameClickBtn();
    void ButtonResetClick();
    // Both dates from a preset period.
    void DatePresetChosen(int preset);
    void ButtonPrintClick();
    bool JvCustomValidator1Validate(TCustomValidator& validator) const;
    bool JvCustomValidator2Validate(TCustomValidator& validator) const;
    static bool Passes(TCustomValidator& validator, const QString& problem);
    // The report the controls ask for.
    CustomTimesheetChoice Choice() const;

    QGroupBox* SearchBox;
    QLineEdit* ClientName;
    QToolButton* ClientNameButton;
    QLineEdit* ProjectName;
    QGroupBox* GroupBox2;
    QComboBox* DatePreset;
    TDateEdit* StartDate;
    TDateEdit* EndDate;
    QGroupBox* GroupBox3;
    QCheckBox* SelectBillable;
    QCheckBox* LeaveOutBilled;
    QGroupBox* rgReportSort;
    QButtonGroup* ReportSortItems;
    QPushButton* ButtonPrint;
    QPushButton* ButtonReset;
    QPushButton* BitBtn3;
    QStatusBar* StatusBar1;
    TErrorProvider* ErrorProvider;
    TValidators* Validators;
    TCustomValidator* JvCustomValidator1 = nullptr;
    TCustomValidator* JvCustomValidator2 = nullptr;
};
