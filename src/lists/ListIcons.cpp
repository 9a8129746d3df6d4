#include "lists/ListIcons.h"

#include "widgets/TIconPainter.h"

#include <map>

namespace {

using P = TIconPainter;

const QColor paperEdge(0xdd, 0xe3, 0xec);
const QColor lineGrey(0x8c, 0x9a, 0xb0);
const QColor green(0x2a, 0x9a, 0x3a);
const QColor greenLight(0x7c, 0xd0, 0x7c);

// A sheet with a folded corner and a few lines of text.
void sheet(P& p, qreal x, qreal y, qreal w, qreal h) {
    QPainterPath page;
    page.moveTo(x, y);
    page.lineTo(x + w - 6, y);
    page.lineTo(x + w, y + 6);
    page.lineTo(x + w, y + h);
    page.lineTo(x, y + h);
    page.closeSubpath();
    p.Shape(page, Qt::white, paperEdge);
    QPainterPath ear;
    ear.moveTo(x + w - 6, y);
    ear.lineTo(x + w - 6, y + 6);
    ear.lineTo(x + w, y + 6);
    ear.closeSubpath();
    p.Shape(ear, QColor(0xe8, 0xee, 0xf6), QColor(0xb8, 0xc4, 0xd4));
    for (qreal line = y + 10; line < y + h - 3; line += 4)
        p.Line({x + 3.5, line}, {x + w - 4.5, line}, lineGrey, 1.3);
}

void badge(P& p, QPointF centre, const QColor& light, const QColor& dark) {
    p.Shape(P::Ellipse(centre, 6.5, 6.5), light, dark);
}

void plus(P& p, QPointF c) {
    p.Line({c.x() - 3.5, c.y()}, {c.x() + 3.5, c.y()}, Qt::white, 2.2);
    p.Line({c.x(), c.y() - 3.5}, {c.x(), c.y() + 3.5}, Qt::white, 2.2);
}

void newRecord(P& p) {
    sheet(p, 4, 2.5, 19, 25);
    badge(p, {23.5, 23.5}, greenLight, green);
    plus(p, {23.5, 23.5});
}

void pencil(P& p) {
    p.Painter().save();
    p.Painter().translate(21, 19);
    p.Painter().rotate(45);
    p.Shape(P::RoundRect(-3, -13, 6, 19, 1), QColor(0xff, 0xd0, 0x60), QColor(0xd8, 0x90, 0x10));
    p.Shape(P::RoundRect(-3, -15.5, 6, 3.5, 1), QColor(0xf0, 0x90, 0xa0), QColor(0xc0, 0x50, 0x60));
    QPainterPath tip;
    tip.moveTo(-3, 6);
    tip.lineTo(3, 6);
    tip.lineTo(0, 11);
    tip.closeSubpath();
    p.Shape(tip, QColor(0xf4, 0xdc, 0xb8), QColor(0x90, 0x70, 0x50));
    p.Painter().restore();
}

void edit(P& p) {
    sheet(p, 3, 2.5, 19, 25);
    pencil(p);
}

void remove(P& p) {
    sheet(p, 3, 2.5, 19, 25);
    badge(p, {23.5, 23.5}, QColor(0xf4, 0x80, 0x70), QColor(0xb8, 0x28, 0x20));
    p.Line({20.8, 20.8}, {26.2, 26.2}, Qt::white, 2.2);
    p.Line({26.2, 20.8}, {20.8, 26.2}, Qt::white, 2.2);
}

void exportRows(P& p) {
    sheet(p, 3, 2.5, 19, 25);
    QPainterPath arrow;
    arrow.addPolygon(
        QPolygonF({{15, 16}, {23, 16}, {23, 11.5}, {30.5, 19}, {23, 26.5}, {23, 22}, {15, 22}}));
    arrow.closeSubpath();
    p.Shape(arrow, QColor(0x74, 0xae, 0xf4), QColor(0x1a, 0x50, 0xb0));
}

void print(P& p) {
    p.Shape(P::RoundRect(8.5, 2.5, 15, 11, 0.5), Qt::white, paperEdge);
    p.Shape(P::RoundRect(3, 11, 26, 12.5, 2.5), QColor(0xb4, 0xbe, 0xcc), QColor(0x5c, 0x68, 0x7c));
    p.Line({7, 15}, {25, 15}, QColor(0x4c, 0x58, 0x6c), 1.2);
    p.Shape(P::RoundRect(8.5, 18.5, 15, 11, 0.5), Qt::white, paperEdge);
    for (qreal y : {22.5, 25.5})
        p.Line({11, y}, {21, y}, lineGrey, 1.2);
}

void magnifier(P& p, QPointF centre, qreal radius) {
    const QPointF handle = centre + QPointF(radius * 0.7, radius * 0.7);
    p.Line(handle, handle + QPointF(radius * 0.85, radius * 0.85), QColor(0x5a, 0x46, 0x30),
           radius * 0.55);
    p.Shape(P::Ellipse(centre, radius, radius), QColor(0xe8, 0xf2, 0xff), QColor(0x78, 0x90, 0xb0));
    p.Shape(P::Ellipse(centre - QPointF(radius * 0.3, radius * 0.3), radius * 0.35, radius * 0.25),
            Qt::white, QColor(0xe8, 0xf2, 0xff));
}

void search(P& p) {
    magnifier(p, {13, 13}, 9);
}

void find(P& p) {
    sheet(p, 3, 2.5, 17, 22);
    magnifier(p, {20, 19}, 6.5);
}

void reset(P& p) {
    const QColor blue(0x1a, 0x50, 0xb0);
    QPainterPath arc;
    arc.arcMoveTo(QRectF(6, 6, 20, 20), 120);
    arc.arcTo(QRectF(6, 6, 20, 20), 120, 270);
    p.Painter().setPen(QPen(blue, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.Painter().setBrush(Qt::NoBrush);
    p.Painter().drawPath(arc);
    QPainterPath head;
    head.addPolygon(QPolygonF({{3.5, 6}, {13.5, 5}, {9.5, 14}}));
    head.closeSubpath();
    p.Shape(head, QColor(0x74, 0xae, 0xf4), blue);
}

// A document standing in an open folder.
void openDocument(P& p) {
    const QColor folderEdge(0xb0, 0x80, 0x18);
    p.Shape(P::RoundRect(2.5, 7, 25, 21, 1.5), QColor(0xf0, 0xc0, 0x50), folderEdge);
    sheet(p, 8, 2.5, 17, 20);
    QPainterPath front;
    front.addPolygon(QPolygonF({{2.5, 28}, {6.5, 14}, {30, 14}, {26, 28}}));
    front.closeSubpath();
    p.Shape(front, QColor(0xff, 0xd8, 0x70), folderEdge);
}

// A bill with a coin on its corner.
void invoice(P& p) {
    sheet(p, 4, 2.5, 19, 25);
    const QColor gold(0xc0, 0x88, 0x10);
    badge(p, {23.5, 23.5}, QColor(0xff, 0xd8, 0x60), gold);
    p.Line({23.5, 19.5}, {23.5, 27.5}, gold, 1.6);
    p.Line({21.5, 21.5}, {25.5, 21.5}, gold, 1.4);
    p.Line({21.5, 25.5}, {25.5, 25.5}, gold, 1.4);
}

void draw(ListIcon icon, P& p) {
    switch (icon) {
    case ListIcon::New:
        return newRecord(p);
    case ListIcon::Edit:
        return edit(p);
    case ListIcon::Delete:
        return remove(p);
    case ListIcon::Export:
        return exportRows(p);
    case ListIcon::Print:
        return print(p);
    case ListIcon::Search:
        return search(p);
    case ListIcon::Find:
        return find(p);
    case ListIcon::Reset:
        return reset(p);
    case ListIcon::Open:
        return openDocument(p);
    case ListIcon::Invoice:
        return invoice(p);
    }
}

} // namespace

QIcon ListIcons::Get(ListIcon icon) {
    static std::map<ListIcon, QIcon> cache;
    auto it = cache.find(icon);
    if (it == cache.end())
        it = cache.emplace(icon, TIconPainter::Paint([icon](P& p) { draw(icon, p); })).first;
    return it->second;
}
