#include "app/EarlierFolderOffer.h"

#include "app/EarlierFolderTransfer.h"
#include "app/TEarlierFolderDialog.h"
#include "base/TProgramOptions.h"
#include "platform/EarlierProgramFolder.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "platform/RunFolders.h"
#include "platform/WaitCursor.h"

#include <QFile>
#include <QFileInfo>

bool OfferEarlierFolder(const FolderFacts& facts, QWidget* parent) {
    if (Folders().portable || QFileInfo::exists(TProgramOptions::FileName()))
        return true;
    const QString earlier = EarlierProgramFolder(facts);
    if (earlier.isEmpty())
        return true;
    const EarlierFolderTransfer transfer(earlier);
    if (!QFileInfo(transfer.Database()).isFile())
        return true;
    for (;;) {
        TEarlierFolderDialog question(transfer.Database(), DataFolder(), transfer.DatabaseMoves(),
                                      parent);
        ExecModal(question);
        const TEarlierFolderDialog::Choice choice = question.Chosen();
        if (choice == TEarlierFolderDialog::Quit)
            return false;
        if (choice == TEarlierFolderDialog::StartWithout)
            return true;
        QString error;
        bool done = false;
        {
            WaitCursor wait;
            done = transfer.Apply(choice == TEarlierFolderDialog::Move
                                      ? EarlierFolderTransfer::Mode::Move
                                      : EarlierFolderTransfer::Mode::KeepThere,
                                  error);
        }
        if (done) {
            for (const QString& launcher : LaunchersOf(earlier, facts))
                QFile::remove(launcher);
            return true;
        }
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                    QStringLiteral("Your earlier database could not be brought over; nothing "
                                   "of it was lost.\r\n\r\nDetail: %1")
                        .arg(error),
                    OkButton);
    }
}
