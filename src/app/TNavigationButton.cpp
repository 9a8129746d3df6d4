/*
 * Paints a large navigation button itself: the picture is centred at the top and the caption sits
 * below it. A white wash and a frame depend on whether the button is pressed, hovered or focused.
 * The enter and leave handlers keep m_hot for the hover state and ask for a repaint. sizeHint
 * sizes the button from the same picture size and padding that paintEvent uses.
 */
#include "app/TNavigationButton.h"

#include "app/TColourTheme.h"

#include <QPainter>

namespace {

constexpr int pictureSize = 24;
constexpr int padding = 6;

// Draws two nested one-pixel rectangles. The -1 on the right and bottom keeps the outer one inside
// the widget, because a QPainter outline reaches one pixel past the rectangle's width and height.
void frame(QPainter& painter, QRect rect, const QColor& outer, const QColor& inner) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(outer);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.setPen(inner);
    painter.drawRect(rect.adjusted(1, 1, -2, -2));
}

} // namespace

TNavigationButton::TNavigationButton(const QString& caption, const QIcon& icon, QWidget* parent)
    : QAbstractButton(parent) {
    setText(caption);
    setIcon(icon);
    setToolTip(caption);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

QSize TNavigationButton::sizeHint() const {
    const QFontMetrics metrics(font());
    // The width is the caption plus a padding on each side. The height is the picture, one line of
    // text and three paddings: with a 16-pixel font, 24 + 16 + 18 = 58.
    return {metrics.horizontalAdvance(text()) + 2 * padding,
            pictureSize + metrics.height() + 3 * padding};
}

void TNavigationButton::enterEvent(QEnterEvent* event) {
    m_hot = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TNavigationButton::leaveEvent(QEvent* event) {
    m_hot = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TNavigationButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool pressed = isDown();
    const QRect box = rect();
    if (pressed || m_hot || hasFocus()) {
        QColor wash = Qt::white;
        // The wash is fainter while pressed (alpha 40) than while hovered or focused (alpha 90).
        wash.setAlpha(pressed ? 40 : 90);
        painter.fillRect(box.adjusted(2, 2, -2, -2), wash);
    }
    // Pressed wins over hover and focus. Both rectangles are the same navy, so the pressed frame
    // reads as two pixels thick.
    if (pressed)
        frame(painter, box, QColor(0, 0, 0x80), QColor(0, 0, 0x80));
    else if (m_hot || hasFocus())
        frame(painter, box, Qt::black, Qt::white);

    // While pressed, the picture and the caption both move one pixel right and down.
    const int shift = pressed ? 1 : 0;
    const QRect iconRect((width() - pictureSize) / 2 + shift, padding + shift, pictureSize,
                         pictureSize);
    icon().paint(&painter, iconRect, Qt::AlignCenter,
                 isEnabled() ? QIcon::Normal : QIcon::Disabled);
    painter.setPen(isEnabled() ? TColourTheme::ButtonText()
                               : palette().color(QPalette::Disabled, QPalette::Text));
    // The caption starts half a padding under the picture's bottom row and takes the rest of the
    // height. Unpressed, the picture's bottom row is 6 + 24 - 1 = 29, so the text starts at 32.
    const QRect textRect(shift, iconRect.bottom() + padding / 2 + shift, width(),
                         height() - iconRect.bottom() - padding / 2);
    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop, text());
}
