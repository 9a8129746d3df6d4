// A test that opens a dialog and gives it no script; tst_unanswereddialogs runs it.
#include "platform/ModalSeam.h"

#include <QDialog>
#include <QTest>

class UnansweredDialogVictim : public QObject {
    Q_OBJECT

private slots:
    void opensADialog() {
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Edit Record"));
        ExecModal(dialog);
    }
};

QTEST_MAIN(UnansweredDialogVictim)
#include "unanswered_dialog_victim.moc"
