/*
 * Paints the bar's caption button: a header gradient from top to bottom with the caption centred
 * in bold white, moved one pixel down and right while held down. It never takes keyboard focus.
 * Its size hint leaves 8 pixels on either side of the text and 6 above and below.
 */
#include "app/TNavigationHeader.h"

#include "app/TColourTheme.h"

#include <QLinearGradient>
#include <QPainter>

TNavigationHeader::TNavigationHeader(const QString& caption, QWidget* parent)
    : QAbstractButton(parent) {
    setText(caption);
    setFocusPolicy(Qt::NoFocus);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

QSize TNavigationHeader::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 16, metrics.height() + 12};
}

void TNavigationHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, TColourTheme::HeaderStart());
    gradient.setColorAt(1, TColourTheme::HeaderEnd());
    painter.fillRect(rect(), gradient);
    const int shift = isDown() ? 1 : 0;
    painter.setPen(Qt::white);
    painter.drawText(rect().translated(shift, shift), Qt::AlignCenter | Qt::TextSingleLine, text());
}
