/*
 * Edits one TIMESHEET row through widgets bound to DetailDataset, plus a client and a project that
 * live outside the bound columns and are kept in FClientKey and FProjectKey. The constructor
 * builds four groups and then the validators, and it connects fieldChanged so that a change to the
 * start, duration or pause recomputes the end, and a change to the rate or duration recomputes the
 * amount. The preset lists and the Billable tick feed the same recomputation. ShowRow loads an
 * existing row's extra state and ClearRow empties it. The client picker sets the keys and the
 * rate, DetailDatasetBeforePost writes the keys, billable flag and amount into the row, and
 * ApplyUpdates checks the parent rows before the base save and writes the tags after it.
 */
#include "edit/TTimesheetDetailForm.h"

#include "base/SharedHelpers.h"
#include "base/TProgramOptions.h"
#include "base/TimesheetFigures.h"
#include "data/ParentRows.h"
#include "data/TdmData.h"
#include "dataset/TClientDataset.h"
#include "edit/BilledChange.h"
#include "edit/DetailFormParts.h"
#include "edit/DetailTags.h"
#include "edit/PresetLengthList.h"
#include "edit/TCategoryDetailForm.h"
#include "edit/TClient.h"
#include "edit/TProject.h"
#include "edit/TSelectClientProjectForm.h"
#include "invoices/InvoiceStore.h"
#include "platform/Clock.h"
#include "platform/HelpPages.h"
#include "platform/LocaleFormats.h"
#include "platform/ModalSeam.h"
#include "widgets/TActionButton.h"
#include "widgets/TBTKDBPosFloatEdit.h"
#include "widgets/TBTKDateTimeLabel.h"
#include "widgets/TCustomValidator.h"
#include "widgets/TDBDateEdit.h"
#include "widgets/TDBDurationEdit.h"
#include "widgets/TDBLookupComboBox.h"
#include "widgets/TDBMemo.h"
#include "widgets/TDBTimeEdit.h"
#include "widgets/TErrorProvider.h"
#include "widgets/TRequiredFieldValidator.h"
#include "widgets/TValidators.h"
#include "widgets/TagsEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using DetailFormParts::BuddyLabel;
using DetailFormParts::Pair;
using DetailFormParts::PassedOrFocus;

namespace {

const QString StartDateField = QStringLiteral("TS_STARTDATE");
const QString StartTimeField = QStringLiteral("TS_STARTTIME");
const QString EndDateField = QStringLiteral("TS_ENDDATE");
const QString EndTimeField = QStringLiteral("TS_ENDTIME");
const QString DurationField = QStringLiteral("TS_DURATION");
const QString PauseField = QStringLiteral("TS_PAUSE");
const QString RateField = QStringLiteral("TS_RATE");
const QString AmountField = QStringLiteral("TS_AMOUNT");

// An amount as the dialog shows it: fixed point, two decimals, the locale's
// decimal separator, no grouping.
QString amountText(const char* format, double amount) {
    // asprintf always writes '.' as the point, so it is swapped for the locale's separator. For
    // example, 5.0 with "%6.2f" gives "  5.00" (padded to six characters), and with a comma
    // separator "  5,00"; "%.2f" gives "5.00" with no padding.
    return QString::asprintf(format, amount)
        .replace(QLatin1Char('.'), LocaleFormats::decimalSeparator());
}

} // namespace

TTimesheetDetailForm::TTimesheetDetailForm(QWidget* parent) : TBaseDetailForm(parent) {
    // The picker recognises this dialog by its name.
    setObjectName(QStringLiteral("TimesheetDetailForm"));
    SetHelpPage(this, QStringLiteral("timesheet"));
    // Its triggered signal is connected in InitForm, and SetEditing enables it only while editing.
    CategoryAction = new QAction(QStringLiteral("C&ategory"), this);
    CategoryAction->setObjectName(QStringLiteral("CategoryAction"));
    BitBtn5 = new TActionButton(CategoryAction);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    AddButton(BitBtn5);
    createProjectGroup();
    createTimeGroup();
    createBillingGroup();
    createNotesGroup();
    // Gathers every QFormLayout among the children, so it must run after all four groups have been
    // added.
    DetailFormParts::AlignLabelColumns(findChildren<QFormLayout*>());
    // The validators attach to widgets and their parent containers, so the widgets must already
    // exist.
    createValidators();
    // This one connection keeps the end and the amount in step with every bound column they depend
    // on.
    connect(DetailDataset, &TClientDataset::fieldChanged, this,
            &TTimesheetDetailForm::DetailDatasetFieldChanged);
}

