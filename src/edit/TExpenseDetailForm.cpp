/*
 * Builds the expense detail form as three groups of controls bound to the dataset's EX_ fields,
 * plus client and project boxes that are not bound and show names for the keys held in FClientKey
 * and FProjectKey. When the row opens, the keys come from the row and the names are looked up
 * through TClient and TProject. The picker replaces both names and keys and writes the keys into
 * the row at once. Before each post the keys are written again, so the saved row carries whatever
 * the form holds. ApplyUpdates checks the parents with ParentRows::Require before the base save,
 * then writes the tags.
 */
#include "edit/TExpenseDetailForm.h"

#include "data/ParentRows.h"
#include "dataset/TClientDataset.h"
#include "edit/BilledChange.h"
#include "edit/DetailFormParts.h"
#include "edit/DetailTags.h"
#include "edit/TClient.h"
#include "edit/TProject.h"
#include "edit/TSelectClientProjectForm.h"
#include "invoices/InvoiceStore.h"
#include "platform/HelpPages.h"
#include "platform/ModalSeam.h"
#include "widgets/TBTKDBPosFloatEdit.h"
#include "widgets/TDBCheckBox.h"
#include "widgets/TDBComboBox.h"
#include "widgets/TDBDateEdit.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBMemo.h"
#include "widgets/TErrorProvider.h"
#include "widgets/TagsEdit.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QToolButton>

using DetailFormParts::BuddyLabel;

namespace {

// Field names of the client and project keys, which the form writes itself because no control is
// bound to them.
const QString ClientField = QStringLiteral("EX_CL");
const QString ProjectField = QStringLiteral("EX_PR");

} // namespace

TExpenseDetailForm::TExpenseDetailForm(QWidget* parent) : TBaseDetailForm(parent) {
    setObjectName(QStringLiteral("ExpenseDetailForm"));
    SetHelpPage(this, QStringLiteral("expense"));
    createExpenseGroup();
    createBillingGroup();
    createPaymentGroup();
    // Runs last, after all three groups exist, so every form layout among the children takes part
    // in the alignment.
    DetailFormParts::AlignLabelColumns(findChildren<QFormLayout*>());
}

// Binds a plain edit to the given field of DetailDataset and uses the name as its object name.
TDBEdit* TExpenseDetailForm::newEdit(const char* name, const char* field) {
    auto* edit = new TDBEdit(DetailDataset, QLatin1String(field));
    edit->setObjectName(QLatin1String(name));
    return edit;
}

TDBComboBox* TExpenseDetailForm::newList(const char* name, const char* field) {
    // An editable list bound to the field: any text may be typed, and InitForm fills in the
    // offered values from list files.
    auto* list = new TDBComboBox(DetailDataset, QLatin1String(field), TDBComboBox::Editable);
    list->setObjectName(QLatin1String(name));
    return list;
}

// Both date controls share the popup caption and a fixed size, so they do not stretch across their
// form row.
TDBDateEdit* TExpenseDetailForm::newDateEdit(const char* name, const char* field) {
    auto* edit = new TDBDateEdit(DetailDataset, QLatin1String(field));
    edit->setObjectName(QLatin1String(name));
    edit->setPopupCaption(QStringLiteral("Select Expense Date"));
    edit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return edit;
}

