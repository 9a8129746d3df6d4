/*
 * A dialog that hosts its own TProjectTimerFrame, for timing a task that interrupted another run,
 * with a rich-text label about its purpose and a Close button. Every way of closing goes through
 * reject, which calls FormCloseQuery. That refuses while the frame's timer is active and otherwise
 * leaves the decision to the frame's CloseQuery. The caller's onTimerActiveChange is handed to the
 * frame, so it hears when timing starts or stops here.
 */
#include "timer/TInterruptForm.h"

#include "base/StringTable.h"
#include "platform/HelpPages.h"
#include "platform/MessageBox.h"
#include "timer/TProjectTimerFrame.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

TInterruptForm::TInterruptForm(const std::function<void(bool)>& onTimerActiveChange,
                               QWidget* parent, const QString& interruptedTask)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_page(new TProjectTimerFrame(this)) {
    setObjectName(QStringLiteral("InterruptForm"));
    setWindowTitle(QStringLiteral("Interrupt Task Timer"));
    SetHelpPage(this, QStringLiteral("interrupt"));
    resize(600, 480);
    // The dialog is centred on the primary screen's available area. When there is no primary
    // screen, it keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_page->OnTimerActiveChange = onTimerActiveChange;

    const QString waiting =
        interruptedTask.isEmpty()
            ? QStringLiteral("the interrupted run")
            : QStringLiteral("the run on <b>%1</b>").arg(interruptedTask.toHtmlEscaped());
    auto* purpose = new QLabel(
        QStringLiteral("Time the task that interrupted you here, while %1 waits: the time this "
                       "window is open does not count for it. Pick a project and a category, "
                       "Start (F9) and Stop (Shift+F9), then Close to go back.")
            .arg(waiting));
    purpose->setObjectName(QStringLiteral("Purpose"));
    purpose->setTextFormat(Qt::RichText);
    purpose->setWordWrap(true);
    purpose->setContentsMargins(8, 8, 8, 0);

    auto* buttons = new QDialogButtonBox;
    QPushButton* close = buttons->addButton(QStringLiteral("Cl&ose"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CloseButton"));
    // Close is the default button, so Enter goes back to the interrupted run.
    close->setDefault(true);
    close->setToolTip(QStringLiteral("Close the window and go back to the interrupted run."));
    connect(buttons, &QDialogButtonBox::rejected, this, &TInterruptForm::reject);
    buttons->setContentsMargins(8, 0, 8, 8);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(purpose);
    layout->addWidget(m_page, 1);
    layout->addWidget(buttons);
}

// QDialog routes Escape and the window's close button through reject, so the check below covers
// every way out.
void TInterruptForm::reject() {
    if (FormCloseQuery())
        QDialog::reject();
}

bool TInterruptForm::FormCloseQuery() {
    // While the frame is timing, closing is refused with a warning; the frame's CloseQuery is not
    // asked.
    if (m_page->Timer->isActive()) {
        ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning), LoadStr(21),
                    OkButton);
        return false;
    }
    return m_page->CloseQuery();
}