void TTimesheetDetailForm::createProjectGroup() {
    // ClientName and ParentProject are not bound to columns; ShowRow, ClearRow and the picker set
    // their text.
    ClientName = DetailFormParts::NameBox("ClientName");
    ClientNameButton = new QToolButton;
    ClientNameButton->setObjectName(QStringLiteral("ClientNameButton"));
    ClientNameButton->setText(QStringLiteral("..."));
    ClientNameButton->setToolTip(QStringLiteral("Select the client and project."));
    ClientNameButton->setAccessibleName(QStringLiteral("Select client and project"));
    connect(ClientNameButton, &QToolButton::clicked, this,
            &TTimesheetDetailForm::ClientNameClickBtn);
    ParentProject = DetailFormParts::NameBox("ParentProject");
    // The lookup has no list source yet; InitForm sets it after the categories are refreshed.
    JvDBLookupCombo1 = new TDBLookupComboBox(DetailDataset, QStringLiteral("TS_CA"));
    JvDBLookupCombo1->setObjectName(QStringLiteral("JvDBLookupCombo1"));
    Tags = new DetailTags(DetailDataset, TaggedRows::Timesheets, QStringLiteral("TS_UPDATEDATE"),
                          this);
    Tags->box()->setObjectName(QStringLiteral("TagsBox"));

    QFormLayout* group = AddFormGroup(QStringLiteral("Client / Project Details"));
    group->parentWidget()->setObjectName(QStringLiteral("GroupBox1"));
    group->addRow(BuddyLabel(QStringLiteral("Client &Name:"), ClientName),
                  Pair(ClientName, ClientNameButton, 100));
    group->addRow(QStringLiteral("Pro&ject Name:"), ParentProject);
    group->addRow(QStringLiteral("Category/&Task:"), JvDBLookupCombo1);
    group->addRow(BuddyLabel(tr("Tags, to searc&h by:"), Tags->box()), Tags->box());
}

void TTimesheetDetailForm::createTimeGroup() {
    StartDate = new TDBDateEdit(DetailDataset, StartDateField);
    StartDate->setObjectName(QStringLiteral("StartDate"));
    StartDate->setPopupCaption(QStringLiteral("Select Start Date"));
    StartTime = new TDBTimeEdit(DetailDataset, StartTimeField);
    StartTime->setObjectName(QStringLiteral("StartTime"));
    StartTime->setAccessibleName(QStringLiteral("Start time"));
    StartTime->setEmptyAllowed(false);
    // Beside the date it would be squeezed until "17:44:32" shows as "4:32":
    // the widest time, with the frame and the margins of a line edit.
    StartTime->setMinimumWidth(
        StartTime->fontMetrics().horizontalAdvance(QStringLiteral("88:88:88")) + 24);
    Duration = new TDBDurationEdit(DetailDataset, DurationField);
    Duration->setObjectName(QStringLiteral("Duration"));
    SelectDuration =
        new PresetLengthList("SelectDuration", QStringLiteral("Select a preset duration value."));
    PauseTime = new TDBDurationEdit(DetailDataset, PauseField);
    PauseTime->setObjectName(QStringLiteral("PauseTime"));
    SelectPause =
        new PresetLengthList("SelectPause", QStringLiteral("Select a preset pause value."));
    // One slot serves both lists; the captured pointer tells PresetCloseUp whether to write the
    // duration or the pause.
    for (PresetLengthList* list : {SelectDuration, SelectPause})
        connect(list, &QComboBox::activated, this, [this, list] { PresetCloseUp(list); });
    // EndDate is a label, not an editor: RecomputeEnd and ShowRow are the only places that set it.
    EndDate = new TBTKDateTimeLabel;
    EndDate->setObjectName(QStringLiteral("EndDate"));
    EndDate->setShowSeconds(true);
    EndDate->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

    QFormLayout* group = AddFormGroup(QStringLiteral("Time Details"));
    group->parentWidget()->setObjectName(QStringLiteral("GroupBox2"));
    group->addRow(BuddyLabel(QStringLiteral("Start &Date/Time:"), StartDate),
                  Pair(StartDate, StartTime));
    group->addRow(BuddyLabel(QStringLiteral("Durat&ion:"), Duration),
                  Pair(Duration, SelectDuration));
    group->addRow(BuddyLabel(QStringLiteral("&Pause:"), PauseTime), Pair(PauseTime, SelectPause));
    group->addRow(QStringLiteral("End Date:"), EndDate);
}

