/*
 * Edits one to-do row, with every widget bound to a column of DetailDataset, so no state is kept
 * outside the dataset. The constructor builds a single Task Details group with the due time beside
 * the due date. InitForm fills the editable category and status lists from their list files, and
 * each new row starts with TO_COMPLETED set to "N".
 */
#include "edit/TTodoDetailForm.h"

#include "edit/DetailFormParts.h"
#include "platform/HelpPages.h"
#include "platform/TClientDataset.h"
#include "platform/TDBCheckBox.h"
#include "platform/TDBComboBox.h"
#include "platform/TDBDateEdit.h"
#include "platform/TDBEdit.h"
#include "platform/TDBMemo.h"
#include "platform/TDBTimeEdit.h"
#include "platform/TErrorProvider.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

using DetailFormParts::BuddyLabel;

namespace {

// Gives all three lists one fixed width of 26 average characters, so they line up in the form.
TDBComboBox* newList(TClientDataset* dataset, const char* name, const char* field,
                     TDBComboBox::Style style) {
    auto* list = new TDBComboBox(dataset, QLatin1String(field), style);
    list->setObjectName(QLatin1String(name));
    list->setFixedWidth(list->fontMetrics().averageCharWidth() * 26);
    return list;
}

} // namespace

TTodoDetailForm::TTodoDetailForm(QWidget* parent) : TBaseDetailForm(parent) {
    setObjectName(QStringLiteral("TodoDetailForm"));
    SetHelpPage(this, QStringLiteral("to-do"));
    DBAdvEdit1 = new TDBEdit(DetailDataset, QStringLiteral("TO_TASKNAME"));
    DBAdvEdit1->setObjectName(QStringLiteral("DBAdvEdit1"));
    // Wide enough for about 44 average characters of title.
    DBAdvEdit1->setMinimumWidth(DBAdvEdit1->fontMetrics().averageCharWidth() * 44);
    ODDBPopupCalendar1 = new TDBDateEdit(DetailDataset, QStringLiteral("TO_DUEDATE"));
    ODDBPopupCalendar1->setObjectName(QStringLiteral("ODDBPopupCalendar1"));
    ODDBPopupCalendar1->setPopupCaption(QStringLiteral("Select Task Due Date"));
    ODDBTimePicker1 = new TDBTimeEdit(DetailDataset, QStringLiteral("TO_DUETIME"));
    ODDBTimePicker1->setObjectName(QStringLiteral("ODDBTimePicker1"));
    DBMemo1 = new TDBMemo(DetailDataset, QStringLiteral("TO_DESCRIPTION"));
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    // A fixed height of five text lines keeps the description from taking the whole form.
    DBMemo1->setFixedHeight(DBMemo1->fontMetrics().lineSpacing() * 5);
    cbToDoPriority = newList(DetailDataset, "cbToDoPriority", "TO_PRIORITY", TDBComboBox::Fixed);
    // Each entry begins with its digit, so sorting keeps the order from 1 - LOW up to 5 -
    // CRITICAL.
    cbToDoPriority->setSortedItems({QStringLiteral("1 - LOW"), QStringLiteral("2 - MEDIUM"),
                                    QStringLiteral("3 - HIGH"), QStringLiteral("4 - URGENT"),
                                    QStringLiteral("5 - CRITICAL")});
    // Editable lists accept typed values that are not in the list; the fixed priority list does
    // not.
    cbToDoCategory = newList(DetailDataset, "cbToDoCategory", "TO_CATEGORY", TDBComboBox::Editable);
    cbToDoStatus = newList(DetailDataset, "cbToDoStatus", "TO_STATUS", TDBComboBox::Editable);
    // Its caption stands in the label column, in line with the others.
    DBCheckBox1 = new TDBCheckBox(DetailDataset, QStringLiteral("TO_COMPLETED"), QString());
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));

    // The due time stands beside the due date, with its own label.
    auto* due = new QWidget;
    auto* dueRow = new QHBoxLayout(due);
    dueRow->setContentsMargins(0, 0, 0, 0);
    dueRow->addWidget(ODDBPopupCalendar1);
    dueRow->addSpacing(12);
    dueRow->addWidget(BuddyLabel(QStringLiteral("Due T&ime:"), ODDBTimePicker1));
    dueRow->addWidget(ODDBTimePicker1);
    dueRow->addStretch(1);
    // The Due Date label's shortcut lands on the calendar rather than on the container.
    due->setFocusProxy(ODDBPopupCalendar1);

    QFormLayout* group = AddFormGroup(QStringLiteral("Task Details"));
    group->parentWidget()->setObjectName(QStringLiteral("GroupBox1"));
    group->addRow(BuddyLabel(QStringLiteral("&Title:"), DBAdvEdit1), DBAdvEdit1);
    group->addRow(BuddyLabel(QStringLiteral("D&ue Date:"), ODDBPopupCalendar1), due);
    group->addRow(BuddyLabel(QStringLiteral("&Description:"), DBMemo1), DBMemo1);
    group->addRow(BuddyLabel(QStringLiteral("&Priority:"), cbToDoPriority), cbToDoPriority);
    group->addRow(BuddyLabel(QStringLiteral("Cate&gory:"), cbToDoCategory), cbToDoCategory);
    group->addRow(BuddyLabel(QStringLiteral("St&atus:"), cbToDoStatus), cbToDoStatus);
    group->addRow(BuddyLabel(QStringLiteral("Co&mpleted:"), DBCheckBox1), DBCheckBox1);
}

void TTodoDetailForm::InitForm() {
    TBaseDetailForm::InitForm();
    ErrorProvider->ClearErrors();
    FFieldPrefix = QStringLiteral("TO");
    // Fills the editable lists from the named files; the priority list keeps its fixed entries.
    AddListFile(cbToDoCategory, QStringLiteral("todocat.txt"));
    AddListFile(cbToDoStatus, QStringLiteral("todostatus.txt"));
}

void TTodoDetailForm::DetailDatasetAfterInsert() {
    TBaseDetailForm::DetailDatasetAfterInsert();
    // A new task starts marked as not completed.
    DetailDataset->setValue(QStringLiteral("TO_COMPLETED"), QStringLiteral("N"));
}
