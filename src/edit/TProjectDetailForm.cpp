/*
 * Edits one PROJECT row through the base detail form's dataset, on three tabs: client and project
 * details, budget, and notes. No widget is bound to the client field. Its key lives in FClientKey,
 * is set from the picker dialog and is written to PR_CL only just before posting. FStoredClientKey
 * keeps the key read when an existing row opened, so ClientChanged can tell when the project moves
 * to another client. The parent-project list depends on the client key and is refilled whenever
 * that key changes. ConfirmUpdates and ApplyUpdates add the confirmation of a client move and the
 * reassignment of sub-projects and timesheets.
 */
#include "edit/TProjectDetailForm.h"

#include "base/StringTable.h"
#include "data/ProjectParents.h"
#include "data/ProjectStates.h"
#include "data/TdmData.h"
#include "dataset/DatabaseError.h"
#include "dataset/TClientDataset.h"
#include "edit/DetailFormParts.h"
#include "edit/TClient.h"
#include "edit/TSelectClientProjectForm.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/HelpPages.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "widgets/TBTKDBPosFloatEdit.h"
#include "widgets/TCustomValidator.h"
#include "widgets/TDBCheckBox.h"
#include "widgets/TDBComboBox.h"
#include "widgets/TDBDateEdit.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBMemo.h"
#include "widgets/TErrorProvider.h"
#include "widgets/TRequiredFieldValidator.h"
#include "widgets/TValidators.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using DetailFormParts::BuddyLabel;
using DetailFormParts::PassedOrFocus;

namespace {

// These field names are used in several methods. The status is used for the default, the check
// before posting and the combo box; the parent key is used for the parent list.
const QString StatusField = QStringLiteral("PR_STATUS");
const QString ParentField = QStringLiteral("PR_PR");

} // namespace

// The tabs are built before the validators, because each validator points at a widget that the
// tabs create.
TProjectDetailForm::TProjectDetailForm(QWidget* parent) : TBaseDetailForm(parent) {
    setObjectName(QStringLiteral("ProjectDetailForm"));
    SetHelpPage(this, QStringLiteral("project"));
    JvPageControl1 = new QTabWidget;
    JvPageControl1->setAccessibleName(QStringLiteral("Project pages"));
    JvPageControl1->setObjectName(QStringLiteral("JvPageControl1"));
    ClientArea->addWidget(JvPageControl1);
    createClientTab();
    createBudgetTab();
    createNotesTab();
    createValidators();
}