void TTimesheetDetailForm::createBillingGroup() {
    BillingRate = new TBTKDBPosFloatEdit(DetailDataset, RateField);
    BillingRate->setObjectName(QStringLiteral("BillingRate"));
    BillAmount = new TBTKLabel;
    BillAmount->setObjectName(QStringLiteral("BillAmount"));
    QFont bold = BillAmount->font();
    bold.setBold(true);
    BillAmount->setFont(bold);
    // Its caption stands in the label column, in line with the others.
    Billable = new QCheckBox;
    Billable->setObjectName(QStringLiteral("Billable"));
    Billable->setAccessibleName(QStringLiteral("Billable"));
    // toggled also fires when ClearRow, ShowRow or the picker set the tick in code, so the amount
    // follows every change of the tick.
    connect(Billable, &QCheckBox::toggled, this, &TTimesheetDetailForm::RecomputeAmount);
    // clicked fires only for the user's own click, so only that click puts the row into edit.
    connect(Billable, &QCheckBox::clicked, this, &TTimesheetDetailForm::BillableClick);

    QFormLayout* group = AddFormGroup(QStringLiteral("Billing Details"));
    group->parentWidget()->setObjectName(QStringLiteral("GroupBox3"));
    group->addRow(QStringLiteral("Billin&g Rate:"), BillingRate);
    group->addRow(QStringLiteral("Total Amount:"), BillAmount);
    group->addRow(BuddyLabel(QStringLiteral("&Billable:"), Billable), Billable);
}

void TTimesheetDetailForm::createNotesGroup() {
    TS_Notes = new TDBMemo(DetailDataset, QStringLiteral("TS_NOTES"));
    TS_Notes->setObjectName(QStringLiteral("TS_Notes"));
    TS_Notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    AddFillGroup(QStringLiteral("Notes"), TS_Notes);
    // AddFillGroup wraps the memo in a group box; that box takes the double-click through the
    // event filter below.
    GroupBox4 = qobject_cast<QGroupBox*>(TS_Notes->parentWidget());
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    GroupBox4->setToolTip(QStringLiteral("Double-click to edit the notes in a larger window."));
    GroupBox4->installEventFilter(this);
}

void TTimesheetDetailForm::createValidators() {
    // The marks of the client and the duration go right of the button and the presets.
    ClientNameValidator = Validators->Add(
        new TCustomValidator(ClientName->parentWidget(), TimesheetFigures::ClientMissing(),
                             [this](TCustomValidator&) { return !ClientName->text().isEmpty(); }));
    ClientNameValidator->setObjectName(QStringLiteral("ClientNameValidator"));
    ClientNameValidator->setRequiresInput(true);
    ParentProjetValidator = Validators->Add(
        new TRequiredFieldValidator(ParentProject, QStringLiteral("Project must be specified.")));
    ParentProjetValidator->setObjectName(QStringLiteral("ParentProjetValidator"));
    // A blank date would be stored as day 0, in 1899.
    StartDateValidator = Validators->Add(new TCustomValidator(
        StartDate->parentWidget(), TimesheetFigures::StartMissing(), [this](TCustomValidator&) {
            // Dates are stored as day numbers, so any value of 0 or less counts as missing.
            return PassedOrFocus(DetailDataset->asFloat(StartDateField) > 0.0, StartDate);
        }));
    StartDateValidator->setObjectName(QStringLiteral("StartDateValidator"));
    StartDateValidator->setRequiresInput(true);
    DurationValidator = Validators->Add(new TCustomValidator(
        Duration->parentWidget(), TimesheetFigures::DurationMissing(), [this](TCustomValidator&) {
            return PassedOrFocus(!length(DurationField).isZero(), Duration);
        }));
    DurationValidator->setObjectName(QStringLiteral("DurationValidator"));
    DurationValidator->setRequiresInput(true);
    // The database holds no moment past the last day of 9999.
    EndDateValidator = Validators->Add(new TCustomValidator(
        EndDate, TimesheetFigures::EndPastLastDay(), [this](TCustomValidator&) {
            // The end cannot be typed; it follows from the duration, so a failed check sends the
            // focus to Duration.
            return PassedOrFocus(TimesheetFigures::EndFits(DetailDataset->asFloat(EndDateField)),
                                 Duration);
        }));
    EndDateValidator->setObjectName(QStringLiteral("EndDateValidator"));
    JvCustomValidator1 = Validators->Add(new TCustomValidator(
        JvDBLookupCombo1, TimesheetFigures::CategoryMissing(), [this](TCustomValidator&) {
            // An empty category key means nothing was picked in the lookup.
            return PassedOrFocus(!DetailDataset->asString(QStringLiteral("TS_CA")).isEmpty(),
                                 JvDBLookupCombo1);
        }));
    JvCustomValidator1->setObjectName(QStringLiteral("JvCustomValidator1"));
    JvCustomValidator1->setRequiresInput(true);
}