void TExpenseDetailForm::createExpenseGroup() {
    ExpenseDate = newDateEdit("ExpenseDate", "EX_DATE");
    DBAdvEdit1 = newEdit("DBAdvEdit1", "EX_ITEM");
    // The width is counted in average characters of the control's own font, here 44, so it follows
    // the font size.
    DBAdvEdit1->setMinimumWidth(DBAdvEdit1->fontMetrics().averageCharWidth() * 44);
    BTKDBPosFloatEdit1 = new TBTKDBPosFloatEdit(DetailDataset, QStringLiteral("EX_AMOUNT"));
    BTKDBPosFloatEdit1->setObjectName(QStringLiteral("BTKDBPosFloatEdit1"));
    // A fixed width of 14 average characters for the amount.
    BTKDBPosFloatEdit1->setFixedWidth(BTKDBPosFloatEdit1->fontMetrics().averageCharWidth() * 14);
    DBMemo1 =
        DetailFormParts::NotesMemo(DetailDataset, QStringLiteral("EX_NOTES"), "DBMemo1", QString());
    // Four text lines high, taken from the memo's own line spacing.
    DBMemo1->setFixedHeight(DBMemo1->fontMetrics().lineSpacing() * 4);
    cbExpCategory = newList("cbExpCategory", "EX_CATEGORY");
    cbExpType = newList("cbExpType", "EX_TYPE");
    // Tags are kept for expense rows; show and write use the record key, and ApplyUpdates writes
    // them after the save.
    Tags =
        new DetailTags(DetailDataset, TaggedRows::Expenses, QStringLiteral("EX_UPDATEDATE"), this);
    Tags->box()->setObjectName(QStringLiteral("TagsBox"));

    QFormLayout* group = AddFormGroup(QStringLiteral("Expense Details"));
    group->parentWidget()->setObjectName(QStringLiteral("GroupBox1"));
    group->addRow(BuddyLabel(QStringLiteral("&Date:"), ExpenseDate), ExpenseDate);
    group->addRow(BuddyLabel(QStringLiteral("&Item Name:"), DBAdvEdit1), DBAdvEdit1);
    group->addRow(BuddyLabel(QStringLiteral("Ite&m Cost:"), BTKDBPosFloatEdit1),
                  BTKDBPosFloatEdit1);
    group->addRow(BuddyLabel(QStringLiteral("Descri&ption:"), DBMemo1), DBMemo1);
    group->addRow(BuddyLabel(QStringLiteral("Cate&gory:"), cbExpCategory), cbExpCategory);
    group->addRow(BuddyLabel(QStringLiteral("T&ype:"), cbExpType), cbExpType);
    group->addRow(BuddyLabel(tr("Tags, to searc&h by:"), Tags->box()), Tags->box());
}

void TExpenseDetailForm::createBillingGroup() {
    ClientName = DetailFormParts::NameBox("ClientName");
    ClientNameButton = new QToolButton;
    ClientNameButton->setObjectName(QStringLiteral("ClientNameButton"));
    ClientNameButton->setText(QStringLiteral("..."));
    ClientNameButton->setToolTip(QStringLiteral("Select the client and project."));
    ClientNameButton->setAccessibleName(QStringLiteral("Select client and project"));
    connect(ClientNameButton, &QToolButton::clicked, this,
            &TExpenseDetailForm::ClientNamexClickBtn);
    ProjectName = DetailFormParts::NameBox("ProjectName");
    // Its caption stands in the label column, in line with the others.
    DBCheckBox1 = new TDBCheckBox(DetailDataset, QStringLiteral("EX_BILLABLE"), QString());
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));

    QFormLayout* group = AddFormGroup(QStringLiteral("Billing Details"));
    group->parentWidget()->setObjectName(QStringLiteral("GroupBox2"));
    group->addRow(BuddyLabel(QStringLiteral("C&lient:"), ClientName),
                  DetailFormParts::Pair(ClientName, ClientNameButton, 100));
    group->addRow(BuddyLabel(QStringLiteral("Pro&ject:"), ProjectName), ProjectName);
    group->addRow(BuddyLabel(QStringLiteral("&Billable:"), DBCheckBox1), DBCheckBox1);
}

void TExpenseDetailForm::createPaymentGroup() {
    PaymentDate = newDateEdit("PaymentDate", "EX_PAYDATE");
    DBAdvEdit3 = newEdit("DBAdvEdit3", "EX_PAYTO");
    cbExpPayType = newList("cbExpPayType", "EX_PAYTYPE");
    DBAdvEdit2 = newEdit("DBAdvEdit2", "EX_PAYNUMBER");
    DBAdvEdit4 = newEdit("DBAdvEdit4", "EX_RECEIPTNUMBER");

    QFormLayout* group = AddFormGroup(QStringLiteral("Payment Details"));
    group->parentWidget()->setObjectName(QStringLiteral("GroupBox3"));
    group->addRow(BuddyLabel(QStringLiteral("Payment D&ate:"), PaymentDate), PaymentDate);
    group->addRow(BuddyLabel(QStringLiteral("Paid &To:"), DBAdvEdit3), DBAdvEdit3);
    group->addRow(BuddyLabel(QStringLiteral("Payment Typ&e:"), cbExpPayType), cbExpPayType);
    group->addRow(BuddyLabel(QStringLiteral("Card &No.:"), DBAdvEdit2), DBAdvEdit2);
    group->addRow(BuddyLabel(QStringLiteral("Receipt N&o.:"), DBAdvEdit4), DBAdvEdit4);
}

