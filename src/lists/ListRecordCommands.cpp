#include "lists/ListRecordCommands.h"

#include "base/SharedHelpers.h"
#include "base/StringTable.h"
#include "base/TProgramOptions.h"
#include "data/TDataTransaction.h"
#include "data/TdmData.h"
#include "dataset/ERecordConflict.h"
#include "dataset/TClientDataset.h"
#include "edit/TBaseDetailForm.h"
#include "lists/ListGrid.h"
#include "lists/ListRows.h"
#include "platform/MessageBox.h"

void ListRecordCommands::New(QWidget* window) {
    const std::unique_ptr<TBaseDetailForm> form = m_page.dialog(window);
    if (form->EditRecord(QString()))
        ShowSaved(form->RecordKey());
}

void ListRecordCommands::Edit(QWidget* window) {
    if (!ListRows::Exist(m_rows, QStringLiteral("there is no record to edit.")))
        return;
    const std::unique_ptr<TBaseDetailForm> form = m_page.dialog(window);
    if (form->EditRecord(CurrentKey()))
        ShowSaved(form->RecordKey());
    else if (form->RecordReloaded())
        ReadAgain(); // someone else's change, or their delete, shows here too
}

// The first record of an empty list opens it.
void ListRecordCommands::ShowSaved(const QString& key) {
    m_grid.WithoutUpdates([this] {
        if (!m_rows.active())
            m_rows.open();
        m_rows.refresh();
    });
    m_rows.locate(m_page.keyField(), key);
    m_grid.viewport()->update();
    m_page.refreshed();
}

void ListRecordCommands::Delete() {
    if (TimerActive) {
        ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning), LoadStr(8),
                    OkButton);
        return;
    }
    if (!ListRows::Exist(m_rows, QStringLiteral("there is no record to delete.")))
        return;
    if (ShowMessage(MessageKind::Confirmation, DefaultMessageCaption(MessageKind::Confirmation),
                    LoadStr(7), YesButton | NoAnswerButton) != YesButton)
        return;
    // The backup needs the connection to itself.
    ListRows::Complete(m_rows);
    // A failed backup tells its own story; nothing is deleted then.
    if (options->ForceBackupBeforeDelete && !dmData->BackupRestoreExecute())
        return;
    const QString key = CurrentKey();
    if (key.isEmpty() || !m_page.mayDelete(key))
        return;
    m_deleted = false;
    try {
        TDataTransaction transaction(dmData->Connection());
        m_rows.lockCurrentRow();
        m_page.deleteRecord(key);
        transaction.Commit();
    } catch (const ERecordConflict& conflict) {
        ReadAgain();
        ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning),
                    conflict.message() +
                        QStringLiteral("\n\nNothing was deleted; the list now shows the "
                                       "records as they are."),
                    OkButton);
        return;
    }
    if (!m_deleted)
        return;
    // Told inside the transaction, others would have read the rows as they were.
    dmData->TellRecordsChanged(m_rows.updateTable());
    ShowDeleted();
}

void ListRecordCommands::ShowDeleted() {
    ReadAgain();
    ShowMessage(MessageKind::Information, DefaultMessageCaption(MessageKind::Information),
                LoadStr(18), OkButton);
}

void ListRecordCommands::ReadAgain() {
    m_grid.WithoutUpdates([this] {
        m_rows.refresh();
        if (m_rows.isEmpty())
            m_rows.close();
    });
    m_grid.viewport()->update();
    m_page.refreshed();
}

QString ListRecordCommands::CurrentKey() const {
    if (!m_rows.active() || m_rows.isEmpty())
        return QString();
    return m_rows.asString(m_page.keyField());
}
