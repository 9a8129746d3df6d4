#pragma once

#include "lists/TBaseListFrame.h"

class QLineEdit;
class QToolButton;

// The catalogue of stored documents with their clients and projects: a search
// by the client and project chosen in the picker, and Open Document, which
// opens the row's file with the desktop's program for its type.
class TListFileStoreFrame : public TBaseListFrame {
    Q_OBJECT

public:
    QAction* OpenDocumentAction;

protected:
    explicit TListFileStoreFrame(QWidget* parent = nullptr);
    friend class TBaseListFrame;

    QString GetTableName() const override { return QStringLiteral("FILESTORAGE"); }
    QString GetKeyField() const override { return QStringLiteral("FS_PK"); }
    void ConfigureList() override;
    void DefineColumns() override;
    void LoadList() override;
    void InitList() override;
    void ClearSearchFields() override;
    int CountSearchCriteria() override;
    void ApplyFilter() override;

    QLineEdit* ClientName;
    QToolButton* ClientNameButton;
    QLineEdit* ProjectName;

private:
    void ClientNameClickBtn();
    void OpenDocumentActionExecute();

    QString FClientKey;
    QString FProjectKey;
};
