/*
 * Draws every program picture from code. recipeOf maps each TIcon to a recipe that paints on a
 * TIconPainter in a square of 32 units, and TIconPainter turns the recipe into an icon or a
 * pixmap. The recipes are built from small helpers, and later shapes cover earlier ones, so
 * drawing order decides what lies on top. stopwatch draws a case and dial and then a face
 * callback, cylinder serves both database pictures, and sheetLines and coin repeat parts. Get
 * keeps one QIcon per kind in a static map, Picture draws afresh on each call, and TrayPicture
 * fills its four stopwatches on first use.
 */
#include "app/TIcons.h"

#include "widgets/TIconPainter.h"

#include <QFont>
#include <QPixmap>
#include <QtMath>

#include <functional>
#include <map>

namespace {

using Recipe = std::function<void(TIconPainter&)>;
using P = TIconPainter;

// Shared dark ink for hands and edges, and the grey of ruled lines.
const QColor ink(0x33, 0x3b, 0x4a);
const QColor lineGrey(0x8c, 0x9a, 0xb0);

// A head-and-shoulders figure centred on cx. The body is a closed hump from y 29.5 up to shoulders
// at 17.5, and the head is a circle of radius 5.8 at y 10.
void person(P& p, qreal cx, const QColor& light, const QColor& dark) {
    QPainterPath body;
    body.moveTo(cx - 11, 29.5);
    body.cubicTo(cx - 11, 20, cx - 6, 17.5, cx, 17.5);
    body.cubicTo(cx + 6, 17.5, cx + 11, 20, cx + 11, 29.5);
    body.closeSubpath();
    p.Shape(body, light, dark);
    p.Shape(P::Ellipse({cx, 10}, 5.8, 5.8), QColor(0xfb, 0xdd, 0xb8), QColor(0xe0, 0xa8, 0x70));
}

// An open folder. The back with its tab comes first, then the front panel over it. The front is
// slanted so that its top edge (x 6.5 to 31) lies right of its bottom edge (3 to 28).
void folder(P& p) {
    QPainterPath back;
    back.moveTo(3, 7);
    back.lineTo(12, 7);
    back.lineTo(14.5, 10);
    back.lineTo(29, 10);
    back.lineTo(29, 27);
    back.lineTo(3, 27);
    back.closeSubpath();
    p.Shape(back, QColor(0xf0, 0xc0, 0x50), QColor(0xc8, 0x8a, 0x18));
    QPainterPath front;
    front.moveTo(3, 27);
    front.lineTo(6.5, 14.5);
    front.lineTo(31, 14.5);
    front.lineTo(28, 27);
    front.closeSubpath();
    p.Shape(front, QColor(0xff, 0xe4, 0x8a), QColor(0xf2, 0xb6, 0x38));
}

void sheetLines(P& p, qreal left, qreal right, std::initializer_list<qreal> rows) {
    for (qreal y : rows)
        p.Line({left, y}, {right, y}, lineGrey, 1.4);
}

// A dial with two hands from the centre: one up to 0.6 of the radius and one right to 0.5, as at
// three o'clock.
void clockFace(P& p, QPointF centre, qreal radius) {
    p.Shape(P::Ellipse(centre, radius, radius), Qt::white, QColor(0xcf, 0xdf, 0xf5));
    p.Polyline(
        {{centre.x(), centre.y() - radius * 0.6}, centre, {centre.x() + radius * 0.5, centre.y()}},
        ink, 1.6);
}

// The clock is drawn after the sheet, so it covers the sheet's lower right corner.
void timesheet(P& p) {
    p.Shape(P::RoundRect(4.5, 2.5, 19, 26, 1.5), Qt::white, QColor(0xdd, 0xe3, 0xec));
    sheetLines(p, 8.5, 19.5, {8, 12, 16});
    clockFace(p, {22.5, 22.5}, 7.5);
}

// A coin lying flat, with its top face at y. The side joins the lower ellipse, a 2.5-high band and
// the upper ellipse. The top face is then painted again over it in lighter colours.
void coin(P& p, qreal cx, qreal y) {
    QPainterPath side = P::Ellipse({cx, y + 2.5}, 8.5, 3.2);
    side.addRect(cx - 8.5, y, 17, 2.5);
    side = side.united(P::Ellipse({cx, y}, 8.5, 3.2));
    p.Shape(side, QColor(0xe8, 0xb4, 0x30), QColor(0xb0, 0x78, 0x10));
    p.Shape(P::Ellipse({cx, y}, 8.5, 3.2), QColor(0xff, 0xe8, 0x8a), QColor(0xf0, 0xc0, 0x40));
}

void expenses(P& p) {
    // The bottom coin comes first (y 25, then 20.5, then 16), so each higher coin covers the rim
    // of the one below.
    for (qreal y : {25.0, 20.5, 16.0})
        coin(p, 11.5, y);
    p.Shape(P::Ellipse({23, 12}, 7.5, 7.5), QColor(0xff, 0xe8, 0x8a), QColor(0xd9, 0x9a, 0x18));
    p.Shape(P::Ellipse({23, 12}, 4.5, 4.5), QColor(0xf5, 0xc8, 0x48), QColor(0xff, 0xe0, 0x80));
}

// A short stroke down-right to (x+1.8, y+2.2), then a long stroke up to (x+5, y-2).
void tick(P& p, qreal x, qreal y) {
    p.Polyline({{x, y}, {x + 1.8, y + 2.2}, {x + 5, y - 2}}, QColor(0x2a, 0x9a, 0x3a), 2);
}

// Clipboard board, paper and clip, then two ticked rows. The third row has only a dash where the
// tick would be.
void todo(P& p) {
    p.Shape(P::RoundRect(5, 4, 22, 26.5, 2.5), QColor(0xd8, 0xa0, 0x66), QColor(0x96, 0x60, 0x2e));
    p.Shape(P::RoundRect(8, 7.5, 16, 20.5, 1), Qt::white, QColor(0xe8, 0xec, 0xf2));
    p.Shape(P::RoundRect(11, 2, 10, 5, 1.5), QColor(0xe4, 0xe8, 0xee), QColor(0x90, 0x9a, 0xa8));
    tick(p, 9.8, 13);
    tick(p, 9.8, 19);
    sheetLines(p, 16.5, 21.5, {13, 19, 25});
    p.Line({10.5, 25}, {13.5, 25}, lineGrey, 1.4);
}

// A price tag with rounded corners. The added circle becomes a hole because a QPainterPath fills
// with the odd-even rule by default.
void categories(P& p) {
    QPainterPath tag;
    tag.moveTo(4, 7);
    tag.quadTo(4, 4, 7, 4);
    tag.lineTo(16, 4);
    tag.lineTo(28.5, 16.5);
    tag.quadTo(30, 18, 28.5, 19.5);
    tag.lineTo(19.5, 28.5);
    tag.quadTo(18, 30, 16.5, 28.5);
    tag.lineTo(4, 16);
    tag.closeSubpath();
    tag.addEllipse(QPointF(10, 10), 2.2, 2.2);
    p.Shape(tag, QColor(0xff, 0xb8, 0x5a), QColor(0xe0, 0x70, 0x10));
    p.Line({13, 15}, {19, 21}, QColor(0xff, 0xe8, 0xc8), 1.4);
}

void storedFiles(P& p) {
    p.Shape(P::RoundRect(10, 2.5, 17.5, 22, 1.5), QColor(0xf4, 0xf7, 0xfb),
            QColor(0xc4, 0xcf, 0xdd));
    QPainterPath front;
    front.moveTo(4.5, 8);
    front.lineTo(17, 8);
    front.lineTo(22.5, 13.5);
    front.lineTo(22.5, 29.5);
    front.lineTo(4.5, 29.5);
    front.closeSubpath();
    p.Shape(front, Qt::white, QColor(0xdd, 0xe3, 0xec));
    QPainterPath ear;
    ear.moveTo(17, 8);
    ear.lineTo(17, 13.5);
    ear.lineTo(22.5, 13.5);
    ear.closeSubpath();
    p.Shape(ear, QColor(0xe8, 0xee, 0xf6), QColor(0xb8, 0xc4, 0xd4));
    sheetLines(p, 8, 19, {18, 22, 26});
}

// Eight teeth 45 degrees apart, each made from four points. Two lie at -15 and +15 degrees off the
// tooth's angle on radius 10.5, and two at -8 and +8 on radius 14.5; for i = 0 the angles are -15,
// -8, 8 and 15. The 32 points form one polygon, and the centre circle is cut out by the odd-even
// fill.
void gear(P& p) {
    QPainterPath path;
    const QPointF c(16, 16);
    QList<QPointF> points;
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * 45.0;
        for (auto [offset, radius] :
             {std::pair{-15.0, 10.5}, {-8.0, 14.5}, {8.0, 14.5}, {15.0, 10.5}}) {
            const qreal r = qDegreesToRadians(a + offset);
            points.append(c + QPointF(qCos(r), qSin(r)) * radius);
        }
    }
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    path.addEllipse(c, 4.5, 4.5);
    p.Shape(path, QColor(0xc8, 0xd4, 0xe4), QColor(0x5a, 0x6e, 0x8c));
}

