/*
 * Collects the choices for a custom timesheet report. These are client and project names or
 * patterns, a date range that is typed or filled from a preset period, whether to include
 * non-billable entries or leave out billed ones, and a grouping. Choice() is the one place where
 * the widgets are read into a CustomTimesheetChoice, for both the date checks and printing. Print
 * first takes pending typed input, then checks both dates against today through the validators,
 * then has the choice prepare its rows and shows the report. Reset, which also runs at creation,
 * clears every control.
 */
#include "edit/TCustomPrintTimesheetForm.h"

#include "base/DatePresets.h"
#include "data/TdmData.h"
#include "edit/ClientNameCompleter.h"
#include "edit/DetailFormParts.h"
#include "edit/TSelectClientProjectForm.h"
#include "platform/Clock.h"
#include "platform/HelpPages.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "reports/CustomTimesheetChoice.h"
#include "reports/CustomTimesheetReport.h"
#include "widgets/DialogLayout.h"
#include "widgets/TCustomValidator.h"
#include "widgets/TDateEdit.h"
#include "widgets/TErrorProvider.h"
#include "widgets/TTypedInput.h"
#include "widgets/TValidators.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

// A blank edit gives a null QDate instead of whatever date value it still holds; any other value
// is cut to its day.
QDate dayOf(const TDateEdit* edit) {
    return edit->isBlank() ? QDate() : DateTime::toDate(edit->dateValue());
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint leaves a title bar without the system menu or its
// buttons.
TCustomPrintTimesheetForm::TCustomPrintTimesheetForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ErrorProvider(new TErrorProvider(this)),
      Validators(new TValidators(nullptr, ErrorProvider, this)) {
    setObjectName(QStringLiteral("CustomPrintTimesheetForm"));
    SetHelpPage(this, QStringLiteral("custom-timesheet-report"));
    ErrorProvider->setObjectName(QStringLiteral("ErrorProvider"));
    // The layout must come first, because the validators and connections below use the controls it
    // creates; FormCreate then resets them all last.
    createLayout();
    createValidators();
    connect(ClientNameButton, &QToolButton::clicked, this,
            &TCustomPrintTimesheetForm::ClientNameClickBtn);
    connect(ButtonPrint, &QPushButton::clicked, this, &TCustomPrintTimesheetForm::ButtonPrintClick);
    connect(ButtonReset, &QPushButton::clicked, this, &TCustomPrintTimesheetForm::ButtonResetClick);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(DatePreset, &QComboBox::activated, this, &TCustomPrintTimesheetForm::DatePresetChosen);
    FormCreate();
}

void TCustomPrintTimesheetForm::createLayout() {
    using DetailFormParts::BuddyLabel;
    // Typed (a name or a pattern such as Ac%, as the project) or picked.
    ClientName = new QLineEdit;
    ClientName->setObjectName(QStringLiteral("ClientName"));
    // Wide enough for about 40 average characters of the edit's font.
    ClientName->setMinimumWidth(ClientName->fontMetrics().averageCharWidth() * 40);
    CompleteClientNames(ClientName);
    ClientNameButton = new QToolButton;
    ClientNameButton->setObjectName(QStringLiteral("ClientNameButton"));
    ClientNameButton->setText(QStringLiteral("..."));
    ClientNameButton->setToolTip(QStringLiteral("Select the client or project."));
    ClientNameButton->setAccessibleName(QStringLiteral("Select client or project"));
    ProjectName = new QLineEdit;
    ProjectName->setObjectName(QStringLiteral("ProjectName"));
    ProjectName->setToolTip(
        QStringLiteral("The project's name, or a pattern such as Web% for every project "
                       "whose name starts with Web; empty for every project."));
    SearchBox = new QGroupBox(QStringLiteral("Client / Project Details"));
    SearchBox->setObjectName(QStringLiteral("SearchBox"));
    auto* names = new QFormLayout(SearchBox);
    names->addRow(BuddyLabel(QStringLiteral("Client &Name:"), ClientName),
                  DetailFormParts::Pair(ClientName, ClientNameButton, 100));
    names->addRow(BuddyLabel(QStringLiteral("Pro&ject Name:"), ProjectName), ProjectName);

    // Both date edits share one setup: a calendar pop-up without week numbers and a fixed size.
    const auto dateEdit = [](const char* name, const QString& caption) {
        auto* edit = new TDateEdit;
        edit->setObjectName(QLatin1String(name));
        edit->setPopupCaption(caption);
        edit->calendarWidget()->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        edit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        return edit;
    };
    StartDate = dateEdit("StartDate", QStringLiteral("Start Date"));
    EndDate = dateEdit("EndDate", QStringLiteral("End Date"));
    DatePreset = new QComboBox;
    DatePreset->setObjectName(QStringLiteral("DatePreset"));
    DatePreset->addItems(DatePresets::Captions());
    // The placeholder shows while no period is chosen, that is, at index -1, which Reset sets.
    DatePreset->setPlaceholderText(QStringLiteral("Choose a period"));
    DatePreset->setToolTip(QStringLiteral("Fill in both dates for a period up to today."));
    GroupBox2 = new QGroupBox(QStringLiteral("Start Date/Time Range"));
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* dates = new QFormLayout(GroupBox2);
    dates->addRow(BuddyLabel(QStringLiteral("Peri&od:"), DatePreset), DatePreset);
    dates->addRow(BuddyLabel(QStringLiteral("&From:"), StartDate), StartDate);
    dates->addRow(BuddyLabel(QStringLiteral("&To:"), EndDate), EndDate);

    SelectBillable = new QCheckBox(QStringLiteral("&Include non-billable entries"));
    SelectBillable->setObjectName(QStringLiteral("SelectBillable"));
    LeaveOutBilled = new QCheckBox(QStringLiteral("Leave out &billed rows"));
    LeaveOutBilled->setObjectName(QStringLiteral("LeaveOutBilled"));
    LeaveOutBilled->setToolTip(QStringLiteral("Leave out the entries an invoice bills."));
    rgReportSort = new QGroupBox(QStringLiteral("Group Report Output By"));
    rgReportSort->setObjectName(QStringLiteral("rgReportSort"));
    // Button ids 0 to 2 follow the captions' order, and Choice maps these ids to a grouping;
    // std::size ties the number of buttons to the captions array.
    ReportSortItems = new QButtonGroup(rgReportSort);
    auto* items = new QGridLayout(rgReportSort);
    const QString captions[] = {QStringLiteral("Task cate&gory"), QStringLiteral("&Date and time"),
                                tr("T&ag")};
    for (int i = 0; i < int(std::size(captions)); ++i) {
        auto* item = new QRadioButton(captions[i]);
        item->setObjectName(QStringLiteral("rgReportSortItem%1").arg(i));
        ReportSortItems->addButton(item, i);
        items->addWidget(item, 0, i);
    }
    GroupBox3 = new QGroupBox(QStringLiteral("Other Options"));
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto* other = new QVBoxLayout(GroupBox3);
    other->addWidget(SelectBillable);
    other->addWidget(LeaveOutBilled);
    other->addWidget(rgReportSort);
    DetailFormParts::AlignLabelColumns({names, dates});

    auto* content = new QVBoxLayout;
    content->addWidget(SearchBox);
    content->addWidget(GroupBox2);
    content->addWidget(GroupBox3);

    const auto button = [this](const char* name, const QString& text, QStyle::StandardPixmap icon,
                               const QString& hint) {
        auto* b = new QPushButton(style()->standardIcon(icon), text);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        return b;
    };
    ButtonPrint = button("ButtonPrint", QStringLiteral("&Print"), QStyle::SP_FileDialogContentsView,
                         QStringLiteral("Show the report of the chosen timesheets."));
    // Enter prints, because this is the dialog's default button.
    ButtonPrint->setDefault(true);
    ButtonReset = button("ButtonReset", QStringLiteral("&Reset"), QStyle::SP_DialogResetButton,
                         QStringLiteral("Clear every choice."));
    BitBtn3 = button("BitBtn3", QStringLiteral("&Cancel"), QStyle::SP_DialogCancelButton,
                     QStringLiteral("Close the dialog."));
    StatusBar1 = new QStatusBar;
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    LayOutDialog(this, content, {ButtonPrint, ButtonReset, BitBtn3}, StatusBar1);
    layout()->setSizeConstraint(QLayout::SetFixedSize); // a dialog border: no resizing

    // Tab moves through the controls in reading order, visiting the three radio buttons one by one
    // and ending with the buttons.
    const QList<QWidget*> order = {ClientName,
                                   ClientNameButton,
                                   ProjectName,
                                   DatePreset,
                                   StartDate,
                                   EndDate,
                                   SelectBillable,
                                   LeaveOutBilled,
                                   ReportSortItems->button(0),
                                   ReportSortItems->button(1),
                                   ReportSortItems->button(2),
                                   ButtonPrint,
                                   ButtonReset,
                                   BitBtn3};
    // Starting at 1 links each widget to the one before it, so these 14 widgets give 13 links.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TCustomPrintTimesheetForm::createValidators() {
    // When a check fails it sets its message from the choice's problem, which replaces the text
    // given here.
    JvCustomValidator1 = Validators->Add(new TCustomValidator(
        StartDate, QStringLiteral("Start Date cannot be in the future."),
        [this](TCustomValidator& v) { return JvCustomValidator1Validate(v); }));
    JvCustomValidator1->setObjectName(QStringLiteral("JvCustomValidator1"));
    JvCustomValidator2 = Validators->Add(new TCustomValidator(
        EndDate, QStringLiteral("End Date cannot be in the future."),
        [this](TCustomValidator& v) { return JvCustomValidator2Validate(v); }));
    JvCustomValidator2->setObjectName(QStringLiteral("JvCustomValidator2"));
}

void TCustomPrintTimesheetForm::FormCreate() {
    setWindowTitle(QStringLiteral("Custom Timesheet Report"));
    // Reset also sets the starting state, so a new dialog and a reset dialog look the same.
    ButtonResetClick();
}

void TCustomPrintTimesheetForm::ButtonResetClick() {
    // An exclusive group keeps one item checked: let go of it to leave none.
    ReportSortItems->setExclusive(false);
    // Only while the group is not exclusive can the last checked button be unchecked.
    for (QAbstractButton* item : ReportSortItems->buttons())
        item->setChecked(false);
    // Exclusivity comes back, so checking one item again unchecks the others.
    ReportSortItems->setExclusive(true);
    SelectBillable->setChecked(false);
    LeaveOutBilled->setChecked(false);
    ClientName->clear();
    ProjectName->clear();
    // Index -1 shows the placeholder instead of a period.
    DatePreset->setCurrentIndex(-1);
    StartDate->setDateValue(0);
    EndDate->setDateValue(0);
    // Error marks from an earlier failed print are cleared along with the rest.
    ErrorProvider->ClearErrors();
}

void TCustomPrintTimesheetForm::DatePresetChosen(int preset) {
    // The range is worked out from today's date at the moment of choosing, and both edits are
    // overwritten whatever was typed in them.
    const DatePresets::Range range = DatePresets::RangeOf(preset, Clock::now().date());
    StartDate->setDate(range.from);
    EndDate->setDate(range.to);
}

void TCustomPrintTimesheetForm::ClientNameClickBtn() {
    // The picker starts on the names already typed; both boxes change only when it is accepted, so
    // Cancel keeps the typed text.
    TSelectClientProjectForm picker(this);
    picker.SelectCurrentNamed(ClientName->text(), ProjectName->text());
    if (ExecModal(picker) != QDialog::Accepted)
        return;
    ClientName->setText(picker.SelectedClientName());
    ProjectName->setText(picker.SelectedProjectName());
}

bool TCustomPrintTimesheetForm::JvCustomValidator1Validate(TCustomValidator& validator) const {
    // Reads the choice as the widgets hold it now and checks its start date against today, taken
    // at validation time.
    return Passes(validator, Choice().StartDateProblem(Clock::now().date()));
}

bool TCustomPrintTimesheetForm::JvCustomValidator2Validate(TCustomValidator& validator) const {
    return Passes(validator, Choice().EndDateProblem(Clock::now().date()));
}

// An empty problem passes. Otherwise the problem text becomes the validator's message, so the
// person sees the choice's own reason.
bool TCustomPrintTimesheetForm::Passes(TCustomValidator& validator, const QString& problem) {
    if (problem.isEmpty())
        return true;
    validator.setMessage(problem);
    return false;
}

void TCustomPrintTimesheetForm::ButtonPrintClick() {
    // Typed input that its control has not yet taken is taken first; a false result stops
    // printing.
    if (!TypedInput::TakeAll(this))
        return;
    // Marks from the last attempt are cleared, so only the current failures show.
    ErrorProvider->ClearErrors();
    // Any failing check stops printing, with one general message.
    if (!Validators->Validate()) {
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                    QStringLiteral("Cannot print as errors exist."), OkButton);
        return;
    }
    // The choice is read again after the checks, from the same widgets, so the rows and the report
    // use the values that passed.
    const CustomTimesheetChoice choice = Choice();
    // The rows are prepared before the report is shown with the same choice's name and criteria
    // text.
    choice.PrepareRows();
    ShowCustomTimesheetReport(choice.ReportName(), choice.CriteriaText(), this);
}

CustomTimesheetChoice TCustomPrintTimesheetForm::Choice() const {
    CustomTimesheetChoice choice;
    // Names are passed exactly as typed, patterns included.
    choice.client = ClientName->text();
    choice.project = ProjectName->text();
    choice.from = dayOf(StartDate);
    choice.to = dayOf(EndDate);
    choice.nonBillable = SelectBillable->isChecked();
    choice.leaveOutBilled = LeaveOutBilled->isChecked();
    // No item chosen groups by project; the items in order.
    switch (ReportSortItems->checkedId()) {
    case 0:
        choice.grouping = CustomTimesheetChoice::Grouping::Category;
        break;
    case 1:
        choice.grouping = CustomTimesheetChoice::Grouping::Date;
        break;
    case 2:
        choice.grouping = CustomTimesheetChoice::Grouping::Tag;
        break;
    // With no button checked, checkedId is -1 and the grouping is left as the choice had it.
    default:
        break;
    }
    return choice;
}
