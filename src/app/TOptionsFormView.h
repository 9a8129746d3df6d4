#pragma once

#include <QCoreApplication>

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class TTimeOfDayEdit;
class TBTKLabel;
class TDatabaseLocationGroup;
class TBrowseEdit;
class TPosFloatEdit;
class TReminderOptionsPage;

// The options dialog's controls, made and laid out on the dialog: eight tabs,
// the button column and the status bar. Labels are their controls' buddies;
// Tab follows the reading order.
struct TOptionsFormView {
    Q_DECLARE_TR_FUNCTIONS(TOptionsFormView)

public:
    explicit TOptionsFormView(QDialog* dialog);

    QTabWidget* JvPageControl1;
    // General
    TBTKLabel* BTKLabel1;
    TPosFloatEdit* Rate;
    TBTKLabel* BTKLabel2;
    QSpinBox* ComboSize;
    QLineEdit* PersonName;
    QCheckBox* ConfirmExit;
    QCheckBox* ShowErrorSummary;
    QCheckBox* cbShowTips;
    QCheckBox* DashboardFirst;
    QCheckBox* LedClockAlways;
    // Project Timer
    QGroupBox* LoadProject;
    QRadioButton* LoadActiveProjects;
    QRadioButton* LoadAllProjects;
    QComboBox* DefaultDuration;
    TTimeOfDayEdit* AutoStopTime;
    QCheckBox* AutoStop;
    QCheckBox* NotesReminder;
    QGroupBox* AwayGroup;
    QCheckBox* AwayEnabled;
    QSpinBox* AwayIdleMinutes;
    QLabel* AwaySource; // where the idle time comes from, if anywhere
    // Targets and Reminders
    TReminderOptionsPage* Reminders;
    // Data
    TBrowseEdit* BackupLocation;
    QCheckBox* BackupDelete;
    QCheckBox* BackupOnExit;
    QCheckBox* cbAutoHide;
    QCheckBox* SearchIgnoresCase;
    TDatabaseLocationGroup* DatabaseLocation;
    // Display
    QCheckBox* BlankWhenZero;
    // Reports
    TBrowseEdit* LogoFileName;
    QLineEdit* CompanyNameEdit;
    QPlainTextEdit* AddressLinesEdit;
    QLineEdit* PageFooter;
    QLineEdit* InvoiceNumberPattern;
    QDoubleSpinBox* InvoiceTaxRate;
    QSpinBox* InvoiceTermsDays;
    QLineEdit* InvoiceCurrency;
    // Your business: the sender of the invoices
    QLineEdit* SenderName;
    QPlainTextEdit* SenderAddress;
    QLineEdit* SenderEmail;
    QLineEdit* SenderPhone;
    QLineEdit* SenderTaxNumber;
    QLineEdit* BankAccountHolder;
    QLineEdit* BankAccount;
    QLineEdit* BankCode;
    QLineEdit* PaymentNote;
    // Web Update
    QCheckBox* cbWebUpdate;

    QPushButton* BitBtn1; // Restore
    QPushButton* BitBtn2; // Save
    QPushButton* BitBtn3; // Cancel
    QStatusBar* StatusBar1;
};
