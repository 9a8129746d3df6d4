/*
 * Base dialog for adding or editing one record through a TClientDataset, with Save, Reset and
 * Cancel buttons driven by actions. AddRecord or EditRecord builds a select on the record's key,
 * opens the dataset and runs the dialog modally. The dataset's signals turn the actions on once
 * editing starts, and they stamp the dates and the owner before a post. Save validates first;
 * ApplyChanges then posts and writes the change log in one transaction, and it answers conflicts
 * and database errors without losing the input. Esc and the window's close request are ignored,
 * and on the way out changed combo list files are written back.
 */
#include "edit/TBaseDetailForm.h"

#include "base/StringTable.h"
#include "base/TProgramOptions.h"
#include "base/TSQLFilter.h"
#include "data/DatabaseFailureQuestion.h"
#include "data/TDataTransaction.h"
#include "data/TdmData.h"
#include "dataset/DatabaseError.h"
#include "dataset/ERecordConflict.h"
#include "dataset/RecordKey.h"
#include "dataset/TClientDataset.h"
#include "edit/RecordConflictQuestion.h"
#include "edit/TPopupEditForm.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "widgets/DialogLayout.h"
#include "widgets/ReadingOrder.h"
#include "widgets/TActionButton.h"
#include "widgets/TDBComboBox.h"
#include "widgets/TErrorProvider.h"
#include "widgets/TTypedInput.h"
#include "widgets/TValidationSummary.h"
#include "widgets/TValidators.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Error marks sit right of the controls: form groups keep that much room free.
constexpr int MarkRoom = TErrorProvider::MarkSize + 2 * TErrorProvider::MarkGap;

// Each action shows its hint both as tooltip and as status tip, and belongs to the given parent.
QAction* newAction(QObject* parent, const char* name, const QString& text, const QString& hint,
                   const QIcon& icon) {
    auto* action = new QAction(icon, text, parent);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(hint);
    action->setStatusTip(hint);
    return action;
}

// A control the user can change: not a read-only box that only shows a value
// chosen elsewhere, nor the row of tabs.
bool AcceptsInput(QWidget* control) {
    // Disabled controls, tab widgets and tab bars never take the first focus. Line, spin and
    // plain-text edits count only when they are not read-only, and every other control counts.
    if (!control->isEnabled() || qobject_cast<QTabWidget*>(control) ||
        qobject_cast<QTabBar*>(control))
        return false;
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return !edit->isReadOnly();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        return !spin->isReadOnly();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        return !memo->isReadOnly();
    return true;
}

} // namespace

// The window flags keep a title bar but leave out the close button. The dataset's signals are
// routed to the DetailDataset handlers.
TBaseDetailForm::TBaseDetailForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      DetailDataset(new TClientDataset(this)), ValidationSummary(new TValidationSummary(this)),
      ErrorProvider(new TErrorProvider(this)),
      Validators(new TValidators(ValidationSummary, ErrorProvider, this)) {
    DetailDataset->setObjectName(QStringLiteral("DetailDataset"));
    ValidationSummary->setObjectName(QStringLiteral("ValidationSummary"));
    ErrorProvider->setObjectName(QStringLiteral("ErrorProvider"));
    Validators->setObjectName(QStringLiteral("Validators"));
    connect(DetailDataset, &TClientDataset::afterOpen, this, [this] { DetailDatasetAfterOpen(); });
    connect(DetailDataset, &TClientDataset::afterInsert, this,
            [this] { DetailDatasetAfterInsert(); });
    connect(DetailDataset, &TClientDataset::afterEdit, this, [this] { DetailDatasetAfterEdit(); });
    connect(DetailDataset, &TClientDataset::beforePost, this,
            [this] { DetailDatasetBeforePost(); });
    // The actions must exist before the layout, whose buttons are built on them.
    createActions();
    createLayout();
}

void TBaseDetailForm::createActions() {
    auto* actionList = new QObject(this);
    actionList->setObjectName(QStringLiteral("ActionList1"));
    SaveAction = newAction(actionList, "SaveAction", QStringLiteral("&Save"),
                           QStringLiteral("Save the record."),
                           style()->standardIcon(QStyle::SP_DialogSaveButton));
    CancelAction = newAction(actionList, "CancelAction", QStringLiteral("&Cancel"),
                             QStringLiteral("Cancel the changes made to the rcord."),
                             style()->standardIcon(QStyle::SP_DialogCancelButton));
    ResetAction = newAction(actionList, "ResetAction", QStringLiteral("&Reset"),
                            QStringLiteral("Undo the changes made to the record."),
                            style()->standardIcon(QStyle::SP_DialogResetButton));
    // Save and Reset stay off until the dataset starts an insert or an edit.
    SaveAction->setEnabled(false);
    ResetAction->setEnabled(false);
}

