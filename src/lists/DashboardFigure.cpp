/*
 * Draws a clickable dashboard card with three lines of text: a caption in the widget's font, the
 * figure in a bold font 1.7 times as large, and a note. setFigure stores the figure and note,
 * rebuilds the accessible name from all three and asks for a repaint. sizeHint measures the same
 * three lines that paintEvent draws, so a layout can give the card room for its widest text. Enter
 * and Return click the card; every other key is left to the button base class.
 */
#include "lists/DashboardFigure.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// Keeps the text off the card's left and right edges in both sizeHint and paintEvent; vertically,
// paintEvent uses half of it, plus 2 at the top.
constexpr int Padding = 10;

} // namespace

DashboardFigure::DashboardFigure(const QString& caption, QWidget* parent)
    : QAbstractButton(parent) {
    setText(caption);
    // Tab and clicks both give the card focus, which the focus frame and the Enter handling in
    // keyPressEvent rely on.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Without hover events the widget is not repainted when the mouse enters or leaves, so the
    // underMouse fill in paintEvent would not change.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setToolTip(tr("Opens the rows behind this figure."));
}

void DashboardFigure::setFigure(const QString& figure, const QString& note) {
    m_figure = figure;
    m_note = note;
    // For caption "Hours", figure "38.5" and an empty note, this gives "Hours: 38.5"; with note
    // "62% of the hours" it gives "Hours: 38.5, 62% of the hours".
    setAccessibleName(note.isEmpty() ? tr("%1: %2").arg(text(), figure)
                                     : tr("%1: %2, %3").arg(text(), figure, note));
    update();
}

QFont DashboardFigure::figureFont() const {
    QFont big = font();
    big.setPointSizeF(font().pointSizeF() * 1.7);
    big.setBold(true);
    return big;
}

QSize DashboardFigure::sizeHint() const {
    const QFontMetrics small(font());
    const QFontMetrics big(figureFont());
    // The width is the widest of caption, figure and note, but at least 120, plus Padding on both
    // sides; a 150-pixel figure gives 170.
    const int width = std::max({small.horizontalAdvance(text()), big.horizontalAdvance(m_figure),
                                small.horizontalAdvance(m_note), 120}) +
                      2 * Padding;
    // The height covers two lines in the small font, one in the big font, the padding above and
    // below, and 4 pixels for the gaps between lines.
    return {width, 2 * small.height() + big.height() + 2 * Padding + 4};
}

QSize DashboardFigure::minimumSizeHint() const {
    // The minimum width of 120 lets a layout make the card narrower than its text; paintEvent then
    // elides each line.
    return {120, sizeHint().height()};
}

void DashboardFigure::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel-plus inset keeps the 2.5-wide focus pen, which reaches 1.25 past the path,
    // inside the widget instead of clipped at its edge.
    const QRectF card = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QPainterPath path;
    path.addRoundedRect(card, 6, 6);
    const QPalette& p = palette();
    painter.fillPath(path,
                     underMouse() ? p.color(QPalette::AlternateBase) : p.color(QPalette::Base));
    const bool focused = hasFocus();
    painter.setPen(
        QPen(focused ? p.color(QPalette::Highlight) : p.color(QPalette::Mid), focused ? 2.5 : 1.0));
    painter.drawPath(path);

    // The text area starts Padding/2 + 2 below the top and ends Padding/2 above the bottom.
    const QRect inside = rect().adjusted(Padding, Padding / 2 + 2, -Padding, -Padding / 2);
    const QFontMetrics small(font());
    const QFontMetrics big(figureFont());
    QRect line(inside.left(), inside.top(), inside.width(), small.height());
    painter.setPen(p.color(QPalette::PlaceholderText));
    // Each line is cut with an ellipsis at the right to fit the card's inner width.
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                     small.elidedText(text(), Qt::ElideRight, line.width()));
    // The figure line starts 2 pixels below the caption line.
    line = QRect(inside.left(), line.bottom() + 2, inside.width(), big.height());
    painter.setFont(figureFont());
    painter.setPen(p.color(QPalette::Text));
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                     big.elidedText(m_figure, Qt::ElideRight, line.width()));
    // The painter still holds the big font from the figure line, so the widget's font is set back
    // before the note is drawn.
    painter.setFont(font());
    line = QRect(inside.left(), line.bottom() + 1, inside.width(), small.height());
    painter.setPen(p.color(QPalette::PlaceholderText));
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                     small.elidedText(m_note, Qt::ElideRight, line.width()));
}

void DashboardFigure::keyPressEvent(QKeyEvent* event) {
    // Return and Enter emit clicked just as a mouse click does; Space and the other keys keep the
    // QAbstractButton handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