// An arrow pointing right, with its tail at (x, y). The shaft is 6 wide from x to x + 6, and the
// head is 14 high, ending at x + 13.
void arrowRight(P& p, qreal x, qreal y) {
    QPainterPath arrow;
    arrow.addPolygon(QPolygonF({{x, y - 3},
                                {x + 6, y - 3},
                                {x + 6, y - 7},
                                {x + 13, y},
                                {x + 6, y + 7},
                                {x + 6, y + 3},
                                {x, y + 3}}));
    arrow.closeSubpath();
    p.Shape(arrow, QColor(0x7c, 0xdc, 0x6c), QColor(0x2a, 0x90, 0x2a));
}

// Door, panel and knob, with the arrow running from x 17.5 to 30.5 across the door's right edge at
// 20.
void exitDoor(P& p) {
    p.Shape(P::RoundRect(4, 3, 16, 27, 1), QColor(0x9a, 0x6a, 0x3e), QColor(0x6a, 0x42, 0x20));
    p.Shape(P::RoundRect(6.5, 5.5, 11, 24.5, 0.5), QColor(0xd8, 0xa4, 0x6c),
            QColor(0xb0, 0x74, 0x3c));
    p.Shape(P::Ellipse({15, 18}, 1.3, 1.3), QColor(0xff, 0xe8, 0x8a), QColor(0xc0, 0x90, 0x20));
    arrowRight(p, 17.5, 17);
}