void TBaseDetailForm::createLayout() {
    BitBtn1 = new TActionButton(SaveAction);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new TActionButton(ResetAction);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new TActionButton(CancelAction);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    ClientArea = new QVBoxLayout;
    JvStatusBar1 = new QStatusBar;
    JvStatusBar1->setObjectName(QStringLiteral("JvStatusBar1"));
    JvStatusBar1->setSizeGripEnabled(false);
    // m_buttons is kept so AddButton and FocusFirstInput can reach the button row.
    m_buttons = LayOutDialog(this, ClientArea, {BitBtn1, BitBtn2, BitBtn3}, JvStatusBar1);
    layout()->setSizeConstraint(QLayout::SetFixedSize); // the dialog cannot be resized
}

void TBaseDetailForm::AddButton(QPushButton* button) {
    // The new button goes before the row's last item.
    m_buttons->insertWidget(m_buttons->count() - 1, button);
}

QFormLayout* TBaseDetailForm::AddFormGroup(const QString& title, QBoxLayout* area) {
    auto* box = new QGroupBox(title);
    auto* form = new QFormLayout(box);
    const QMargins m = form->contentsMargins();
    form->setContentsMargins(m.left(), m.top(), m.right() + MarkRoom, m.bottom());
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    (area ? area : ClientArea)->addWidget(box);
    return form;
}

void TBaseDetailForm::AddFillGroup(const QString& title, QWidget* control) {
    auto* box = new QGroupBox(title);
    (new QVBoxLayout(box))->addWidget(control);
    // The group title names the control for accessibility unless the control has a name already.
    if (control->accessibleName().isEmpty())
        control->setAccessibleName(title);
    // Stretch factor 1 gives this group the spare height.
    ClientArea->addWidget(box, 1);
}

void TBaseDetailForm::AddComboExit(TDBComboBox* ComboBox) {
    // Leaving the combo adds its typed text to the list.
    connect(ComboBox, &TDBComboBox::exited, this, [this, ComboBox] { AddComboItem(ComboBox); });
}

void TBaseDetailForm::AddListFile(TDBComboBox* ComboBox, const QString& fileName) {
    m_listFiles << TComboListFile(ComboBox, fileName);
    // The number of visible items comes from the program options.
    ComboBox->setMaxVisibleItems(options->ComboSize);
    AddComboExit(ComboBox);
}

void TBaseDetailForm::AddComboItem(TDBComboBox* ComboBox) {
    const QString text = ComboBox->currentText();
    // The comparison ignores case, so "Rome" is not added beside "rome"; new text is inserted in
    // sorted place.
    for (const QString& item : ComboBox->items()) {
        if (item.compare(text, Qt::CaseInsensitive) == 0)
            return;
    }
    ComboBox->addSortedItem(text);
}

// Runs once, from the first EditRecord: it connects the actions and starts with Save and Reset
// off.
void TBaseDetailForm::InitForm() {
    connect(SaveAction, &QAction::triggered, this, &TBaseDetailForm::SaveActionExecute);
    connect(CancelAction, &QAction::triggered, this, &TBaseDetailForm::CancelActionExecute);
    connect(ResetAction, &QAction::triggered, this, &TBaseDetailForm::ResetActionExecute);
    SetEditing(false);
}

void TBaseDetailForm::SetEditing(bool Value) {
    SaveAction->setEnabled(Value);
    ResetAction->setEnabled(Value);
}

QString TBaseDetailForm::GetModeCaption(bool Mode) {
    return Mode ? QStringLiteral("Edit Record") : QStringLiteral("Add Record");
}

void TBaseDetailForm::SetSQL(const QString& Text) {
    DetailDataset->close();
    DetailDataset->setCommandText(Text);
}

bool TBaseDetailForm::AddRecord() {
    setWindowTitle(GetModeCaption(false));
    FEditMode = false;
    // An empty key makes EditRecord run in add mode.
    return EditRecord(QString());
}

