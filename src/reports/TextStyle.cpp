#include "reports/TextStyle.h"

#include "reports/ReportUnits.h"

#include <QtMath>

QFont TextStyle::font() const {
    QFont f(fontFamily);
    f.setPixelSize(qMax(1, qRound(pointSize * ReportUnits::PerPoint)));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    // Hinting would make widths depend on the device; layout and painting must agree.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

int TextStyle::textFlags() const {
    return int(alignment) | (wordWrap ? int(Qt::TextWordWrap) : 0);
}

double TextStyle::penWidth() const {
    return frameWidth * ReportUnits::PerPoint;
}
