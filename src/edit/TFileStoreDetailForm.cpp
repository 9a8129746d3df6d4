/*
 * Builds the form for one stored-file entry: a client and project group, a group for title,
 * category and file name, and a description memo. The client and project boxes and the file name
 * box are not bound. The keys live in FClientKey and FProjectKey, and WriteFileName copies the
 * file name into FS_FILENAME. Typing a file name or choosing in the picker reaches the row at once
 * only through StartEditing, which refuses for a new entry. DetailDatasetBeforePost writes the
 * file name and both keys at every post, so a new entry gets them when it is saved.
 */
#include "edit/TFileStoreDetailForm.h"

#include "dataset/TClientDataset.h"
#include "edit/DetailFormParts.h"
#include "edit/TClient.h"
#include "edit/TProject.h"
#include "edit/TSelectClientProjectForm.h"
#include "platform/HelpPages.h"
#include "platform/ModalSeam.h"
#include "widgets/TBrowseEdit.h"
#include "widgets/TDBComboBox.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBMemo.h"
#include "widgets/TErrorProvider.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using DetailFormParts::BuddyLabel;

namespace {

const QString FileClientField = QStringLiteral("FS_CL");
const QString FileProjectField = QStringLiteral("FS_PR");
const QString FileNameField = QStringLiteral("FS_FILENAME");

} // namespace

TFileStoreDetailForm::TFileStoreDetailForm(QWidget* parent) : TBaseDetailForm(parent) {
    setObjectName(QStringLiteral("FileStoreDetailForm"));
    SetHelpPage(this, QStringLiteral("stored-file"));
    createClientGroup();
    createFileGroup();
    DBAdvMemo1 = new TDBMemo(DetailDataset, QStringLiteral("FS_DESCRIPTION"));
    DBAdvMemo1->setObjectName(QStringLiteral("DBAdvMemo1"));
    DBAdvMemo1->setFixedHeight(DBAdvMemo1->fontMetrics().lineSpacing() * 6);
    DBAdvMemo1->setAccessibleName(QStringLiteral("Description"));
    AddFillGroup(QStringLiteral("Descri&ption"), DBAdvMemo1);
    DetailFormParts::AlignLabelColumns(findChildren<QFormLayout*>());
}

void TFileStoreDetailForm::createClientGroup() {
    ClientName = DetailFormParts::NameBox("ClientName");
    // The form filters the box's events, so releasing the mouse on it opens the picker just as the
    // button does.
    ClientName->installEventFilter(this);
    ClientName->setToolTip(QStringLiteral("Click to select the client and project."));
    ClientNameButton = new QToolButton;
    ClientNameButton->setObjectName(QStringLiteral("ClientNameButton"));
    ClientNameButton->setText(QStringLiteral("..."));
    ClientNameButton->setToolTip(QStringLiteral("Select the client and project."));
    ClientNameButton->setAccessibleName(QStringLiteral("Select client and project"));
    connect(ClientNameButton, &QToolButton::clicked, this, &TFileStoreDetailForm::ClientNameClick);
    ProjectName = DetailFormParts::NameBox("ProjectName");

    QFormLayout* group = AddFormGroup(QStringLiteral("Client / Project Details"));
    group->parentWidget()->setObjectName(QStringLiteral("GroupBox1"));
    group->addRow(BuddyLabel(QStringLiteral("C&lient Name:"), ClientName),
                  DetailFormParts::Pair(ClientName, ClientNameButton, 100));
    group->addRow(BuddyLabel(QStringLiteral("Pro&ject Name:"), ProjectName), ProjectName);
}

void TFileStoreDetailForm::createFileGroup() {
    DBAdvEdit1 = new TDBEdit(DetailDataset, QStringLiteral("FS_TITLE"));
    DBAdvEdit1->setObjectName(QStringLiteral("DBAdvEdit1"));
    // At least 50 average characters of the control's font wide.
    DBAdvEdit1->setMinimumWidth(DBAdvEdit1->fontMetrics().averageCharWidth() * 50);
    cbCategory =
        new TDBComboBox(DetailDataset, QStringLiteral("FS_CATEGORY"), TDBComboBox::Editable);
    cbCategory->setObjectName(QStringLiteral("cbCategory"));
    // The file name control is not bound to the dataset; only its inner line edit's textChanged
    // and WriteFileName carry its text to the row.
    NameOfFile = new TBrowseEdit(FileChoice::Open, QStringLiteral("Select the stored file"));
    NameOfFile->setObjectName(QStringLiteral("NameOfFile"));
    // Typed or chosen, a new name of a stored entry is a change to save.
    connect(NameOfFile->Edit(), &QLineEdit::textChanged, this, [this] {
        // For a stored entry, each change of text puts the row into editing and writes the name.
        // For a new entry nothing is written until the post.
        if (StartEditing())
            WriteFileName();
    });

    QFormLayout* group = AddFormGroup(QStringLiteral("File Details"));
    group->parentWidget()->setObjectName(QStringLiteral("GroupBox2"));
    group->addRow(BuddyLabel(QStringLiteral("&Title:"), DBAdvEdit1), DBAdvEdit1);
    group->addRow(BuddyLabel(QStringLiteral("Cate&gory:"), cbCategory), cbCategory);
    QLabel* fileLabel = BuddyLabel(QStringLiteral("&Filename:"), NameOfFile);
    NameOfFile->SetAccessibleNames(QStringLiteral("Filename"));
    group->addRow(fileLabel, NameOfFile);
}

