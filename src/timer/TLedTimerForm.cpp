/*
 * Shows a text in eight LED digits inside a small frameless-looking tool window that stays on top,
 * starts at the top right of the primary screen and snaps to the edges of whatever screen it is
 * dragged on. The constructor builds the display and places the window; SetText keeps the text and
 * redraws; moveEvent does the snapping.
 */
#include "timer/TLedTimerForm.h"

#include <QGuiApplication>

#include <QLCDNumber>
#include <QScreen>
#include <QVBoxLayout>
#include <cstdlib>

namespace {

constexpr int SnapDistance = 12;

// One coordinate moved onto a screen edge when it lies within the snap distance.
int snapped(int position, int size, int low, int high) {
    // Near the low edge wins first; e.g. position 1735, size 177, high 1920 gives 1735+177-1920 =
    // -8, within 12, so 1743 is returned.
    if (std::abs(position - low) <= SnapDistance)
        return low;
    if (std::abs(position + size - high) <= SnapDistance)
        return high - size;
    return position;
}

} // namespace

TLedTimerForm::TLedTimerForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      LMDLEDLabel1(new QLCDNumber(8, this)) {
    setObjectName(QStringLiteral("LedTimerForm"));
    setWindowTitle(QStringLiteral("Quorvane"));
    LMDLEDLabel1->setObjectName(QStringLiteral("LMDLEDLabel1"));
    LMDLEDLabel1->setSegmentStyle(QLCDNumber::Flat);
    LMDLEDLabel1->setFrameShape(QFrame::NoFrame);
    LMDLEDLabel1->setAutoFillBackground(true);
    QPalette palette = LMDLEDLabel1->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, QColor(0, 255, 64));
    LMDLEDLabel1->setPalette(palette);
    LMDLEDLabel1->setAccessibleName(QStringLiteral("Running time"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LMDLEDLabel1);
    setFixedSize(177, 28);
    // Eight characters, the digit count the display was made with.
    SetText(QStringLiteral("23:59:59"));
    FormCreate();
}

// Top right of the screen, out of the way of the work.
void TLedTimerForm::FormCreate() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().width() - width(), 0);
}

void TLedTimerForm::SetText(const QString& text) {
    m_text = text;
    LMDLEDLabel1->display(text);
    // Paints at once instead of waiting for the event loop.
    LMDLEDLabel1->repaint();
}

void TLedTimerForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    const QScreen* current = screen();
    // A hidden window is not snapped.
    if (!current || !isVisible())
        return;
    const QRect area = current->availableGeometry();
    const QRect frame = frameGeometry();
    // QRect::right() is the last pixel inside, so +1 gives the edge the window's far side should
    // meet.
    const QPoint target(snapped(frame.x(), frame.width(), area.left(), area.right() + 1),
                        snapped(frame.y(), frame.height(), area.top(), area.bottom() + 1));
    // The move raises moveEvent again; on that pass the position already matches, so the snapping
    // stops there.
    if (target != frame.topLeft())
        move(target);
}
