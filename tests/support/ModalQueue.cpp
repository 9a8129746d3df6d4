#include "support/ModalQueue.h"

#include "platform/ModalSeam.h"

#include <QDialog>
#include <QTest>

ModalQueue::ModalQueue() {
    m_previous = SetModalHandler([this](QDialog& dialog) { return run(dialog); });
}

ModalQueue::~ModalQueue() {
    SetModalHandler(m_previous);
    if (!m_scripts.isEmpty())
        QTest::qFail("a queued dialog script was never used", __FILE__, __LINE__);
}

void ModalQueue::add(Script script) {
    m_scripts << std::move(script);
}

int ModalQueue::run(QDialog& dialog) {
    if (m_scripts.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected dialog: ") + dialog.windowTitle()),
                     __FILE__, __LINE__);
        return QDialog::Rejected;
    }
    const Script script = m_scripts.takeFirst();
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    dialog.activateWindow();
    if (!QTest::qWaitForWindowActive(&dialog))
        QTest::qFail("the dialog did not become active", __FILE__, __LINE__);
    script(dialog);
    if (dialog.isVisible()) {
        QTest::qFail(
            qPrintable(QStringLiteral("the script left the dialog open: ") + dialog.windowTitle()),
            __FILE__, __LINE__);
        dialog.hide();
    }
    return dialog.result();
}