void TFileStoreDetailForm::InitForm() {
    TBaseDetailForm::InitForm();
    ErrorProvider->ClearErrors();
    FFieldPrefix = QStringLiteral("FS");
    AddComboExit(cbCategory);
}

// The client, project and file name of the stored entry, or none for a new one.
void TFileStoreDetailForm::ResetForm() {
    // Cleared first because DetailDatasetAfterOpen sets a name only when its lookup succeeds.
    ClientName->clear();
    ProjectName->clear();
    DetailDatasetAfterOpen();
}

void TFileStoreDetailForm::DetailDatasetAfterOpen() {
    TBaseDetailForm::DetailDatasetAfterOpen();
    FClientKey.clear();
    FProjectKey.clear();
    // Reset to a null value, so a new entry whose file box is left empty writes null.
    FStoredFileName = QVariant();
    // Blocks the edit's signals until the function returns. Without it, both setText calls would
    // fire the textChanged handler and put a stored row into editing just by opening it.
    const QSignalBlocker quiet(NameOfFile->Edit());
    NameOfFile->setText(QString());
    // For a new entry, or when there is no row, the keys, stored name and boxes stay empty.
    if (!FEditMode || DetailDataset->isEmpty())
        return;
    FClientKey = DetailDataset->asString(FileClientField);
    FProjectKey = DetailDataset->asString(FileProjectField);
    // Keeps the raw stored value, which may be null, for WriteFileName to fall back on when the
    // box is emptied.
    FStoredFileName = DetailDataset->value(FileNameField);
    NameOfFile->setText(DetailDataset->asString(FileNameField));
    TClient client;
    if (!FClientKey.isEmpty() && client.FindByKey(FClientKey))
        ClientName->setText(client.FName);
    TProject project;
    if (!FProjectKey.isEmpty() && project.FindByKey(FProjectKey))
        ProjectName->setText(project.FName);
}

void TFileStoreDetailForm::DetailDatasetBeforePost() {
    TBaseDetailForm::DetailDatasetBeforePost();
    {
        // Trimming under a blocker keeps the textChanged handler from running. The braces end the
        // blocker before the name is written below.
        const QSignalBlocker quiet(NameOfFile->Edit());
        NameOfFile->setText(NameOfFile->text().trimmed());
    }
    WriteFileName();
    DetailDataset->setValue(FileClientField, FClientKey);
    DetailDataset->setValue(FileProjectField, FProjectKey);
    // A new entry gets an empty FS_USER.
    if (!FEditMode)
        DetailDataset->setValue(QStringLiteral("FS_USER"), QString());
}

bool TFileStoreDetailForm::eventFilter(QObject* watched, QEvent* event) {
    // A mouse release on the client box is consumed here and opens the picker; every other event
    // goes to the base filter.
    if (watched == ClientName && event->type() == QEvent::MouseButtonRelease) {
        ClientNameClick();
        return true;
    }
    return TBaseDetailForm::eventFilter(watched, event);
}

void TFileStoreDetailForm::ClientNameClick() {
    TSelectClientProjectForm picker(this);
    picker.SelectCurrent(FClientKey, FProjectKey);
    if (ExecModal(picker) != QDialog::Accepted)
        return;
    // The names and keys are taken even for a new entry. The row then gets the keys only at the
    // post, since StartEditing refuses.
    ClientName->setText(picker.SelectedClientName());
    ProjectName->setText(picker.SelectedProjectName());
    FClientKey = picker.SelectedClientKey();
    FProjectKey = picker.SelectedProjectKey();
    // A change of a stored entry like any other: Reset and Cancel ask first.
    if (StartEditing()) {
        DetailDataset->setValue(FileClientField, FClientKey);
        DetailDataset->setValue(FileProjectField, FProjectKey);
    }
}

// A new entry is begun only by its title, category or description: choosing
// a client or a file first leaves Save off until one of those is given.
bool TFileStoreDetailForm::StartEditing() {
    if (!FEditMode || DetailDataset->isEmpty())
        return false;
    // Only a browsing row is put into editing; a row already in editing is left as it is.
    if (DetailDataset->state() == TClientDataset::State::Browse)
        DetailDataset->edit();
    return true;
}

// The name without blanks around it; an empty box keeps the stored name.
void TFileStoreDetailForm::WriteFileName() {
    const QString fileName = NameOfFile->text().trimmed();
    // For example, "  report.pdf " writes "report.pdf", while a box of blanks writes
    // FStoredFileName: a stored entry keeps its old name and a new one gets null.
    DetailDataset->setValue(FileNameField,
                            fileName.isEmpty() ? FStoredFileName : QVariant(fileName));
}
