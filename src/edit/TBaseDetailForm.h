#pragma once

#include "edit/TComboListFile.h"

#include <QDialog>
#include <QList>

class QAction;
class QBoxLayout;
class QFormLayout;
class QPushButton;
class QStatusBar;
class QVBoxLayout;
class TActionButton;
class ERecordConflict;
class TClientDataset;
class TDBComboBox;
class TErrorProvider;
class TValidationSummary;
class TValidators;

// The modal dialog that adds or changes one record. It loads the row by its key,
// turns the first change of an empty dialog into a new record with a fresh key,
// checks the input, stamps the creation and update times and writes the row back.
//
// A descendant builds its controls in its constructor, bound to DetailDataset
// (new TDBEdit(DetailDataset, QStringLiteral("CL_NAME"))), puts them into
// ClientArea, adds its checks to Validators, names its table and key column, and
// sets FFieldPrefix in InitForm. Callers create the dialog, call AddRecord or
// EditRecord, read RecordKey() and destroy it.
class TBaseDetailForm : public QDialog {
    Q_OBJECT

public:
    explicit TBaseDetailForm(QWidget* parent = nullptr);

    // A new record; true when it was saved.
    bool AddRecord();
    // The record with this key (empty: a new one), shown modally; true when saved.
    // Throws EDatabaseError when the record cannot be read.
    bool EditRecord(const QString& Key);
    // The key of the record; after a new record was saved, the key it was given.
    QString RecordKey() const { return FRecordKey; }
    // Whether the person read the record again after someone else changed it:
    // what shows it elsewhere is out of date even when nothing was saved here.
    bool RecordReloaded() const { return FReloaded; }

    void SetSQL(const QString& Text);
    static QString GetModeCaption(bool Mode);
    // Lets the user edit a long text in the pop-up editor; Cancel gives Text back.
    QString EditMemoText(const QString& Title, const QString& Text);

protected:
    // Adds the box's text to its items unless an item equals it in any letter case.
    virtual void AddComboItem(TDBComboBox* ComboBox);
    virtual void DoFormClose() {}
    virtual void ResetForm() {}
    // Runs once, before the record is opened; overrides call the base first.
    virtual void InitForm();
    virtual void SetEditing(bool Value);
    virtual QString GetKeyField() const { return QString(); }
    virtual QString GetTableName() const { return QString(); }

    // Asked before anything is written; false when the user chose not to save
    // after all.
    virtual bool ConfirmUpdates() { return true; }
    // Writes the logged changes of the posted row inside the transaction that
    // Save opens, which commits when this returns; throws EDatabaseError when
    // the database refuses one. A dialog whose record changes other rows with
    // it overrides this to write them in the same transaction.
    virtual void ApplyUpdates();

    // Dataset events; overrides call the base first.
    virtual void DetailDatasetAfterOpen() {}
    virtual void DetailDatasetAfterInsert();
    virtual void DetailDatasetAfterEdit();
    virtual void DetailDatasetBeforePost();

    // Puts a button of the descendant's own below the framework's three.
    void AddButton(QPushButton* button);
    // A group box of labelled rows, with room for error marks, in ClientArea
    // unless another area (such as a tab page) is given.
    QFormLayout* AddFormGroup(const QString& title, QBoxLayout* area = nullptr);
    // A group box in ClientArea that the control fills.
    void AddFillGroup(const QString& title, QWidget* control);
    // Typed values join the box's items when the user leaves it.
    void AddComboExit(TDBComboBox* ComboBox);
    // As AddComboExit, with the items loaded from a list file in the current
    // folder and written back on close when they changed.
    void AddListFile(TDBComboBox* ComboBox, const QString& fileName);

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

    QVBoxLayout* ClientArea;
    QAction* SaveAction;
    QAction* CancelAction;
    QAction* ResetAction;
    TActionButton* BitBtn1;
    TActionButton* BitBtn2;
    TActionButton* BitBtn3;
    TClientDataset* DetailDataset;
    TValidationSummary* ValidationSummary;
    TErrorProvider* ErrorProvider;
    TValidators* Validators;
    QStatusBar* JvStatusBar1;

    bool FEditMode = false;
    bool FReloaded = false;
    QString FRecordKey;
    QString FFieldPrefix;

private:
    void createActions();
    void createLayout();
    void SaveActionExecute();
    void ResetActionExecute();
    void CancelActionExecute();
    bool ApplyChanges();
    void StampOwner();
    void AnswerConflict(const ERecordConflict& Conflict);
    // Drops the person's changes and shows the record as it is now.
    void ReloadRecord();
    void ShowSaveFailure(const QString& error);
    bool HasUnsavedChanges() const;
    bool ConfirmDiscard() const;
    void FocusFirstInput();
    void FormClose();

    bool m_initialised = false;
    QVBoxLayout* m_buttons = nullptr;
    QList<TComboListFile> m_listFiles;
};
