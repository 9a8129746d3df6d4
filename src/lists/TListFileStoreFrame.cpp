#include "lists/TListFileStoreFrame.h"

#include "base/TSQLFilter.h"
#include "edit/TFileStoreDetailForm.h"
#include "edit/TSelectClientProjectForm.h"
#include "lists/ListIcons.h"
#include "platform/DesktopOpen.h"
#include "platform/HelpPages.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "platform/TClientDataset.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace {

const QString FileNameField = QStringLiteral("FS_FILENAME");

QLineEdit* newNameBox(const char* name) {
    auto* box = new QLineEdit;
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setFixedWidth(250);
    return box;
}

} // namespace

TListFileStoreFrame::TListFileStoreFrame(QWidget* parent)
    : TBaseListFrame(parent), ClientName(newNameBox("ClientName")),
      ProjectName(newNameBox("ProjectName")) {
    setObjectName(QStringLiteral("ListFileStoreFrame"));
    ClientName->setPlaceholderText(QStringLiteral("Choose with the button"));
    ClientNameButton = new QToolButton;
    ClientNameButton->setObjectName(QStringLiteral("ClientNameButton"));
    ClientNameButton->setText(QStringLiteral("..."));
    ClientNameButton->setToolTip(QStringLiteral("Select the client or project."));
    ClientNameButton->setAccessibleName(QStringLiteral("Select client or project"));
    connect(ClientNameButton, &QToolButton::clicked, this,
            &TListFileStoreFrame::ClientNameClickBtn);
    auto* client = new QWidget;
    auto* row = new QHBoxLayout(client);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(ClientName);
    row->addWidget(ClientNameButton);
    client->setFocusProxy(ClientName);
    AddSearchField(QStringLiteral("Client &Name:"), client);
    AddSearchField(QStringLiteral("Pro&ject Name:"), ProjectName);

    OpenDocumentAction =
        new QAction(ListIcons::Get(ListIcon::Open), QStringLiteral("&Open Document"), this);
    OpenDocumentAction->setObjectName(QStringLiteral("OpenDocumentAction"));
    OpenDocumentAction->setToolTip(
        QStringLiteral("Open the document with the program the desktop has for its type."));
    OpenDocumentAction->setStatusTip(OpenDocumentAction->toolTip());
    connect(OpenDocumentAction, &QAction::triggered, this,
            &TListFileStoreFrame::OpenDocumentActionExecute);
    AddPageCommand(OpenDocumentAction);
}

void TListFileStoreFrame::ConfigureList() {
    SetHelpPage(this, QStringLiteral("stored-files"));
    FListTitle = QStringLiteral("Stored Files");
}

// No report and no export columns: the toolbar offers neither.
void TListFileStoreFrame::InitList() {
    SetToolButtonVisible(ExportAction, false);
    SetToolButtonVisible(PrintAction, false);
    ExportAction->setVisible(false);
    PrintAction->setVisible(false);
    TBaseListFrame::InitList();
    FDetailFormClass = [](QWidget* parent) {
        return std::make_unique<TFileStoreDetailForm>(parent);
    };
}

void TListFileStoreFrame::DefineColumns() {
    AddColumn(QStringLiteral("CL_NAME"), QStringLiteral("Client Name"));
    AddColumn(QStringLiteral("PR_NAME"), QStringLiteral("Project Name"));
    AddColumn(QStringLiteral("FS_TITLE"), QStringLiteral("Title"));
    AddColumn(QStringLiteral("FS_CATEGORY"), QStringLiteral("Category"));
    AddTextColumn(FileNameField, QStringLiteral("Filename"));
}

// An entry without a client or project, or whose client or project was
// deleted, is listed with blank names, within reach of Edit and Delete.
void TListFileStoreFrame::LoadList() {
    FSortFields = ReadSortOrder();
    if (FSortFields == QLatin1String(" "))
        FSortFields = QStringLiteral("CL_NAME");
    else
        FSortDirection.clear();
    TSQLFilter filter(GetTableName());
    filter.AddLeftJoin(QStringLiteral("PROJECT"), QStringLiteral("PR_PK"), QStringLiteral("FS_PR"));
    filter.AddLeftJoin(QStringLiteral("CLIENT"), QStringLiteral("CL_PK"), QStringLiteral("FS_CL"));
    filter.AddOrderBy(FSortFields, FSortDirection);
    FListSQL = filter.GetSelectSQL();
    TBaseListFrame::LoadList();
}

void TListFileStoreFrame::ClearSearchFields() {
    ClientName->clear();
    ProjectName->clear();
    FClientKey.clear();
    FProjectKey.clear();
    TBaseListFrame::ClearSearchFields();
}

int TListFileStoreFrame::CountSearchCriteria() {
    return FClientKey.isEmpty() ? 0 : 1;
}

// The documents of the chosen client, or of the chosen project alone.
void TListFileStoreFrame::ApplyFilter() {
    QString filter;
    if (!FClientKey.isEmpty())
        filter = QStringLiteral("FS_CL = ") + TSQLFilter::Quoted(FClientKey);
    if (!FProjectKey.isEmpty())
        filter += QStringLiteral(" AND FS_PR = ") + TSQLFilter::Quoted(FProjectKey);
    SetFilterText(filter);
    TBaseListFrame::ApplyFilter();
}

void TListFileStoreFrame::ClientNameClickBtn() {
    TSelectClientProjectForm picker(window());
    picker.SelectCurrent(FClientKey, FProjectKey);
    if (ExecModal(picker) != QDialog::Accepted)
        return;
    ClientName->setText(picker.SelectedClientName());
    ProjectName->setText(picker.SelectedProjectName());
    FClientKey = picker.SelectedClientKey();
    FProjectKey = picker.SelectedProjectKey();
}

void TListFileStoreFrame::OpenDocumentActionExecute() {
    const auto tell = [](MessageKind kind, const QString& text) {
        ShowMessage(kind, DefaultMessageCaption(kind), text, OkButton);
    };
    if (!ListDataset->active() || ListDataset->isEmpty()) {
        tell(MessageKind::Information,
             QStringLiteral("The list is empty: there is no document to open."));
        return;
    }
    const QString title = ListDataset->asString(QStringLiteral("FS_TITLE"));
    const QString fileName = ListDataset->asString(FileNameField).trimmed();
    if (fileName.isEmpty()) {
        tell(MessageKind::Information,
             QStringLiteral("No file name is stored for \"%1\": edit it to give one.").arg(title));
        return;
    }
    const QString shown = QDir::toNativeSeparators(fileName);
    if (!QFileInfo(fileName).isFile()) {
        tell(MessageKind::Warning,
             QStringLiteral("The document %1 cannot be found.\r\n\r\nIt may have been moved, "
                            "renamed or deleted, or lie on a drive that is not connected.")
                 .arg(shown));
        return;
    }
    if (!OpenWithDesktop(fileName))
        tell(MessageKind::Error,
             QStringLiteral("The document %1 could not be opened: the desktop has no program "
                            "for files of its type.")
                 .arg(shown));
}
