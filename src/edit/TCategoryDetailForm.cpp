/*
 * Builds the category dialog on the base detail form. It has a name edit, an active check box and
 * a description memo, all bound to the CA_ columns of DetailDataset, and the name is required.
 * Each opening clears old error marks, and each new row starts active.
 */
#include "edit/TCategoryDetailForm.h"

#include "platform/HelpPages.h"
#include "platform/TClientDataset.h"
#include "platform/TDBCheckBox.h"
#include "platform/TDBEdit.h"
#include "platform/TDBMemo.h"
#include "platform/TErrorProvider.h"
#include "platform/TRequiredFieldValidator.h"
#include "platform/TValidators.h"

#include <QFormLayout>

TCategoryDetailForm::TCategoryDetailForm(QWidget* parent) : TBaseDetailForm(parent) {
    setObjectName(QStringLiteral("CategoryDetailForm"));
    SetHelpPage(this, QStringLiteral("category"));
    // Each control writes straight into its column of DetailDataset, so the base form's save sees
    // the edits without any copying here.
    DBAdvEdit1 = new TDBEdit(DetailDataset, QStringLiteral("CA_NAME"));
    DBAdvEdit1->setObjectName(QStringLiteral("DBAdvEdit1"));
    DBCheckBox1 =
        new TDBCheckBox(DetailDataset, QStringLiteral("CA_ACTIVE"), QStringLiteral("&Active:"));
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    // The caption left of the box, lined up with the labels above.
    DBCheckBox1->setLayoutDirection(Qt::RightToLeft);
    DBCheckBox1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    DBMemo1 = new TDBMemo(DetailDataset, QStringLiteral("CA_DESCRIPTION"));
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));

    QFormLayout* details = AddFormGroup(QStringLiteral("Category Name Details"));
    details->addRow(QStringLiteral("&Name:"), DBAdvEdit1);
    details->addRow(DBCheckBox1);
    AddFillGroup(QStringLiteral("Description"), DBMemo1);

    // Held in Validators with the form's other checks; an empty name fails it and shows this
    // message.
    JvRequiredFieldValidator1 = Validators->Add(new TRequiredFieldValidator(
        DBAdvEdit1, QStringLiteral("Category name must be specified.")));
    JvRequiredFieldValidator1->setObjectName(QStringLiteral("JvRequiredFieldValidator1"));
}

void TCategoryDetailForm::InitForm() {
    TBaseDetailForm::InitForm();
    // Error marks left on the controls are cleared before the record is shown.
    ErrorProvider->ClearErrors();
    // The prefix of this table's column names, as in CA_NAME.
    FFieldPrefix = QStringLiteral("CA");
}

void TCategoryDetailForm::DetailDatasetAfterInsert() {
    TBaseDetailForm::DetailDatasetAfterInsert();
    // The base handles the insert first; Y then marks the new category active.
    DetailDataset->setValue(QStringLiteral("CA_ACTIVE"), QStringLiteral("Y"));
}