// A database drum spanning x 3 to 21. The body joins the bottom ellipse, a 16-high rectangle and
// the top ellipse, and the top face is painted again in lighter colours.
void cylinder(P& p) {
    QPainterPath body = P::Ellipse({12, 24}, 9, 3.5);
    body.addRect(3, 8, 18, 16);
    body = body.united(P::Ellipse({12, 8}, 9, 3.5));
    p.Shape(body, QColor(0x8c, 0xb8, 0xf0), QColor(0x2a, 0x5a, 0xa8));
    p.Shape(P::Ellipse({12, 8}, 9, 3.5), QColor(0xc8, 0xdd, 0xfa), QColor(0x80, 0xaa, 0xe6));
    for (qreal y : {14.0, 19.5}) {
        QPainterPath band;
        band.moveTo(3.3, y);
        // The control point lies 6.5 below the band's ends, so the curve sags 3.25 in the middle,
        // close to the ellipse's half-height of 3.5. The band is stroked straight on the painter,
        // with no fill.
        band.quadTo(12, y + 6.5, 20.7, y);
        p.Painter().setPen(QPen(QColor(0x1e, 0x48, 0x90), 0.9));
        p.Painter().setBrush(Qt::NoBrush);
        p.Painter().drawPath(band);
    }
}

// The drum with a down arrow beside it: the shaft runs x 23 to 28 and the tip is at (25.5, 26.5).
void backup(P& p) {
    cylinder(p);
    QPainterPath arrow;
    arrow.addPolygon(
        QPolygonF({{23, 11}, {28, 11}, {28, 19}, {31.5, 19}, {25.5, 26.5}, {19.5, 19}, {23, 19}}));
    arrow.closeSubpath();
    p.Shape(arrow, QColor(0x7c, 0xdc, 0x6c), QColor(0x2a, 0x90, 0x2a));
}

void restore(P& p) {
    cylinder(p);
    const QRectF circle(18, 12, 12, 12);
    p.Painter().setPen(QPen(QColor(0xe0, 0x78, 0x10), 3, Qt::SolidLine, Qt::FlatCap));
    p.Painter().setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree. The arc on the circle centred at (24, 18) with radius
    // 6 starts at twelve o'clock and runs 270 degrees counter-clockwise to three o'clock. Flat
    // caps keep its ends square.
    p.Painter().drawArc(circle, 90 * 16, 270 * 16);
    QPainterPath head;
    head.addPolygon(QPolygonF({{24, 8}, {29, 12}, {24, 16}}));
    head.closeSubpath();
    // The head sits at the arc's start on top of the circle and points right, so the arrow reads
    // clockwise.
    p.Shape(head, QColor(0xff, 0xb0, 0x40), QColor(0xe0, 0x78, 0x10));
}