void TTimesheetDetailForm::InitForm() {
    TBaseDetailForm::InitForm();
    // Clears the unbound state first, so a form opened for a new row starts with no keys, names or
    // amount.
    ClearRow();
    FFieldPrefix = QStringLiteral("TS");
    connect(CategoryAction, &QAction::triggered, this,
            &TTimesheetDetailForm::CategoryActionExecute);
    // Refreshed before it becomes the list source, so the lookup shows the current categories.
    dmData->RefreshCategories();
    JvDBLookupCombo1->setListSource(dmData->CategoriesDataset, QStringLiteral("CA_PK"),
                                    QStringLiteral("CA_NAME"));
    for (QComboBox* list : QList<QComboBox*>{JvDBLookupCombo1, SelectDuration, SelectPause})
        list->setMaxVisibleItems(options->ComboSize);
}

void TTimesheetDetailForm::SetEditing(bool Value) {
    TBaseDetailForm::SetEditing(Value);
    CategoryAction->setEnabled(Value);
}

// True while the dataset is inserting or editing; setValue from code is used only in those states.
bool TTimesheetDetailForm::RowEditing() const {
    return DetailDataset->state() == TClientDataset::State::Edit ||
           DetailDataset->state() == TClientDataset::State::Insert;
}

// A new record that is reset is empty again: nothing picked, nothing computed.
void TTimesheetDetailForm::ResetForm() {
    // Editing an existing row shows the stored row again; otherwise the form goes back to empty.
    if (FEditMode)
        ShowRow();
    else
        ClearRow();
}

void TTimesheetDetailForm::ClearRow() {
    ErrorProvider->ClearErrors();
    FClientKey.clear();
    FProjectKey.clear();
    ClientName->clear();
    ParentProject->clear();
    Billable->setChecked(false);
    BillAmount->Clear();
    FAmount = 0.0;
    EndDate->Clear();
    SelectDuration->setCurrentIndex(-1);
    SelectPause->setCurrentIndex(-1);
    Tags->show(QString());
}

void TTimesheetDetailForm::DetailDatasetAfterOpen() {
    TBaseDetailForm::DetailDatasetAfterOpen();
    // Only an existing row has stored values to show; a new row keeps the state ClearRow set.
    if (FEditMode)
        ShowRow();
}

