/*
 * Builds every widget of the options dialog and places them on tab pages, with Restore, Save and
 * Cancel buttons and a status bar below. Each control gets an object name and, through addRow, a
 * label that is its buddy and an accessible name taken from the label's words. The pointers are
 * kept in the view's members for TOptionsForm to fill and read. Nothing here loads or saves
 * values; the code only sets ranges, formats, hints and layout.
 */
#include "app/TOptionsFormView.h"

#include "app/TDatabaseLocationGroup.h"
#include "app/TReminderOptionsPage.h"
#include "base/TProgramOptions.h"
#include "invoices/InvoiceCurrency.h"
#include "platform/LoginName.h"

#include "timer/AwaySettings.h"
#include "widgets/DialogLayout.h"
#include "widgets/TBTKLabel.h"
#include "widgets/TBrowseEdit.h"
#include "widgets/TPosFloatEdit.h"
#include "widgets/TTextLimitValidator.h"
#include "widgets/TTimeOfDayEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Sets the object name and hands the same widget back, so a widget can be created and named in one
// expression.
template <class Widget> Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QCheckBox* checkBox(const char* name, const QString& caption) {
    return named(new QCheckBox(caption), name);
}

// A label in front of its control, which takes the label's words as its name.
template <class Label = QLabel>
Label* addRow(QFormLayout* form, const QString& caption, QWidget* control) {
    auto* label = new Label;
    label->setText(caption);
    // The label's mnemonic letter moves focus to the control.
    label->setBuddy(control);
    // The accessible name drops the ampersand and the colon: "Default D&uration:" gives "Default
    // Duration".
    const QString name = QString(caption).remove(QLatin1Char('&')).remove(QLatin1Char(':'));
    // A TBrowseEdit gets its accessible names through SetAccessibleNames rather than the plain
    // setAccessibleName call.
    if (auto* browse = qobject_cast<TBrowseEdit*>(control))
        browse->SetAccessibleNames(name);
    else
        control->setAccessibleName(name);
    form->addRow(label, control);
    return label;
}

// A one-line text box of the given name in its own row.
QLineEdit* addTextRow(QFormLayout* form, const QString& caption, const char* name) {
    auto* edit = named(new QLineEdit, name);
    addRow(form, caption, edit);
    return edit;
}

QFormLayout* formIn(QWidget* parent) {
    auto* form = new QFormLayout(parent);
    // Fields widen to fill their group, whatever the style's default growth policy is.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

QGroupBox* group(const QString& title, const QList<QWidget*>& widgets) {
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    return box;
}

// Address lines, a line each; Tab leaves the box as it leaves a one-line edit.
QPlainTextEdit* addressEdit(const char* name) {
    auto* edit = named(new QPlainTextEdit, name);
    // Tab moves the focus on instead of typing a tab character.
    edit->setTabChangesFocus(true);
    // The height is five lines of the font's line spacing plus 12 pixels; at a line spacing of 16,
    // that is 92 pixels.
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 5 + 12);
    return edit;
}

// Creates an empty, named page and adds it as a tab; the caller gives the page its layout.
QWidget* page(QTabWidget* tabs, const char* name, const QString& caption) {
    auto* sheet = named(new QWidget, name);
    tabs->addTab(sheet, caption);
    return sheet;
}

} // namespace