TDBEdit* TProjectDetailForm::newEdit(const char* name, const char* field) {
    auto* edit = new TDBEdit(DetailDataset, QLatin1String(field));
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// Numeric edits get a fixed width of about 14 average characters of their own font.
TBTKDBPosFloatEdit* TProjectDetailForm::newNumberEdit(const char* name, const char* field) {
    auto* edit = new TBTKDBPosFloatEdit(DetailDataset, QLatin1String(field));
    edit->setObjectName(QLatin1String(name));
    edit->setFixedWidth(edit->fontMetrics().averageCharWidth() * 14);
    return edit;
}

TDBDateEdit* TProjectDetailForm::newDateEdit(const char* name, const char* field,
                                             const QString& caption) {
    auto* edit = new TDBDateEdit(DetailDataset, QLatin1String(field));
    edit->setObjectName(QLatin1String(name));
    edit->setPopupCaption(caption);
    edit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return edit;
}

void TProjectDetailForm::createClientTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto* groups = new QVBoxLayout(page);
    JvPageControl1->addTab(page, QStringLiteral("C&lient"));

    ClientName = DetailFormParts::NameBox("ClientName");
    // The name box is given a minimum width of about 48 average characters of its font.
    ClientName->setMinimumWidth(ClientName->fontMetrics().averageCharWidth() * 48);
    ClientNameButton = new QToolButton;
    ClientNameButton->setObjectName(QStringLiteral("ClientNameButton"));
    ClientNameButton->setText(QStringLiteral("..."));
    ClientNameButton->setToolTip(QStringLiteral("Select the client."));
    ClientNameButton->setAccessibleName(QStringLiteral("Select client"));
    // Choosing through the picker sets the client key, the name box and the billing rate together;
    // see ClientNameClickBtn.
    connect(ClientNameButton, &QToolButton::clicked, this, &TProjectDetailForm::ClientNameClickBtn);
    DBAdvEdit1 = newEdit("DBAdvEdit1", "PR_CONTACT");
    QFormLayout* client = AddFormGroup(QStringLiteral("Client Details"), groups);
    client->addRow(BuddyLabel(QStringLiteral("Client N&ame:"), ClientName),
                   DetailFormParts::Pair(ClientName, ClientNameButton, 100));
    client->addRow(BuddyLabel(QStringLiteral("Contact Na&me:"), DBAdvEdit1), DBAdvEdit1);

    PR_Name = newEdit("PR_Name", "PR_NAME");
    ParentProject = new QComboBox;
    ParentProject->setObjectName(QStringLiteral("ParentProject"));
    ParentProject->setToolTip(
        tr("The project of the same client that this one is a part of, if any."));
    // activated is emitted only when the user makes a choice, not when FillParentChoices sets the
    // index, so refilling the list never edits the record.
    connect(ParentProject, &QComboBox::activated, this, &TProjectDetailForm::ParentProjectChosen);
    DBAdvEdit2 = newEdit("DBAdvEdit2", "PR_CODE");
    PR_Description = DetailFormParts::NotesMemo(DetailDataset, QStringLiteral("PR_DESCRIPTION"),
                                                "PR_Description", QString());
    // The description box is five lines tall, measured in its font's line spacing.
    PR_Description->setFixedHeight(PR_Description->fontMetrics().lineSpacing() * 5);
    ProjectRate = newNumberEdit("ProjectRate", "PR_RATE");
    QFormLayout* project = AddFormGroup(QStringLiteral("Project Details"), groups);
    project->addRow(BuddyLabel(QStringLiteral("&Name:"), PR_Name), PR_Name);
    project->addRow(BuddyLabel(tr("Sub-pro&ject of:"), ParentProject), ParentProject);
    project->addRow(BuddyLabel(QStringLiteral("Co&de:"), DBAdvEdit2), DBAdvEdit2);
    Label5 = BuddyLabel(QStringLiteral("Descr&iption:"), PR_Description);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setToolTip(QStringLiteral("Double-click to edit the description in a larger window."));
    // The form filters the label's events so that a double click opens the larger editor; see
    // eventFilter.
    Label5->installEventFilter(this);
    project->addRow(Label5, PR_Description);
    project->addRow(BuddyLabel(QStringLiteral("&Billing Rate:"), ProjectRate), ProjectRate);

    StartDate =
        newDateEdit("StartDate", "PR_STARTDATE", QStringLiteral("Select Project Start Date"));
    EndDate = newDateEdit("EndDate", "PR_ENDDATE", QStringLiteral("Select Project End Date"));
    // The box is editable, so a status that is not in the list can be typed. The list itself is
    // loaded from status.txt in InitForm.
    ProjectStatus = new TDBComboBox(DetailDataset, StatusField, TDBComboBox::Editable);
    ProjectStatus->setObjectName(QStringLiteral("ProjectStatus"));
    PercentComplete = newNumberEdit("PercentComplete", "PR_PCTCOMPLETE");
    // Progress is a percentage, so this edit gets an upper bound of 100.
    PercentComplete->setUpperBound(100.0);
    QFormLayout* dates = AddFormGroup(QStringLiteral("Project Dates and Status"), groups);
    dates->addRow(BuddyLabel(QStringLiteral("S&tart Date:"), StartDate), StartDate);
    dates->addRow(BuddyLabel(QStringLiteral("&End Date:"), EndDate), EndDate);
    dates->addRow(BuddyLabel(QStringLiteral("Stat&us"), ProjectStatus), ProjectStatus);
    dates->addRow(BuddyLabel(QStringLiteral("% Com&plete:"), PercentComplete), PercentComplete);

    // Lines up the label columns of the three groups with one another.
    DetailFormParts::AlignLabelColumns({client, project, dates});
}