// Shows what the stored row holds beyond its bound columns.
void TTimesheetDetailForm::ShowRow() {
    // The keys are read from the row, so an unchanged row saves the same keys again.
    FClientKey = DetailDataset->asString(QStringLiteral("TS_CL"));
    FProjectKey = DetailDataset->asString(QStringLiteral("TS_PR"));
    TClient client;
    // A key that no longer finds its client leaves the name empty, which the client validator then
    // reports.
    ClientName->setText(client.FindByKey(FClientKey) ? client.FName : QString());
    TProject project;
    // The project is looked up only when the row holds a key; a row without a project shows an
    // empty name.
    ParentProject->setText(!FProjectKey.isEmpty() && project.FindByKey(FProjectKey) ? project.FName
                                                                                    : QString());
    Billable->setChecked(DetailDataset->asInteger(QStringLiteral("TS_BILLABLE")) != 0);
    // The end's day and its time are kept in separate columns and are joined here for the label.
    EndDate->SetDateTime(DateTime::datePart(DetailDataset->asDateTime(EndDateField)) +
                         DateTime::timePart(DetailDataset->asDateTime(EndTimeField)));
    // The stored amount, not the one the Billable tick computed.
    FAmount = TimesheetFigures::ToCents(DetailDataset->asFloat(AmountField));
    BillAmount->setText(amountText("%6.2f", FAmount));
    Tags->show(FRecordKey);
}

// A new row starts now, with zero duration and pause, and then takes the default duration if one
// is set.
void TTimesheetDetailForm::DetailDatasetAfterInsert() {
    TBaseDetailForm::DetailDatasetAfterInsert();
    const TDateTime now = Clock::nowDateTime();
    DetailDataset->setValue(StartDateField, DateTime::datePart(now));
    DetailDataset->setValue(StartTimeField, DateTime::timePart(now));
    // Setting the duration computes the end and the amount of the new row.
    DetailDataset->setValue(DurationField, 0.0);
    DetailDataset->setValue(PauseField, 0.0);
    // A default of zero leaves the duration at zero, which DurationValidator rejects until the
    // user sets it.
    if (options->DefaultDuration == 0.0)
        return;
    // Choose selects the matching preset, and PresetCloseUp writes it to the row as though the
    // user had picked it.
    SelectDuration->Choose(::Duration::fromDays(options->DefaultDuration));
    PresetCloseUp(SelectDuration);
}

void TTimesheetDetailForm::DetailDatasetBeforePost() {
    TBaseDetailForm::DetailDatasetBeforePost();
    // A new row receives its keys only here; in edit mode ClientNameClickBtn has already written
    // them.
    if (!FEditMode) {
        DetailDataset->setValue(QStringLiteral("TS_CL"), FClientKey);
        DetailDataset->setValue(QStringLiteral("TS_PR"), FProjectKey);
    }
    // RecomputeEnd put the full moment into the end date column; only its day is kept, and the
    // time lives in TS_ENDTIME.
    DetailDataset->setValue(EndDateField,
                            DateTime::datePart(DetailDataset->asDateTime(EndDateField)));
    // The tick and the amount have no bound widgets, so they are written into the row only at
    // Save.
    DetailDataset->setValue(QStringLiteral("TS_BILLABLE"), Billable->isChecked() ? 1 : 0);
    DetailDataset->setValue(AmountField, FAmount);
}

// The end and the amount follow the columns they are made of.
void TTimesheetDetailForm::DetailDatasetFieldChanged(const QString& field) {
    // Field names are compared without regard to case, so "ts_duration" matches DurationField.
    const auto is = [&field](const QString& name) {
        return field.compare(name, Qt::CaseInsensitive) == 0;
    };
    if (is(StartDateField) || is(StartTimeField) || is(DurationField) || is(PauseField))
        RecomputeEnd();
    // Duration appears in both tests, so a new duration recomputes both the end and the amount.
    if (is(RateField) || is(DurationField))
        RecomputeAmount();
}

void TTimesheetDetailForm::PresetCloseUp(PresetLengthList* list) {
    // An index of -1 means no preset is chosen, as ClearRow leaves it; outside Edit or Insert
    // state the row must not be written.
    if (list->currentIndex() < 0 || !RowEditing())
        return;
    // The preset is stored in days, the same unit that length reads back.
    DetailDataset->setValue(list == SelectDuration ? DurationField : PauseField,
                            list->Chosen().days());
    RecomputeEnd();
    RecomputeAmount();
}

void TTimesheetDetailForm::RecomputeEnd() {
    // The start is rebuilt from the day of one column and the time of the other, then moved on by
    // the duration and the pause.
    const TDateTime end =
        TimesheetFigures::End(DateTime::datePart(DetailDataset->asDateTime(StartDateField)) +
                                  DateTime::timePart(DetailDataset->asDateTime(StartTimeField)),
                              length(DurationField), length(PauseField));
    // Both end columns receive the same full moment; DetailDatasetBeforePost later trims the date
    // column to its day.
    DetailDataset->setValue(EndDateField, end);
    DetailDataset->setValue(EndTimeField, end);
    EndDate->SetDateTime(end);
}