// Paper going in at the top, the printer body over it, paper coming out below with two lines, and
// a lamp.
void printer(P& p) {
    p.Shape(P::RoundRect(8.5, 3, 15, 12, 0.5), Qt::white, QColor(0xe4, 0xe8, 0xee));
    p.Shape(P::RoundRect(3, 12, 26, 12, 2.5), QColor(0xc4, 0xcc, 0xd8), QColor(0x6c, 0x78, 0x8c));
    p.Shape(P::RoundRect(8.5, 19, 15, 10.5, 0.5), Qt::white, QColor(0xe4, 0xe8, 0xee));
    sheetLines(p, 11, 21, {23, 26});
    p.Shape(P::Ellipse({25.5, 15.5}, 1.3, 1.3), QColor(0x9c, 0xf0, 0x80), QColor(0x2a, 0x9a, 0x2a));
}

void manageLists(P& p) {
    p.Shape(P::RoundRect(4.5, 3, 23, 26, 1.5), Qt::white, QColor(0xdd, 0xe3, 0xec));
    const QColor bullets[] = {QColor(0x3a, 0x7a, 0xd8), QColor(0x3a, 0xa0, 0x48),
                              QColor(0xe8, 0x88, 0x20), QColor(0xc8, 0x40, 0x40)};
    qreal y = 8.5;
    for (const QColor& colour : bullets) {
        // Four bullets 5 apart, from y 8.5 to 23.5, each filled with a colour 40% brighter than
        // its edge colour.
        p.Shape(P::Ellipse({9.5, y}, 1.9, 1.9), colour.lighter(140), colour);
        p.Line({13.5, y}, {23.5, y}, lineGrey, 1.5);
        y += 5;
    }
}

void roundBadge(P& p, const QColor& light, const QColor& dark) {
    p.Shape(P::Ellipse({16, 16}, 13.5, 13.5), light, dark);
}

void help(P& p) {
    roundBadge(p, QColor(0x74, 0xae, 0xf4), QColor(0x1a, 0x50, 0xb0));
    // If DejaVu Sans is not installed, QFont matching falls back to another family.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(20);
    p.Painter().setFont(font);
    p.Painter().setPen(Qt::white);
    // The rectangle is half a unit taller than the icon, which moves the centred mark down a
    // quarter unit.
    p.Painter().drawText(QRectF(0, 0, 32, 32.5), Qt::AlignCenter, QStringLiteral("?"));
}

void about(P& p) {
    roundBadge(p, QColor(0x74, 0xae, 0xf4), QColor(0x1a, 0x50, 0xb0));
    // An information sign: a white dot over a rounded bar, drawn with no outline.
    p.Painter().setPen(Qt::NoPen);
    p.Painter().setBrush(Qt::white);
    p.Painter().drawEllipse(QPointF(16, 9.5), 2.4, 2.4);
    p.Painter().drawRoundedRect(QRectF(14, 13.5, 4, 11.5), 1.2, 1.2);
}

void tips(P& p) {
    // The base comes first, then the bulb and neck joined into one outline, then a translucent
    // highlight at the upper left.
    p.Shape(P::RoundRect(11.5, 21, 9, 8, 2), QColor(0xd8, 0xde, 0xe6), QColor(0x80, 0x8a, 0x98));
    sheetLines(p, 12.5, 19.5, {24, 26.5});
    QPainterPath bulb = P::Ellipse({16, 12}, 9, 9);
    QPainterPath neck;
    neck.addPolygon(QPolygonF({{10.5, 17}, {21.5, 17}, {20, 22}, {12, 22}}));
    neck.closeSubpath();
    p.Shape(bulb.united(neck), QColor(0xff, 0xf8, 0xb0), QColor(0xf0, 0xb8, 0x10));
    p.Shape(P::Ellipse({12.5, 8.5}, 2.2, 3), QColor(255, 255, 255, 230),
            QColor(255, 255, 255, 120));
}

void closeCross(P& p) {
    // Only two white strokes, with no background of its own.
    p.Line({10, 10}, {22, 22}, Qt::white, 3);
    p.Line({22, 10}, {10, 22}, Qt::white, 3);
}