void TExpenseDetailForm::InitForm() {
    TBaseDetailForm::InitForm();
    // Clears errors left from earlier use after the base setup has run.
    ErrorProvider->ClearErrors();
    FFieldPrefix = QStringLiteral("EX");
    AddListFile(cbExpCategory, QStringLiteral("expensecat.txt"));
    AddListFile(cbExpType, QStringLiteral("exptype.txt"));
    AddListFile(cbExpPayType, QStringLiteral("expaytype.txt"));
}

// The client and project of the stored row, or none for a new expense.
void TExpenseDetailForm::ResetForm() {
    // The boxes must be cleared first: DetailDatasetAfterOpen sets a name only when its lookup
    // succeeds, so without this a new expense or a failed lookup would keep the previous names.
    ClientName->clear();
    ProjectName->clear();
    DetailDatasetAfterOpen();
}

void TExpenseDetailForm::DetailDatasetAfterOpen() {
    TBaseDetailForm::DetailDatasetAfterOpen();
    // The keys are cleared on every open. For a new expense they stay empty, and the tags are
    // shown for an empty key.
    FClientKey.clear();
    FProjectKey.clear();
    Tags->show(FEditMode ? FRecordKey : QString());
    if (!FEditMode)
        return;
    FClientKey = DetailDataset->asString(ClientField);
    FProjectKey = DetailDataset->asString(ProjectField);
    TClient client;
    // The client lookup runs even for an empty key. If it fails, the box keeps what it had. The
    // project lookup is skipped when its key is empty, since a client alone is allowed.
    if (client.FindByKey(FClientKey))
        ClientName->setText(client.FName);
    TProject project;
    if (!FProjectKey.isEmpty() && project.FindByKey(FProjectKey))
        ProjectName->setText(project.FName);
}

void TExpenseDetailForm::DetailDatasetAfterInsert() {
    TBaseDetailForm::DetailDatasetAfterInsert();
    // Each new expense starts as not billable.
    DetailDataset->setValue(QStringLiteral("EX_BILLABLE"), QStringLiteral("N"));
}

void TExpenseDetailForm::DetailDatasetBeforePost() {
    TBaseDetailForm::DetailDatasetBeforePost();
    // Written at every post, so the row holds the form's keys even when the picker was never used.
    // For a new expense with nothing chosen, both are written empty.
    DetailDataset->setValue(ProjectField, FProjectKey);
    DetailDataset->setValue(ClientField, FClientKey);
}

void TExpenseDetailForm::ClientNamexClickBtn() {
    TSelectClientProjectForm picker(this);
    picker.SelectCurrent(FClientKey, FProjectKey);
    if (ExecModal(picker) != QDialog::Accepted)
        return;
    // The row is put into editing only when it is browsing; a row already inserted or in editing
    // is left as it is.
    if (DetailDataset->state() == TClientDataset::State::Browse)
        DetailDataset->edit();
    ClientName->setText(picker.SelectedClientName());
    ProjectName->setText(picker.SelectedProjectName());
    FClientKey = picker.SelectedClientKey();
    FProjectKey = picker.SelectedProjectKey();
    // A change of the row like any other: Reset asks before it takes the choice back.
    DetailDataset->setValue(ClientField, FClientKey);
    DetailDataset->setValue(ProjectField, FProjectKey);
}

bool TExpenseDetailForm::ConfirmUpdates() {
    // A new expense never asks. A stored one goes through ConfirmBilledChange with what
    // InvoiceStore reports as billing it.
    return !FEditMode || ConfirmBilledChange(InvoiceStore::BilledExpenseBy(FRecordKey),
                                             QStringLiteral("expense"));
}

void TExpenseDetailForm::ApplyUpdates() {
    // Skipped when the dataset is closed or empty. Require receives the keys as stored in the row,
    // together with the names shown in the boxes.
    if (DetailDataset->active() && !DetailDataset->isEmpty())
        ParentRows::Require(DetailDataset->asString(QStringLiteral("EX_PR")), ProjectName->text(),
                            DetailDataset->asString(QStringLiteral("EX_CL")), ClientName->text());
    TBaseDetailForm::ApplyUpdates();
    // The tags are written after the base save, under FRecordKey as it stands then.
    Tags->write(FRecordKey);
}