TOptionsFormView::TOptionsFormView(QDialog* dialog)
    : JvPageControl1(named(new QTabWidget, "JvPageControl1")) {
    JvPageControl1->setUsesScrollButtons(false); // every tab shows
    JvPageControl1->setAccessibleName(QStringLiteral("Option pages"));
    // General
    {
        QWidget* sheet = page(JvPageControl1, "TabGeneral", QStringLiteral("General"));
        auto* layout = new QVBoxLayout(sheet);
        auto* fields = new QFormLayout;
        Rate = named(new TPosFloatEdit, "Rate");
        Rate->setDecimalPlaces(2);
        Rate->setMaximumWidth(100);
        // addRow's template argument makes these two labels TBTKLabel, and they are named
        // afterwards; the other rows use plain QLabel.
        BTKLabel1 = addRow<TBTKLabel>(fields, QStringLiteral("&Default Rate:"), Rate);
        BTKLabel1->setObjectName(QStringLiteral("BTKLabel1"));
        ComboSize = named(new QSpinBox, "ComboSize");
        // ComboSize accepts values from 1 to 99, typed in only, since its arrows are hidden.
        ComboSize->setRange(1, 99);
        ComboSize->setButtonSymbols(QAbstractSpinBox::NoButtons);
        ComboSize->setAlignment(Qt::AlignRight);
        ComboSize->setMaximumWidth(100);
        BTKLabel2 = addRow<TBTKLabel>(fields, QStringLiteral("Drop Down S&ize:"), ComboSize);
        BTKLabel2->setObjectName(QStringLiteral("BTKLabel2"));
        PersonName = named(new QLineEdit, "PersonName");
        // The name is capped at TProgramOptions::PersonNameLength. The placeholder shows the login
        // name, which the tool tip says an empty field stands for.
        TTextLimitValidator::apply(PersonName, TextLimit{TProgramOptions::PersonNameLength});
        PersonName->setPlaceholderText(DesktopLoginName());
        PersonName->setToolTip(QStringLiteral("The name your timesheets, expenses and to-do "
                                              "items carry; empty: your login name."));
        addRow(fields, QStringLiteral("Your &name:"), PersonName);
        layout->addLayout(fields);
        ConfirmExit = checkBox("ConfirmExit", QStringLiteral("Confirm program e&xit."));
        ShowErrorSummary = checkBox("ShowErrorSummary", QStringLiteral("Show error su&mmary."));
        cbShowTips = checkBox("cbShowTips", QStringLiteral("Show tips at pro&gram start."));
        // group stacks the three check boxes one under another in a titled box.
        layout->addWidget(
            named(group(QStringLiteral("Confirm"), {ConfirmExit, ShowErrorSummary, cbShowTips}),
                  "GroupBoxConfirm"));
        DashboardFirst = checkBox(
            "DashboardFirst", QStringLiteral("Open the Das&hboard first, before the Task Timer."));
        layout->addWidget(DashboardFirst);
        layout->addStretch();
    }
    // Project Timer
    {
        QWidget* sheet = page(JvPageControl1, "TabProjectTimer", QStringLiteral("Project Timer"));
        auto* layout = new QVBoxLayout(sheet);
        LoadProject = named(new QGroupBox(QStringLiteral("Projects")), "LoadProject");
        LoadActiveProjects =
            named(new QRadioButton(QStringLiteral("Load All &Active Projects")), "LoadActive");
        LoadAllProjects = named(new QRadioButton(QStringLiteral("Load All Pro&jects")), "LoadAll");
        // The grid makes LoadProject the parent of both radio buttons, so checking one unchecks
        // the other.
        auto* radios = new QGridLayout(LoadProject);
        radios->addWidget(LoadActiveProjects, 0, 0);
        radios->addWidget(LoadAllProjects, 0, 1);
        layout->addWidget(LoadProject);
        auto* fields = new QFormLayout;
        DefaultDuration = named(new QComboBox, "DefaultDuration");
        DefaultDuration->setToolTip(QStringLiteral("Select a preset duration value."));
        // The status tip repeats the tool tip, so TOptionsForm::event shows it in the status bar.
        DefaultDuration->setStatusTip(DefaultDuration->toolTip());
        DefaultDuration->setMaximumWidth(100);
        addRow(fields, QStringLiteral("Default D&uration:"), DefaultDuration);
        AutoStopTime = named(new TTimeOfDayEdit, "AutoStopTime");
        // The time shows as hours and minutes on a 24-hour clock, with no arrows.
        AutoStopTime->setDisplayFormat(QStringLiteral("HH:mm"));
        AutoStopTime->setButtonSymbols(QAbstractSpinBox::NoButtons);
        AutoStopTime->setMaximumWidth(100);
        addRow(fields, QStringLiteral("Auto Sto&p Time:"), AutoStopTime);
        layout->addLayout(fields);
        AutoStop = checkBox("AutoStop", QStringLiteral("Acti&vate (24-hour format)."));
        NotesReminder =
            checkBox("NotesReminder", QStringLiteral("Display warning if tas&k description not "
                                                     "supplied."));
        LedClockAlways = checkBox(
            "LedClockAlways",
            tr("Show a running timer's clock in the &LED window, not only when minimised."));
        layout->addWidget(AutoStop);
        layout->addWidget(NotesReminder);
        layout->addWidget(LedClockAlways);
        AwayGroup = named(new QGroupBox(QStringLiteral("Away time")), "AwayGroup");
        AwayEnabled =
            checkBox("AwayEnabled", QStringLiteral("Ask about time awa&y from a running timer."));
        AwayIdleMinutes = named(new QSpinBox, "AwayIdleMinutes");
        // The range is AwaySettings' own minimum and maximum.
        AwayIdleMinutes->setRange(AwaySettings::MinIdleMinutes, AwaySettings::MaxIdleMinutes);
        AwayIdleMinutes->setSuffix(QStringLiteral(" min"));
        AwayIdleMinutes->setMaximumWidth(100);
        AwaySource = named(new QLabel, "AwaySource");
        AwaySource->setWordWrap(true);
        auto* away = new QVBoxLayout(AwayGroup);
        away->addWidget(AwayEnabled);
        auto* awayFields = new QFormLayout;
        addRow(awayFields, QStringLiteral("Away after no &input for:"), AwayIdleMinutes);
        away->addLayout(awayFields);
        away->addWidget(AwaySource);
        layout->addWidget(AwayGroup);
        layout->addStretch();
    }
    // The reminders page is its own widget, added straight as a tab. TOptionsForm fills it through
    // Show and reads it back through Store.
    Reminders = new TReminderOptionsPage;
    JvPageControl1->addTab(Reminders, QObject::tr("Targets and Reminders"));
    // Data
    {
        QWidget* sheet = page(JvPageControl1, "TabData", QStringLiteral("Data"));
        auto* layout = new QVBoxLayout(sheet);
        auto* backup = named(new QGroupBox(QStringLiteral("Backup")), "GroupBoxBackup");
        auto* backupLayout = new QVBoxLayout(backup);
        auto* fields = new QFormLayout;
        // A folder chooser: the browse button asks for a directory, not a file.
        BackupLocation = named(
            new TBrowseEdit(FileChoice::Folder, QStringLiteral("Select Database Backup Location")),
            "BackupLocation");
        addRow(fields, QStringLiteral("&Location:"), BackupLocation);
        backupLayout->addLayout(fields);
        BackupDelete =
            checkBox("BackupDelete", QStringLiteral("&Backup data before delete operation."));
        BackupOnExit = checkBox("BackupOnExit", QStringLiteral("Backup data bef&ore exit."));
        backupLayout->addWidget(BackupDelete);
        backupLayout->addWidget(BackupOnExit);
        layout->addWidget(backup);
        cbAutoHide = checkBox(
            "cbAutoHide", QStringLiteral("&Hide closed projects and their related timesheets."));
        SearchIgnoresCase = checkBox("SearchIgnoresCase",
                                     QStringLiteral("Search &ignores letter case and accents"));
        layout->addWidget(named(group(QStringLiteral("Lists"), {cbAutoHide, SearchIgnoresCase}),
                                "GroupBoxLists"));
        // When this group reports a problem, TOptionsForm shows the page that is its parent
        // widget, so the group must sit directly on this page.
        DatabaseLocation = new TDatabaseLocationGroup;
        layout->addWidget(DatabaseLocation);
        layout->addStretch();
    }
    // Display
    {
        QWidget* sheet = page(JvPageControl1, "TabDisplay", QStringLiteral("Display"));
        auto* layout = new QVBoxLayout(sheet);
        BlankWhenZero = checkBox("BlankWhenZero", QStringLiteral("Blank when &zero value."));
        layout->addWidget(
            named(group(QStringLiteral("Reports"), {BlankWhenZero}), "GroupBoxReports"));
        layout->addStretch();
    }
    // Reports
    {
        QWidget* sheet = page(JvPageControl1, "TabReports", QStringLiteral("Reports"));
        auto* layout = new QVBoxLayout(sheet);
        auto* logo = named(new QGroupBox(QStringLiteral("Logo")), "GroupBoxLogo");
        // The browse dialog's filter offers only .jpg files.
        LogoFileName = named(new TBrowseEdit(FileChoice::Open, QStringLiteral("Select Logo File"),
                                             QStringLiteral("JPG Files (*.jpg)")),
                             "LogoFileName");
        addRow(formIn(logo), QStringLiteral("&Filename:"), LogoFileName);
        layout->addWidget(logo);
        auto* header = named(new QGroupBox(QStringLiteral("Header")), "GroupBoxHeader");
        QFormLayout* headerFields = formIn(header);
        CompanyNameEdit = addTextRow(headerFields, QStringLiteral("Compa&ny:"), "CompanyNameEdit");
        AddressLinesEdit = addressEdit("AddressLinesEdit");
        addRow(headerFields, QStringLiteral("Addr&ess:"), AddressLinesEdit);
        layout->addWidget(header);
        auto* footer = named(new QGroupBox(QStringLiteral("Footer")), "GroupBoxFooter");
        PageFooter = named(new QLineEdit, "PageFooter");
        addRow(formIn(footer), QStringLiteral("&Text:"), PageFooter);
        layout->addWidget(footer);
        auto* invoices = named(new QGroupBox(QStringLiteral("Invoices")), "GroupBoxInvoices");
        QFormLayout* invoiceFields = formIn(invoices);
        InvoiceNumberPattern = named(new QLineEdit, "InvoiceNumberPattern");
        InvoiceNumberPattern->setPlaceholderText(QStringLiteral("{YYYY}-{NNNN}"));
        // The tool tip lists the placeholders a pattern can hold. On Save, TOptionsForm checks any
        // pattern that is not empty with InvoiceNumber::PatternProblem.
        InvoiceNumberPattern->setToolTip(
            QStringLiteral("{YYYY}, {YY}, {MM} and {DD}: the issue date's; {NNNN}: the running "
                           "number, with at least as many digits."));
        addRow(invoiceFields, QStringLiteral("Num&ber pattern:"), InvoiceNumberPattern);
        InvoiceTaxRate = named(new QDoubleSpinBox, "InvoiceTaxRate");
        // The tax rate runs from 0 to 100 percent with three decimals, such as 7.125 %.
        InvoiceTaxRate->setRange(0, 100);
        InvoiceTaxRate->setDecimals(3);
        InvoiceTaxRate->setSuffix(QStringLiteral(" %"));
        addRow(invoiceFields, QStringLiteral("Ta&x rate:"), InvoiceTaxRate);
        InvoiceTermsDays = named(new QSpinBox, "InvoiceTermsDays");
        // Payment terms run from 0 to 365 days.
        InvoiceTermsDays->setRange(0, 365);
        InvoiceTermsDays->setSuffix(QStringLiteral(" days"));
        addRow(invoiceFields, QStringLiteral("Pa&yment due within:"), InvoiceTermsDays);
        InvoiceCurrency = named(new QLineEdit, "InvoiceCurrency");
        // The placeholder shows the locale's currency code. Save normalises the entered code and
        // checks it before storing it.
        InvoiceCurrency->setPlaceholderText(InvoiceCurrency::OfLocale());
        InvoiceCurrency->setToolTip(
            QStringLiteral("The ISO 4217 code of the currency invoices bill in, such as EUR; "
                           "empty: the locale's. A client may have its own."));
        addRow(invoiceFields, QStringLiteral("C&urrency:"), InvoiceCurrency);
        layout->addWidget(invoices);
        layout->addStretch();
    }
    // Your business
    {
        QWidget* sheet = page(JvPageControl1, "TabBusiness", QStringLiteral("Your business"));
        auto* layout = new QVBoxLayout(sheet);
        auto* sender =
            named(new QGroupBox(QStringLiteral("Sender of your invoices")), "GroupBoxSender");
        QFormLayout* senderFields = formIn(sender);
        // These one-line edits are the ones senderFields in TOptionsForm maps to options; the
        // address is a memo and is stored separately.
        SenderName = addTextRow(senderFields, QStringLiteral("&Name:"), "SenderName");
        SenderAddress = addressEdit("SenderAddress");
        addRow(senderFields, QStringLiteral("&Address:"), SenderAddress);
        SenderEmail = addTextRow(senderFields, QStringLiteral("&E-mail:"), "SenderEmail");
        SenderPhone = addTextRow(senderFields, QStringLiteral("&Phone:"), "SenderPhone");
        SenderTaxNumber =
            addTextRow(senderFields, QStringLiteral("&Tax or VAT number:"), "SenderTaxNumber");
        layout->addWidget(sender);
        auto* bank = named(new QGroupBox(QStringLiteral("Payment")), "GroupBoxBank");
        QFormLayout* bankFields = formIn(bank);
        BankAccountHolder =
            addTextRow(bankFields, QStringLiteral("Account &holder:"), "BankAccountHolder");
        BankAccount =
            addTextRow(bankFields, QStringLiteral("IBAN or account n&umber:"), "BankAccount");
        BankCode = addTextRow(bankFields, QStringLiteral("&BIC or sort code:"), "BankCode");
        // Built apart from addTextRow so that it gets a tool tip with an example note.
        PaymentNote = named(new QLineEdit, "PaymentNote");
        PaymentNote->setToolTip(
            QStringLiteral("Printed after the terms of every invoice, as \"Payable by bank "
                           "transfer only.\""));
        addRow(bankFields, QStringLiteral("Payment n&ote:"), PaymentNote);
        layout->addWidget(bank);
        auto* hint = new QLabel(QStringLiteral(
            "Every invoice prints these at its head and foot, and keeps them as they were when "
            "it was issued."));
        hint->setWordWrap(true);
        layout->addWidget(hint);
        layout->addStretch();
    }
    // Web Update
    {
        QWidget* sheet = page(JvPageControl1, "TabWebUpdate", QStringLiteral("Web Update"));
        auto* layout = new QVBoxLayout(sheet);
        cbWebUpdate = checkBox("cbWebUpdate",
                               QStringLiteral("Automatically check for ne&w version on startup."));
        layout->addWidget(cbWebUpdate);
        layout->addStretch();
    }

    BitBtn1 = named(new QPushButton(QStringLiteral("&Restore")), "BitBtn1");
    BitBtn2 = named(new QPushButton(QStringLiteral("&Save")), "BitBtn2");
    BitBtn3 = named(new QPushButton(QStringLiteral("&Cancel")), "BitBtn3");
    // Save is the default button, so Enter in a one-line field saves.
    BitBtn2->setDefault(true);
    StatusBar1 = named(new QStatusBar, "StatusBar1");
    // There is no size grip, because the dialog has a fixed size.
    StatusBar1->setSizeGripEnabled(false);
    auto* content = new QVBoxLayout;
    content->addWidget(JvPageControl1);
    // TOptionsForm's constructor calls layout() on the dialog right after building this view.
    LayOutDialog(dialog, content, {BitBtn1, BitBtn2, BitBtn3}, StatusBar1);
}