// Either budget may be left at 0: only the other one counts then.
void TProjectDetailForm::createBudgetTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetBudget"));
    auto* groups = new QVBoxLayout(page);
    JvPageControl1->addTab(page, tr("Bud&get"));
    BudgetHours = newNumberEdit("BudgetHours", "PR_BUDGETHOURS");
    BudgetAmount = newNumberEdit("BudgetAmount", "PR_BUDGETAMOUNT");
    BudgetMonthly = new TDBCheckBox(DetailDataset, QStringLiteral("PR_BUDGETMONTHLY"),
                                    tr("The budget starts a&fresh every month"));
    BudgetMonthly->setObjectName(QStringLiteral("BudgetMonthly"));
    QFormLayout* budget = AddFormGroup(tr("Budget"), groups);
    budget->addRow(BuddyLabel(tr("&Hours:"), BudgetHours), BudgetHours);
    budget->addRow(BuddyLabel(tr("Mone&y:"), BudgetAmount), BudgetAmount);
    // An empty label keeps the check box in the field column, under the two edits.
    budget->addRow(QString(), BudgetMonthly);
    auto* hint = new QLabel(tr("You are told when the time or money used reaches the shares "
                               "of the budget set in the options. Leave a budget at 0 for none."));
    hint->setWordWrap(true);
    groups->addWidget(hint);
    groups->addStretch();
}

void TProjectDetailForm::createNotesTab() {
    // The notes memo fills the whole tab page.
    DBMemo1 = DetailFormParts::NotesMemo(DetailDataset, QStringLiteral("PR_NOTES"), "DBMemo1",
                                         QStringLiteral("Notes"));
    JvPageControl1->addTab(DetailFormParts::FillPage(DBMemo1, "TabSheet2"),
                           QStringLiteral("N&otes"));
}

// Each check is registered with the base form's Validators. The client check tests the name box's
// text, not FClientKey, so a client whose name could not be found counts as missing.
void TProjectDetailForm::createValidators() {
    // The client's mark goes right of its button.
    JvRequiredFieldValidator1 = Validators->Add(new TCustomValidator(
        ClientName->parentWidget(), QStringLiteral("Client must be specified."),
        [this](TCustomValidator&) { return !ClientName->text().trimmed().isEmpty(); }));
    JvRequiredFieldValidator1->setObjectName(QStringLiteral("JvRequiredFieldValidator1"));
    JvRequiredFieldValidator1->setRequiresInput(true);
    JvRequiredFieldValidator2 = Validators->Add(
        new TRequiredFieldValidator(PR_Name, QStringLiteral("Project Name must be specified.")));
    JvRequiredFieldValidator2->setObjectName(QStringLiteral("JvRequiredFieldValidator2"));
    StartDateValidator = Validators->Add(new TCustomValidator(
        StartDate, QStringLiteral("Start Date must be specified."),
        [this](TCustomValidator& v) { return StartDateValidatorValidate(v); }));
    StartDateValidator->setObjectName(QStringLiteral("StartDateValidator"));
    StartDateValidator->setRequiresInput(true);
    EndDateValidator = Validators->Add(
        new TCustomValidator(EndDate, QStringLiteral("End Date cannot be earlier than Start Date"),
                             [this](TCustomValidator& v) { return EndDateValidatorValidate(v); }));
    EndDateValidator->setObjectName(QStringLiteral("EndDateValidator"));
    ProjectStatusValidator = Validators->Add(new TCustomValidator(
        ProjectStatus, QStringLiteral("Project Status must be specified."),
        [this](TCustomValidator&) { return ProjectStatusValidatorValidate(); }));
    ProjectStatusValidator->setObjectName(QStringLiteral("ProjectStatusValidator"));
    ProjectStatusValidator->setRequiresInput(true);
    // This validator starts with no message: ParentProjectValidatorValidate sets the message on
    // each run from the refusal text.
    ParentProjectValidator =
        Validators->Add(new TCustomValidator(ParentProject, QString(), [this](TCustomValidator& v) {
            return ParentProjectValidatorValidate(v);
        }));
    ParentProjectValidator->setObjectName(QStringLiteral("ParentProjectValidator"));
}

// Resets the form for a record: it shows the first tab, clears the error marks and the client name
// left from the last record, and loads the status choices from status.txt.
void TProjectDetailForm::InitForm() {
    TBaseDetailForm::InitForm();
    JvPageControl1->setCurrentIndex(0);
    ErrorProvider->ClearErrors();
    // The name box is not bound to the dataset, so it has to be cleared here by hand.
    ClientName->clear();
    FFieldPrefix = QStringLiteral("PR");
    AddListFile(ProjectStatus, QStringLiteral("status.txt"));
    // The name cannot be typed: the work starts with choosing the client.
    ClientNameButton->setFocus();
}

// The client has to be chosen again.
void TProjectDetailForm::ResetForm() {
    FClientKey.clear();
    ClientName->clear();
    // With the key cleared, the list offers only the none entry, plus the record's current parent
    // as another project if it has one.
    FillParentChoices();
}