void TTimesheetDetailForm::RecomputeAmount() {
    // Reads the tick from the box rather than from TS_BILLABLE, which is written only at Save.
    FAmount = TimesheetFigures::Amount(Billable->isChecked(), DetailDataset->asFloat(RateField),
                                       length(DurationField));
    BillAmount->setText(amountText("%.2f", FAmount));
}

::Duration TTimesheetDetailForm::length(const QString& field) const {
    // Converts the raw column value into a Duration, so an empty or zero column gives a zero
    // length.
    return ::Duration::fromColumn(DetailDataset->value(field));
}

// Billable is no column of its own until Save; ticking it is a change of the row.
void TTimesheetDetailForm::BillableClick() {
    // Editing the row marks it as changed, so Save runs DetailDatasetBeforePost and stores the
    // tick.
    if (!RowEditing())
        DetailDataset->edit();
}

void TTimesheetDetailForm::ClientNameClickBtn() {
    // The picker is given this dialog, and it recognises the dialog by its object name and then
    // requires a project.
    TSelectClientProjectForm picker(this);
    // Opens the tree at the current project, or at its client when no project is set.
    picker.SelectCurrent(FClientKey, FProjectKey);
    // A cancelled picker leaves the row and the keys untouched.
    if (ExecModal(picker) != QDialog::Accepted)
        return;
    // The row must be in edit before the rate is written below.
    if (!RowEditing())
        DetailDataset->edit();
    ClientName->setText(picker.SelectedClientName());
    ParentProject->setText(picker.SelectedProjectName());
    DetailDataset->setValue(RateField, picker.SelectedRate());
    // A zero rate unticks Billable; toggled then recomputes the amount.
    Billable->setChecked(picker.SelectedRate() > 0);
    FClientKey = picker.SelectedClientKey();
    FProjectKey = picker.SelectedProjectKey();
    // An existing row gets its new keys at once; a new row gets them in DetailDatasetBeforePost.
    if (FEditMode) {
        DetailDataset->setValue(QStringLiteral("TS_CL"), FClientKey);
        DetailDataset->setValue(QStringLiteral("TS_PR"), FProjectKey);
    }
}

void TTimesheetDetailForm::CategoryActionExecute() {
    TCategoryDetailForm category(this);
    // The category list is refreshed only after a category has been added, so the lookup can offer
    // it.
    if (category.AddRecord())
        dmData->RefreshCategories();
}

void TTimesheetDetailForm::GroupBox4DblClick() {
    const QString notes = EditMemoText(QStringLiteral("Notes"), TS_Notes->toPlainText());
    // Text that comes back unchanged is not written back into the memo.
    if (notes != TS_Notes->toPlainText())
        TS_Notes->setPlainText(notes);
}

bool TTimesheetDetailForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == GroupBox4 && event->type() == QEvent::MouseButtonDblClick) {
        GroupBox4DblClick();
        // Consumed here, so the double-click goes no further.
        return true;
    }
    return TBaseDetailForm::eventFilter(watched, event);
}

bool TTimesheetDetailForm::ConfirmUpdates() {
    // New rows are never billed, so only an existing row asks for confirmation, and only through
    // the check of the invoices that bill it.
    return !FEditMode || ConfirmBilledChange(InvoiceStore::BilledTimesheetBy(FRecordKey),
                                             QStringLiteral("timesheet"));
}

void TTimesheetDetailForm::ApplyUpdates() {
    // An empty or closed dataset has no keys to check; the names are passed with the keys so that
    // a missing parent can be named.
    if (DetailDataset->active() && !DetailDataset->isEmpty())
        ParentRows::Require(DetailDataset->asString(QStringLiteral("TS_PR")), ParentProject->text(),
                            DetailDataset->asString(QStringLiteral("TS_CL")), ClientName->text());
    TBaseDetailForm::ApplyUpdates();
    // The tags are written after the base save, under this row's key.
    Tags->write(FRecordKey);
}