// The stopwatch of the tray and the program icon; the face shows the hand or the pause.
void stopwatch(P& p, const QColor& light, const QColor& dark, const std::function<void(P&)>& face) {
    // The crown goes at the top, then a side button turned 45 degrees about (25, 7). save and
    // restore keep the turn away from the case and dial drawn next. The face callback runs last,
    // so it lies over the dial.
    p.Shape(P::RoundRect(13, 1.5, 6, 4.5, 1), QColor(0xe0, 0xe4, 0xea), QColor(0x78, 0x82, 0x90));
    p.Painter().save();
    p.Painter().translate(25, 7);
    p.Painter().rotate(45);
    p.Shape(P::RoundRect(-2, -2, 4, 4, 0.8), QColor(0xe0, 0xe4, 0xea), QColor(0x78, 0x82, 0x90));
    p.Painter().restore();
    p.Shape(P::Ellipse({16, 18}, 13, 13), light, dark);
    p.Shape(P::Ellipse({16, 18}, 10, 10), Qt::white, QColor(0xe4, 0xec, 0xf8));
    face(p);
}

// The hand at the given angle (degrees clockwise from twelve), the time run so far shaded.
void hand(P& p, qreal degrees) {
    const QPointF c(16, 18);
    // Shading is skipped at zero, where no time has run. drawPie counts from 90 degrees, which is
    // twelve o'clock, and the negative span runs clockwise, so 120 shades from twelve to four.
    if (degrees > 0) {
        p.Painter().setPen(Qt::NoPen);
        p.Painter().setBrush(QColor(0x5c, 0xc0, 0x5c, 110));
        p.Painter().drawPie(QRectF(c.x() - 10, c.y() - 10, 20, 20), 90 * 16, int(-degrees * 16));
    }
    for (int i = 0; i < 4; ++i) {
        const qreal r = qDegreesToRadians(i * 90.0);
        // (sin, -cos) turns a clockwise angle from twelve into screen x and y, with y growing
        // downward; 90 degrees gives (1, 0), to the right. The marks at twelve, three, six and
        // nine run from radius 7.5 to 9.2.
        const QPointF dir(qSin(r), -qCos(r));
        p.Line(c + dir * 7.5, c + dir * 9.2, ink, 1.3);
    }
    const qreal r = qDegreesToRadians(degrees);
    // The red hand is 8 long, and the hub is drawn over its root.
    p.Line(c, c + QPointF(qSin(r), -qCos(r)) * 8, QColor(0xd0, 0x28, 0x28), 1.8);
    p.Shape(P::Ellipse(c, 1.5, 1.5), QColor(0x60, 0x60, 0x60), ink);
}

void runningWatch(P& p, qreal degrees) {
    // Blue case with a hand at the given angle.
    stopwatch(p, QColor(0x74, 0xae, 0xf4), QColor(0x1a, 0x50, 0xb0),
              [degrees](P& q) { hand(q, degrees); });
}

void pausedWatch(P& p) {
    // Orange case with two bars side by side for the pause.
    stopwatch(p, QColor(0xff, 0xc8, 0x70), QColor(0xd0, 0x70, 0x10), [](P& q) {
        q.Shape(P::RoundRect(11.5, 12.5, 3.2, 11, 0.8), QColor(0x60, 0x66, 0x70), ink);
        q.Shape(P::RoundRect(17.3, 12.5, 3.2, 11, 0.8), QColor(0x60, 0x66, 0x70), ink);
    });
}

// The running stopwatch with a lightning bolt: something came in between.
void interrupt(P& p) {
    // At 0 the hand points to twelve and nothing is shaded. The bolt is drawn over the dial's
    // lower right.
    runningWatch(p, 0);
    QPainterPath bolt;
    bolt.addPolygon(QPolygonF(
        {{24, 13}, {17.5, 23.5}, {22, 23.5}, {19.5, 31}, {29, 19.5}, {24.5, 19.5}, {27.5, 13}}));
    bolt.closeSubpath();
    p.Shape(bolt, QColor(0xff, 0xe0, 0x50), QColor(0xe8, 0x8a, 0x10));
}

// A calendar page with a week of days, some of them filled in.
void week(P& p) {
    p.Shape(P::RoundRect(3, 5, 26, 24, 2), Qt::white, QColor(0xc4, 0xcf, 0xdd));
    p.Shape(P::RoundRect(3, 5, 26, 7, 2), QColor(0xe8, 0x6a, 0x58), QColor(0xb8, 0x40, 0x30));
    for (qreal x : {9.5, 20.5})
        p.Shape(P::RoundRect(x, 2, 2.5, 6, 1.2), QColor(0x90, 0x9a, 0xa8), ink);
    const QColor filled(0x6c, 0xa8, 0xf0);
    const QColor empty(0xe8, 0xec, 0xf2);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Of the 3 by 4 day cells, the whole first row and the first two of the second row are
            // filled, 6 of 12. The cells step 5.5 across and 4.6 down.
            const bool done = row == 0 || (row == 1 && column < 2);
            p.Shape(P::RoundRect(6 + column * 5.5, 14.5 + row * 4.6, 4, 3.4, 0.6),
                    done ? filled : empty, done ? QColor(0x22, 0x5c, 0xb8) : lineGrey);
        }
    }
}