// For an existing row, this reads the stored client key into both key fields so ClientChanged
// starts false. It then shows the client's name and offers that client's parents. A new row skips
// all of this.
void TProjectDetailForm::DetailDatasetAfterOpen() {
    TBaseDetailForm::DetailDatasetAfterOpen();
    if (!FEditMode)
        return;
    FClientKey = DetailDataset->asString(QStringLiteral("PR_CL"));
    FStoredClientKey = FClientKey;
    TClient client;
    // If the client row is not found, the name stays empty, so the client validator fails until a
    // client is chosen.
    if (client.FindByKey(FClientKey))
        ClientName->setText(client.FName);
    FillParentChoices();
}

// Only for a new record: it defaults the status to IN PROGRESS and the start date to today, then
// fills the parent list.
void TProjectDetailForm::DetailDatasetAfterInsert() {
    TBaseDetailForm::DetailDatasetAfterInsert();
    if (FEditMode)
        return;
    DetailDataset->setValue(StatusField, ProjectStates::InProgress);
    // A project is mostly entered on the day it starts; its calendar opens there.
    DetailDataset->setValue(QStringLiteral("PR_STARTDATE"),
                            DateTime::datePart(Clock::nowDateTime()));
    FillParentChoices();
}

// Copies the chosen client key into PR_CL on every post, for new and edited rows alike, because no
// widget is bound to that field. A NOT YET STARTED status in the record clears both dates,
// whatever was entered.
void TProjectDetailForm::DetailDatasetBeforePost() {
    TBaseDetailForm::DetailDatasetBeforePost();
    DetailDataset->setValue(QStringLiteral("PR_CL"), FClientKey);
    if (DetailDataset->asString(StatusField) == ProjectStates::NotYetStarted) {
        // 0.0 is the zero date, which the date validators also treat as not set.
        DetailDataset->setValue(QStringLiteral("PR_STARTDATE"), 0.0);
        DetailDataset->setValue(QStringLiteral("PR_ENDDATE"), 0.0);
    }
}

// Asked before Save's transaction opens: nothing written waits on the answer.
bool TProjectDetailForm::ConfirmUpdates() {
    // No question is asked unless an existing row's client has changed. In that case only a Yes
    // answer lets the save go on.
    return !ClientChanged() ||
           ShowMessage(MessageKind::Confirmation, DefaultMessageCaption(MessageKind::Confirmation),
                       LoadStr(23), YesButton | NoAnswerButton) == YesButton;
}

// A project that moves to another client takes its sub-projects and their
// timesheets along, in Save's transaction with the row itself, so that a
// failure halfway leaves no timesheet with a client other than its project's.
void TProjectDetailForm::ApplyUpdates() {
    // Both reassignments run before the base call that writes the project row itself, and both use
    // the new client key.
    if (ClientChanged()) {
        dmData->ReassignSubProjects(FRecordKey, FClientKey);
        dmData->ReassignProjectTimesheets(FRecordKey, FClientKey);
    }
    TBaseDetailForm::ApplyUpdates();
}

// Opens the picker on the current client. On OK, it puts a browsing record into edit mode and
// takes the name, key and rate from the picker. If a project node was picked, its client is taken,
// together with that project's own rate rather than the client's default rate.
void TProjectDetailForm::ClientNameClickBtn() {
    TSelectClientProjectForm picker(this);
    picker.SelectCurrent(FClientKey);
    if (ExecModal(picker) != QDialog::Accepted)
        return;
    if (DetailDataset->state() == TClientDataset::State::Browse)
        DetailDataset->edit();
    ClientName->setText(picker.SelectedClientName());
    DetailDataset->setValue(QStringLiteral("PR_RATE"), picker.SelectedRate());
    FClientKey = picker.SelectedClientKey();
    // The parent list follows the new client. A stored parent that belongs to the old client stays
    // shown as another project until it is changed, and the check on saving names what is wrong
    // with it.
    FillParentChoices();
}

