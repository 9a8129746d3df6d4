#include "timer/TInterruptForm.h"

#include "base/StringTable.h"
#include "platform/MessageBox.h"
#include "timer/TProjectTimerFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

TInterruptForm::TInterruptForm(const std::function<void(bool)>& onTimerActiveChange,
                               QWidget* parent)
    : QDialog(parent), m_page(new TProjectTimerFrame(this)) {
    setObjectName(QStringLiteral("InterruptForm"));
    setWindowTitle(QStringLiteral("Interrupt Task Timer"));
    resize(600, 480);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_page->OnTimerActiveChange = onTimerActiveChange;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
}

void TInterruptForm::reject() {
    if (FormCloseQuery())
        QDialog::reject();
}

bool TInterruptForm::FormCloseQuery() {
    if (m_page->Timer->isActive()) {
        ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning), LoadStr(21),
                    OkButton);
        return false;
    }
    return m_page->CloseQuery();
}