bool TBaseDetailForm::EditRecord(const QString& Key) {
    // Only the first call wires the actions and marks the required fields; later calls on the same
    // form skip this.
    if (!m_initialised) {
        m_initialised = true;
        InitForm();
        Validators->MarkRequiredFields();
    }
    FRecordKey = Key;
    FEditMode = !Key.isEmpty();
    setWindowTitle(GetModeCaption(FEditMode));
    TSQLFilter filter(GetTableName());
    filter.AddEquals(GetKeyField(), Key, false, QString());
    SetSQL(filter.GetSelectSQL());
    // The update table, key field and row stamp are set before the dataset opens.
    DetailDataset->setUpdateTable(GetTableName(), GetKeyField());
    DetailDataset->setRowStamp(RowStamp::ofKey(GetKeyField()));
    DetailDataset->open();
    // Focus is set before the modal loop starts; the result is true only when the dialog was
    // accepted.
    FocusFirstInput();
    return ExecModal(*this) == QDialog::Accepted;
}

// Typing starts in the first control that takes input, unless the dialog chose
// another; the buttons come last.
void TBaseDetailForm::FocusFirstInput() {
    // A control focused already, for instance by a subclass, is left alone.
    if (focusWidget())
        return;
    for (QWidget* control : ControlsInLayoutOrder(this)) {
        // Buttons in the button row are skipped.
        if (AcceptsInput(control) && m_buttons->indexOf(control) < 0) {
            control->setFocus();
            return;
        }
    }
}

QString TBaseDetailForm::EditMemoText(const QString& Title, const QString& Text) {
    TPopupEditForm editor(Title, this);
    // Text made only of blanks opens an empty editor.
    editor.Notes->setPlainText(Text.trimmed().isEmpty() ? QString() : Text);
    // Cancelling the editor returns the original text, blanks included.
    if (ExecModal(editor) != QDialog::Accepted)
        return Text;
    return editor.Notes->toPlainText();
}

void TBaseDetailForm::DetailDatasetAfterInsert() {
    // A new record gets its key as soon as the insert starts, and DetailDatasetBeforePost writes
    // that key.
    FRecordKey = NewRecordKey();
    SetEditing(true);
}

void TBaseDetailForm::DetailDatasetAfterEdit() {
    SetEditing(true);
}

void TBaseDetailForm::DetailDatasetBeforePost() {
    const TDateTime now = Clock::nowDateTime();
    // Only a new record gets the create date, the key and the owner; both kinds get the update
    // date. The field names join the prefix to a suffix, so a prefix X gives X_CREATEDATE and
    // X_UPDATEDATE.
    if (!FEditMode) {
        DetailDataset->setValue(FFieldPrefix + QLatin1String("_CREATEDATE"), now);
        DetailDataset->setValue(GetKeyField(), FRecordKey);
        StampOwner();
    }
    DetailDataset->setValue(FFieldPrefix + QLatin1String("_UPDATEDATE"), now);
}

// A new record is the work of the person at this desktop; a record keeps its
// owner when someone else changes it.
void TBaseDetailForm::StampOwner() {
    const QString field = RowStamp::ofKey(GetKeyField()).userField;
    // With no options, or no owner column in the dataset, nothing is stamped.
    if (!options || !DetailDataset->hasField(field))
        return;
    const QString person = options->Person();
    // An older table's column may be too short for the name: it stays empty then.
    if (DetailDataset->textLimit(field).fits(person))
        DetailDataset->setValue(field, person);
}

void TBaseDetailForm::SaveActionExecute() {
    // Input still being typed is taken first; if that fails, nothing is saved.
    if (!TypedInput::TakeAll(this))
        return;
    // Old marks and the old summary are cleared before validating again.
    ValidationSummary->Clear();
    ErrorProvider->ClearErrors();
    if (!Validators->Validate()) {
        // Either way the person learns which fields to mend.
        if (options->ShowErrorSummary)
            ShowMessage(MessageKind::Information, DefaultMessageCaption(MessageKind::Information),
                        ValidationSummary->Text(), OkButton);
        else
            ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                        LoadStr(16) + QStringLiteral("\n\n") + ValidationSummary->Text(), OkButton);
        return;
    }
    // The dialog closes only when the changes reached the database or there were none to write.
    if (ApplyChanges())
        accept();
}

// Posts the row and writes the logged changes in one transaction. A change the
// database refuses, or a commit it refuses, is shown, and every change stays in
// the log with the user's input, so Save can be tried again.
bool TBaseDetailForm::ApplyChanges() {
    QString error;
    try {
        // With nothing in the change log after the post, there is nothing to write.
        DetailDataset->post();
        if (DetailDataset->changeCount() == 0)
            return true;
        // ConfirmUpdates may stop the save here, and then no message is shown.
        if (!ConfirmUpdates())
            return false;
        // A throw from ApplyUpdates or Commit skips mergeChangeLog, so the logged changes remain
        // for another try.
        TDataTransaction transaction(DetailDataset->database());
        ApplyUpdates();
        transaction.Commit();
        DetailDataset->mergeChangeLog();
        // Other views of the table are told only after the commit.
        if (dmData)
            dmData->TellRecordsChanged(GetTableName());
        return true;
    } catch (const ERecordConflict& e) {
        // A conflict gets its own question instead of the database failure message.
        AnswerConflict(e);
        return false;
    } catch (const EDatabaseError& e) {
        error = e.message();
    }
    ShowSaveFailure(error);
    return false;
}

