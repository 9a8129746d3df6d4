#pragma once

#include "reports/BandType.h"
#include "reports/TextStyle.h"

#include <QImage>
#include <QRectF>
#include <QString>

// One thing printed on a built page, placed in report units from the paper's
// top-left corner. A line runs from the rect's top-left to its bottom-right
// and is drawn with the style's frame width and colour; a picture is scaled
// into the rect and placed there by the style's alignment.
struct PageItem {
    enum class Kind { Text, Picture, Line };

    Kind kind = Kind::Text;
    BandType band = BandType::MasterData;
    QRectF rect;
    QString text;
    TextStyle style;
    QImage image;
};
