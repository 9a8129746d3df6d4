#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// How a memo's text looks: font, colour, alignment, wrapping and frame lines.
// Lines drawn on a page use the frame width and colour as their pen.
struct TextStyle {
    QString fontFamily = QStringLiteral("Sans Serif");
    double pointSize = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
    QColor fill; // none when invalid
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    Qt::Edges frame;
    double frameWidth = 1.0; // points

    // The room between a memo's box and its text, in report units.
    static constexpr double PaddingX = 15.0;
    static constexpr double PaddingY = 6.0;

    // The font sized in report units, so text measures the same on every device.
    QFont font() const;
    int textFlags() const;
    double penWidth() const; // report units
};
