/*
 * Builds the HTML for built report pages. Each page is a relatively positioned box sized from the
 * page setup. Text and picture items are absolutely placed inside it, while line items are
 * gathered into one SVG drawn over the page after them. Lengths are converted from report units to
 * CSS pixels at 96 per inch, and textCss and escape are shared with the table export.
 */
#include "reports/HtmlText.h"

#include "reports/ReportUnits.h"

#include <QBuffer>

namespace {

// Pixels at 96 an inch, as CSS and SVG measure.
QString pixels(double units) {
    // A length of ReportUnits::PerInch becomes 96.0, and half of it 48.0, with one decimal place.
    return QString::number(units * 96.0 / ReportUnits::PerInch, 'f', 1);
}

QString px(double units) {
    return pixels(units) + QLatin1String("px");
}

QString box(const QRectF& r) {
    return QStringLiteral("position:absolute;left:%1;top:%2;width:%3;height:%4;")
        .arg(px(r.left()), px(r.top()), px(r.width()), px(r.height()));
}

// Each edge in the frame gets the same width and colour; with no frame, the result is empty.
QString border(const TextStyle& style) {
    QString css;
    const QString line =
        QStringLiteral("%1 solid %2;").arg(px(style.penWidth()), style.color.name());
    const std::pair<Qt::Edge, const char*> sides[] = {{Qt::LeftEdge, "left"},
                                                      {Qt::TopEdge, "top"},
                                                      {Qt::RightEdge, "right"},
                                                      {Qt::BottomEdge, "bottom"}};
    for (const auto& [edge, name] : sides) {
        if (style.frame & edge)
            css += QLatin1String("border-") + QLatin1String(name) + QLatin1Char(':') + line;
    }
    return css;
}

QString verticalPlace(Qt::Alignment alignment) {
    // Bottom is tested before vertical centre, and top is the default.
    if (alignment & Qt::AlignBottom)
        return QStringLiteral("flex-end");
    if (alignment & Qt::AlignVCenter)
        return QStringLiteral("center");
    return QStringLiteral("flex-start");
}

QString textItem(const PageItem& item) {
    // The flex column's justify-content places the text vertically, and pre or pre-wrap decides
    // whether it wraps.
    return QStringLiteral("<div class=\"t\" style=\"%1%2%3justify-content:%4;padding:%5 %6;"
                          "white-space:%7\">%8</div>\n")
        .arg(box(item.rect), HtmlText::textCss(item.style), border(item.style),
             verticalPlace(item.style.alignment), px(TextStyle::PaddingY), px(TextStyle::PaddingX),
             item.style.wordWrap ? QStringLiteral("pre-wrap") : QStringLiteral("pre"),
             HtmlText::escape(item.text));
}

QString pictureItem(const PageItem& item) {
    // A null image writes nothing.
    if (item.image.isNull())
        return QString();
    // The image is embedded as a base64 PNG, so the page needs no separate image file.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    item.image.save(&png, "PNG");
    const Qt::Alignment a = item.style.alignment;
    const QString x = a & Qt::AlignRight     ? QStringLiteral("right")
                      : a & Qt::AlignHCenter ? QStringLiteral("center")
                                             : QStringLiteral("left");
    const QString y = a & Qt::AlignBottom    ? QStringLiteral("bottom")
                      : a & Qt::AlignVCenter ? QStringLiteral("center")
                                             : QStringLiteral("top");
    // object-fit contain keeps the aspect ratio inside the box, placed according to the alignment.
    return QStringLiteral("<img alt=\"\" style=\"%1object-fit:contain;object-position:%2 %3\" "
                          "src=\"data:image/png;base64,%4\">\n")
        .arg(box(item.rect), x, y, QString::fromLatin1(png.data().toBase64()));
}

QString lineItem(const PageItem& item) {
    // The line runs from the rect's top-left to its bottom-right. SVG takes these numbers as
    // pixels without a unit.
    return QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" "
                          "stroke-width=\"%6\"/>")
        .arg(pixels(item.rect.left()), pixels(item.rect.top()), pixels(item.rect.right()),
             pixels(item.rect.bottom()), item.style.color.name(), pixels(item.style.penWidth()));
}

} // namespace

namespace HtmlText {

QString escape(const QString& text) {
    // Escaping comes first, so the inserted line breaks are not escaped themselves.
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

QString document(const QString& title, const QString& style, const QString& body) {
    return QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                          "<title>%1</title>\n<style>\n%2</style>\n</head>\n<body>\n%3</body>\n"
                          "</html>\n")
        .arg(escape(title), style, body);
}

QString page(const BuiltReport& report, qsizetype index) {
    const QSizeF size = report.page.size();
    QString html = QStringLiteral("<div class=\"page\" style=\"position:relative;width:%1;"
                                  "height:%2\">\n")
                       .arg(px(size.width()), px(size.height()));
    // Lines are kept apart so their SVG comes after every other item and draws over them.
    QString lines;
    for (const PageItem& item : report.pages.at(index).items) {
        switch (item.kind) {
        case PageItem::Kind::Text:
            html += textItem(item);
            break;
        case PageItem::Kind::Picture:
            html += pictureItem(item);
            break;
        case PageItem::Kind::Line:
            lines += lineItem(item);
            break;
        }
    }
    if (!lines.isEmpty()) {
        // The SVG covers the whole page from its top-left corner.
        html += QStringLiteral("<svg style=\"position:absolute;left:0;top:0\" width=\"%1\" "
                               "height=\"%2\">%3</svg>\n")
                    .arg(pixels(size.width()), pixels(size.height()), lines);
    }
    return html + QLatin1String("</div>\n");
}

QString textCss(const TextStyle& style) {
    const Qt::Alignment a = style.alignment;
    // The fill comes with the colour: a white text without its fill is unreadable.
    const QString fill =
        style.fill.isValid() ? QStringLiteral("background:%1;").arg(style.fill.name()) : QString();
    // Single quotes are removed so the family name cannot end its quoted value. Right alignment
    // wins over centre, and centre over justify.
    return QStringLiteral("font-family:'%1';font-size:%2pt;font-weight:%3;font-style:%4;"
                          "text-decoration:%5;color:%6;%7text-align:%8;")
        .arg(QString(style.fontFamily).remove(QLatin1Char('\'')).toHtmlEscaped(),
             QString::number(style.pointSize),
             style.bold ? QStringLiteral("bold") : QStringLiteral("normal"),
             style.italic ? QStringLiteral("italic") : QStringLiteral("normal"),
             style.underline ? QStringLiteral("underline") : QStringLiteral("none"),
             style.color.name(), fill,
             a & Qt::AlignRight     ? QStringLiteral("right")
             : a & Qt::AlignHCenter ? QStringLiteral("center")
             : a & Qt::AlignJustify ? QStringLiteral("justify")
                                    : QStringLiteral("left"));
}

} // namespace HtmlText