// A parent of another client, or one that is a sub-project, stays shown
// until another is chosen: the check on saving names what is wrong with it.
void TProjectDetailForm::FillParentChoices() {
    // The parent stored in the record is read before the list is cleared. With no open dataset,
    // nothing is preselected.
    const QString chosen =
        DetailDataset->active() ? DetailDataset->asString(ParentField) : QString();
    ParentProject->clear();
    // Index 0 is the no-parent entry with an empty key. It is also the fallback selection.
    ParentProject->addItem(tr("(none: a top-level project)"), QString());
    QList<ProjectParents::Choice> choices;
    try {
        // With no client yet, no lookup is made and only the none entry is offered.
        if (!FClientKey.isEmpty())
            choices = ProjectParents::Choices(FClientKey, FRecordKey);
    } catch (const EDatabaseError&) {
        // Offered again when the client is chosen; the save checks the parent.
    }
    for (const ProjectParents::Choice& choice : std::as_const(choices))
        ParentProject->addItem(choice.name, choice.key);
    // A stored parent key that is not among the choices is appended as an extra item at the end
    // and selected. If nothing matches and the key is empty, std::max falls back to index 0.
    int at = ParentProject->findData(chosen);
    if (at < 0 && !chosen.isEmpty()) {
        ParentProject->addItem(tr("(another project)"), chosen);
        at = ParentProject->count() - 1;
    }
    ParentProject->setCurrentIndex(std::max(at, 0));
}

// Writes the choice into PR_PR only when it differs from the stored value, so picking the same
// entry again does not put a browsing record into edit mode.
void TProjectDetailForm::ParentProjectChosen() {
    const QString key = ParentProject->currentData().toString();
    if (key == DetailDataset->asString(ParentField))
        return;
    if (DetailDataset->state() == TClientDataset::State::Browse)
        DetailDataset->edit();
    DetailDataset->setValue(ParentField, key);
}

// An empty refusal text from ProjectParents::Refusal counts as a pass. Otherwise that text, or a
// database error's message, becomes the validator's message and focus moves to the list.
bool TProjectDetailForm::ParentProjectValidatorValidate(TCustomValidator& validator) {
    QString refusal;
    try {
        refusal = ProjectParents::Refusal(FRecordKey, FClientKey,
                                          ParentProject->currentData().toString());
    } catch (const EDatabaseError& e) {
        refusal = e.message();
    }
    validator.setMessage(refusal);
    return PassedOrFocus(refusal.isEmpty(), ParentProject);
}

// Hands the description to the larger editor under the name ProjectDescription. The memo is
// written back only when the returned text differs, so unchanged text leaves it untouched.
void TProjectDetailForm::Label5DblClick() {
    const QString text =
        EditMemoText(QStringLiteral("ProjectDescription"), PR_Description->toPlainText());
    if (text != PR_Description->toPlainText())
        PR_Description->setPlainText(text);
}

// Dates are held as doubles, with 0.0 meaning not set. The start may be empty only when the status
// box reads NOT YET STARTED, and a set end that is earlier than the start also fails. Example:
// start 0 with status IN PROGRESS fails with the first message; start 10 with end 5 fails with the
// second; end 0 passes the order check.
bool TProjectDetailForm::StartDateValidatorValidate(TCustomValidator& validator) {
    const double start = StartDate->dateValue();
    const double end = EndDate->dateValue();
    if (start == 0.0 && ProjectStatus->currentText() != ProjectStates::NotYetStarted) {
        // The message is set on each failure because this one validator can fail for two different
        // reasons.
        validator.setMessage(QStringLiteral("Start Date must be specified."));
        return PassedOrFocus(false, StartDate);
    }
    if (end != 0.0 && end < start) {
        validator.setMessage(QStringLiteral("Start Date cannot be later than End Date"));
        return PassedOrFocus(false, StartDate);
    }
    return true;
}

// A missing start date counts as the zero date, so any end date passes.
bool TProjectDetailForm::EndDateValidatorValidate(TCustomValidator&) {
    const double end = EndDate->dateValue();
    // Example: an end of 0 passes whatever the start is, and a start of 10 with an end of 9 fails.
    return PassedOrFocus(end == 0.0 || end >= StartDate->dateValue(), EndDate);
}

bool TProjectDetailForm::ProjectStatusValidatorValidate() {
    // This reads the combo box text, so a typed status that is not in the list also passes.
    return PassedOrFocus(!ProjectStatus->currentText().isEmpty(), ProjectStatus);
}

// Consumes a double click on the description label. Every other event goes to the base form's
// filter.
bool TProjectDetailForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label5 && event->type() == QEvent::MouseButtonDblClick) {
        Label5DblClick();
        return true;
    }
    return TBaseDetailForm::eventFilter(watched, event);
}
