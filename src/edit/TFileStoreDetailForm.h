#pragma once

#include "edit/TBaseDetailForm.h"

#include <QVariant>

class QLineEdit;
class QToolButton;
class TBrowseEdit;
class TDBComboBox;
class TDBEdit;
class TDBMemo;

// Adds or changes one entry of the catalogue of stored documents: its title,
// category, file name and description, and the client and project it belongs
// to (chosen in the picker, a client alone will do). The document itself stays
// where it is; only its name is kept. A new entry begins with its title,
// category or description.
class TFileStoreDetailForm : public TBaseDetailForm {
    Q_OBJECT

public:
    explicit TFileStoreDetailForm(QWidget* parent = nullptr);

protected:
    QString GetKeyField() const override { return QStringLiteral("FS_PK"); }
    QString GetTableName() const override { return QStringLiteral("FILESTORAGE"); }
    void InitForm() override;
    void ResetForm() override;
    void DetailDatasetAfterOpen() override;
    void DetailDatasetBeforePost() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createClientGroup();
    void createFileGroup();
    void ClientNameClick();
    // Puts a stored entry into editing, so a change outside its bound controls
    // can be saved; false for a new entry.
    bool StartEditing();
    void WriteFileName();

    QString FClientKey;
    QString FProjectKey;
    QVariant FStoredFileName;

    QLineEdit* ClientName;
    QToolButton* ClientNameButton;
    QLineEdit* ProjectName;
    TDBEdit* DBAdvEdit1;
    TDBComboBox* cbCategory;
    TBrowseEdit* NameOfFile;
    TDBMemo* DBAdvMemo1;
};