void TBaseDetailForm::AnswerConflict(const ERecordConflict& Conflict) {
    if (AskAboutRecordConflict(Conflict) == RecordConflictChoice::Reload) {
        ReloadRecord();
        return;
    }
    // Keeping one's edits after a change by someone else takes on the row's current stamp, so the
    // next Save replaces that change. A deleted or held row leaves the expected stamp as it is.
    if (Conflict.reason() == ERecordConflict::Reason::Changed)
        DetailDataset->expectStamp(Conflict.currentStamp());
}

void TBaseDetailForm::ReloadRecord() {
    FReloaded = true;
    ValidationSummary->Clear();
    ErrorProvider->ClearErrors();
    // The edit in progress and the change log are both dropped before the row is read again.
    DetailDataset->cancel();
    DetailDataset->cancelUpdates();
    // Opened again, so that the dialog sets itself up from the row as on opening.
    DetailDataset->refresh();
    SetEditing(false);
    // What shows the record elsewhere reads it again too.
    if (dmData)
        dmData->TellRecordsChanged(GetTableName());
    // When the row is gone, the dialog closes as rejected.
    if (DetailDataset->isEmpty())
        reject();
}

// A connection the server broke off is said in words and opened again when
// the person wants: what they typed stays, for Save to try again.
void TBaseDetailForm::ShowSaveFailure(const QString& error) {
    AnswerDatabaseFailure(QStringLiteral("The record was not saved."), error,
                          QStringLiteral("What you entered stays here; press Save again "
                                         "afterwards."));
}

void TBaseDetailForm::ApplyUpdates() {
    // Runs inside the transaction opened by ApplyChanges.
    DetailDataset->writeUpdates();
}

// Changes are unsaved while the row is being changed and while logged changes
// wait to be written (after the database refused them).
bool TBaseDetailForm::HasUnsavedChanges() const {
    return DetailDataset->modified() || DetailDataset->changeCount() > 0;
}

bool TBaseDetailForm::ConfirmDiscard() const {
    // Only Yes discards the changes.
    return ShowMessage(MessageKind::Confirmation, DefaultMessageCaption(MessageKind::Confirmation),
                       LoadStr(10), YesButton | NoAnswerButton) == YesButton;
}

void TBaseDetailForm::ResetActionExecute() {
    if (HasUnsavedChanges() && !ConfirmDiscard())
        return;
    ValidationSummary->Clear();
    ErrorProvider->ClearErrors();
    // The edit in progress is cancelled, and then the last logged change is undone before
    // ResetForm runs.
    DetailDataset->cancel();
    DetailDataset->undoLastChange();
    SetEditing(false);
    ResetForm();
}

void TBaseDetailForm::CancelActionExecute() {
    // Something is pending while the dataset is not browsing or the log holds changes. Only then
    // can a confirmation be asked, and only for unsaved changes.
    const bool pending =
        DetailDataset->state() != TClientDataset::State::Browse || DetailDataset->changeCount() > 0;
    if (pending) {
        if (HasUnsavedChanges() && !ConfirmDiscard())
            return;
        DetailDataset->cancel();
        DetailDataset->cancelUpdates();
    }
    // With nothing pending, or after the changes are discarded, the dialog closes as rejected.
    reject();
}

// Esc does not close the dialog: Save and Cancel are the only ways out.
void TBaseDetailForm::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel))
        event->accept();
    else
        QDialog::keyPressEvent(event);
}

void TBaseDetailForm::closeEvent(QCloseEvent* event) {
    // The window's close request is always refused.
    event->ignore();
}

void TBaseDetailForm::done(int result) {
    // accept and reject both end here, so FormClose runs on every way out.
    FormClose();
    QDialog::done(result);
}

void TBaseDetailForm::FormClose() {
    // DoFormClose runs before the list files are saved.
    DoFormClose();
    for (const TComboListFile& list : std::as_const(m_listFiles)) {
        QString error;
        // A list file that cannot be written is reported, and the dialog still closes.
        if (!list.SaveIfChanged(error))
            ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                        QStringLiteral("The list file %1 could not be written.\n\n%2")
                            .arg(list.fileName(), error),
                        OkButton);
    }
}