// Three bars of a chart on its base line.
void dashboard(P& p) {
    // All three bars end at y 28, just above the base line at 29.
    p.Shape(P::RoundRect(4.5, 15, 6, 13, 1), QColor(0x8c, 0xc8, 0xf0), QColor(0x00, 0x72, 0xb2));
    p.Shape(P::RoundRect(13, 6, 6, 22, 1), QColor(0xff, 0xc8, 0x60), QColor(0xd5, 0x8e, 0x00));
    p.Shape(P::RoundRect(21.5, 11, 6, 17, 1), QColor(0x7c, 0xd8, 0xb8), QColor(0x00, 0x9e, 0x73));
    p.Line({2.5, 29}, {29.5, 29}, ink, 1.6);
}

Recipe recipeOf(TIcon icon) {
    switch (icon) {
    case TIcon::Application:
        // The program icon is a running watch at 120 degrees, with a third of the dial shaded.
        return [](P& p) { runningWatch(p, 120); };
    case TIcon::Client:
        return [](P& p) { person(p, 16, QColor(0x6c, 0xa8, 0xf0), QColor(0x22, 0x5c, 0xb8)); };
    case TIcon::Clients:
        return [](P& p) {
            // The back figure is drawn first, scaled to 0.85 and shifted 9 right and 1 up. The
            // front figure at cx 12 then covers part of it.
            p.Painter().save();
            p.Painter().translate(9, -1);
            p.Painter().scale(0.85, 0.85);
            person(p, 16, QColor(0x7c, 0xd0, 0x7c), QColor(0x2a, 0x8a, 0x3a));
            p.Painter().restore();
            person(p, 12, QColor(0x6c, 0xa8, 0xf0), QColor(0x22, 0x5c, 0xb8));
        };
    case TIcon::Project:
        return folder;
    case TIcon::Timesheet:
        return timesheet;
    case TIcon::Expenses:
        return expenses;
    case TIcon::Todo:
        return todo;
    case TIcon::Categories:
        return categories;
    case TIcon::StoredFiles:
        return storedFiles;
    case TIcon::Options:
        return gear;
    case TIcon::Exit:
        return exitDoor;
    case TIcon::Backup:
        return backup;
    case TIcon::Restore:
        return restore;
    case TIcon::Report:
        return printer;
    case TIcon::ManageLists:
        return manageLists;
    case TIcon::Help:
        return help;
    case TIcon::Tips:
        return tips;
    case TIcon::About:
        return about;
    case TIcon::ClosePage:
        return closeCross;
    case TIcon::TrayPaused:
        return pausedWatch;
    case TIcon::Interrupt:
        return interrupt;
    case TIcon::Week:
        return week;
    case TIcon::Dashboard:
        return dashboard;
    }
    // Reached only for a value outside the enumerators, since every enumerator has a case above.
    return {};
}

} // namespace

QIcon TIcons::Get(TIcon icon) {
    // The first request for a kind paints it, and every later request returns the stored icon.
    // QIcon is returned by value and shares its data.
    static std::map<TIcon, QIcon> cache;
    auto it = cache.find(icon);
    if (it == cache.end())
        it = cache.emplace(icon, TIconPainter::Paint(recipeOf(icon))).first;
    return it->second;
}

QPixmap TIcons::Picture(TIcon icon, int size) {
    // Not cached: each call paints the recipe anew at the given size.
    return TIconPainter::Picture(recipeOf(icon), size);
}

QIcon TIcons::TrayPicture(int index) {
    static QList<QIcon> pictures;
    // Filled once, on the first call, with hands at 0, 90, 180 and 270 degrees. A non-negative
    // index wraps round, so 6 gives picture 2, with the hand at six o'clock.
    if (pictures.isEmpty()) {
        for (int i = 0; i < TrayPictureCount; ++i)
            pictures.append(TIconPainter::Paint([i](P& p) { runningWatch(p, i * 90.0); }));
    }
    return pictures.at(index % TrayPictureCount);
}
