#include "lists/TListCategoriesFrame.h"

#include "base/StringTable.h"
#include "base/TSQLFilter.h"
#include "data/TdmData.h"
#include "edit/TCategoryDetailForm.h"
#include "platform/HelpPages.h"
#include "platform/MessageBox.h"

#include <QAction>

void TListCategoriesFrame::ConfigureList() {
    SetHelpPage(this, QStringLiteral("categories"));
    FDetailFormClass = [](QWidget* parent) {
        return std::make_unique<TCategoryDetailForm>(parent);
    };
    FSortFields = QStringLiteral("CA_NAME");
    FListTitle = QStringLiteral("Categories");
}

void TListCategoriesFrame::InitList() {
    setObjectName(QStringLiteral("ListCategoriesFrame"));
    SetGridSection(QStringLiteral("ListCategories"));
    // No report and no search criteria: the toolbar offers neither.
    SetToolButtonVisible(PrintAction, false);
    SetToolButtonVisible(actSearch, false);
    TBaseListFrame::InitList();
}

void TListCategoriesFrame::DefineColumns() {
    AddColumn(QStringLiteral("CA_NAME"), QStringLiteral("Category"));
}

void TListCategoriesFrame::LoadList() {
    FSortFields = ReadSortOrder();
    if (FSortFields == QLatin1String(" "))
        FSortFields = QStringLiteral("CA_NAME");
    else
        FSortDirection.clear();
    TSQLFilter filter(GetTableName());
    filter.AddOrderBy(FSortFields, FSortDirection);
    FListSQL = filter.GetSelectSQL();
    TBaseListFrame::LoadList();
}

void TListCategoriesFrame::DeleteRecord(const QString& Key) {
    if (dmData->CategoryInUse(Key) &&
        ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning), LoadStr(24),
                    YesButton | NoAnswerButton) != YesButton)
        return;
    TBaseListFrame::DeleteRecord(Key);
}
